/*
 * Collects input from calls in queued_ until poll adds it to the caller's events and empties the
 * queue. Fingers and keys keep their call order within each list, but the order between a finger
 * and a key is not kept. Acceleration and screen size hold one value each, so the last set before
 * a poll wins.
 */
#include "engine/input/ScriptedInputSource.hpp"

namespace engine {

void ScriptedInputSource::finger_down(int finger_id, Vec2 position) {
    queued_.fingers.push_back({FingerEvent::Type::Down, finger_id, position});
}

void ScriptedInputSource::finger_move(int finger_id, Vec2 position) {
    queued_.fingers.push_back({FingerEvent::Type::Move, finger_id, position});
}

void ScriptedInputSource::finger_up(int finger_id, Vec2 position) {
    queued_.fingers.push_back({FingerEvent::Type::Up, finger_id, position});
}

// The position is left at its default; a receiver has to use the finger's last known one.
void ScriptedInputSource::finger_cancel(int finger_id) {
    queued_.fingers.push_back({FingerEvent::Type::Cancel, finger_id, {}});
}

void ScriptedInputSource::press(Key key) {
    queued_.keys.push_back({key, true});
}

void ScriptedInputSource::release(Key key) {
    queued_.keys.push_back({key, false});
}

void ScriptedInputSource::tap(Key key) {
    press(key);
    release(key);
}

void ScriptedInputSource::set_acceleration(Vec3 acceleration) {
    queued_.acceleration = acceleration;
}

void ScriptedInputSource::set_screen_size(Vec2 size) {
    queued_.screen_size = size;
}

void ScriptedInputSource::poll(InputEvents& out) {
    out.fingers.insert(out.fingers.end(), queued_.fingers.begin(), queued_.fingers.end());
    out.keys.insert(out.keys.end(), queued_.keys.begin(), queued_.keys.end());
    // Copied only when set, so a value already in out survives.
    if (queued_.acceleration) out.acceleration = queued_.acceleration;
    if (queued_.screen_size) out.screen_size = queued_.screen_size;
    // Clears the two optionals too: each value set is delivered by one poll, not repeated every
    // frame.
    queued_ = {};
}

} // namespace engine

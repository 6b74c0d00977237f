// Aeroplan's scripted manoeuvres, afterburner, landing gear and training
// prompts. The manoeuvres advance once a frame, between the physics steps,
// which keep flying the aircraft and applying the stick meanwhile.

#include "game/aircraft/Aeroplan.hpp"

#include "engine/math/Scalar.hpp"
#include "engine/scene/World.hpp"
#include "game/controls/Cameratest.hpp"
#include "game/state/SceneContract.hpp"

#include <charconv>
#include <cmath>
#include <string>

namespace game {

namespace {

void show(const engine::Ref<engine::Object>& object, bool on) {
    if (object) object->set_active(on);
}

// The height readout as an integer; a text that is not one reads as 0.
int readout(const engine::Ref<engine::Text>& text) {
    if (!text) return 0;
    int value = 0;
    const std::string& s = text->text;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    return error == std::errc() && end == s.data() + s.size() ? value : 0;
}

} // namespace

float Aeroplan::manoeuvre_controllability() const {
    return Controllability > 0 ? Controllability : min_manoeuvre_controllability;
}

void Aeroplan::set_camera_speed(float value) {
    if (cameratest) cameratest->speed = value;
}

engine::Vec3 Aeroplan::camera_right() const {
    return cameratest ? cameratest->transform().right() : engine::Vec3::zero();
}

void Aeroplan::play_trails() {
    if (tever1) tever1->play();
    if (tever2) tever2->play();
}

void Aeroplan::stop_trails() {
    if (tever1) tever1->stop();
    if (tever2) tever2->stop();
}

// Switching the aircraft off stopped any manoeuvre where it was; without this
// `go` would stay set and every later swipe be ignored, with no key to clear
// it on a phone.
void Aeroplan::resume_free_flight() {
    go = false;
    rollSpeed = 1 + 2 * Controllability;
    set_camera_speed(3);
    stop_trails();
}

// A new roll replaces the running one, which stops without its end steps.
void Aeroplan::start_roll_left() {
    stop_sequence(manyovrAj);
    stop_sequence(manyovrZax);
    manyovrAj = ManyovrAj().named("ManyovrAj");
    start_sequence(manyovrAj);
}

void Aeroplan::start_roll_right() {
    stop_sequence(manyovrAj);
    stop_sequence(manyovrZax);
    manyovrZax = ManyovrZax().named("ManyovrZax");
    start_sequence(manyovrZax);
}

engine::Sequence Aeroplan::ManyovrAj() {
    float C = Controllability;
    go = true;
    play_trails();
    rollSpeed = 2 + 5 * C;
    set_camera_speed(2);
    engine::Vec3 push = -camera_right(); // the screen's left
    float s = 700 * manoeuvre_controllability();
    while (zzz2 < 720) {
        zzz2 = zzz2 + s * delta_time();
        if (m_rigidbody)
            m_rigidbody->add_force(push * clock().per_frame(10 * C), engine::ForceMode::Force);
        co_await engine::next_frame();
    }
    stop_trails();
    zzz2 = 0;
    rollSpeed = 1 + 2 * C;
    set_camera_speed(3);
    LernCount = 2;
    go = false;
}

engine::Sequence Aeroplan::ManyovrZax() {
    float C = Controllability;
    go = true;
    engine::Vec3 push = camera_right(); // the screen's right
    play_trails();
    rollSpeed = 2 + 5 * C;
    set_camera_speed(2);
    float s = 700 * manoeuvre_controllability();
    while (zzz2 > -720) {
        zzz2 = zzz2 - s * delta_time();
        if (m_rigidbody)
            m_rigidbody->add_force(push * clock().per_frame(10 * C), engine::ForceMode::Force);
        co_await engine::next_frame();
    }
    set_camera_speed(3);
    stop_trails();
    zzz2 = 0;
    go = false;
    rollSpeed = 1 + 2 * C;
}

// With level wings `compos`'s world roll is 270 minus the climb, so the loop
// pitches through half a circle and ends inverted, heading back.
engine::Sequence Aeroplan::PetliUp() {
    go = true;
    play_trails();
    set_camera_speed(1);
    rollSpeed = 0;
    auto measure = [this] { return compos ? compos->euler_angles().z : 0.0f; };
    float A = measure();
    while (A > 90) {
        // Decides on the angle from before the last pass's rotation.
        A = measure();
        float k = engine::clamp(90 - std::fabs(180 - A), 5, 10);
        transform().rotate(engine::Vec3::right(), -(k * petliSpeed * delta_time()),
                           engine::Space::Self);
        co_await engine::next_frame();
    }
    rollSpeed = 1 + 2 * Controllability;
    set_camera_speed(3);
    co_await engine::wait_seconds(1);
    stop_trails();
    LernCount = 3;
    go = false;
}

// A half roll to the left, then a half loop toward the aircraft's top, which
// after the roll points at the ground. Each phase's rate rises and falls
// linearly and adds up to 180 degrees.
engine::Sequence Aeroplan::PetliDown() {
    go = true;
    play_trails();
    set_camera_speed(1);
    rollSpeed = 0;
    float t = 0;
    float c = 2 * manoeuvre_controllability();
    while (t < 1) {
        t = t + c * delta_time();
        transform().rotate(engine::Vec3::forward(),
                           c * (0.5f - std::fabs(t - 0.5f)) * 720 * delta_time(),
                           engine::Space::Self);
        co_await engine::next_frame();
    }
    t = 0;
    while (t < 2) {
        t = t + c * delta_time();
        transform().rotate(engine::Vec3::right(),
                           -(c * (1 - std::fabs(t - 1)) * 180 * delta_time()), engine::Space::Self);
        co_await engine::next_frame();
    }
    rollSpeed = 1 + 2 * Controllability;
    set_camera_speed(3);
    stop_trails();
    go = false;
}

void Aeroplan::Forsage(bool v) {
    forsageBool = v;
    if (v) start_sequence(FORSAGE());
}

engine::Sequence Aeroplan::FORSAGE() {
    if (ForsageAudio && !ForsageAudio->is_playing()) ForsageAudio->play();
    if (FarsageParticle) FarsageParticle->play();
    if (Gaz) Gaz->set_value(1);
    // Smooth-step from _forsaje toward 1.05 at 0.1: a weight of 3(0.1)^2 - 2(0.1)^3,
    // 0.028 a frame at 50 fps.
    while (forsageBool && _forsaje < 1) {
        _forsaje = _forsaje + clock().per_frame_fraction(0.028f) * (1.05f - _forsaje);
        ForsageSpeed = 10 * _forsaje;
        co_await engine::next_frame();
    }
    while (forsageBool)
        co_await engine::next_frame();
    while (!forsageBool && _forsaje > 0) {
        _forsaje = _forsaje + clock().per_frame_fraction(0.028f) * (-0.05f - _forsaje);
        ForsageSpeed = 10 * _forsaje;
        co_await engine::next_frame();
    }
    ForsageSpeed = 0;
    // A request that came back during the ramp down has its own FORSAGE,
    // which keeps the sound and the flame.
    if (!forsageBool) {
        if (ForsageAudio) ForsageAudio->stop();
        if (FarsageParticle) FarsageParticle->stop();
    }
}

void Aeroplan::Shassy() {
    if (anim) anim->set_bool(anim::Shassy, !anim->get_bool(anim::Shassy));
}

// Toggles the gear once, the first time the aircraft is found at least 2.1
// units above its start: with the gear down at take-off, this retracts it.
engine::Sequence Aeroplan::AutoShassy() {
    while (!autoshassy) {
        co_await engine::wait_seconds(1);
        if (readout(heightText) > 20) {
            Shassy();
            autoshassy = true;
        }
    }
}

engine::Sequence Aeroplan::Learn() {
    while (Learning) {
        float height = transform().position().y;
        engine::Clock& time = world().clock();
        if (LernCount == 1 && height > 40) {
            show(LeftRightHand, true);
            time.set_time_scale(0.01f);
        }
        if (LernCount == 2 && height > 45) {
            show(UppHand, true);
            time.set_time_scale(0.01f);
        }
        if (LernCount == 3 && height > 45) {
            show(DownHand, true);
            time.set_time_scale(0.01f);
        }
        co_await engine::wait_seconds(2);
    }
}

void Aeroplan::LernLeft() {
    world().clock().set_time_scale(1);
    LernCount = 0;
    show(LeftRightHand, false);
    start_roll_left();
}

void Aeroplan::LernUpp() {
    world().clock().set_time_scale(1);
    show(UppHand, false);
    start_sequence(PetliUp());
    LernCount = 0;
}

void Aeroplan::LernDown() {
    world().clock().set_time_scale(1);
    show(DownHand, false);
    start_sequence(PetliDown());
    Learning = false;
    LernCount = 0;
}

} // namespace game

/*
 * Turns a list of touches into calls on the pointer hooks of behaviours. A touch that begins picks
 * its receiver by raycast and stores it in presses_ under the finger id. Later moves and the end
 * look that entry up, so a finger without one is ignored, and the raycast at the end only decides
 * whether the press was a click. A move past the threshold can hand the entry to an outer object
 * that takes drags.
 */
#include "engine/ui/PointerRouter.hpp"

#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Object.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {

namespace {

// Builds a list of its own, so the loop in send keeps valid iterators when a hook adds components
// to the object.
std::vector<Behaviour*> behaviours_of(const Object& object) {
    std::vector<Behaviour*> found;
    for (const std::shared_ptr<Component>& component : object.components()) {
        if (Behaviour* behaviour = component->as_behaviour()) found.push_back(behaviour);
    }
    return found;
}

bool has_active_behaviour(const Object& object) {
    for (Behaviour* behaviour : behaviours_of(object)) {
        if (behaviour->is_active_and_enabled()) return true;
    }
    return false;
}

bool takes_drags(const Object& object) {
    for (Behaviour* behaviour : behaviours_of(object)) {
        if (behaviour->is_active_and_enabled() && behaviour->takes_drags()) return true;
    }
    return false;
}

// The nearest object above `receiver` (up to its canvas) that takes drags,
// unless the receiver takes them itself.
Object* drag_taker_above(Object& receiver) {
    if (takes_drags(receiver)) return nullptr;
    for (Transform* t = receiver.transform().parent(); t; t = t->parent()) {
        Object& object = t->object();
        if (takes_drags(object)) return &object;
        // The canvas's own object has been tested by now, so it can still take the drag, but
        // nothing above it can.
        if (object.get_component<Canvas>()) break;
    }
    return nullptr;
}

template <class Hook>
void send(Object& receiver, const PointerEvent& event, Hook hook) {
    for (Behaviour* behaviour : behaviours_of(receiver)) {
        // Asked again before each call, because a hook that ran earlier in this loop may have
        // switched off the object or the next behaviour.
        if (receiver.active_in_hierarchy() && behaviour->is_active_and_enabled())
            (behaviour->*hook)(event);
    }
}

} // namespace

Object* PointerRouter::receiver_at(Vec2 point, const Raycast& raycast) {
    Graphic* hit = raycast(point);
    if (!hit) return nullptr;
    for (Transform* t = &hit->transform(); t; t = t->parent()) {
        Object& object = t->object();
        if (has_active_behaviour(object)) return &object;
        if (object.get_component<Canvas>()) break;
    }
    return nullptr;
}

Object* PointerRouter::pressed_object(int finger_id) const {
    auto found = presses_.find(finger_id);
    return found == presses_.end() ? nullptr : found->second.receiver.get();
}

void PointerRouter::route(const std::vector<Touch>& touches, const Raycast& raycast) {
    for (const Touch& touch : touches) {
        switch (touch.phase) {
        case TouchPhase::Began:
            press(touch, raycast);
            break;
        case TouchPhase::Moved:
            drag(touch);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            release(touch, raycast);
            break;
        case TouchPhase::Stationary:
            break;
        }
    }
}

void PointerRouter::press(const Touch& touch, const Raycast& raycast) {
    Object* receiver = receiver_at(touch.position, raycast);
    Object* taker = receiver ? drag_taker_above(*receiver) : nullptr;
    // Stored even without a receiver, which replaces whatever an earlier press left under this
    // finger id. It is in place before on_pointer_down runs, so that hook already sees the object
    // through pressed_object.
    presses_[touch.finger_id] = {Ref<Object>(receiver), Ref<Object>(taker), touch.position,
                                 touch.position};
    if (!receiver) return;
    PointerEvent event{touch.finger_id, touch.position, Vec2::zero(), touch.position, receiver};
    send(*receiver, event, &Behaviour::on_pointer_down);
}

void PointerRouter::drag(const Touch& touch) {
    auto found = presses_.find(touch.finger_id);
    if (found == presses_.end()) return;
    Press& p = found->second;
    // Measured from the press point, not from the last move. Pressed at (100, 100), a finger at
    // (106, 108) is exactly 10 pixels away and stays with the receiver; at (108, 108) it is about
    // 11.3 away and passes on.
    if (p.drag_taker && distance(touch.position, p.press_position) > drag_threshold)
        return pass_on(p, touch);
    Vec2 delta = touch.position - p.last_position;
    p.last_position = touch.position;
    Object* receiver = p.receiver.get();
    if (!receiver) return;
    PointerEvent event{touch.finger_id, touch.position, delta, p.press_position, receiver};
    send(*receiver, event, &Behaviour::on_drag);
}

// The entry is rewritten before either hook runs, so both pointers are read first. Clearing
// drag_taker makes the hand-over happen at most once per press.
void PointerRouter::pass_on(Press& p, const Touch& touch) {
    Object* receiver = p.receiver.get();
    Object* taker = p.drag_taker.get();
    p.receiver = p.drag_taker;
    p.drag_taker.reset();
    p.clickable = false;
    p.last_position = touch.position;
    if (receiver) {
        PointerEvent up{touch.finger_id, touch.position, Vec2::zero(), p.press_position, receiver};
        send(*receiver, up, &Behaviour::on_pointer_up);
    }
    if (!taker) return;
    // The delta starts at the press point so the taker catches up with the finger: pressed at y
    // 100, then moved to 106 and 115, it gets 15 here, not 9.
    PointerEvent drag{touch.finger_id, touch.position, touch.position - p.press_position,
                      p.press_position, taker};
    send(*taker, drag, &Behaviour::on_drag);
}

void PointerRouter::release(const Touch& touch, const Raycast& raycast) {
    auto found = presses_.find(touch.finger_id);
    if (found == presses_.end()) return;
    // Copied and erased before the hooks, so during them pressed_object gives null for this
    // finger.
    Press p = found->second;
    presses_.erase(found);
    Object* receiver = p.receiver.get();
    if (!receiver) return;
    PointerEvent event{touch.finger_id, touch.position, touch.position - p.last_position,
                       p.press_position, receiver};
    send(*receiver, event, &Behaviour::on_pointer_up);
    bool over_it = p.clickable && touch.phase == TouchPhase::Ended &&
                   receiver_at(touch.position, raycast) == receiver;
    // The receiver is checked again, since on_pointer_up may have destroyed it.
    if (over_it && p.receiver) send(*receiver, event, &Behaviour::on_pointer_click);
}

} // namespace engine

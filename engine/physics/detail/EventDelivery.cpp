/*
 * Works through the queue by index and offers each event to both of its sides. A side's receivers
 * are the behaviours on the collider's own object, then those on its rigid body's object. The
 * delivering_ flag turns nested calls away, so events queued by a handler wait for the outer loop,
 * which reads the size afresh each round.
 */
#include "engine/physics/detail/EventDelivery.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Object.hpp"

#include <memory>

namespace engine {

void EventDelivery::deliver() {
    if (delivering_) return;
    delivering_ = true;
    for (std::size_t i = 0; i < events_.size(); ++i) {
        ContactEvent event = events_[i]; // a copy: handlers may queue more
        deliver_to(event, true);
        deliver_to(event, false);
    }
    events_.clear();
    delivering_ = false;
}

void EventDelivery::deliver_to(const ContactEvent& event, bool side_a) {
    Collider& self = side_a ? *event.a : *event.b;
    Collider& other = side_a ? *event.b : *event.a;
    if (&self == event.left) return;
    Object* targets[2] = {&self.object(), side_a ? event.a_body : event.b_body};
    // A collider on the same object as its body would otherwise be told twice.
    if (targets[1] == targets[0]) targets[1] = nullptr;
    for (Object* target : targets) {
        if (!target || !target->active_in_hierarchy()) continue;
        if (event.left && target->is_destroying()) continue;
        // A copy, so handlers may add or remove components without upsetting the loop or
        // destroying one in use.
        std::vector<std::shared_ptr<Component>> components = target->components();
        for (const auto& component : components) {
            Behaviour* behaviour = component->as_behaviour();
            if (!behaviour || !behaviour->is_active_and_enabled()) continue;
            switch (event.kind) {
            case ContactEvent::Enter:
                behaviour->on_trigger_enter(other);
                break;
            case ContactEvent::Exit:
                behaviour->on_trigger_exit(other);
                break;
            case ContactEvent::Collide:
                behaviour->on_collision_enter(side_a ? event.seen_by_a : event.seen_by_b);
                break;
            }
        }
    }
}

} // namespace engine

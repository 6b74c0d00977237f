#pragma once
// EventDelivery: hands queued contact events to behaviours, in queue order,
// side a first; who receives them follows the event rules in PhysicsWorld.hpp.
// Exits queued because a collider left go to the other side only, and skip
// objects being destroyed. Handlers may queue more events (switching a
// collider off queues its exits): the running loop delivers them in turn,
// after the ones already queued.

#include "engine/physics/Collision.hpp"

#include <vector>

namespace engine {

class Collider;
class Object;

struct ContactEvent {
    enum Kind { Enter, Exit, Collide } kind;
    Collider* a;
    Collider* b;
    Object* a_body;
    Object* b_body;
    const Collider* left; // the collider whose leaving ended the pair, or null
    Collision seen_by_a;
    Collision seen_by_b;
};

class EventDelivery {
  public:
    void queue(const ContactEvent& event) { events_.push_back(event); }
    // Delivers every queued event; a call from inside a handler does nothing.
    void deliver();

  private:
    void deliver_to(const ContactEvent& event, bool side_a);

    std::vector<ContactEvent> events_;
    bool delivering_ = false;
};

} // namespace engine

/*
 * Tests build objects with the helpers, connect them to the journal, step, and then compare the
 * journal with the expected messages. All logs of a test share that one journal, so it also
 * records the order in which different objects were told.
 */
#pragma once
// A world with physics, stepped one 0.02 s physics step per frame, a mover, and a
// behaviour that writes the contacts it receives into a journal.

#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/scene/World.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::testing {

class ContactLog : public Behaviour {
  public:
    // Must be set before the first contact, because note() uses it without a check; log() does so.
    std::vector<std::string>* journal = nullptr;
    // Copies, so a test can read them after the handler has returned.
    std::vector<Collision> collisions;

    // Names the object that holds the collider, so a child appears under its own name.
    void on_trigger_enter(Collider& other) override { note("enter " + other.object().name()); }
    void on_trigger_exit(Collider& other) override { note("exit " + other.object().name()); }
    void on_collision_enter(const Collision& c) override {
        collisions.push_back(c);
        note("collision " + c.object->name());
    }

  private:
    void note(const std::string& what) { journal->push_back(object().name() + ": " + what); }
};

// Flies along +x every frame, as the game's bullets do.
class Mover : public Behaviour {
  public:
    float speed = 0;
    // At speed 5 and 0.02 s a frame this is 0.1 units.
    void update() override { transform().translate(Vec3{speed * delta_time(), 0, 0}); }
};

class PhysicsTest : public ::testing::Test {
  protected:
    World world;
    // Has to stay below world, since members are initialised in the order they are declared.
    PhysicsWorld& physics = PhysicsWorld::of(world);
    std::vector<std::string> journal;

    Object& box(const std::string& name, Vec3 position, Vec3 size, bool trigger = false) {
        Object& o = world.create_object(name);
        o.transform().set_position(position);
        auto& c = o.add_component<BoxCollider>();
        c.size = size;
        c.is_trigger = trigger;
        return o;
    }
    Rigidbody& body(Object& o, bool kinematic) {
        auto& rb = o.add_component<Rigidbody>();
        rb.is_kinematic = kinematic;
        // A test that needs falling bodies turns this back on.
        rb.use_gravity = false;
        return rb;
    }
    ContactLog& log(Object& o) {
        auto& l = o.add_component<ContactLog>();
        l.journal = &journal;
        return l;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            world.frame(0.02f);
    }
};

} // namespace engine::testing

#pragma once
// Robots in the base rig, with gravity: a flat walkable ground tagged
// "Terrain" 400 units square with its navigation mesh, bases where a test
// puts them, and a robot built in code as the template would make it (a
// falling body with a trigger, its agent off until it lands, a hit body
// tagged "Enemy", a gun, two legs as bones and an animator with the "Land",
// "Step" and "Idle" triggers), dropped from 10 units up.

#include "CarrierRig.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/geometry/Shapes.hpp"
#include "engine/nav/NavAgent.hpp"
#include "engine/nav/NavSurface.hpp"
#include "engine/nav/Navigation.hpp"
#include "game/base/Robot.hpp"

#include <memory>

namespace game::testing {

struct Walker {
    Robot* robot = nullptr;
    engine::Object* body = nullptr;
    engine::Animator* animator = nullptr;
    std::string state() const { return std::string(animator->current_state()); }
};

struct WalkerRig : CarrierRig {
    explicit WalkerRig(LevelNumbers numbers = {}) : CarrierRig(numbers) {
        engine::PhysicsWorld::of(world).set_gravity({0, -9.81f, 0});
        engine::Object& ground = world.create_object("Ground");
        ground.set_tag("Terrain");
        ground.transform().set_position({0, -1, 0});
        ground.add_component<engine::BoxCollider>().size = {400, 2, 400};
        ground.add_component<engine::NavSurface>().mesh =
            std::make_shared<engine::Mesh>(engine::make_box({400, 2, 400}));
        engine::Navigation::of(world).scene_loaded(world, "walker ground");
    }

    engine::Object& base(engine::Vec3 at) {
        engine::Object& b = world.create_object("Base");
        b.set_tag("Base");
        b.transform().set_position(at);
        return b;
    }

    Walker walker(engine::Vec3 at = {0, 10, 0}) {
        engine::Object& root = world.create_object("Robot");
        root.transform().set_position(at);
        root.add_component<engine::Rigidbody>();
        auto& feet = root.add_component<engine::BoxCollider>();
        feet.is_trigger = true;
        feet.size = {2, 2, 2};
        auto& agent = root.add_component<engine::NavAgent>();
        agent.speed = 10;
        agent.set_enabled(false);
        engine::Object& body = world.create_object("Body", &root.transform());
        body.set_tag("Enemy");
        body.transform().set_local_position({0, 4, 0});
        auto& hit = body.add_component<engine::BoxCollider>();
        hit.is_trigger = true;
        hit.size = {2, 4, 2};
        engine::Object& gun = world.create_object("Gun", &body.transform());
        engine::Object& left = world.create_object("Leg L", &body.transform());
        engine::Object& right = world.create_object("Leg R", &body.transform());
        left.transform().set_local_position({-1, -2, 0});
        right.transform().set_local_position({1, -2, 0});
        Walker w;
        w.animator = &root.add_component<engine::Animator>();
        w.animator->set_controller(gait());
        w.body = &body;
        w.robot = &root.add_component<Robot>();
        w.robot->body = body;
        w.robot->weapon = gun.transform();
        w.robot->bones = {left, right};
        w.robot->lowestGround = -50;
        return w;
    }

    int shots() const {
        int n = 0;
        for (const auto& o : world.objects())
            n += o->name() == "Bulet Robot" && !o->is_destroying() ? 1 : 0;
        return n;
    }

  private:
    static engine::AnimatorController gait() {
        engine::AnimatorController c;
        for (const char* trigger : {"Land", "Step", "Idle"})
            c.parameters.push_back({trigger, true, false});
        for (const char* state : {"Fall", "Land", "Step", "Idle"})
            c.states.push_back({state, {}, 1});
        for (const char* trigger : {"Land", "Step", "Idle"})
            c.transitions.push_back({"*", trigger, {{trigger, true}}, false, 0});
        return c;
    }
};

} // namespace game::testing

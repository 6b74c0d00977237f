#pragma once
// A small world for bullets, built in code: physics without gravity, the
// combat rows registered, and one bullet template per camp in a dormant world
// (kinematic body, trigger box switched off, hit effect "Effect"), fired by
// cloning at a pose. Frames are 0.02 s unless a rate is asked for.

#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/World.hpp"
#include "game/combat/Bullet.hpp"
#include "game/combat/CombatComponents.hpp"

namespace game::testing {

struct BulletRig {
    BulletRig() {
        engine::PhysicsWorld::of(world).set_gravity({0, 0, 0});
        register_combat_components(engine::component_registry());
        effect = &templates.create_object("Effect");
        player_bullet = &make_template("Bulet Air", true);
        enemy_bullet = &make_template("enemy bulet", false);
    }

    void frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i)
            world.frame(dt);
    }

    Bullet& fire(bool air, engine::Vec3 at, engine::Quat rotation = engine::Quat::identity()) {
        engine::Object& shot = world.clone(air ? *player_bullet : *enemy_bullet, at, rotation);
        return *shot.get_component<Bullet>();
    }

    // A trigger box tagged `tag`, far from every bullet of a test.
    engine::Collider& volume(const char* tag, engine::Vec3 at = {0, 500, 0}) {
        engine::Object& o = world.create_object("Volume");
        o.set_tag(tag);
        o.transform().set_position(at);
        auto& box = o.add_component<engine::BoxCollider>();
        box.is_trigger = true;
        box.size = {4, 4, 4};
        return box;
    }

    int effects() const {
        int n = 0;
        for (const auto& o : world.objects())
            n += o->name() == "Effect" && !o->is_destroying() ? 1 : 0;
        return n;
    }

    engine::World templates{engine::World::Lifecycle::Dormant};
    engine::World world;
    engine::Object* effect = nullptr;
    engine::Object* player_bullet = nullptr;
    engine::Object* enemy_bullet = nullptr;

  private:
    engine::Object& make_template(const char* tag, bool air) {
        engine::Object& shot = templates.create_object("Shot");
        shot.set_tag(tag);
        auto& body = shot.add_component<engine::Rigidbody>();
        body.use_gravity = false;
        body.is_kinematic = true;
        auto& box = shot.add_component<engine::BoxCollider>();
        box.is_trigger = true;
        box.size = {0.3f, 0.3f, 0.8f};
        box.set_enabled(false);
        auto& bullet = shot.add_component<Bullet>();
        bullet.speed = 150;
        bullet.explosion = *effect;
        bullet.Air = air;
        return shot;
    }
};

} // namespace game::testing

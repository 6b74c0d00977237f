/*
 * Supplies the fighter tests with a mission world that hands out complete fighters on request. The
 * constructor prepares the world and then builds the templates; fighter() clones the fighter
 * template and returns pointers to the parts that tests touch. first_frame() must follow before
 * the fighter shoots or drops flares, because it puts in the bullet and flare templates. Tests can
 * also change the fighter template before cloning to give a fighter another role.
 */
#pragma once
// Enemy fighters in the mission rig: physics, seeded random draws, and a
// fighter template built in code (hit body, radar volume with its cone, two
// muzzles on a gun mount, smoke, flare point), cloned where a test asks.
// The fighter's bullets and flares are code templates too. Frames are 0.02 s.

#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/platform/Random.hpp"
#include "game/combat/CombatComponents.hpp"
#include "game/combat/Enemi.hpp"
#include "game/combat/EnemiCollider.hpp"
#include "game/combat/EnemiRadar.hpp"
#include "tests/game/mission/MissionRig.hpp"

namespace game::testing {

// Shortcuts into one cloned fighter. They own nothing and dangle once the fighter is destroyed, so
// a test that outlasts it should hold an engine::Ref instead.
struct Fighter {
    engine::Object* object = nullptr;
    Enemi* enemi = nullptr;
    EnemiCollider* body = nullptr;
    engine::BoxCollider* body_box = nullptr;
    EnemiRadar* radar = nullptr;
    engine::Collider* radar_volume = nullptr;
};

struct FighterRig : MissionRig {
    explicit FighterRig(MissionOptions options = {}) : MissionRig(options) {
        // The fixed seed makes the random draws repeat from run to run; a test can reseed this
        // system.
        world.add_system<engine::Random>(7u);
        register_combat_components(engine::component_registry());
        frames(1); // the controller's first frame: HUD and aircraft
        shot = &templates.create_object("Shot");
        shot->set_tag("enemy bulet");
        flare = &templates.create_object("Flare");
        // Without gravity a flare keeps the velocity it was given.
        flare->add_component<engine::Rigidbody>().use_gravity = false;
        // Must exist before build_template, which dereferences this pointer to fill in the
        // fighter's explosion.
        explosion = &templates.create_object("Fighter explosion");
        build_template();
    }

    Fighter fighter(engine::Vec3 at, engine::Quat rotation = engine::Quat::identity(),
                    bool attacking = false) {
        // Written on every call, so an attacker cloned earlier does not pass its role on to the
        // next fighter.
        fighter_template->get_component<Enemi>()->atacPlayer = attacking;
        engine::Object& o = world.clone(*fighter_template, at, rotation);
        Fighter f;
        f.object = &o;
        f.enemi = o.get_component<Enemi>();
        // The hit body and the radar are child objects, so their components are searched for below
        // the root.
        f.body = o.get_component_in_children<EnemiCollider>();
        f.body_box = f.body->object().get_component<engine::BoxCollider>();
        f.radar = o.get_component_in_children<EnemiRadar>();
        f.radar_volume = f.radar->object().get_component<engine::Collider>();
        return f;
    }
    // The fighter's first frame, with the code templates in place of resources.
    void first_frame(const Fighter& f) {
        // The frame runs before the two assignments, so they replace whatever the fighter set up
        // for itself in it.
        frames(1);
        f.enemi->lovushka = *flare;
        f.radar->bulet = *shot;
    }

    // A static box tagged `tag`, for rays and contacts.
    engine::Collider& wall(const char* tag, engine::Vec3 at, engine::Vec3 size) {
        engine::Object& o = world.create_object("Wall");
        o.set_tag(tag);
        o.transform().set_position(at);
        auto& box = o.add_component<engine::BoxCollider>();
        box.size = size;
        return box;
    }

    // Objects already marked for destruction are left out, so the count drops without waiting for
    // them to be removed.
    int count_named(const char* name) const {
        int n = 0;
        for (const auto& o : world.objects())
            n += o->name() == name && !o->is_destroying() ? 1 : 0;
        return n;
    }

    engine::Object* shot = nullptr;
    engine::Object* flare = nullptr;
    engine::Object* explosion = nullptr;
    engine::Object* fighter_template = nullptr;

  private:
    // Children are made before the component that refers to them. The boxes are triggers, so they
    // report contacts without pushing anything.
    void build_template() {
        engine::Object& root = templates.create_object("Fighter");
        engine::Transform& t = root.transform();
        engine::Object& body = templates.create_object("Hit body", &t);
        body.set_tag("EnemyBody");
        auto& box = body.add_component<engine::BoxCollider>();
        box.is_trigger = true;
        box.size = {2, 1, 2};
        // The hit box starts switched off in each clone; body_box lets a test reach it.
        box.set_enabled(false);
        body.add_component<EnemiCollider>();
        engine::Object& radar = templates.create_object("Radar", &t);
        radar.set_tag("Radar");
        auto& volume = radar.add_component<engine::BoxCollider>();
        volume.is_trigger = true;
        volume.size = {20, 20, 40};
        // Half the depth of 40 ahead, so the volume runs from the fighter's own position to 40 in
        // front and covers nothing behind it.
        volume.center = {0, 0, 20};
        engine::Object& cone = templates.create_object("Cone", &radar.transform());
        cone.set_active(false);
        engine::Object& guns = templates.create_object("Guns", &t);
        engine::Object& muzzle_l = templates.create_object("Muzzle L", &guns.transform());
        muzzle_l.transform().set_local_position({-0.5f, 0, 1});
        engine::Object& muzzle_r = templates.create_object("Muzzle R", &guns.transform());
        muzzle_r.transform().set_local_position({0.5f, 0, 1});
        auto& r = radar.add_component<EnemiRadar>();
        r.weapon = {muzzle_l.transform(), muzzle_r.transform()};
        r.weaponParent = guns.transform();
        r.cone = cone;
        engine::Object& smoke = templates.create_object("Smoke", &t);
        smoke.set_active(false);
        engine::Object& flares = templates.create_object("Flares", &t);
        flares.transform().set_local_position({0, -0.5f, -1});
        auto& e = root.add_component<Enemi>();
        e.explosion = *explosion;
        // Points at the template's own child. In a clone it has to mean the clone's child: the
        // kill test looks for an active Smoke under the fighter that was shot.
        e.smooke = smoke;
        e.LovushkaPos = flares.transform();
        fighter_template = &root;
    }
};

} // namespace game::testing

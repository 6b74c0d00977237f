/*
 * Runs an enemy carrier: it works out its share of the level's enemies, releases them over time
 * and reports the mission won when its armour is gone. start() launches the Start() sequence,
 * which after a short delay fills in the references and counters the rest relies on.
 * InstantEnemi() and InstantRobot() charge an allowance and start a timed sequence that clones the
 * units, each given a reference back to this carrier. Damage() stands apart from this and is
 * called for rocket hits and the L key.
 */
#include "game/base/NLO.hpp"

#include "engine/input/Input.hpp"
#include "engine/render/WorldSprite.hpp"
#include "engine/scene/World.hpp"
#include "game/base/Robot.hpp"
#include "game/combat/Enemi.hpp"
#include "game/ground/Effects.hpp"
#include "game/ground/RandomDraws.hpp"
#include "game/mission/AirplanController.hpp"
#include "game/state/DataBase.hpp"
#include "game/state/Lookup.hpp"
#include "game/state/SceneContract.hpp"

#include <algorithm>

namespace game {

namespace {
constexpr int key_damage = 5;
constexpr int last_armor = 2; // below it the next hit ends the mission
} // namespace

void NLO::describe(engine::Fields& f) {
    f("armor", armor)("ArmorObj", ArmorObj)("armorImage", armorImage)("a", a)("b", b);
}

void NLO::start() {
    start_sequence(Start().named("NLO Start"));
}

// Until the player is known there is nothing to face.
void NLO::update() {
    if (ArmorObj && player) ArmorObj->look_at(player->position());
    auto* input = world().system<engine::Input>();
    if (input && input->key_down(engine::Key::L)) Damage(key_damage);
}

engine::Sequence NLO::Start() {
    // This carrier is itself among those found, so the divisions below have at least 1 to divide
    // by.
    int carriers = static_cast<int>(world().find_objects_of_type<NLO>().size());
    co_await engine::wait_seconds(shares_delay);
    engine::Object* found = world().find_with_tag(tag::Player);
    player = found ? &found->transform() : nullptr;
    _audio = object().get_component<engine::AudioSource>();
    airplanController = world().find_object_of_type<AirplanController>();
    // Integer shares: 10 fighters among 3 carriers give 3 each, and the odd one is not launched.
    startEnemi = DataBase::startEnemi / carriers;
    maxEnemi = DataBase::maxEnemi / carriers;
    startrobot = DataBase::startrobot / carriers;
    maxRobot = DataBase::maxRobot / carriers;
    InstantEnemi(startEnemi);
    if (active_scene(world()) == scene::Level2)
        InstantNav(DataBase::maxRobot);
    else
        InstantRobot(startrobot);
}

void NLO::InstantEnemi(int i) {
    if (maxEnemi <= 0) return;
    // The whole request is charged before its first launch, so another request made while these
    // are still going out sees the reduced allowance.
    maxEnemi -= i;
    start_sequence(Instant(i).named("NLO Instant"));
}

engine::Sequence NLO::Instant(int i) {
    if (_audio) _audio->play();
    co_await engine::wait_seconds(first_launch_delay);
    while (i > 0) {
        // DataBase::atacPlayer is a budget shared by all carriers: each launch takes one while any
        // are left. `atac` passes the mark to launch_fighter() and is cleared before the next
        // wait, so overlapping runs of this sequence cannot pick up each other's mark.
        if (DataBase::atacPlayer > 0) {
            atac = true;
            DataBase::atacPlayer -= 1;
        }
        i -= 1;
        launch_fighter();
        atac = false;
        co_await engine::wait_seconds(launch_interval);
    }
}

void NLO::launch_fighter() {
    engine::Object* fighter = load_template(world(), resource::nloPokr);
    if (!fighter || transform().child_count() == 0) return;
    engine::Transform& bay = transform().child(0);
    // A bay with fewer than 8 hatches is used as far as it goes; an empty one launches nothing.
    int open = std::min(hatches, static_cast<int>(bay.child_count()));
    if (open == 0) return;
    engine::Transform& hatch = bay.child(static_cast<std::size_t>(draw_whole(world(), 0, open)));
    engine::Object& clone = world().clone(*fighter, hatch.position(), hatch.rotation());
    if (auto* enemi = clone.get_component<Enemi>()) {
        enemi->nlo = *this;
        if (atac) enemi->atacPlayer = true;
    }
}

void NLO::InstantRobot(int i) {
    if (maxRobot <= 0) return;
    maxRobot -= i;
    start_sequence(CreatRobot(i).named("NLO CreatRobot"));
}

engine::Sequence NLO::CreatRobot(int i) {
    co_await engine::wait_seconds(first_launch_delay);
    while (i > 0) {
        i -= 1;
        engine::Object* robot = load_template(world(), resource::Robot);
        // Child order is fixed: child 0 is the hatch bay, child 1 the drop point. Without child 1
        // nothing is dropped, though the count still runs down and the sequence ends.
        if (robot && transform().child_count() > 1) {
            engine::Transform& drop = transform().child(1);
            engine::Object& clone = world().clone(*robot, drop.position(), drop.rotation());
            if (auto* walker = clone.get_component<Robot>()) walker->nlo = *this;
        }
        co_await engine::wait_seconds(drop_interval);
    }
}

void NLO::InstantNav(int nav) {
    engine::Object* emplacement = load_template(world(), resource::Nav1);
    if (!emplacement) return;
    std::vector<engine::Object*> places = world().find_objects_with_tag(tag::NavPosition);
    // One emplacement to a point at most: 12 asked for with 8 points gives 8.
    int count = std::min(nav, static_cast<int>(places.size()));
    for (int k = 0; k < count; ++k) {
        float heading = static_cast<float>(draw_whole(world(), 0, 360));
        world().clone(*emplacement, places[static_cast<std::size_t>(k)]->transform().position(),
                      engine::Quat::euler(0, heading, 0));
    }
}

void NLO::Damage(int d) {
    if (destroyed) return;
    // The hit that runs the armour down does not end the mission; the one after it does. From 100,
    // twenty hits of 5 leave 0 and the twenty-first gets past this branch.
    if (armor >= last_armor) {
        armor -= d;
        show_armor();
        return;
    }
    // Set before GameOver, so a further hit during or after that call returns at once and the
    // mission is reported once.
    destroyed = true;
    if (airplanController)
        airplanController->GameOver(true, "", {}, engine::Quat::identity(), {},
                                    engine::Quat::identity(), false);
}

void NLO::show_armor() {
    // At armour 75, t is 0.75: the bar shrinks to three quarters, shifts by 0.25 and takes a
    // colour a quarter of the way from a to b.
    t = static_cast<float>(armor) / 100;
    if (!armorImage) return;
    armorImage->set_local_scale({t, 1, 1});
    armorImage->set_local_position({1 - t, 0, 0});
    col = engine::lerp(a, b, 1 - t);
    if (auto* sprite = armorImage->object().get_component<engine::WorldSprite>())
        sprite->color = col;
}

} // namespace game

/*
 * Runs a walker from its drop to its wreck. The first terrain contact ends the fall loop and hands
 * movement from the rigid body to the navigation agent, and FindHome then starts two sequences:
 * Move, which refreshes Dist, and Fire, which reads it. When the target is gone, Move schedules
 * FindHome again. The kill flag, shared by Kill, lost and the trigger, lets only one ending run.
 */
#include "game/base/Robot.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/scene/World.hpp"
#include "game/base/NLO.hpp"
#include "game/ground/Effects.hpp"
#include "game/ground/RandomDraws.hpp"
#include "game/mission/AirplanController.hpp"
#include "game/state/SceneContract.hpp"

namespace game {

void Robot::describe(engine::Fields& f) {
    f("body", body)("armor", armor)("bones", bones)("weapon", weapon)("lowestGround", lowestGround);
}

void Robot::start() {
    agent = object().get_component<engine::NavAgent>();
    rb = object().get_component<engine::Rigidbody>();
    bulet = load_template(world(), resource::BuletRobot);
    animator = object().get_component_in_children<engine::Animator>();
    airplanController = world().find_object_of_type<AirplanController>();
    moveSequence = Move().named("Robot Move");
    start_sequence(MassPhiss().named("Robot MassPhiss"));
    if (airplanController && body) airplanController->AdEnemi(*body, engine::Color::red());
}

// Pushed down every physics step on top of gravity, until the terrain catches it.
engine::Sequence Robot::MassPhiss() {
    while (!ground) {
        if (transform().position().y < lowestGround) {
            lost();
            co_return;
        }
        if (rb) rb->add_force({0, -fall_push, 0});
        co_await engine::next_physics_step();
    }
}

// Nothing under it caught it: it leaves the count without points or a replacement.
void Robot::lost() {
    // Set first, since the object may still get a hit or a terrain contact before it is removed.
    kill = true;
    if (airplanController && body) airplanController->DestroiEnemi(*body, 0);
    world().destroy(object());
}

void Robot::on_trigger_enter(engine::Collider& other) {
    // One landing only: a further terrain contact would enable the agent and choose a base again.
    if (ground || kill || !other.object().compare_tag(tag::Terrain)) return;
    ground = true;
    if (agent) agent->set_enabled(true);
    if (animator) animator->set_trigger(anim::Land);
    if (rb) world().destroy(*rb);
    FindHome();
}

void Robot::FindHome() {
    std::vector<engine::Object*> bases = world().find_objects_with_tag(tag::Base);
    targets.assign(bases.begin(), bases.end());
    if (!bases.empty()) {
        index = draw_whole(world(), 0, static_cast<int>(bases.size()));
        target = bases[static_cast<std::size_t>(index)]->transform();
    }
    if (target) {
        // Ends the old Fire as well, so the one started below does not add a second stream of
        // shots.
        stop_all_sequences();
        moveSequence = Move().named("Robot Move");
        start_sequence(moveSequence);
        if (animator) animator->set_trigger(anim::Step);
    }
    start_sequence(Fire().named("Robot Fire"));
}

// The destination is set once; coming close only changes the gait.
engine::Sequence Robot::Move() {
    if (!target) co_return;
    Dist = engine::distance(transform().position(), target->position());
    if (agent) agent->set_destination(target->position());
    co_await engine::wait_seconds(walk_settle);
    // On arrival Dist stops being refreshed; its last value, at most 140, keeps Fire in range
    // until the target goes.
    while (Dist > idle_distance && target) {
        Dist = engine::distance(transform().position(), target->position());
        co_await engine::next_frame();
    }
    if (animator) animator->set_trigger(anim::Idle);
    while (target)
        co_await engine::next_frame();
    // Choosing anew replaces this very routine, so it is done from outside it.
    invoke(&Robot::FindHome, 0);
}

engine::Sequence Robot::Fire() {
    for (;;) {
        // The wait leads the loop, so a skipped round takes 3 s too and continue cannot spin
        // within one frame.
        co_await engine::wait_seconds(fire_interval);
        if (!(Dist < fire_distance) || !target || !weapon) continue;
        weapon->look_at(target->position());
        if (bulet) world().clone(*bulet, weapon->position(), weapon->rotation());
    }
}

void Robot::Kill(float uron) {
    armor -= uron;
    // Armour of exactly 0 still stands: rockets of 1.1 take 2 to 0.9, then to -0.2, and it falls.
    if (!(armor < 0) || kill) return;
    kill = true;
    if (airplanController) {
        if (!targets.empty()) airplanController->NoTrevoga(index);
        if (body) airplanController->DestroiEnemi(*body, points);
    }
    // Both come before DestroComponents starts, which the stop would end too; the cancel drops a
    // FindHome that Move had scheduled and that would start Fire again.
    stop_all_sequences();
    cancel_invoke();
    if (nlo) nlo->InstantRobot(1);
    start_sequence(DestroComponents().named("Robot DestroComponents"));
    if (animator) animator->set_enabled(false);
    if (agent) world().destroy(*agent);
    collapse();
}

// Each bone falls on its own body, which goes 10 s later by the world's delayed removal.
void Robot::collapse() {
    for (const engine::Ref<engine::Object>& bone : bones) {
        if (!bone) continue;
        // Hung directly on the root, a bone no longer follows the bone it was attached to.
        bone->transform().set_parent(&transform());
        world().destroy(bone->add_component<engine::Rigidbody>(), bones_lifetime);
    }
}

engine::Sequence Robot::DestroComponents() {
    co_await engine::wait_seconds(behaviour_lifetime);
    if (animator) world().destroy(*animator);
    world().destroy(*this);
}

} // namespace game

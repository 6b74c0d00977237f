#include "game/combat/Raket.hpp"

#include "engine/math/Quat.hpp"
#include "engine/scene/World.hpp"
#include "game/combat/RocketTargets.hpp"
#include "game/mission/AirplanController.hpp"
#include "game/state/DataBase.hpp"
#include "game/state/Lookup.hpp"
#include "game/state/SavedKeys.hpp"
#include "game/state/SceneContract.hpp"

#include <array>

namespace game {

namespace {

// A transform may sit at the target's feet (a walker on the ground): home on
// the middle of its hit volume, where a hit counts.
engine::Vec3 aim_point(const engine::Transform& target) {
    const auto* volume = target.object().get_component<engine::Collider>();
    if (!volume) return target.position();
    return target.local_to_world().transform_point(volume->center);
}

} // namespace

void Raket::describe(engine::Fields& f) {
    f("explosion", explosion);
}

void Raket::GetData(engine::Ref<engine::Transform> _target, float _speed) {
    target = std::move(_target);
    speed = _speed + 30;
    start_sequence(ActivateCollider().named("ActivateCollider"));
}

// Half a second clear of the launching aircraft before it can touch anything.
engine::Sequence Raket::ActivateCollider() {
    co_await engine::wait_seconds(0.5f);
    for (engine::Collider* collider : object().get_components<engine::Collider>())
        collider->set_enabled(true);
}

void Raket::start() {
    airplanController = world().find_object_of_type<AirplanController>();
    world().destroy(object(), 30);
    rotationSpeed = DataBase::rocket > 0 ? 1.5f * DataBase::rocket : 2.0f;
}

void Raket::update() {
    engine::Transform& t = transform();
    engine::Vec3 forward = t.forward();
    targetDirection = target ? aim_point(*target) - t.position() : forward;
    engine::Vec3 heading =
        engine::rotate_towards(forward, targetDirection, rotationSpeed * delta_time(), 0);
    t.set_rotation(engine::Quat::look_rotation(heading, engine::Vec3::up()));
    t.set_position(t.position() + t.forward() * (speed * delta_time()));
}

void Raket::on_trigger_enter(engine::Collider& other) {
    kpav = true;
    // A rocket that burst this step is gone at the frame's end: no second burst.
    if (object().is_destroying()) return;
    engine::Object& hit = other.object();
    for (const char* pass : {tag::Radar, tag::Cupol, tag::Finish, tag::Corona}) {
        if (hit.compare_tag(pass)) return;
    }
    rocket_targets::hit(hit);
    if (hit.name() == name::SarBaza && airplanController)
        airplanController->Sar(base_notice(read_saved(world(), saved::Lang)));
    burst();
}

std::string Raket::base_notice(int lang) {
    switch (lang) {
    case 0:
        return "UFO planes are inside of the mountain, destroy machine guns in the mountain and "
               "enter to hidden UFO air base.";
    case 1:
        return "Истребители НЛО спрятаны внутри горы, для входа в гору уничтожьте пушки у входа "
               "базы.";
    default:
        return "";
    }
}

void Raket::burst() {
    if (explosion) {
        engine::Object& effect =
            world().clone(*explosion, transform().position(), engine::Quat::identity());
        world().destroy(effect, 5);
    }
    world().destroy(object());
}

// A scene that unloads takes the controller with it: nothing to tell then.
void Raket::on_destroy() {
    AirplanController* mission = airplanController.get();
    if (!mission || mission->object().is_destroying()) return;
    mission->RocketInActive();
    mission->CameraTargetPlayer(kpav);
}

} // namespace game

/*
 * Drives a crawler along a loop of way points. start collects the points and a sequence picks the
 * nearest into num; every physics step moves the body forward and turns it toward points[num], and
 * touching that point's trigger advances num. Movement does not wait for the sequence, so until
 * the choice is made it heads for the initial num.
 */
#include "game/base/Tarakan.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/scene/World.hpp"
#include "game/ground/RandomDraws.hpp"
#include "game/mission/AirplanController.hpp"
#include "game/state/SceneContract.hpp"

namespace game {

namespace {
const engine::Vec3 low_center_of_mass{0, -2, 0};
const engine::Vec3 wreck_offset{0, 1, 0};
const engine::Vec3 wreck_throw{0, 30, 30};
} // namespace

void Tarakan::describe(engine::Fields& f) {
    f("speed", speed)("tarakanKill", tarakanKill)("num", num);
}

void Tarakan::start() {
    std::vector<engine::Object*> found = world().find_objects_with_tag(tag::Point);
    points.assign(found.begin(), found.end());
    animator = object().get_component_in_children<engine::Animator>();
    airplanController = world().find_object_of_type<AirplanController>();
    rb = object().get_component<engine::Rigidbody>();
    start_sequence(Start().named("Tarakan Start"));
}

engine::Sequence Tarakan::Start() {
    if (rb) rb->center_of_mass = low_center_of_mass;
    if (airplanController) airplanController->AdEnemi(object(), engine::Color::yellow());
    co_await engine::wait_seconds(draw_real(world(), 0, 1));
    if (animator) animator->set_enabled(true);
    float nearest = search_range;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!points[i]) continue;
        float d = engine::distance(points[i]->transform().position(), transform().position());
        // Distances 300, 120 and 450 set num to 0, then 1, and leave it there; with no point under
        // 5000, num keeps its value.
        if (d < nearest) {
            nearest = d;
            num = static_cast<int>(i);
        }
    }
}

void Tarakan::fixed_update() {
    // speed is a distance per step, not per second: 2 moves it 100 units in 50 steps.
    transform().set_position(transform().position() + transform().forward() * speed);
    steer();
}

// Only the heading follows the way point; pitch and roll stay as the ground left them.
void Tarakan::steer() {
    if (num < 0 || num >= static_cast<int>(points.size()) || !points[static_cast<std::size_t>(num)])
        return;
    engine::Vec3 to =
        points[static_cast<std::size_t>(num)]->transform().position() - transform().position();
    if (to.length() == 0) return;
    engine::Vec3 current = transform().euler_angles();
    float heading = engine::Quat::look_rotation(to).euler_angles().y;
    engine::Quat wanted = engine::Quat::euler(current.x, heading, current.z);
    // With a 0.02 s step this is 0.6 degrees.
    float step = turn_rate * world().clock().fixed_delta_time();
    transform().set_rotation(engine::rotate_towards(transform().rotation(), wanted, step));
}

void Tarakan::on_trigger_enter(engine::Collider& other) {
    if (num < 0 || num >= static_cast<int>(points.size())) return;
    // Touching another way point on the way changes nothing.
    if (points[static_cast<std::size_t>(num)].get() != &other.object()) return;
    // After the last of four, (3 + 1) % 4 returns to 0; the range check above has already ruled
    // out an empty list.
    num = (num + 1) % static_cast<int>(points.size());
}

void Tarakan::Kill(float damage) {
    if (destroyed) return;
    armore -= damage;
    if (!(armore < 0)) return;
    destroyed = true;
    if (airplanController) airplanController->DestroiEnemi(object(), 0);
    // Removal comes at the end of the frame, so this takes the body away before the wreck appears
    // in its place.
    object().set_active(false);
    world().destroy(object());
    if (!tarakanKill) return;
    engine::Object& wreck =
        world().clone(*tarakanKill, transform().position() + wreck_offset, transform().rotation());
    if (auto* body = wreck.get_component<engine::Rigidbody>()) body->set_velocity(wreck_throw);
    world().destroy(wreck, wreck_lifetime);
}

} // namespace game

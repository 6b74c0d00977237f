/*
 * Scrolls two surfaces' textures by the game clock and reacts to what enters the trigger. A
 * player's aeroplane is damaged; a target goes to target_reached(), which reports the failed
 * mission, calls Kill() for the blast and the pipe's removal, and hides the target. The
 * `destroyed` flag keeps the report and the blast from happening twice.
 */
#include "game/base/PortaTruba.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/scene/World.hpp"
#include "game/aircraft/Aeroplan.hpp"
#include "game/mission/AirplanController.hpp"
#include "game/state/SceneContract.hpp"

namespace game {

void PortaTruba::describe(engine::Fields& f) {
    f("explosion", explosion)("rend2", rend2);
}

void PortaTruba::start() {
    if (auto* r = object().get_component<engine::MeshRenderer>()) rend = *r;
    airplanController = world().find_object_of_type<AirplanController>();
}

void PortaTruba::update() {
    float s = time();
    if (rend) rend->material().set_texture_offset(property::MainTex, {s, 0.5f * s});
    if (rend2) rend2->material().set_texture_offset(property::MainTex, {s, 3 * s});
}

void PortaTruba::on_trigger_enter(engine::Collider& other) {
    engine::Object& entering = other.object();
    if (entering.compare_tag(tag::Player)) {
        if (auto* plane = entering.get_component_in_parent<Aeroplan>()) plane->Damage();
    }
    if (entering.compare_tag(tag::Target)) target_reached(entering);
}

void PortaTruba::target_reached(engine::Object& target) {
    // This must come before Kill(), which sets `destroyed`; the other way round the failure would
    // not be reported.
    if (!destroyed && airplanController)
        airplanController->GameOver(false, "", engine::Vec3::zero(), engine::Quat::identity(),
                                    engine::Vec3::zero(), engine::Quat::identity(), true);
    Kill();
    target.set_active(false);
}

void PortaTruba::Kill() {
    if (destroyed) return;
    destroyed = true;
    if (explosion) {
        engine::Object& blast =
            world().clone(*explosion, transform().position(), engine::Quat::identity());
        // The blast is an object of its own, so it outlasts the pipe and needs its own timed
        // removal.
        world().destroy(blast, explosion_lifetime);
    }
    world().destroy(object());
}

} // namespace game

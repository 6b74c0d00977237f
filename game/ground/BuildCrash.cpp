/*
 * Swaps a building for its broken pieces once its armour is used up. start finds the collapsed
 * child and loads the two effect templates, and Kill needs all of these but skips whichever is
 * absent. The pieces and the debris cloud both pass through fling for their random motion.
 */
#include "game/ground/BuildCrash.hpp"

#include "engine/physics/MeshCollider.hpp"
#include "engine/scene/World.hpp"
#include "game/ground/Effects.hpp"
#include "game/ground/RandomDraws.hpp"
#include "game/state/SceneContract.hpp"

namespace game {

namespace {
constexpr float debris_height = 10;
constexpr float pieces_settle = 10; // seconds until the pieces lose their bodies
constexpr float debris_lifetime = 10;
constexpr float explosion_lifetime = 5;
} // namespace

void BuildCrash::describe(engine::Fields& f) {
    f("armor", armor);
}

void BuildCrash::start() {
    armor = 1;
    if (transform().child_count() > 0) BCrash = transform().child(0).object();
    explosion = load_template(world(), resource::explosionNew1);
    zibil = load_template(world(), resource::Zibil);
}

void BuildCrash::Kill(float damage) {
    if (destroyed) return;
    armor -= damage;
    // Armour of exactly 0 still stands. From 1, fourteen bullets at 0.07 leave 0.02 and the
    // fifteenth brings the building down; one rocket at 2.1 is enough.
    if (!(armor < 0)) return;
    destroyed = true;
    if (auto* collider = object().get_component<engine::MeshCollider>()) world().destroy(*collider);
    engine::Vec3 at = transform().position();
    engine::Object* debris = zibil ? &world().clone(*zibil, at + engine::Vec3{0, debris_height, 0},
                                                    engine::Quat::identity())
                                   : nullptr;
    if (BCrash) {
        BCrash->set_active(true);
        // Moved out from under the building, or the pieces would be destroyed along with it below.
        BCrash->transform().set_parent(transform().parent());
        // The removal is the world's, not this behaviour's: it goes with the building now.
        for (engine::Rigidbody* body : BCrash->get_components_in_children<engine::Rigidbody>()) {
            world().destroy(*body, pieces_settle);
            fling(*body);
        }
    }
    if (debris) {
        for (engine::Rigidbody* body : debris->get_components_in_children<engine::Rigidbody>())
            fling(*body);
        world().destroy(*debris, debris_lifetime);
    }
    world().destroy(object());
    spawn_effect(world(), explosion.get(), at, explosion_lifetime);
}

// Three draws for the spin, then two for the velocity.
void BuildCrash::fling(engine::Rigidbody& body) {
    // Separate statements fix the order of the draws, which a replay from the same seed depends
    // on.
    float sx = draw_real(world(), -1, 1);
    float sy = draw_real(world(), -1, 1);
    float sz = draw_real(world(), -1, 1);
    body.set_angular_velocity_radians(engine::Vec3{sx, sy, sz} * 5);
    float vx = draw_real(world(), -3, 3);
    float vz = draw_real(world(), -3, 3);
    // The upward speed is fixed at 5, while x and z each fall between -15 and 15.
    body.set_velocity({vx * 5, 5, vz * 5});
}

} // namespace game

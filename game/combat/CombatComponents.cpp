/*
 * Registers the combat behaviours under their names and fills the bullet and rocket damage rows
 * for fighters and the player's aircraft. Each row checks the tag of the touched object, then
 * looks for the behaviour to damage, and does nothing when either is missing.
 */
#include "game/combat/CombatComponents.hpp"

#include "game/aircraft/Aeroplan.hpp"
#include "game/combat/BotPlane.hpp"
#include "game/combat/Bullet.hpp"
#include "game/combat/BulletTargets.hpp"
#include "game/combat/Enemi.hpp"
#include "game/combat/EnemiCollider.hpp"
#include "game/combat/EnemiRadar.hpp"
#include "game/combat/Raket.hpp"
#include "game/combat/RocketTargets.hpp"
#include "game/state/SceneContract.hpp"

namespace game {

namespace {

// Enemi is sought up the parents, as the touched collider may sit on a part; Aeroplan must be on
// the touched object itself.
void set_bullet_rows() {
    bullet_targets::set(PlayerBulletTarget::Fighter,
                        bullet_targets::in_parents<Enemi>(tag::EnemyBody,
                                                          [](Enemi& fighter) { fighter.Kill(0.2f); }));
    bullet_targets::set(EnemyBulletTarget::Player,
                        bullet_targets::on_object<Aeroplan>(tag::Player,
                                                            [](Aeroplan& plane) { plane.Damage(); }));
}

void set_rocket_rows() {
    rocket_targets::set(RocketTargetRow::Fighter, [](engine::Object& other) {
        if (!other.compare_tag(tag::EnemyBody)) return;
        // A rocket's 1.1 is worth five and a half bullets.
        if (auto* fighter = other.get_component_in_parent<Enemi>()) fighter->Kill(1.1f);
    });
}

} // namespace

void register_combat_components(engine::ComponentRegistry& components) {
    components.add<Bullet>("Bullet");
    components.add<BotPlane>("BotPlane");
    components.add<Raket>("Raket");
    components.add<Enemi>("Enemi");
    components.add<EnemiCollider>("EnemiCollider");
    components.add<EnemiRadar>("EnemiRadar");
    set_bullet_rows();
    set_rocket_rows();
}

} // namespace game

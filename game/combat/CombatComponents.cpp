#include "game/combat/CombatComponents.hpp"

#include "game/aircraft/Aeroplan.hpp"
#include "game/combat/BotPlane.hpp"
#include "game/combat/Bullet.hpp"
#include "game/combat/BulletTargets.hpp"
#include "game/combat/Raket.hpp"
#include "game/state/SceneContract.hpp"

namespace game {

namespace {

void set_bullet_rows() {
    bullet_targets::set(EnemyBulletTarget::Player,
                        bullet_targets::on_object<Aeroplan>(tag::Player,
                                                            [](Aeroplan& plane) { plane.Damage(); }));
}

} // namespace

void register_combat_components(engine::ComponentRegistry& components) {
    components.add<Bullet>("Bullet");
    components.add<BotPlane>("BotPlane");
    components.add<Raket>("Raket");
    set_bullet_rows();
}

} // namespace game

/*
 * Ties the ground types to the rest of the game. It registers each type under its data-file name,
 * then fills the rows that say what a bullet or a rocket does on hitting one. A row pairs a way of
 * finding the target with a handler that calls its Kill with that weapon's damage.
 */
#include "game/ground/GroundComponents.hpp"

#include "game/combat/BulletTargets.hpp"
#include "game/combat/RocketTargets.hpp"
#include "game/ground/Balvanka.hpp"
#include "game/ground/BuildCrash.hpp"
#include "game/ground/EnemyGround.hpp"
#include "game/ground/FromLevel.hpp"
#include "game/ground/Nav.hpp"
#include "game/ground/Point.hpp"
#include "game/ground/Pricel.hpp"
#include "game/ground/Rock.hpp"
#include "game/ground/Strategic.hpp"
#include "game/ground/Tunel.hpp"
#include "game/ground/Turel.hpp"
#include "game/ground/Voter.hpp"
#include "game/state/SceneContract.hpp"

namespace game {

namespace {

// Damage is in units of each target's own armour, so the amounts compare only within one type.
// Rock passes no tag because it breaks whatever its collider's tag is. The last row serves enemy
// bullets, and a base's Kill takes no amount since each hit costs it one point.
void set_bullet_rows() {
    using namespace bullet_targets;
    set(PlayerBulletTarget::Building,
        in_parents<BuildCrash>(tag::Home, [](BuildCrash& b) { b.Kill(0.07f); }));
    set(PlayerBulletTarget::Rock, in_parents<Rock>(nullptr, [](Rock& r) { r.Kill(0.2f); }));
    set(PlayerBulletTarget::Emplacement, in_parents<Nav>(tag::Enemy, [](Nav& n) { n.Kill(0.2f); }));
    set(PlayerBulletTarget::Tunnel, on_object<Tunel>(tag::Enemy, [](Tunel& t) { t.Kill(0.2f); }));
    set(PlayerBulletTarget::Boulder,
        on_object<Balvanka>(tag::Enemy, [](Balvanka& b) { b.Kill(0.2f); }));
    set(PlayerBulletTarget::Turret, on_object<Turel>(tag::Enemy, [](Turel& t) { t.Kill(0.2f); }));
    set(EnemyBulletTarget::Base, on_object<Strategic>(tag::Base, [](Strategic& s) { s.Kill(); }));
}

// Rockets look for their targets as bullets do; rocks and bases shrug them off.
void set_rocket_rows() {
    using bullet_targets::in_parents;
    using bullet_targets::on_object;
    using rocket_targets::set;
    set(RocketTargetRow::Emplacement, in_parents<Nav>(tag::Enemy, [](Nav& n) { n.Kill(2); }));
    set(RocketTargetRow::Tunnel, on_object<Tunel>(tag::Enemy, [](Tunel& t) { t.Kill(1.1f); }));
    set(RocketTargetRow::Boulder,
        on_object<Balvanka>(tag::Enemy, [](Balvanka& b) { b.Kill(1.1f); }));
    set(RocketTargetRow::Turret, on_object<Turel>(tag::Enemy, [](Turel& t) { t.Kill(1.1f); }));
    set(RocketTargetRow::Building,
        in_parents<BuildCrash>(tag::Home, [](BuildCrash& b) { b.Kill(2.1f); }));
}

} // namespace

// Scene data refers to the types by these strings, so changing one here means changing the data
// too. The same call fills the hit rows; without them the types could be created, but this code
// would give bullets and rockets no handler for them.
void register_ground_components(engine::ComponentRegistry& components) {
    components.add<Turel>("Turel");
    components.add<Nav>("Nav");
    components.add<Strategic>("Strategic");
    components.add<BuildCrash>("BuildCrash");
    components.add<Balvanka>("Balvanka");
    components.add<Rock>("Rock");
    components.add<Tunel>("Tunel");
    components.add<Pricel>("Pricel");
    components.add<Point>("Point");
    components.add<EnemyGround>("EnemyGround");
    components.add<Voter>("Voter");
    components.add<FromLevel>("FromLevel");
    set_bullet_rows();
    set_rocket_rows();
}

} // namespace game

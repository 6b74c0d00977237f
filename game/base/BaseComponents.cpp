/*
 * Registers component types by name and fills the tables that decide what a player's bullet or
 * rocket does to each kind of target. register_base_components() is the way in: the names first,
 * then the bullet rows, then the rocket rows. Each row pairs a tag with a small function that gets
 * the component found and passes one of the amounts below to its Kill or Damage.
 */
#include "game/base/BaseComponents.hpp"

#include "game/base/NLO.hpp"
#include "game/base/NloBronya.hpp"
#include "game/base/Robot.hpp"
#include "game/base/RobotTest.hpp"
#include "game/base/Tarakan.hpp"
#include "game/combat/BulletTargets.hpp"
#include "game/combat/RocketTargets.hpp"
#include "game/state/SceneContract.hpp"

namespace game {

namespace {

constexpr float bullet_on_robot = 0.2f;
constexpr float bullet_on_crawler = 0.3f;
constexpr float rocket_on_robot = 1.1f;
constexpr float rocket_on_crawler = 5;
// Whole, because NLO::Damage counts armour in integers. From the default 100, ninety-nine rockets
// bring the armour to 1 and the hundredth ends the mission.
constexpr int rocket_on_carrier = 1;

void set_bullet_rows() {
    using namespace bullet_targets;
    set(PlayerBulletTarget::Robot,
        in_parents<Robot>(tag::Enemy, [](Robot& r) { r.Kill(bullet_on_robot); }));
    set(PlayerBulletTarget::Crawler,
        on_object<Tarakan>(tag::Tarakan, [](Tarakan& c) { c.Kill(bullet_on_crawler); }));
}

// Rocket rows take the bullet rows' form; the carrier's hit volume is on the
// carrier's own object.
void set_rocket_rows() {
    using namespace bullet_targets;
    rocket_targets::set(RocketTargetRow::Robot,
                        in_parents<Robot>(tag::Enemy, [](Robot& r) { r.Kill(rocket_on_robot); }));
    rocket_targets::set(RocketTargetRow::Crawler, on_object<Tarakan>(tag::Tarakan, [](Tarakan& c) {
                            c.Kill(rocket_on_crawler);
                        }));
    rocket_targets::set(RocketTargetRow::Ufo, on_object<NLO>(tag::NLO, [](NLO& carrier) {
                            carrier.Damage(rocket_on_carrier);
                        }));
}

} // namespace

void register_base_components(engine::ComponentRegistry& components) {
    components.add<NLO>("NLO");
    components.add<NloBronya>("NloBronya");
    components.add<Robot>("Robot");
    components.add<Tarakan>("Tarakan");
    components.add<RobotTest>("RobotTest");
    set_bullet_rows();
    set_rocket_rows();
}

} // namespace game

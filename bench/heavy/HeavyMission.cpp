#include "bench/heavy/HeavyMission.hpp"

#include "app/Catalogue.hpp"
#include "app/LevelStart.hpp"
#include "engine/math/Quat.hpp"
#include "engine/platform/PreferenceStore.hpp"
#include "game/aircraft/Aeroplan.hpp"
#include "game/aircraft/HomingRocket.hpp"
#include "game/base/NLO.hpp"
#include "game/base/Robot.hpp"
#include "game/combat/Bullet.hpp"
#include "game/combat/Enemi.hpp"
#include "game/mission/AirplanController.hpp"
#include "game/state/DataBase.hpp"
#include "game/state/SavedKeys.hpp"
#include "game/state/SceneContract.hpp"

#include <algorithm>
#include <stdexcept>

namespace bench {

namespace {

constexpr int progress = 100;
constexpr float unbreakable = 1e9f;
constexpr float launch_step = 0.1f;
constexpr double settle_seconds = 1; // the last ones clear their carrier

app::Options heavy_options(const std::optional<std::string>& scene, unsigned seed) {
    app::Options options;
    options.scene = scene;
    options.level = progress;
    options.progress = progress;
    options.autopilot = true;
    options.seed = seed;
    options.render_scale = app::RenderScale{true, 1}; // automatic, not the saved one
    return options;
}

} // namespace

HeavyMission::HeavyMission(const std::optional<std::string>& scene, int multiple, app::RunMode mode,
                           unsigned seed)
    : runtime_(heavy_options(scene, seed), mode), autopilot_(runtime_.script()) {
    app::Options options = heavy_options(scene, seed);
    own_every_aircraft();
    runtime_.load_scene(app::start_level(options, runtime_.resources(), runtime_.saves()));
    add_carriers(multiple);
    launches_end_ = last_launch();
}

// With nothing left to earn no new-aircraft notice can hold the game at 0.01
// mid-run, whatever the saves this machine holds (the run plays on a copy).
void HeavyMission::own_every_aircraft() {
    auto catalogue = app::read_catalogue(app::catalogue_file(runtime_.resources().data_dir()));
    if (!catalogue) throw std::runtime_error("no aircraft catalogue");
    for (std::size_t i = 0; i < catalogue->size(); ++i)
        runtime_.saves().set_int(game::saved::plane(static_cast<int>(i)), 1);
}

// Each carrier launches its share one by one after its delays (NLO.hpp).
double HeavyMission::last_launch() {
    int carriers = static_cast<int>(world().find_objects_of_type<game::NLO>().size());
    if (carriers == 0) return 0;
    int fighters = game::DataBase::startEnemi / carriers,
        robots = game::DataBase::startrobot / carriers;
    double start = game::NLO::shares_delay + game::NLO::first_launch_delay;
    return start +
           std::max((fighters - 1) * game::NLO::launch_interval,
                    (robots - 1) * game::NLO::drop_interval) +
           settle_seconds;
}

// Before the carriers' first frames, which take their shares of the level's figures.
// The fighters are multiplied; the robots stay the level's, shared among all
// the carriers (none each from three times on): five times the robots take the
// base within the launches and end the mission.
void HeavyMission::add_carriers(int multiple) {
    if (multiple == 1) return;
    game::DataBase::startEnemi *= multiple;
    game::DataBase::maxEnemi *= multiple;
    game::DataBase::atacPlayer *= multiple;
    engine::Vec3 centre = app::Autopilot::arena_centre;
    for (game::NLO* carrier : world().find_objects_of_type<game::NLO>()) {
        engine::Vec3 from_centre = carrier->transform().position() - centre;
        for (int copy = 1; copy < multiple; ++copy) {
            // Spread round the arena centre at the carrier's own distance and height.
            engine::Quat turn =
                engine::Quat::euler(0, 360.0f * static_cast<float>(copy) / multiple, 0);
            world().clone(carrier->object(), centre + turn * from_centre,
                          turn * carrier->transform().rotation());
        }
    }
}

void HeavyMission::frame(float dt) {
    autopilot_.before_frame(world());
    runtime_.frame(dt);
    shield_player();
}

void HeavyMission::launch_all() {
    // A crash stops the game clock at the end panel: each frame is checked.
    while (world().clock().time_precise() < launches_end_) {
        frame(launch_step);
        check_still_flying();
    }
}

void HeavyMission::shield_player() {
    if (!player_) {
        engine::Object* found = world().find_with_tag(game::tag::Player);
        player_ = found ? found->get_component<game::Aeroplan>() : nullptr;
    }
    if (player_) player_->_armor = unbreakable;
}

void HeavyMission::check_still_flying() {
    auto* mission = world().find_object_of_type<game::AirplanController>();
    if (!mission) throw std::runtime_error("the mission has no controller");
    if (mission->outcome == game::AirplanController::Outcome::accomplished)
        throw MissionEnded("the mission was accomplished");
    if (!player_ || !player_->object().active_self())
        throw MissionEnded("the player's aircraft is down");
    if (mission->outcome == game::AirplanController::Outcome::failed)
        throw MissionEnded("the mission failed");
}

Census count_enemies_and_shots(const engine::World& world) {
    Census c;
    c.carriers = static_cast<int>(world.find_objects_of_type<game::NLO>().size());
    for (const game::Enemi* e : world.find_objects_of_type<game::Enemi>())
        c.fighters += e->kill ? 0 : 1;
    c.robots = static_cast<int>(world.find_objects_of_type<game::Robot>().size());
    c.rockets = static_cast<int>(world.find_objects_of_type<game::HomingRocket>().size());
    c.bullets = static_cast<int>(world.find_objects_of_type<game::Bullet>().size());
    return c;
}

} // namespace bench

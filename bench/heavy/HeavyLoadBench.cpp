// bench_heavy: the game's heaviest loads, HeavyMission's "Level 4" at
// progress 100 and "Galaxy", timed once every carrier has launched.
//   simulation   headless, one physics step a frame, on one core; the
//                median of three runs
//   Bullet alone the same frames' colliders mirrored into a bare Bullet world
//                (WorldMirror) moved as far, every fighter's three feeler rays
//                cast, one step, the touching pairs read back
//   frames       "Level 4" rendered at 1280x720 offscreen at 60 fps with the
//                automatic render scale, each timed frame ending with its GPU
//                work finished, on two llvmpipe threads and on all cores; Mesa
//                reads LP_NUM_THREADS once per process, so each run is a child
//                process; the median of three runs' p99
//   scaling      "Level 4" with 1, 2, 5 and 10 times the enemies, one run
//                each: the least-squares slope of the frame's cost over the
//                fighters and robots in play, and the 10x/1x ratio
// A run whose player goes down (into a fighter, say) or whose mission is won
// before its timed frames end cannot be timed: it is flown again with the
// next seed.

#include "app/EngineTypes.hpp"
#include "app/GameTypes.hpp"
#include "app/PlatformServices.hpp"
#include "bench/common/FighterFeelers.hpp"
#include "bench/common/SelfRun.hpp"
#include "bench/common/Timing.hpp"
#include "bench/common/WorldMirror.hpp"
#include "bench/heavy/HeavyMission.hpp"
#include "engine/content/ContentAssets.hpp"
#include "engine/physics/CollisionLayerTable.hpp"
#include "engine/physics/detail/BulletMath.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/AssetRegistry.hpp"
#include "game/combat/Enemi.hpp"

#include <array>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr float sim_step = 0.02f;
constexpr float render_frame = 1.0f / 60;
constexpr int sim_frames = 300;
constexpr int scaling_frames = 100;
constexpr int render_frames = 300;
constexpr int runs = 3;
const std::string level4 = "Level 4";
const std::string galaxy = "Galaxy";

struct SimFigures {
    double ms = 0, bullet_alone_ms = 0, enemies = 0;
};

void log_census(const char* what, const engine::World& world) {
    bench::Census c = bench::count_enemies_and_shots(world);
    std::fprintf(stderr, "%s: %d carriers, %d fighters, %d robots, %d rockets, %d bullets\n", what,
                 c.carriers, c.fighters, c.robots, c.rockets, c.bullets);
}

// Bullet alone's share of a frame: the mirror follows, the feelers are cast, one step.
double bullet_alone_frame(bench::WorldMirror& mirror, const std::vector<game::Enemi*>& fighters) {
    return bench::timed_ms([&] {
        mirror.follow();
        for (const game::Enemi* f : fighters) {
            const engine::Transform& t = f->transform();
            int mask = static_cast<int>(f->feelers ? f->feelers->meets() : engine::all_layers);
            btVector3 from = engine::to_bt(t.position());
            for (const bench::Feeler& feeler : bench::fighter_feelers) {
                engine::Vec3 d =
                    t.transform_direction(feeler.direction.normalized()) * feeler.length;
                mirror.bullet().ray(from, from + engine::to_bt(d), mask);
            }
        }
        mirror.bullet().step(sim_step);
    });
}

// A run whose player went down, or whose mission was won, is flown again with the next seed.
template <class Run>
auto with_seeds(Run&& run) {
    const std::array<unsigned, 3> seeds{5, 6, 7};
    for (std::size_t i = 0;; ++i) {
        try {
            return run(seeds[i]);
        } catch (const bench::MissionEnded& ended) {
            if (i + 1 == seeds.size()) throw;
            std::fprintf(stderr, "seed %u: %s; flying again\n", seeds[i], ended.what());
        }
    }
}

SimFigures measure_sim_once(const std::string& scene, int multiple, int frames,
                            bool with_bullet_alone, unsigned seed) {
    bench::HeavyMission mission(scene, multiple, app::RunMode::Headless, seed);
    mission.launch_all();
    engine::World& world = mission.world();
    bench::Census c = bench::count_enemies_and_shots(world);
    SimFigures f;
    f.enemies = c.fighters + c.robots;
    log_census((scene + " at the timed frames' start").c_str(), world);
    std::optional<bench::WorldMirror> mirror;
    if (with_bullet_alone) mirror.emplace(world);
    for (int i = 0; i < frames; ++i) {
        f.ms += bench::timed_ms([&] { mission.frame(sim_step); });
        if (!mirror) continue;
        mirror->sync();
        f.bullet_alone_ms += bullet_alone_frame(*mirror, world.find_objects_of_type<game::Enemi>());
    }
    mission.check_still_flying();
    if (mirror) std::fprintf(stderr, "%zu colliders moving in the mirror\n", mirror->movers());
    f.ms /= frames;
    f.bullet_alone_ms /= frames;
    return f;
}

SimFigures measure_sim(const std::string& scene, int multiple, int frames, bool with_bullet_alone) {
    return with_seeds([&](unsigned seed) {
        return measure_sim_once(scene, multiple, frames, with_bullet_alone, seed);
    });
}

// p50, p99 and the render scale the frames settled at.
std::array<double, 3> measure_frames_once(unsigned seed) {
    bench::HeavyMission mission(level4, 1, app::RunMode::Offscreen, seed);
    engine::Renderer& renderer = *mission.runtime().renderer();
    auto frame = [&](float dt) {
        double ms = bench::timed_ms([&] {
            mission.frame(dt);
            renderer.finish();
        });
        mission.runtime().frame_took(static_cast<float>(ms / 1000));
        return ms;
    };
    while (mission.world().clock().time_precise() < mission.launches_end()) {
        frame(0.1f);
        mission.check_still_flying();
    }
    std::vector<double> times;
    for (int i = 0; i < render_frames; ++i)
        times.push_back(frame(render_frame));
    mission.check_still_flying();
    return {bench::percentile(times, 0.5), bench::percentile(times, 0.99), renderer.render_scale()};
}

// The child's work.
int measure_frames() {
    std::array<double, 3> f = with_seeds(measure_frames_once);
    std::printf("%f %f %f\n", f[0], f[1], f[2]);
    return 0;
}

struct FrameFigures {
    double p50 = 0, p99 = 0, scale = 1;
};

FrameFigures frames_median(const std::string& launcher) {
    std::vector<double> p50, p99, scale;
    for (int i = 0; i < runs; ++i) {
        std::vector<double> f = bench::run_self(launcher, "--frames", 3);
        p50.push_back(f[0]);
        p99.push_back(f[1]);
        scale.push_back(f[2]);
    }
    return {bench::percentile(p50, 0.5), bench::percentile(p99, 0.5),
            bench::percentile(scale, 0.5)};
}

SimFigures sim_median(const std::string& scene, bool with_bullet_alone) {
    std::vector<double> ms, alone, enemies;
    for (int i = 0; i < runs; ++i) {
        SimFigures f = measure_sim(scene, 1, sim_frames, with_bullet_alone);
        ms.push_back(f.ms);
        alone.push_back(f.bullet_alone_ms);
        enemies.push_back(f.enemies);
    }
    return {bench::percentile(ms, 0.5), bench::percentile(alone, 0.5),
            bench::percentile(enemies, 0.5)};
}

// Least squares: cost per frame = a + slope * enemies.
double fitted_slope(const std::vector<SimFigures>& points) {
    double n = static_cast<double>(points.size()), sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const SimFigures& p : points) {
        sx += p.enemies;
        sy += p.ms;
        sxx += p.enemies * p.enemies;
        sxy += p.enemies * p.ms;
    }
    return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

// A multiple whose mission ends under every seed (the robots take the bases,
// the player goes down) has no figure; the fit takes the points measured.
void print_scaling() {
    const std::array<int, 4> multiples{1, 2, 5, 10};
    std::vector<SimFigures> points;
    for (int multiple : multiples) {
        try {
            points.push_back(measure_sim(level4, multiple, scaling_frames, false));
        } catch (const bench::MissionEnded& ended) {
            std::fprintf(stderr, "%dx the enemies: not timed, %s\n", multiple, ended.what());
            continue;
        }
        std::printf("heavy_level4_sim_ms_per_frame_%dx: %.3f\n", multiple, points.back().ms);
        std::printf("heavy_level4_enemies_%dx: %.0f\n", multiple, points.back().enemies);
    }
    if (points.size() >= 2)
        std::printf("heavy_level4_scaling_ms_per_enemy: %.4f\n", fitted_slope(points));
    if (points.size() == multiples.size())
        std::printf("heavy_level4_scaling_ratio_10x_1x: %.2f\n",
                    points.back().ms / points.front().ms);
}

void register_types() {
    app::Options options;
    app::register_engine_types();
    engine::register_content_assets(engine::asset_registry(), app::data_directory(options));
    engine::register_collision_layers(engine::asset_registry(), app::data_directory(options));
    app::register_game_types();
}

} // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each figure shows as it is measured
    try {
        register_types();
        if (argc > 1 && std::string(argv[1]) == "--frames") return measure_frames();
        // One scene's simulation alone, for a profiler: --sim SCENE MULTIPLE.
        if (argc > 3 && std::string(argv[1]) == "--sim") {
            std::printf("%.3f\n", measure_sim(argv[2], std::stoi(argv[3]), sim_frames, false).ms);
            return 0;
        }
        SimFigures level = sim_median(level4, true);
        SimFigures space = sim_median(galaxy, false);
        std::printf("heavy_level4_sim_ms_per_frame: %.3f\n", level.ms);
        std::printf("heavy_level4_bullet_alone_ms_per_frame: %.3f\n", level.bullet_alone_ms);
        std::printf("heavy_level4_overhead_ratio: %.2f\n", level.ms / level.bullet_alone_ms);
        std::printf("heavy_galaxy_sim_ms_per_frame: %.3f\n", space.ms);
        FrameFigures two = frames_median("env LP_NUM_THREADS=2");
        FrameFigures all = frames_median("env -u LP_NUM_THREADS");
        std::printf("heavy_level4_frame_ms_p50_2threads: %.3f\n", two.p50);
        std::printf("heavy_level4_frame_ms_p99_2threads: %.3f\n", two.p99);
        std::printf("heavy_level4_render_scale_2threads: %.2f\n", two.scale);
        std::printf("heavy_level4_frame_ms_p50: %.3f\n", all.p50);
        std::printf("heavy_level4_frame_ms_p99: %.3f\n", all.p99);
        std::printf("heavy_level4_render_scale: %.2f\n", all.scale);
        print_scaling();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_heavy: %s\n", error.what());
        return 1;
    }
    return 0;
}

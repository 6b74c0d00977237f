// bench_render: frame times of "Level 1" flown by the autopilot at 1280x720
// offscreen, each timed frame ending with its GPU work finished; then the same
// visible triangles drawn raw (RawDraw) for the renderer's overhead, and the
// peak memory of the 600-frame flight (offscreen frames must not queue up).
//
// Mesa reads LP_NUM_THREADS once per process, so the program runs itself once
// per thread setting (all cores, two threads, two threads pinned to two
// cores), three times each, and prints the medians: the machine may be busy
// with other work. One more setting flies on two threads with the automatic
// render scale, fed each frame's time, and prints the scale it settled at too.

#include "app/Autopilot.hpp"
#include "app/EngineTypes.hpp"
#include "app/GameTypes.hpp"
#include "app/LevelStart.hpp"
#include "app/PlatformServices.hpp"
#include "app/Runtime.hpp"
#include "bench/common/SelfRun.hpp"
#include "bench/common/Timing.hpp"
#include "bench/render/RawDraw.hpp"
#include "engine/content/ContentAssets.hpp"
#include "engine/physics/CollisionLayerTable.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/AssetRegistry.hpp"

#include <array>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace {

constexpr int warm_up_frames = 300; // the take-off, so the timed frames fly the circuit
constexpr int timed_frames = 300;
constexpr int raw_frames = 60;
constexpr int runs = 3;

struct Figures {
    double p50 = 0, p99 = 0, raw_p50 = 0, peak_mb = 0, scale = 1;
};

// A trial run: it plays on a scratch copy of the saves.
Figures measure(bool automatic_scale) {
    app::Options options;
    options.render_scale = app::RenderScale{automatic_scale, 1}; // not the saved one
    options.level = 1;
    options.progress = 2; // past the first level's tutorial, whose prompts slow time down
    options.autopilot = true;
    app::register_engine_types();
    engine::register_content_assets(engine::asset_registry(), app::data_directory(options));
    engine::register_collision_layers(engine::asset_registry(), app::data_directory(options));
    app::register_game_types();
    app::Runtime runtime(options, app::RunMode::Offscreen);
    runtime.load_scene(app::start_level(options, runtime.resources(), runtime.saves()));
    app::Autopilot autopilot(runtime.script());
    engine::Renderer& renderer = *runtime.renderer();
    auto frame = [&] {
        autopilot.before_frame(runtime.world());
        runtime.frame(1.0f / 60);
        renderer.finish();
    };
    auto timed_frame = [&] {
        double ms = bench::timed_ms(frame);
        runtime.frame_took(static_cast<float>(ms / 1000));
        return ms;
    };
    for (int i = 0; i < warm_up_frames; ++i)
        timed_frame();
    std::vector<double> frames;
    for (int i = 0; i < timed_frames; ++i)
        frames.push_back(timed_frame());
    double scale = renderer.render_scale();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    double peak_mb = static_cast<double>(usage.ru_maxrss) / 1024;

    const engine::Camera* camera = engine::Camera::main(runtime.world());
    if (!camera) throw std::runtime_error("Level 1 has no main camera");
    RawDraw raw(runtime.world(), *camera, renderer.size());
    std::vector<double> raw_times;
    for (int i = 0; i < raw_frames; ++i)
        raw_times.push_back(bench::timed_ms([&] { raw.draw_frame(); }));
    return {bench::percentile(frames, 0.5), bench::percentile(frames, 0.99),
            bench::percentile(raw_times, 0.5), peak_mb, scale};
}

int measure_and_print(bool automatic_scale) {
    Figures f = measure(automatic_scale);
    std::printf("%f %f %f %f %f\n", f.p50, f.p99, f.raw_p50, f.peak_mb, f.scale);
    return 0;
}

// `launcher` runs the child: "env ..." with its thread setting, perhaps under taskset.
Figures run_child(const std::string& launcher, const std::string& measure) {
    std::vector<double> f = bench::run_self(launcher, measure, 5);
    return {f[0], f[1], f[2], f[3], f[4]};
}

// Each figure's median over the runs.
Figures median_of_runs(const std::string& launcher, const std::string& measure = "--measure") {
    std::vector<double> p50, p99, raw, peak, scale;
    for (int i = 0; i < runs; ++i) {
        Figures f = run_child(launcher, measure);
        p50.push_back(f.p50);
        p99.push_back(f.p99);
        raw.push_back(f.raw_p50);
        peak.push_back(f.peak_mb);
        scale.push_back(f.scale);
    }
    return {bench::percentile(p50, 0.5), bench::percentile(p99, 0.5), bench::percentile(raw, 0.5),
            bench::percentile(peak, 0.5), bench::percentile(scale, 0.5)};
}

} // namespace

int main(int argc, char** argv) {
    try {
        if (argc > 1 && std::string(argv[1]) == "--measure") return measure_and_print(false);
        if (argc > 1 && std::string(argv[1]) == "--measure-auto") return measure_and_print(true);
        Figures all = median_of_runs("env -u LP_NUM_THREADS");
        Figures two = median_of_runs("env LP_NUM_THREADS=2");
        // Two threads on two cores, as a phone-class CPU would give them.
        Figures pinned = median_of_runs("taskset -c 0,1 env LP_NUM_THREADS=2");
        Figures two_auto = median_of_runs("env LP_NUM_THREADS=2", "--measure-auto");
        std::printf("level1_frame_ms_p50: %.3f\n", all.p50);
        std::printf("level1_frame_ms_p99: %.3f\n", all.p99);
        std::printf("level1_frame_ms_p50_2threads: %.3f\n", two.p50);
        std::printf("level1_frame_ms_p99_2threads: %.3f\n", two.p99);
        std::printf("level1_frame_ms_p50_2threads_pinned: %.3f\n", pinned.p50);
        std::printf("level1_frame_ms_p99_2threads_pinned: %.3f\n", pinned.p99);
        std::printf("level1_frame_ms_p50_2threads_auto_scale: %.3f\n", two_auto.p50);
        std::printf("level1_frame_ms_p99_2threads_auto_scale: %.3f\n", two_auto.p99);
        std::printf("level1_auto_render_scale_2threads: %.3f\n", two_auto.scale);
        std::printf("level1_raw_draw_ms: %.3f\n", all.raw_p50);
        std::printf("render_overhead_ratio: %.2f\n", all.p50 / all.raw_p50);
        std::printf("level1_600_frames_peak_mb: %.0f\n", all.peak_mb);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_render: %s\n", error.what());
        return 1;
    }
    return 0;
}

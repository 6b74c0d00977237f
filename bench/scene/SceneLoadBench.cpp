// Loading a scene of many root objects, each with one behaviour, in place of
// the same scene: the old one is destroyed, the new one read, checked and
// cloned in, and the staging world destroyed.

#include "engine/data/Resources.hpp"
#include "engine/platform/SceneManager.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/World.hpp"

#include "bench/TimesByName.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace engine;

namespace {

class Marker : public Behaviour {};

// A data folder with scenes/Crowd<N>.json: N roots on a grid.
std::filesystem::path write_scene(const std::filesystem::path& dir, int count) {
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream out(dir / "scenes" / ("Crowd" + std::to_string(count) + ".json"));
    out << "{\"objects\": [";
    for (int i = 0; i < count; ++i) {
        out << (i ? ",\n" : "\n") << "{\"name\": \"Rock" << i << "\", \"position\": ["
            << i % 300 << ", 0, " << i / 300 << "], \"components\": [{\"type\": \"Marker\"}]}";
    }
    out << "]}\n";
    return dir;
}

// Argument: the number of root objects.
void BM_SceneLoad(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("stormwing-bench-scene-" + std::to_string(getpid()));
    Resources resources(write_scene(dir, count));
    World world;
    SceneManager& scenes = world.add_system<SceneManager>(world, resources);
    std::string name = "Crowd" + std::to_string(count);
    scenes.load_now(name);
    for (auto _ : state)
        scenes.load_now(name);
    world.clear();
    std::filesystem::remove_all(dir);
}

BENCHMARK(BM_SceneLoad)
    ->Arg(40000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    component_registry().add<Marker>("Marker");
    benchmark::Initialize(&argc, argv);
    bench::TimesByName collect;
    benchmark::RunSpecifiedBenchmarks(&collect);
    std::printf("load_ms_40k_objects: %.1f\n", collect.time["BM_SceneLoad/40000/iterations:3"]);
    std::printf("load_ms_100k_objects: %.1f\n", collect.time["BM_SceneLoad/100000/iterations:3"]);
}

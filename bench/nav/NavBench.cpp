// Building the navigation mesh of a 2000 x 2000 terrain with hills, on every
// hardware thread and on one.

#include "engine/geometry/HeightField.hpp"
#include "engine/nav/NavMesh.hpp"
#include "engine/nav/NavSurface.hpp"
#include "engine/scene/World.hpp"

#include "bench/TimesByName.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>

using namespace engine;

namespace {

// Times NavMesh::build over one terrain of summed waves, whose heights stay within 52 units of
// zero (40 + 12), once per thread setting, and prints the milliseconds TimesByName holds under
// each benchmark's full name.
float hills(float x, float z) {
    return 40 * std::sin(x / 170) * std::cos(z / 230) + 12 * std::sin(x / 45 + z / 60);
}

// Argument: build threads (0: one per hardware thread).
void BM_NavMeshBuild(benchmark::State& state) {
    // World and terrain are made once, outside the timed loop, so only the mesh build is measured.
    World world;
    HeightField terrain({0, 0}, {2000, 2000}, 200, 200, hills);
    world.create_object("terrain").add_component<NavSurface>().mesh = terrain.build_mesh();
    NavMeshSettings settings;
    settings.build_threads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto mesh = NavMesh::build(world, settings);
        if (!mesh) state.SkipWithError("no navigation mesh");
        benchmark::DoNotOptimize(mesh);
    }
}

BENCHMARK(BM_NavMeshBuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::TimesByName collect;
    benchmark::RunSpecifiedBenchmarks(&collect);
    // The key spells out the argument and iteration count given at registration, so a change to
    // Arg or Iterations there must be made here too.
    std::printf("navmesh_build_ms: %.1f\n", collect.time["BM_NavMeshBuild/0/iterations:5"]);
    std::printf("navmesh_build_ms_1_thread: %.1f\n", collect.time["BM_NavMeshBuild/1/iterations:5"]);
}

// Building the navigation mesh of a 2000 x 2000 terrain with hills.

#include "engine/geometry/HeightField.hpp"
#include "engine/nav/NavMesh.hpp"
#include "engine/nav/NavSurface.hpp"
#include "engine/scene/World.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

using namespace engine;

namespace {

float hills(float x, float z) {
    return 40 * std::sin(x / 170) * std::cos(z / 230) + 12 * std::sin(x / 45 + z / 60);
}

double build_ms = 0;

void BM_NavMeshBuild(benchmark::State& state) {
    World world;
    HeightField terrain({0, 0}, {2000, 2000}, 200, 200, hills);
    world.create_object("terrain").add_component<NavSurface>().mesh = terrain.build_mesh();
    for (auto _ : state) {
        auto mesh = NavMesh::build(world);
        if (!mesh) state.SkipWithError("no navigation mesh");
        benchmark::DoNotOptimize(mesh);
    }
}

BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond)->Iterations(5);

class Collect : public benchmark::BenchmarkReporter {
  public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            build_ms = run.GetAdjustedRealTime();
    }
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Collect collect;
    benchmark::RunSpecifiedBenchmarks(&collect);
    std::printf("navmesh_build_ms: %.1f\n", build_ms);
}

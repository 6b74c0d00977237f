// stormwing_soak: missions flown one after another in one process, for the
// long run (scripts/soak):
//   stormwing_soak MISSIONS SECONDS PREFS_DIR [DATA_DIR]
// Mission i of n: the seven scenes in turn, level and progress spread evenly
// from 1 to 100, 30, 60 and 144 frames a second in turn, the catalogue's
// aircraft in turn, seed i, the autopilot flying; each ends at the mission's
// end or after SECONDS of game time (run_scene). The saves in PREFS_DIR carry
// from one mission to the next; DATA_DIR replaces the built-in data folder. After each mission's
// JSON line it prints
//   {"mission": i, "rss_kb": resident memory, "heap_kb": heap in use}
// The heap in use tells growth from the allocator keeping freed memory
// (AddressSanitizer's quarantine holds up to 256 MB of it).

#include "app/Catalogue.hpp"
#include "app/EngineTypes.hpp"
#include "app/GameTypes.hpp"
#include "app/PlatformServices.hpp"
#include "app/SceneRun.hpp"
#include "engine/content/ContentAssets.hpp"
#include "engine/physics/CollisionLayerTable.hpp"
#include "engine/scene/AssetRegistry.hpp"

#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <malloc.h>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
#define STORMWING_ASAN_HEAP 1
#endif
#endif

namespace {

const std::array<const char*, 7> scenes{"Menu",    "Level 1", "Level 2", "Level 3",
                                        "Level 4", "Otum",    "Galaxy"};
const std::array<double, 3> frame_rates{30, 60, 144};
constexpr int highest_level = 100;

long resident_kb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long heap_kb() {
#ifdef STORMWING_ASAN_HEAP
    return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    struct mallinfo2 heap = mallinfo2();
    return static_cast<long>((heap.uordblks + heap.hblkhd) / 1024);
#endif
}

app::Options mission(int i, int missions, double seconds, const app::Options& defaults,
                     int aircraft) {
    app::Options o = defaults;
    o.headless = true;
    o.autopilot = true;
    o.scene = scenes[static_cast<std::size_t>(i) % scenes.size()];
    int level = missions > 1 ? 1 + i * (highest_level - 1) / (missions - 1) : 1;
    o.level = level;
    o.progress = level;
    o.fps = frame_rates[static_cast<std::size_t>(i) % frame_rates.size()];
    o.aircraft = i % aircraft;
    o.seconds = seconds;
    o.seed = static_cast<unsigned>(i);
    return o;
}

int soak(int missions, double seconds, const app::Options& defaults) {
    std::filesystem::path data = app::data_directory(defaults);
    app::register_engine_types();
    engine::register_content_assets(engine::asset_registry(), data);
    engine::register_collision_layers(engine::asset_registry(), data);
    app::register_game_types();
    auto catalogue = app::read_catalogue(app::catalogue_file(data));
    if (!catalogue || catalogue->empty())
        throw std::runtime_error("no aircraft catalogue in " + data.string());
    int aircraft = static_cast<int>(catalogue->size());
    for (int i = 0; i < missions; ++i) {
        if (app::run_scene(mission(i, missions, seconds, defaults, aircraft)) != 0) return 2;
        std::cout << nlohmann::json{{"mission", i},
                                    {"rss_kb", resident_kb()},
                                    {"heap_kb", heap_kb()}}
                         .dump()
                  << std::endl;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::cerr << "usage: stormwing_soak MISSIONS SECONDS PREFS_DIR [DATA_DIR]\n";
        return 2;
    }
    try {
        app::Options defaults;
        defaults.prefs_dir = argv[3];
        if (argc == 5) defaults.data_dir = argv[4];
        return soak(std::stoi(argv[1]), std::stod(argv[2]), defaults);
    } catch (const std::exception& error) {
        std::cerr << "stormwing_soak: " << error.what() << '\n';
        return 2;
    }
}

// libFuzzer target: any bytes as a scene file. A data error is the expected
// answer to bad input; anything else (a crash, a sanitizer report, another
// exception) is a bug. Loads use the data test fixtures' templates and types.

#include "engine/data/SceneDump.hpp"
#include "tests/engine/data/TestComponents.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = (test_data::register_test_types(), true);
    static engine::Resources resources{STORMWING_DATA_FIXTURES};
    (void)registered;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        std::unique_ptr<engine::World> scene = resources.load_scene_text(text, "fuzz.json");
        (void)engine::dump_scene(*scene, resources).dump();
    } catch (const engine::DataError&) {
    }
    return 0;
}

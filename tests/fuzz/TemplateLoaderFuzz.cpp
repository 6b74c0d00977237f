// libFuzzer target: any bytes as a template file, which may include and refer
// to the data test fixtures' templates. A data error is the expected answer
// to bad input; anything else is a bug. A template that loads is instanced
// into a scene and dumped.

#include "engine/data/SceneDump.hpp"
#include "tests/engine/data/TestComponents.hpp"
#include "tests/fuzz/FuzzFolder.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = (test_data::register_test_types(), true);
    static const fuzz::FuzzFolder folder("templates", STORMWING_DATA_FIXTURES "/templates");
    (void)registered;
    folder.write(data, size);
    engine::Resources resources(folder.dir());
    try {
        engine::Object* root = resources.template_named("Fuzz");
        if (!root) return 0;
        engine::World scene(engine::World::Lifecycle::Dormant);
        scene.clone(*root, nullptr);
        (void)engine::dump_scene(scene, resources).dump();
    } catch (const engine::DataError&) {
    }
    return 0;
}

// libFuzzer target: any bytes as a mesh recipe file, built whole (parts) or
// as its first chunks (terrain). A data error is the expected answer to bad
// input; anything else, or a run over the time limit, is a bug.

#include "engine/content/MeshRecipes.hpp"
#include "engine/data/DataError.hpp"
#include "tests/fuzz/FuzzFolder.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::FuzzFolder folder("meshes", "");
    folder.write(data, size);
    engine::MeshRecipes recipes(folder.dir());
    try {
        for (const char* name : {"Fuzz", "Fuzz#0,0", "Fuzz#1,0"})
            (void)recipes.mesh(name);
    } catch (const engine::DataError&) {
    }
    return 0;
}

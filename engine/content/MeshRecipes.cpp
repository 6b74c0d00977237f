/*
 * Turns a mesh name into a mesh by way of a JSON recipe file, keeping what it makes. A name is
 * looked up among finished meshes, then split at '#' into file and chunk, checked and built.
 * Terrain chunks of one file share a single TerrainRecipe, kept under the file name.
 */
#include "engine/content/MeshRecipes.hpp"

#include "engine/content/detail/PartsRecipe.hpp"
#include "engine/data/DataFolder.hpp"
#include "engine/data/Resources.hpp"

#include <charconv>

namespace engine {

namespace {

// "i,j" as two whole numbers, or false.
bool parse_chunk(std::string_view text, int& i, int& j) {
    std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return false;
    // The number must fill its whole part, so "3,4" passes while "3, 4" and "3,4x" fail. Negative
    // numbers pass here and are refused by build's range check.
    auto whole = [](std::string_view part, int& out) {
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), out);
        return error == std::errc{} && end == part.data() + part.size();
    };
    return whole(text.substr(0, comma), i) && whole(text.substr(comma + 1), j);
}

} // namespace

std::shared_ptr<Mesh> MeshRecipes::mesh(std::string_view name) {
    if (auto hit = meshes_.find(name); hit != meshes_.end()) return hit->second;
    std::size_t hash = name.find('#');
    // Without a '#', hash is npos and substr takes the whole name; "hills#2,3" gives "hills" and
    // "2,3".
    std::string_view file_name = name.substr(0, hash);
    std::string_view chunk =
        hash == std::string_view::npos ? std::string_view{} : name.substr(hash + 1);
    if (!is_valid_resource_name(file_name)) return nullptr;
    std::shared_ptr<Mesh> made = build(file_name, chunk);
    // A null result is not stored, so a later call for the same name looks for the file again.
    if (!made) return nullptr;
    made->set_asset_name(std::string(name));
    meshes_.emplace(std::string(name), made);
    return made;
}

std::shared_ptr<Mesh> MeshRecipes::build(std::string_view file_name, std::string_view chunk) {
    std::filesystem::path file = data_dir_ / "meshes" / (std::string(file_name) + ".json");
    std::error_code error;
    // The error_code overload makes a failed lookup count as no file instead of throwing.
    if (!std::filesystem::is_regular_file(file, error)) return nullptr;
    check_inside_data_folder(data_dir_, file);
    JsonReader reader(file.string());
    nlohmann::json recipe = JsonReader::parse_file(file);
    reader.object(recipe, "");
    reader.check_keys(recipe, "", {"parts", "terrain"});
    // Equal answers mean both keys or neither, and each case is an error.
    if (recipe.contains("parts") == recipe.contains("terrain"))
        reader.fail("", "a mesh recipe holds either \"parts\" or \"terrain\"");
    if (recipe.contains("parts")) {
        if (!chunk.empty()) return nullptr;
        return std::make_shared<Mesh>(build_parts_mesh(recipe["parts"], reader, "/parts"));
    }
    int i = 0, j = 0;
    // A terrain name without a chunk part ends here, since empty text has no comma.
    if (!parse_chunk(chunk, i, j)) return nullptr;
    const TerrainRecipe* land = terrain(std::string(file_name), recipe["terrain"], reader);
    if (i < 0 || j < 0 || i >= land->chunks_x() || j >= land->chunks_z()) return nullptr;
    return land->chunk(i, j);
}

// The map holds unique_ptrs, so the returned pointer stays good as more terrains are added. If the
// constructor throws, nothing has been stored.
const TerrainRecipe* MeshRecipes::terrain(const std::string& file_name,
                                          const nlohmann::json& recipe, const JsonReader& reader) {
    auto found = terrains_.find(file_name);
    if (found == terrains_.end()) {
        auto made = std::make_unique<TerrainRecipe>(recipe, reader, "/terrain");
        found = terrains_.emplace(file_name, std::move(made)).first;
    }
    return found->second.get();
}

} // namespace engine

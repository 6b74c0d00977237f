#pragma once
// MeshRecipes: meshes generated from recipe files, DIR/meshes/NAME.json, each
// holding one of
//   { "parts": [ ... ] }     a composition of shapes (PartsRecipe.hpp)
//   { "terrain": { ... } }   terrain chunks, named "NAME#i,j" (TerrainRecipe.hpp)
// Each mesh is built on first use and shared after; a recipe file is read once.
// A recipe may make at most max_recipe_triangles (RecipeBudget.hpp) in all.

#include "engine/content/TerrainRecipe.hpp"
#include "engine/geometry/Mesh.hpp"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class MeshRecipes {
  public:
    explicit MeshRecipes(std::filesystem::path data_dir) : data_dir_(std::move(data_dir)) {}

    // Null when no recipe file has that name (or a terrain has no such chunk).
    // A bad recipe file throws DataError naming the file, the place and the problem.
    std::shared_ptr<Mesh> mesh(std::string_view name);

  private:
    std::shared_ptr<Mesh> build(std::string_view file_name, std::string_view chunk);
    const TerrainRecipe* terrain(const std::string& file_name, const nlohmann::json& recipe,
                                 const JsonReader& reader);

    std::filesystem::path data_dir_;
    std::map<std::string, std::shared_ptr<Mesh>, std::less<>> meshes_;
    std::map<std::string, std::unique_ptr<TerrainRecipe>, std::less<>> terrains_;
};

} // namespace engine

#pragma once
// The content folder's names for data files: "mesh:NAME" for every recipe in
// DIR/meshes (MeshRecipes.hpp), next to the meshes the kind already has.
//
// Call after the library that owns the "mesh" kind has registered it (the
// render folder): the names it knows come first, recipes after.

#include <filesystem>

namespace engine {

class AssetRegistry;

void register_content_assets(AssetRegistry& assets, const std::filesystem::path& data_dir);

} // namespace engine

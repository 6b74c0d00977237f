#include "engine/content/ContentAssets.hpp"

#include "engine/content/MeshRecipes.hpp"
#include "engine/scene/AssetRegistry.hpp"

namespace engine {

namespace {

// The kind's own names first, then the recipes of one data directory.
struct RecipeResolver {
    AssetRegistry::Resolver built_in;
    std::shared_ptr<MeshRecipes> recipes;

    std::shared_ptr<Asset> operator()(std::string_view name) const {
        if (built_in) {
            if (auto mesh = built_in(name)) return mesh;
        }
        return recipes->mesh(name);
    }
};

} // namespace

void register_content_assets(AssetRegistry& assets, const std::filesystem::path& data_dir) {
    AssetRegistry::Resolver current = assets.find(Mesh::kind);
    // Registering again (another data directory) replaces the recipes, not stacks them.
    if (const auto* earlier = current.target<RecipeResolver>()) current = earlier->built_in;
    assets.add(Mesh::kind, RecipeResolver{current, std::make_shared<MeshRecipes>(data_dir)});
}

} // namespace engine

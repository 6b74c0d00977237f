#pragma once
// Every type and asset name the shipped data uses, registered as the
// executable registers them, with recipes and layers from `data_dir`.

#include "app/EngineTypes.hpp"
#include "app/GameTypes.hpp"
#include "engine/content/ContentAssets.hpp"
#include "engine/physics/CollisionLayerTable.hpp"
#include "engine/scene/AssetRegistry.hpp"

#include <filesystem>

namespace e2e {

inline void register_shipped_types(const std::filesystem::path& data_dir) {
    app::register_engine_types();
    engine::register_content_assets(engine::asset_registry(), data_dir);
    engine::register_collision_layers(engine::asset_registry(), data_dir);
    app::register_game_types();
}

} // namespace e2e

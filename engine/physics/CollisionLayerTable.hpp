#pragma once
// CollisionLayerTable: the named collision layers of a game and which of them
// meet, read from one file of the data directory, collision_layers.json:
//
//   { "layers": ["terrain", "player", "player_shots", "radar", "feeler"],
//     "ignore": [["player", "player_shots"], ["feeler", "radar"]] }
//
// "default" is always there, first, and meets every layer; every other pair of
// layers meets (a layer meets itself too) unless "ignore" lists it, in either
// order. At most 32 layers. Data names a layer as "layer:player_shots"
// (Collider::layer); register_collision_layers makes those names known.

#include "engine/physics/CollisionLayer.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetRegistry;

class CollisionLayerTable {
  public:
    static constexpr std::size_t max_layers = 32;

    // Only the default layer.
    CollisionLayerTable();
    // A bad table is a DataError naming `file` and the JSON path.
    static CollisionLayerTable parse(const nlohmann::json& table, const std::string& file);
    // The table in data_dir/collision_layers.json; without that file, only the default layer.
    static CollisionLayerTable load(const std::filesystem::path& data_dir);

    // Null when there is no layer of that name.
    std::shared_ptr<CollisionLayer> find(std::string_view name) const;

  private:
    std::vector<std::shared_ptr<CollisionLayer>> layers_; // index = bit number
};

// "layer:NAME" in data files, for the layers of data_dir's table (replacing any
// table registered before). A bad table file throws DataError.
void register_collision_layers(AssetRegistry& assets, const std::filesystem::path& data_dir);

} // namespace engine

/*
 * Reads the collision layer table into drafts, clears the bits of ignored pairs, then turns each
 * draft into a shared CollisionLayer asset. A draft's index becomes its layer's bit number, so the
 * names must be read before the pairs, which are resolved to indices. Registration hands the
 * finished table to the asset registry as a lookup by name.
 */
#include "engine/physics/CollisionLayerTable.hpp"

#include "engine/data/JsonReader.hpp"
#include "engine/scene/AssetRegistry.hpp"

#include <algorithm>

namespace engine {

using nlohmann::json;

namespace {

constexpr const char* default_name = "default";

// A layer while the table is being read. It starts out meeting every layer, and ignore pairs only
// take bits away.
struct LayerDraft {
    std::string name;
    LayerMask meets = all_layers;
};

// Returns the default layer followed by the named ones in file order, so names[0] gets index 1.
std::vector<LayerDraft> read_names(const JsonReader& reader, const json& names) {
    reader.array(names, "/layers");
    std::vector<LayerDraft> drafts{{default_name}};
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string path = JsonReader::at("/layers", i);
        std::string name = reader.read_string(names[i], path);
        if (name.empty()) reader.fail(path, "a layer needs a name");
        // The default layer is already among the drafts, so a file that lists "default" itself
        // fails as a duplicate.
        auto same = [&name](const LayerDraft& d) { return d.name == name; };
        if (std::any_of(drafts.begin(), drafts.end(), same))
            reader.fail(path, "layer '" + name + "' is named twice (\"default\" is always there)");
        // The default layer counts towards the limit, so a file can name 31 more; a 33rd draft
        // would need a bit that the 32-bit mask does not have.
        if (drafts.size() == CollisionLayerTable::max_layers)
            reader.fail(path, "more than 32 layers");
        drafts.push_back({name});
    }
    return drafts;
}

std::size_t index_of(const JsonReader& reader, const std::vector<LayerDraft>& drafts,
                     const json& value, const std::string& path) {
    std::string name = reader.read_string(value, path);
    auto found = std::find_if(drafts.begin(), drafts.end(),
                              [&name](const LayerDraft& d) { return d.name == name; });
    if (found == drafts.end()) reader.fail(path, "no layer named '" + name + "'");
    // Refusing index 0 keeps the default layer's mask full and bit 0 set in every other mask.
    if (found == drafts.begin()) reader.fail(path, "the default layer meets every layer");
    return static_cast<std::size_t>(found - drafts.begin());
}

void read_ignored(const JsonReader& reader, const json& pairs, std::vector<LayerDraft>& drafts) {
    reader.array(pairs, "/ignore");
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        std::string path = JsonReader::at("/ignore", i);
        reader.array(pairs[i], path);
        if (pairs[i].size() != 2) reader.fail(path, "expected a pair of layer names");
        std::size_t a = index_of(reader, drafts, pairs[i][0], JsonReader::at(path, 0));
        std::size_t b = index_of(reader, drafts, pairs[i][1], JsonReader::at(path, 1));
        // Both masks are cleared, so meeting stays mutual and the order within a pair does not
        // matter. With a = 1 and b = 3, layer 1 loses bit value 8 and layer 3 loses bit value 2. A
        // layer paired with itself stops meeting itself.
        drafts[a].meets &= ~(LayerMask{1} << b);
        drafts[b].meets &= ~(LayerMask{1} << a);
    }
}

} // namespace

CollisionLayerTable::CollisionLayerTable() {
    auto layer = std::make_shared<CollisionLayer>(default_layer, all_layers);
    layer->set_asset_name(default_name);
    layers_.push_back(std::move(layer));
}

CollisionLayerTable CollisionLayerTable::parse(const json& table, const std::string& file) {
    JsonReader reader(file);
    reader.object(table, "");
    reader.check_keys(table, "", {"layers", "ignore"});
    // Without a "layers" key only this draft exists, and every ignore pair then fails.
    std::vector<LayerDraft> drafts{{default_name}};
    if (auto names = table.find("layers"); names != table.end())
        drafts = read_names(reader, *names);
    if (auto pairs = table.find("ignore"); pairs != table.end())
        read_ignored(reader, *pairs, drafts);
    CollisionLayerTable result;
    // The constructor has already added a default layer; left in, it would shift each index away
    // from its bit number.
    result.layers_.clear();
    for (std::size_t i = 0; i < drafts.size(); ++i) {
        auto layer = std::make_shared<CollisionLayer>(LayerMask{1} << i, drafts[i].meets);
        layer->set_asset_name(drafts[i].name);
        result.layers_.push_back(std::move(layer));
    }
    return result;
}

CollisionLayerTable CollisionLayerTable::load(const std::filesystem::path& data_dir) {
    std::filesystem::path file = data_dir / "collision_layers.json";
    std::error_code error;
    // This overload does not throw, so a path that cannot be examined counts as a missing file.
    if (!std::filesystem::exists(file, error)) return {};
    return parse(JsonReader::parse_file(file), file.string());
}

std::shared_ptr<CollisionLayer> CollisionLayerTable::find(std::string_view name) const {
    for (const auto& layer : layers_) {
        if (layer->asset_name() == name) return layer;
    }
    return nullptr;
}

void register_collision_layers(AssetRegistry& assets, const std::filesystem::path& data_dir) {
    // The lookup below shares ownership of the table, which therefore outlives this function.
    auto table = std::make_shared<CollisionLayerTable>(CollisionLayerTable::load(data_dir));
    assets.add(CollisionLayer::kind, [table](std::string_view name) -> std::shared_ptr<Asset> {
        return table->find(name);
    });
}

} // namespace engine

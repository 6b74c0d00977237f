/*
 * Loads templates and scenes by name from the data folder. A template is built once, in a dormant
 * world of its own, and kept in templates_; a scene is built afresh on each call and handed to the
 * caller. Both go through TreeBuilder, which receives this object. While a build runs, loading_
 * holds the names of the templates in progress and scene_file_ the scene, for catching cycles and
 * naming the right file in errors.
 */
#include "engine/data/Resources.hpp"

#include "engine/core/Log.hpp"
#include "engine/data/DataFolder.hpp"
#include "engine/data/JsonReader.hpp"
#include "engine/data/detail/TreeBuilder.hpp"

#include <algorithm>

namespace engine {

using nlohmann::json;

// Refusing a leading dot rules out "..", and refusing both slashes keeps the name to a single path
// component.
bool is_valid_resource_name(std::string_view name) {
    if (name.empty() || name.front() == '.') return false;
    for (char c : name) {
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
    }
    return true;
}

Resources::Resources(std::filesystem::path data_dir) : data_dir_(std::move(data_dir)) {}

std::filesystem::path Resources::scene_file(std::string_view name) const {
    return data_dir_ / "scenes" / (std::string(name) + ".json");
}

std::filesystem::path Resources::template_file(std::string_view name) const {
    return data_dir_ / "templates" / (std::string(name) + ".json");
}

// Returns null for an invalid name or a missing file, but throws DataError for a file that exists
// and is bad.
Object* Resources::template_named(std::string_view name, int depth) {
    if (auto found = templates_.find(name); found != templates_.end()) return found->second.root;
    if (!is_valid_resource_name(name)) return nullptr;
    std::filesystem::path file = template_file(name);
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return nullptr;
    check_inside_data_folder(data_dir_, file);
    // A template enters templates_ only once complete, so one that is requested during its own
    // build misses the cache and is found here: A including B including A stops at the second A.
    if (std::find(loading_.begin(), loading_.end(), name) != loading_.end())
        throw DataError(file.string(), "", "the template includes or references itself");

    loading_.emplace_back(name);
    Template loaded;
    try {
        loaded = build_template(name, depth);
    } catch (...) {
        // Without this a failed template would stay listed, and the next attempt would be reported
        // as a cycle.
        loading_.pop_back();
        throw;
    }
    loading_.pop_back();
    // Moving the Template moves ownership of its world, not the world itself, so this pointer
    // stays valid in the cache.
    Object* root = loaded.root;
    templates_.emplace(std::string(name), std::move(loaded));
    return root;
}

int Resources::template_height(std::string_view name) const {
    auto found = templates_.find(name);
    return found == templates_.end() ? 0 : found->second.height;
}

// Blames the file where the nesting began: the scene being built if there is one, else the
// outermost template in loading_. An empty name stands for the innermost template being loaded.
void Resources::fail_too_deep(std::string_view name, int depth) const {
    std::string first = !scene_file_.empty() ? scene_file_
                        : loading_.empty()   ? template_file(name).string()
                                             : template_file(loading_.front()).string();
    std::string deep = std::string(name.empty() && !loading_.empty() ? loading_.back() : name);
    throw DataError(first, "",
                    "objects nested through templates reach depth " + std::to_string(depth) +
                        " at template '" + deep + "' (at most " +
                        std::to_string(TreeBuilder::max_depth) + ")");
}

Resources::Template Resources::build_template(std::string_view name, int depth) {
    std::filesystem::path file = template_file(name);
    json entry = JsonReader::parse_file(file);
    Template loaded{std::make_unique<World>(World::Lifecycle::Dormant), nullptr};
    TreeBuilder builder(*loaded.world, *this, file.string(), depth);
    loaded.root = &builder.add_root(entry, "");
    // A template that gives no name of its own takes the one it was requested by.
    if (!entry.contains("name")) loaded.root->set_name(std::string(name));
    builder.write_fields();
    loaded.height = builder.height();
    return loaded;
}

Object* Resources::load(std::string_view name) {
    try {
        Object* root = template_named(name);
        // emplace() reports an insertion only the first time, so each failing name is logged once.
        // The failure itself is not cached: a later call tries the file again.
        if (!root && failed_.emplace(name).second) log_error("no template named '", name, "'");
        return root;
    } catch (const DataError& error) {
        if (failed_.emplace(name).second) log_error(error.what());
        return nullptr;
    }
}

// Works because each template has its own world; an object from any other world gives an empty
// string.
std::string Resources::template_name_of(const Object& object) const {
    for (const auto& [name, loaded] : templates_) {
        if (loaded.world.get() == &object.world()) return name;
    }
    return {};
}

std::unique_ptr<World> Resources::load_scene(std::string_view name) {
    std::filesystem::path file = scene_file(name);
    std::error_code error;
    if (!is_valid_resource_name(name) || !std::filesystem::is_regular_file(file, error)) {
        throw DataError(file.string(), "", "no scene named '" + std::string(name) + "'");
    }
    check_inside_data_folder(data_dir_, file);
    return build_scene(JsonReader::parse_file(file), file.string());
}

// Here `file` only labels errors; nothing is read from disk for the scene text itself.
std::unique_ptr<World> Resources::load_scene_text(std::string_view text, const std::string& file) {
    return build_scene(JsonReader::parse(text, file), file);
}

std::unique_ptr<World> Resources::build_scene(const json& scene, const std::string& file) {
    auto world = std::make_unique<World>(World::Lifecycle::Dormant);
    // Set for the length of the build so that fail_too_deep can name the scene. It is cleared on
    // both ways out, or a later template load would be blamed on this scene.
    scene_file_ = file;
    try {
        build_scene_objects(*world, scene, file);
    } catch (...) {
        scene_file_.clear();
        throw;
    }
    scene_file_.clear();
    return world;
}

void Resources::build_scene_objects(World& world, const json& scene, const std::string& file) {
    TreeBuilder builder(world, *this, file);
    const JsonReader& reader = builder.reader();
    reader.object(scene, "");
    reader.check_keys(scene, "", {"objects"});
    auto objects = scene.find("objects");
    if (objects == scene.end()) reader.fail("", "a scene needs \"objects\"");
    reader.array(*objects, "/objects");
    for (std::size_t i = 0; i < objects->size(); ++i)
        builder.add_root((*objects)[i], JsonReader::at("/objects", i));
    // Fields are written after the loop, once all the scene's root entries have been added.
    builder.write_fields();
}

} // namespace engine

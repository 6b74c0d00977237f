#pragma once
// Resources: the data directory's scenes and templates.
//
//   DIR/templates/NAME.json   one object entry (TreeBuilder.hpp); its root is
//                             named NAME unless the file names it
//   DIR/scenes/NAME.json      { "objects": [ object entries... ] }
//
// Templates load lazily, the first time something names them, and stay: each
// lives in a dormant world of its own (no lifecycle runs there), as a shared
// object that clones copy. A change to a template's field is carried by every
// later clone. A template that fails to load is not kept, so a fixed file can
// be tried again. A template may not include or reference itself, directly or
// through others (a reference needs the whole target built first).

#include "engine/data/DataError.hpp"
#include "engine/scene/World.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
  public:
    explicit Resources(std::filesystem::path data_dir);

    const std::filesystem::path& data_dir() const { return data_dir_; }
    std::filesystem::path scene_file(std::string_view name) const;
    std::filesystem::path template_file(std::string_view name) const;

    // The template's root, loading it on first use; null if there is no
    // template of that name. A bad template file throws DataError.
    Object* template_named(std::string_view name) { return template_named(name, 0); }
    // The same from a tree being built, where its root would sit at `depth`.
    Object* template_named(std::string_view name, int depth);
    // Levels below a loaded template's root, counting its own instances.
    int template_height(std::string_view name) const;
    // Throws the DataError of a nesting limit met through template instances:
    // it names the file the chain starts from, the depth and the template
    // (`name`, else the template being loaded) that went too deep.
    [[noreturn]] void fail_too_deep(std::string_view name, int depth) const;
    // The same for game code, which does not handle data errors: a missing
    // or bad template is logged once and reads as no template.
    Object* load(std::string_view name);
    // The template an object belongs to, or empty for objects outside templates.
    std::string template_name_of(const Object& object) const;

    // Reads a scene with the templates it uses into a new dormant world, whole
    // and checked: any data error throws DataError and nothing is kept.
    std::unique_ptr<World> load_scene(std::string_view name);
    // Builds a scene from JSON text (`file` names it in errors), as load_scene.
    std::unique_ptr<World> load_scene_text(std::string_view text, const std::string& file);

  private:
    struct Template {
        std::unique_ptr<World> world;
        Object* root = nullptr;
        int height = 0;
    };

    Template build_template(std::string_view name, int depth);
    std::unique_ptr<World> build_scene(const nlohmann::json& scene, const std::string& file);
    void build_scene_objects(World& world, const nlohmann::json& scene, const std::string& file);

    std::filesystem::path data_dir_;
    std::map<std::string, Template, std::less<>> templates_;
    std::vector<std::string> loading_;          // templates being built, outermost first
    std::string scene_file_;                    // the scene being built, if any
    std::set<std::string, std::less<>> failed_; // already logged by load()
};

// Whether a scene or template name can name a file: not empty, no path
// separators, no leading dot, no control characters.
bool is_valid_resource_name(std::string_view name);

} // namespace engine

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

namespace engine {

class Resources {
  public:
    explicit Resources(std::filesystem::path data_dir);

    const std::filesystem::path& data_dir() const { return data_dir_; }
    std::filesystem::path scene_file(std::string_view name) const;
    std::filesystem::path template_file(std::string_view name) const;

    // The template's root, loading it on first use; null if there is no
    // template of that name. A bad template file throws DataError.
    Object* template_named(std::string_view name);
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
    };

    Template build_template(std::string_view name);
    std::unique_ptr<World> build_scene(const nlohmann::json& scene, const std::string& file);

    std::filesystem::path data_dir_;
    std::map<std::string, Template, std::less<>> templates_;
    std::set<std::string, std::less<>> loading_;
    std::set<std::string, std::less<>> failed_; // already logged by load()
};

// Whether a scene or template name can name a file: not empty, no path
// separators, no leading dot, no control characters.
bool is_valid_resource_name(std::string_view name);

} // namespace engine

#pragma once
// TreeBuilder: the object trees of one data file, built into a world in two
// passes: first every object and component (template instances cloned), then
// every field, so that references may point anywhere in the file.
//
// An object entry:
//   { "name": "Plane", "tag": "Player", "active": true,
//     "position": [0, 0, 0], "euler": [0, 90, 0], "scale": [1, 1, 1],
//     "components": [ { "type": "Craft", "enabled": true, "fields": { "speed": 7 } } ],
//     "children": [ ... ] }
// A template instance adds "template": "NAME": the template's tree is cloned
// and the entry overrides it. Its components merge by type (the n-th entry of
// a type sets the fields of the n-th such component; further ones are added),
// and its children by name (a child entry without "template" named like a
// child of the template overrides that child; others are added). Only
// components that allow it (colliders) may be on one object more than once.
// Positions, rotations and scales lie within Range::world(); names hold no NUL.

#include "engine/data/detail/FieldLoader.hpp"
#include "engine/data/JsonReader.hpp"
#include "engine/scene/World.hpp"

#include <vector>

namespace engine {

class Resources;

class TreeBuilder {
  public:
    // `base_depth`: how deep in the tree that instances it this file's roots sit
    // (0 for a scene), so one nesting limit holds across template instances.
    TreeBuilder(World& world, Resources& resources, std::string file, int base_depth = 0);

    // Builds one root object from its entry (kept alive until write_fields).
    Object& add_root(const nlohmann::json& entry, const std::string& path);
    // The second pass: every field of every component built so far.
    void write_fields();

    const JsonReader& reader() const { return reader_; }
    // How many levels below the roots the deepest object built so far lies,
    // counting the objects of templates instanced in this file.
    int height() const { return height_; }

    // Objects, counted through template instances, may nest this deep.
    static constexpr int max_depth = 100;

  private:
    Object& create(const nlohmann::json& entry, const std::string& path, Transform* parent,
                   int depth);
    void apply(const nlohmann::json& entry, const std::string& path, Object& object, int depth);
    void apply_components(const nlohmann::json& entries, const std::string& path, Object& object);
    void apply_children(const nlohmann::json& entries, const std::string& path, Object& object,
                        int depth);
    Object* object_at(std::string_view path) const;
    std::string read_name(const nlohmann::json& value, const std::string& path) const;
    // A position, rotation or scale: each coordinate within Range::world().
    Vec3 read_pose(const nlohmann::json& value, const std::string& path) const;
    void check_one_of_a_kind(const Object& object, const Component& component,
                             const std::string& path) const;
    // Each listed component's own check of its loaded values (Component::data_problem).
    void check_components() const;
    Object& instance_of(const nlohmann::json& name, const std::string& path, int depth);
    // `instanced`: the template whose objects reach below `depth`, if any.
    void check_depth(const std::string& path, int depth, int height_below,
                     std::string_view instanced);

    struct PendingFields {
        Component* component;
        const nlohmann::json* fields;
        std::string path;
    };

    World& world_;
    Resources& resources_;
    JsonReader reader_;
    int base_depth_;
    int height_ = 0;
    std::vector<Object*> roots_;
    std::vector<PendingFields> pending_;
    std::vector<std::pair<Component*, std::string>> built_; // listed components, by path
};

} // namespace engine

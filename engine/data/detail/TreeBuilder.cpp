/*
 * Builds object trees from JSON in two passes. add_root creates the objects with their names,
 * poses, components and children, and only queues the component fields; write_fields then loads
 * them, when each "@path" can find its object. So all roots have to be added before write_fields
 * is called. Templates are cloned and then changed by the same apply that fills plain objects, and
 * the depth of nesting is checked all the way down, counted from base_depth_.
 */
#include "engine/data/detail/TreeBuilder.hpp"

#include "engine/data/Resources.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/Range.hpp"

#include <algorithm>

namespace engine {

using nlohmann::json;

TreeBuilder::TreeBuilder(World& world, Resources& resources, std::string file, int base_depth)
    : world_(world), resources_(resources), reader_(std::move(file)), base_depth_(base_depth) {}

Object& TreeBuilder::add_root(const json& entry, const std::string& path) {
    Object& root = create(entry, path, nullptr, 0);
    roots_.push_back(&root);
    return root;
}

// Fields go first and the components are checked after, so data_problem sees final values, with
// references to later objects already set. The queue points into the parsed JSON, which therefore
// has to stay alive and unchanged until this returns.
void TreeBuilder::write_fields() {
    FieldTargets targets{
        [this](std::string_view path) { return object_at(path); },
        [this](std::string_view name) { return resources_.template_named(name, base_depth_ + 1); },
    };
    for (const PendingFields& pending : pending_) {
        load_fields(*pending.component, *pending.fields, pending.path, reader_, targets);
    }
    pending_.clear();
    check_components();
    built_.clear();
}

Object& TreeBuilder::create(const json& entry, const std::string& path, Transform* parent,
                            int depth) {
    reader_.object(entry, path);
    // With a template the object starts as a clone, otherwise as an empty one. The entry is
    // applied on top either way, so its keys override what the template set.
    auto found = entry.find("template");
    Object& object =
        found != entry.end()
            ? world_.clone(instance_of(*found, JsonReader::at(path, "template"), depth), parent)
            : world_.create_object("Object", parent);
    apply(entry, path, object, depth);
    return object;
}

Object& TreeBuilder::instance_of(const json& name, const std::string& path, int depth) {
    std::string text = reader_.read_string(name, path);
    Object* original = resources_.template_named(text, base_depth_ + depth);
    if (!original) reader_.fail(path, "no template named '" + text + "'");
    // A template loaded earlier, shallower, may not reach too deep here.
    check_depth(path, depth, resources_.template_height(text), text);
    return *original;
}

// Deeper trees are a mistake in the data, and would run the builder (and
// every walk of the tree after it) out of stack.
void TreeBuilder::check_depth(const std::string& path, int depth, int height_below,
                              std::string_view instanced) {
    // For example, a base of 2, an object at depth 3 and a template 4 levels high reach level 9.
    // height_ leaves out the base and records 7, the height of this tree alone.
    int deepest = base_depth_ + depth + height_below;
    if (deepest <= max_depth) {
        height_ = std::max(height_, depth + height_below);
        return;
    }
    // Plain nesting in an outermost file can be reported at its own path. With templates involved,
    // the chain that led here matters, and Resources knows it.
    if (base_depth_ == 0 && height_below == 0)
        reader_.fail(path, "objects nested more than " + std::to_string(max_depth) + " deep");
    resources_.fail_too_deep(instanced, deepest);
}

void TreeBuilder::apply(const json& entry, const std::string& path, Object& object, int depth) {
    // Comes before the children are visited, so it also bounds the recursion through
    // apply_children.
    check_depth(path, depth, 0, {});
    reader_.check_keys(entry, path,
                       {"template", "name", "tag", "active", "position", "euler", "scale",
                        "components", "children"});
    Transform& transform = object.transform();
    // nlohmann::json iterates its keys in sorted order, so children and components are applied
    // before name and position, and the order in the file has no effect. The "template" key is
    // allowed but passed over, since create has already used it.
    for (const auto& [key, value] : entry.items()) {
        std::string at = JsonReader::at(path, key);
        if (key == "name") object.set_name(read_name(value, at));
        if (key == "tag") object.set_tag(read_name(value, at));
        if (key == "active") object.set_active(reader_.read_bool(value, at));
        if (key == "position") transform.set_local_position(read_pose(value, at));
        if (key == "euler") transform.set_local_euler_angles(read_pose(value, at));
        if (key == "scale") transform.set_local_scale(read_pose(value, at));
        if (key == "components") apply_components(reader_.array(value, at), at, object);
        if (key == "children") apply_children(reader_.array(value, at), at, object, depth);
    }
}

std::string TreeBuilder::read_name(const json& value, const std::string& path) const {
    std::string name = reader_.read_string(value, path);
    // A NUL would cut the name short wherever it is passed on as C text.
    if (name.find('\0') != std::string::npos) reader_.fail(path, "a name may not hold a NUL");
    return name;
}

Vec3 TreeBuilder::read_pose(const json& value, const std::string& path) const {
    Vec3 pose = reader_.read_vec3(value, path);
    constexpr Range range = Range::world();
    for (std::size_t i = 0; float coordinate : {pose.x, pose.y, pose.z}) {
        if (!range.holds(coordinate)) {
            reader_.fail(JsonReader::at(path, i),
                         "expected " + range.text() + ", found " + Range::number_text(coordinate));
        }
        ++i;
    }
    return pose;
}

void TreeBuilder::apply_components(const json& entries, const std::string& path, Object& object) {
    // Only what the object had before this entry (from its template) can be overridden.
    std::vector<Component*> inherited;
    // Taken before the loop because the factory adds to the object's components. Without this
    // copy, a second entry of a type would override the component the first had just made.
    for (const auto& component : object.components())
        inherited.push_back(component.get());

    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::string at = JsonReader::at(path, i);
        const json& entry = reader_.object(entries[i], at);
        reader_.check_keys(entry, at, {"type", "enabled", "fields"});
        auto type = entry.find("type");
        if (type == entry.end()) reader_.fail(at, "a component needs a \"type\"");
        std::string name = reader_.read_string(*type, JsonReader::at(at, "type"));
        ComponentFactory factory = component_registry().find(name);
        if (!factory)
            reader_.fail(JsonReader::at(at, "type"), "unknown component type '" + name + "'");

        Component* component = nullptr;
        for (Component*& candidate : inherited) {
            if (candidate && component_registry().name_of(*candidate) == name) {
                // Emptying the slot lets each inherited component be taken once. With two of a
                // type, the first two entries override them in order and a third creates a new
                // one.
                component = std::exchange(candidate, nullptr);
                break;
            }
        }
        if (!component) component = &factory(object);
        check_one_of_a_kind(object, *component, at);
        if (auto enabled = entry.find("enabled"); enabled != entry.end()) {
            component->set_enabled(reader_.read_bool(*enabled, JsonReader::at(at, "enabled")));
        }
        // Listed even without a "fields" key, so that check_components asks it for problems too.
        built_.emplace_back(component, at);
        if (auto fields = entry.find("fields"); fields != entry.end()) {
            pending_.push_back({component, &*fields, JsonReader::at(at, "fields")});
        }
    }
}

void TreeBuilder::apply_children(const json& entries, const std::string& path, Object& object,
                                 int depth) {
    // Copied first, as create adds children to this same object during the loop, and those must
    // not be matched by later entries.
    std::vector<Object*> inherited;
    for (Transform* child : object.transform().children())
        inherited.push_back(&child->object());

    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::string at = JsonReader::at(path, i);
        const json& entry = reader_.object(entries[i], at);
        Object* existing = nullptr;
        auto name = entry.find("name");
        // An entry with a template makes a new child even if its name is already there. A name
        // that is no string is left for read_name to report.
        if (!entry.contains("template") && name != entry.end() && name->is_string()) {
            for (Object*& candidate : inherited) {
                if (candidate && candidate->name() == name->get<std::string>()) {
                    existing = std::exchange(candidate, nullptr);
                    break;
                }
            }
        }
        if (existing) {
            apply(entry, at, *existing, depth + 1);
        } else {
            create(entry, at, &object.transform(), depth + 1);
        }
    }
}

void TreeBuilder::check_one_of_a_kind(const Object& object, const Component& component,
                                      const std::string& path) const {
    if (component.allows_several_per_object()) return;
    std::string_view type = component_registry().name_of(component);
    for (const auto& other : object.components()) {
        // The component itself is already on the object, so it is told apart by address.
        if (other.get() != &component && component_registry().name_of(*other) == type)
            reader_.fail(path, "a second " + std::string(type) + " on one object (one is allowed)");
    }
}

void TreeBuilder::check_components() const {
    for (const auto& [component, path] : built_) {
        std::string problem = component->data_problem();
        if (!problem.empty()) reader_.fail(path, problem);
    }
}

// Looks up "Ship/Gun/Barrel" as the root "Ship" and then "Gun/Barrel" below it. The first root of
// that name decides: if the rest is not found there, the result is null.
Object* TreeBuilder::object_at(std::string_view path) const {
    std::size_t slash = path.find('/');
    std::string_view root_name = path.substr(0, slash);
    for (Object* root : roots_) {
        if (root->name() != root_name) continue;
        if (slash == std::string_view::npos) return root;
        Transform* found = root->transform().find(path.substr(slash + 1));
        return found ? &found->object() : nullptr;
    }
    return nullptr;
}

} // namespace engine

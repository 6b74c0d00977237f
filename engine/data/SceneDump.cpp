/*
 * Walks a world's transform trees depth first and turns them into ordered JSON, one nested object
 * per scene object. dump_scene makes a single naming function and hands it down through
 * dump_object to dump_fields, so references at every depth follow the same rule. Only reading goes
 * on here: the world and its resources stay as they are, and the namer's captured references need
 * last no longer than the dump_scene call.
 */
#include "engine/data/SceneDump.hpp"

#include "engine/data/detail/FieldDump.hpp"
#include "engine/scene/ComponentRegistry.hpp"

namespace engine {

using json = nlohmann::ordered_json;

// Climbs from the object to its root, prepending each ancestor's name; a root gives its bare name,
// without a slash.
std::string hierarchy_path(const Object& object) {
    std::string path = object.name();
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->object().name() + "/" + path;
    return path;
}

namespace {

json vec3(Vec3 v) {
    return json::array({shortest_double(v.x), shortest_double(v.y), shortest_double(v.z)});
}

// The sequences a live behaviour runs, by name; none in a loaded (dormant) scene.
json running_sequences(const World& world, const Component& component) {
    json names = json::array();
    if (const auto* behaviour = dynamic_cast<const Behaviour*>(&component)) {
        for (const std::string& name : world.scheduler().running_sequence_names(*behaviour))
            names.push_back(name);
    }
    return names;
}

json dump_object(const World& world, Object& object, const ObjectNamer& name_of) {
    json out = json::object();
    out["name"] = object.name();
    out["tag"] = object.tag();
    out["active"] = object.active_self();
    const Transform& t = object.transform();
    out["position"] = vec3(t.local_position());
    out["euler"] = vec3(t.local_euler_angles());
    out["scale"] = vec3(t.local_scale());
    json components = json::array();
    for (const auto& component : object.components()) {
        std::string_view type = component_registry().name_of(*component);
        json entry = {{"type", type.empty() ? "(unregistered)" : std::string(type)},
                      {"enabled", component->enabled()},
                      {"fields", dump_fields(*component, name_of)}};
        json sequences = running_sequences(world, *component);
        // Left out when empty, since TreeBuilder accepts only type, enabled and fields in a
        // component entry and would refuse the dump over an extra key.
        if (!sequences.empty()) entry["sequences"] = std::move(sequences);
        components.push_back(std::move(entry));
    }
    out["components"] = std::move(components);
    json children = json::array();
    for (Transform* child : t.children())
        children.push_back(dump_object(world, child->object(), name_of));
    out["children"] = std::move(children);
    return out;
}

} // namespace

json dump_scene(const World& world, const Resources& resources) {
    ObjectNamer name_of = [&](const Object& target) {
        // Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) on "@" + string.
        std::string from_template = resources.template_name_of(target);
        std::string path = hierarchy_path(target);
        std::string reference = from_template.empty() ? "@" : "template:";
        if (from_template.empty()) return reference.append(path);
        // The template's name replaces the root's own: with template enemy, "Ship/Gun" becomes
        // "template:enemy/Gun". The root itself has no slash in its path and gives
        // "template:enemy".
        std::size_t slash = path.find('/');
        reference.append(from_template);
        if (slash != std::string::npos) reference.append(path, slash);
        return reference;
    };
    json objects = json::array();
    for (Transform* root : world.roots())
        objects.push_back(dump_object(world, root->object(), name_of));
    return json{{"objects", std::move(objects)}};
}

} // namespace engine

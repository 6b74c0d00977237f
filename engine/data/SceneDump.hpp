#pragma once
// SceneDump: a world's object trees with every field value, as JSON in the
// shape of a scene file, for `stormwing --dump-scene` and for tests.
// References read "@Root/Child" for objects of the world and "template:NAME"
// for templates ("template:NAME/Child" for a template's inner objects). A
// behaviour of a live world that runs sequences lists them by name under
// "sequences" (a loaded scene runs none, so its dump reads back as a scene).

#include "engine/data/Resources.hpp"

#include <nlohmann/json.hpp>

namespace engine {

nlohmann::ordered_json dump_scene(const World& world, const Resources& resources);

// "Root/Child/Grandchild".
std::string hierarchy_path(const Object& object);

} // namespace engine

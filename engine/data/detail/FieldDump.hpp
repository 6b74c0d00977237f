#pragma once
// FieldDump: every described field of a component as JSON, in the shapes the
// data files use (FieldLoader.hpp), for debug dumps.

#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"

#include <nlohmann/json.hpp>

#include <functional>

namespace engine {

// How a reference is written: "@Root/Child", "template:NAME", ...
using ObjectNamer = std::function<std::string(const Object&)>;

nlohmann::ordered_json dump_fields(Component& component, const ObjectNamer& name_of);

// A float as the shortest decimal that reads back as the same float, so 0.1f dumps as 0.1.
double shortest_double(float value);

} // namespace engine

#pragma once
// FieldLoader: writes a data file's field values into a component through its
// field description (Fields.hpp). Values in the file:
//
//   bool true/false   int (and enums) integers   float numbers   string strings
//   Vec2/3/4 [x, y(, z(, w))]   Quat [x, y, z, w]   Color [r, g, b(, a)]
//   Ref<T>  "@Root/Child" (an object of the same file; a component ref takes
//           that object's first component of T) or "template:NAME", or null
//   asset   "kind:name" through the asset registry, or null
//   list    an array (replaces the list)   record  an object (sets the fields it names)
//   call    { "target": "@path", "operation": "NAME", "argument": value } (OperationCall.hpp):
//           the operation must be one a component of the target declares, and
//           the argument of the type it takes (left out when it takes none)
//
// Fields the file leaves out keep their values. An unknown field, a value of
// the wrong type or outside the field's range (Range.hpp), an unknown name, a
// reference to nothing, an unknown operation or an argument of the wrong type
// is a DataError.

#include "engine/data/JsonReader.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"

#include <functional>
#include <string_view>

namespace engine {

struct FieldTargets {
    // The object at a path of the file ("Root/Child"), or null.
    std::function<Object*(std::string_view path)> object_at;
    // The root of a template, or null if there is none by that name.
    std::function<Object*(std::string_view name)> template_named;
};

void load_fields(Component& component, const nlohmann::json& fields, const std::string& path,
                 const JsonReader& reader, const FieldTargets& targets);

} // namespace engine

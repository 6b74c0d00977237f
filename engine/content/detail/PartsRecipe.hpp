#pragma once
// PartsRecipe: one mesh composed of coloured procedural shapes, for fuselages,
// wings, buildings and trees. The recipe file's "parts" array, each entry:
//
//   { "shape": "box",      "size": [x, y, z] }
//   { "shape": "wedge",    "size": [x, y, z] }     full height at -Z, sloping to +Z
//   { "shape": "plane",    "size": [x, z] }        facing +Y
//   { "shape": "cylinder", "radius": r, "height": h, "segments": 8 }   axis Y
//   { "shape": "cone",     "radius": r, "height": h, "segments": 8 }   apex +Y
//   { "shape": "sphere",   "radius": r, "rings": 6, "segments": 8 }
//
// and on any of them "position", "euler" (degrees), "scale" (stretches round
// shapes into ovals) and "color" ([r, g, b], 0..1; white by default). Parts are
// merged in the recipe's own space, so an object's origin is the recipe's
// origin: put a control surface's hinge line there.

#include "engine/data/JsonReader.hpp"
#include "engine/geometry/Mesh.hpp"

namespace engine {

// Throws DataError (through `reader`) for a part of the wrong shape.
Mesh build_parts_mesh(const nlohmann::json& parts, const JsonReader& reader,
                      const std::string& path);

} // namespace engine

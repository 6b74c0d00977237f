/*
 * Names the mesh and its walkable flag as data fields.
 */
#include "engine/nav/NavSurface.hpp"

#include "engine/scene/Fields.hpp"

namespace engine {

void NavSurface::describe(Fields& f) {
    f("mesh", mesh)("walkable", walkable);
}

} // namespace engine

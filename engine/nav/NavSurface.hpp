#pragma once
// NavSurface: marks its object's mesh for the navigation mesh. A walkable
// surface (terrain, a runway) is walked on where it is flat enough; an
// obstacle (a building) only blocks. The mesh is read in the object's pose
// when the navigation mesh is built.

#include "engine/geometry/Mesh.hpp"
#include "engine/scene/Component.hpp"

#include <memory>

namespace engine {

class NavSurface : public Component {
  public:
    std::shared_ptr<Mesh> mesh;
    bool walkable = true;

    void describe(Fields& f) override;
};

} // namespace engine

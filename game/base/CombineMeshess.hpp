#pragma once
// CombineMeshess: on its first frame the meshes of its object and everything
// below it become one mesh on its own renderer, in its own space, so a group
// of static parts draws as one wherever the group stands.

#include "engine/scene/Behaviour.hpp"

namespace game {

class CombineMeshess : public engine::Behaviour {
  public:
    void start() override;
};

} // namespace game

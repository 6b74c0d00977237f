#pragma once
// PortalPipe: the portal pipe as the mission sees it. The last kill in
// "Otum" blows it up; the behaviour itself is the base fixtures' PortaTruba,
// so the mission needs nothing of that folder.

#include "engine/scene/Behaviour.hpp"

namespace game {

class PortalPipe : public engine::Behaviour {
  public:
    // Blows the pipe up; a pipe already gone does nothing.
    virtual void Kill() = 0;
};

} // namespace game

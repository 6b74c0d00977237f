#pragma once
// MissionReports: what the player's aircraft tells the mission it flies in (its
// crash, its notices and its rocket launches). The mission controller implements it, so the
// aircraft finds it by this type and needs nothing of the mission folder.

#include "engine/math/Quat.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"

#include <string>

namespace game {

class MissionReports : public engine::Behaviour {
  public:
    // v: accomplished. On a failure, pos/Q and cam_pos/cam_Q are the poses a
    // continue restores, unless `reload` asks for the scene to load again.
    virtual void GameOver(bool v, const std::string& info, engine::Vec3 pos, engine::Quat Q,
                          engine::Vec3 cam_pos, engine::Quat cam_Q, bool reload) = 0;
    // A notice on the notice line.
    virtual void Sar(const std::string& text) = 0;
    // One more rocket in flight.
    virtual void RocketActive() = 0;
};

} // namespace game

#pragma once
// Prpur: a zone whose child 0 follows the player along the ground (at height
// 0.5 under the rear-view camera mount "CameraAir180") while the player is
// inside, and stays where it was left when the player goes.

#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/Sequence.hpp"

namespace game {

class Prpur : public engine::Behaviour {
  public:
    static constexpr float camera_wait = 2; // the mount exists once the aircraft is set up
    static constexpr float ground_height = 0.5f;

    void start() override;
    // A second entry (the player has two colliders) replaces the running
    // follow rather than adding one that no exit would stop.
    void on_trigger_enter(engine::Collider& other) override;
    void on_trigger_exit(engine::Collider& other) override;

  private:
    engine::Sequence FindCamera();
    engine::Sequence PrpurEnabled();
    void follow();

    engine::Ref<engine::Transform> _prpur;
    engine::Ref<engine::Transform> pl;
    engine::Sequence cor;
};

} // namespace game

#pragma once
// Bullet: every gun's projectile, cloned from a template at the muzzle's pose.
// It flies straight along its nose at speed + 100 units a second, can touch
// things 0.1 s after it is cloned (its box collider starts off), and bursts on
// its first contact that is not a pass-through volume: it damages whom its
// camp's rows name (BulletTargets.hpp), leaves its hit effect for 1 s and is
// gone. A bullet that meets nothing is gone after 5 s.

#include "engine/scene/Fields.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/Sequence.hpp"
#include "game/aircraft/Shot.hpp"

#include <vector>

namespace game {

// Its speed (Shot's) comes on top of 100 units a second.
class Bullet : public Shot {
  public:
    engine::Ref<engine::Object> explosion;
    bool Air = false; // the player's bullet: damages enemies and targets

    void describe(engine::Fields& f) override;
    void start() override;
    void update() override;
    void on_trigger_enter(engine::Collider& other) override;

    engine::Sequence EnablCollider();

  private:
    bool passes_through(const engine::Object& other) const;
    // The objects this bullet has burst on; they die with it at the end of the
    // frame, so the pointers are only compared while they live.
    std::vector<const engine::Object*> burst_on;
};

} // namespace game

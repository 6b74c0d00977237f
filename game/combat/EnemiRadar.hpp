#pragma once
// EnemiRadar: an enemy fighter's radar volume (a trigger). While the player's
// aircraft is inside, the guns turn on it and fire a "Bulet" from each muzzle
// every 0.5 s, the mission sounds the radar alarm and the radar cone shows.
// Each alarm raised is cleared once: when the player leaves, or when the
// fighter is shot down with the player inside.

#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/Sequence.hpp"
#include "engine/scene/Transform.hpp"

#include <vector>

namespace game {

class AirplanController;
class Enemi;

class EnemiRadar : public engine::Behaviour {
  public:
    // --- Fields, in the game's declaration order ---
    engine::Ref<engine::Object> bulet; // "Bulet"
    engine::Sequence fireSequence;
    std::vector<engine::Ref<engine::Transform>> weapon; // muzzles
    engine::Ref<engine::Transform> weaponParent;        // gun mount
    engine::Ref<Enemi> enemi;
    bool _enter = false; // the player is inside
    engine::Ref<engine::Transform> target;
    engine::Ref<AirplanController> airplanController;
    // The visible radar cone, shown while the player is inside.
    engine::Ref<engine::Object> cone;

    void describe(engine::Fields& f) override;
    void start() override;
    void on_trigger_enter(engine::Collider& other) override;
    void on_trigger_exit(engine::Collider& other) override;

    engine::Sequence Fire();
    void Kill();
};

} // namespace game

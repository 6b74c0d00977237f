#pragma once
// Turel: a turret. Its base (`viz`) yaws and its barrel (`glux`) pitches
// toward the player every frame; every 4 s, with a clear line of sight within
// 200 units, it fires a burst of five "Turel Bulet" 0.1 s apart. It counts
// among the level's enemies (no points); destroyed, it leaves its wreck (its
// third child, inactive until then) and a large explosion.
//
// start runs its first-frame sequence: the aiming point `datark` is made at
// the barrel, and 1 s later the player is taken as the target, the firing
// loop starts and the turret registers with the mission controller.

#include "engine/audio/AudioSource.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/Sequence.hpp"

namespace game {

class AirplanController;

class Turel : public engine::Behaviour {
  public:
    static constexpr float range = 200;

    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Transform> viz;
    engine::Ref<engine::Transform> glux;
    engine::Ref<engine::Transform> datark;
    engine::Ref<engine::Object> bulet; // "Turel Bulet"
    float Armor = 1;
    engine::Ref<engine::AudioSource> sourse;
    engine::Ref<AirplanController> airplanController;

    void describe(engine::Fields& f) override;
    void start() override;
    void update() override;

    engine::Sequence FindPlayer();
    void Fire();
    // Bullets take 0.2, rockets 1.1; below 0 armour it is destroyed, once.
    void Kill(float damag);

  private:
    engine::Sequence Begin();
    bool sees_target() const;

    bool destroyed = false; // the armour stays below 0 after it dies
};

} // namespace game

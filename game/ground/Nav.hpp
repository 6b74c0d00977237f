#pragma once
// Nav: a gun emplacement. From 3 s after its first frame it checks every 2 s
// whether the player is within 100 units and, if so, fires a burst of four
// "Bulet" 0.3 s apart, turning its gun (`pushka`) at the player before each
// shot. It counts among the level's enemies (no points); destroyed, it stays
// where it is, smoking, and fires no new burst (one under way finishes).

#include "engine/audio/AudioSource.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/Sequence.hpp"

namespace game {

class AirplanController;

class Nav : public engine::Behaviour {
  public:
    static constexpr float range = 100;

    float armor = 1.8f;
    engine::Ref<engine::ParticleSystem> smooke;
    engine::Ref<AirplanController> airplanController;
    engine::Ref<engine::Object> explosion;
    bool kill = false;
    engine::Ref<engine::Transform> player;
    bool firePlayer = false;
    engine::Ref<engine::AudioSource> audio;
    engine::Ref<engine::Transform> pushka;
    engine::Ref<engine::Object> bulet; // "Bulet"
    engine::Ref<engine::Transform> buletPos;

    void describe(engine::Fields& f) override;
    void start() override;

    void GetPlayer();
    void FindPlayer();
    engine::Sequence Fire();
    // Bullets take 0.2, rockets 2. The hit that takes the armour below 0
    // leaves it standing; the next one destroys it.
    void Kill(float damage);
};

} // namespace game

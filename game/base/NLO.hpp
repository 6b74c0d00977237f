#pragma once
// NLO: the enemies' carrier. 0.2 s after its first frame it takes its equal
// share of the level's fighters and robots among the scene's carriers,
// launches its fighters one every 3 s from a random hatch (child 0 holds at
// least 8) and drops its robots one every 10 s at child 1; in "Level 2" it
// sets gun emplacements at the "NavPosition" points instead of robots. Each
// one the player destroys asks for a replacement while the allowance lasts.
// Rockets lower its armour, shown on a bar that faces the player; once the
// armour has run down the next hit accomplishes the mission.

#include "engine/audio/AudioSource.hpp"
#include "engine/math/Color.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/Sequence.hpp"
#include "engine/scene/Transform.hpp"
#include "game/combat/FighterSpawner.hpp"

namespace game {

class AirplanController;

class NLO : public FighterSpawner {
  public:
    static constexpr float shares_delay = 0.2f;
    static constexpr float first_launch_delay = 1;
    static constexpr float launch_interval = 3;
    static constexpr float drop_interval = 10;
    static constexpr int hatches = 8;

    engine::Ref<AirplanController> airplanController;
    engine::Ref<engine::AudioSource> _audio;
    int startEnemi = 0;
    int maxEnemi = 0;
    int startrobot = 0;
    int maxRobot = 0;
    bool atac = false;
    int armor = 100;
    engine::Ref<engine::Transform> ArmorObj;
    engine::Ref<engine::Transform> armorImage; // a world sprite
    engine::Ref<engine::Transform> player;
    engine::Color col = engine::Color::green();
    engine::Color a = engine::Color::green();
    engine::Color b = engine::Color::red();
    float t = 0;

    void describe(engine::Fields& f) override;
    void start() override;
    void update() override;

    void Damage(int d);
    void InstantEnemi(int i) override;
    void InstantRobot(int i);
    void InstantNav(int nav);

  private:
    engine::Sequence Start();
    engine::Sequence Instant(int i);
    engine::Sequence CreatRobot(int i);
    void launch_fighter();
    void show_armor();

    bool destroyed = false; // the mission has been told, once
};

} // namespace game

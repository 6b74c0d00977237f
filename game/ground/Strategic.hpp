#pragma once
// Strategic: a base the player defends. Its antenna (third child) turns
// 20 degrees a second, its armour part faces the player, and a health bar
// standing in the world shrinks and turns from green to red as enemy bullets
// hit it, each taking one of its 20 points while the base alarm sounds. At
// the 20th its remains (`beton`) stay behind and the mission fails with
// "Base is destroyed"; the way on reloads the scene.
//
// It registers with the mission controller 0.4 s after its first frame; hits
// before that only lower its health.

#include "engine/math/Color.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/Sequence.hpp"
#include "game/mission/StrategicObject.hpp"

namespace game {

class AirplanController;

class Strategic : public StrategicObject {
  public:
    static constexpr float full_health = 20;

    engine::Ref<AirplanController> airplanController;
    engine::Ref<engine::Transform> antera;
    float damage = full_health;
    engine::Ref<engine::Transform> _damage; // the health bar, with a world sprite
    engine::Ref<engine::Object> beton;
    engine::Ref<engine::Transform> armor;
    float t = 1;
    engine::Ref<engine::Transform> player;
    int index = -1;
    engine::Color col = engine::Color::green();
    engine::Color a = engine::Color::green();
    engine::Color b = engine::Color::red();

    void describe(engine::Fields& f) override;
    void start() override;
    void update() override;
    // One enemy bullet's hit.
    void Kill();

  private:
    engine::Sequence Register();
    void show_health();

    bool registered = false;
    bool destroyed = false; // hits after the fall in the same frame do nothing
};

} // namespace game

#pragma once
// FlightRecord: what a run reports about the player's aircraft, the object
// tagged "Player" with its Aeroplan. Watched after every frame: the highest
// world height it reached above the spawn point "Statr position" (or above
// where it was first seen, in a scene without one), and at the end whether it
// is alive (its object active: a crash switches it off, while a hard knock,
// which only makes it immune to hits, leaves it flying), where it is and its speed.

#include "engine/scene/Ref.hpp"
#include "engine/scene/World.hpp"

#include <nlohmann/json.hpp>
#include <optional>

namespace app {

class FlightRecord {
  public:
    void observe(engine::World& world);

    // {"alive", "position": [x, y, z], "speed", "max_height"}, or null when no
    // player's aircraft was ever seen.
    nlohmann::ordered_json to_json() const;

  private:
    engine::Ref<engine::Object> player_;
    std::optional<float> spawn_height_;
    std::optional<float> max_height_;
};

} // namespace app

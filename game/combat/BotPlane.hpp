#pragma once
// BotPlane: the airliner that escort fighters keep station on. It flies
// ahead at 7 units a second, blinks its lights, and has the mission
// controller follow it on the minimap. Given a route, it turns gently toward
// each way point in turn and from the last back to the first, so it stays
// where the route is; without one it flies straight on.
//
//   start         takes its lights' own material, reports to the mission
//                 controller, starts the blinking
//   fixed_update  turns toward the way point it flies to, flies on along its nose

#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/Sequence.hpp"
#include "engine/scene/Transform.hpp"

#include <cstddef>
#include <vector>

namespace game {

class BotPlane : public engine::Behaviour {
  public:
    static constexpr float speed = 7; // units a second
    // Degrees a second: a turn of about 67 units' radius at its speed.
    static constexpr float turn_rate = 6;
    // Over twice the turn's radius, so a way point it turns about is still passed.
    static constexpr float reach = 150;

    engine::Ref<engine::MeshRenderer> rend; // the lights, with an emissive material
    engine::Material* mat = nullptr;        // rend's own copy, so no other renderer blinks
    std::vector<engine::Ref<engine::Transform>> route; // way points, flown round and round

    void describe(engine::Fields& f) override;
    void start() override;
    void fixed_update() override;
    // On for 0.5 s, off for 1 s, for as long as the airliner flies.
    engine::Sequence Light();

  private:
    void steer(float step);

    std::size_t next = 0; // the way point of `route` it flies to
};

} // namespace game

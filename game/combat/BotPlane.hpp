#pragma once
// BotPlane: the airliner that escort fighters keep station on. It flies
// straight ahead at 7 units a second, blinks its lights, and has the mission
// controller follow it on the minimap.
//
//   start         takes its lights' own material, reports to the mission
//                 controller, starts the blinking
//   fixed_update  flies on along its nose

#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/Sequence.hpp"

namespace game {

class BotPlane : public engine::Behaviour {
  public:
    static constexpr float speed = 7; // units a second

    engine::Ref<engine::MeshRenderer> rend; // the lights, with an emissive material
    engine::Material* mat = nullptr;        // rend's own copy, so no other renderer blinks

    void describe(engine::Fields& f) override;
    void start() override;
    void fixed_update() override;
    // On for 0.5 s, off for 1 s, for as long as the airliner flies.
    engine::Sequence Light();
};

} // namespace game

#pragma once
// What the ground objects share: loading a template by name and leaving a
// short-lived effect (an explosion, a debris cloud) where something happened.

#include "engine/math/Vec3.hpp"
#include "engine/scene/World.hpp"

namespace game {

// The template of that name, or null when the world has no scenes or no such
// template (a missing one is logged once).
engine::Object* load_template(const engine::World& world, const char* name);

// A clone of `effect` at `position` with no rotation, destroyed `lifetime`
// seconds later; null when there is no effect.
engine::Object* spawn_effect(engine::World& world, engine::Object* effect, engine::Vec3 position,
                             float lifetime);

} // namespace game

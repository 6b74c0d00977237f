/*
 * Sets the material's emission colour every frame from the game clock. At speed 1 the pulse climbs
 * to 2 in 2 s and falls back in 2 more.
 */
#include "game/base/Piramid.hpp"

#include "engine/math/Scalar.hpp"
#include "engine/scene/Object.hpp"
#include "game/state/SceneContract.hpp"

namespace game {

void Piramid::describe(engine::Fields& f) {
    f("_color", _color)("speed", speed);
}

void Piramid::start() {
    if (auto* r = object().get_component<engine::MeshRenderer>()) rend = *r;
}

void Piramid::update() {
    intensity = engine::ping_pong(time() * speed, peak);
    if (rend) rend->material().set_color(property::EmissionColor, _color * intensity);
}

} // namespace game

/*
 * Spins its object at -100 degrees a second (-2 * 50).
 */
#include "game/ground/Pricel.hpp"

#include "engine/scene/Transform.hpp"

namespace game {

void Pricel::update() {
    transform().rotate({0, 0, clock().per_frame(-2)}, engine::Space::Self);
}

} // namespace game

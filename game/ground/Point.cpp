/*
 * Spins its object at 350 degrees a second (7 * 50).
 */
#include "game/ground/Point.hpp"

#include "engine/scene/Transform.hpp"

namespace game {

void Point::update() {
    transform().rotate({0, clock().per_frame(7), 0}, engine::Space::Self);
}

} // namespace game

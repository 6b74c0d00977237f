/*
 * Schedules its own object's destruction once, as it starts.
 */
#include "game/base/Explosion.hpp"

#include "engine/scene/World.hpp"

namespace game {

void Explosion::start() {
    world().destroy(object(), lifetime);
}

} // namespace game

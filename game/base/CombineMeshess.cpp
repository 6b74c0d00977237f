/*
 * Merges a group's meshes once, at start, through the engine's combine_children().
 */
#include "game/base/CombineMeshess.hpp"

#include "engine/render/CombineChildren.hpp"

namespace game {

void CombineMeshess::start() {
    engine::combine_children(object());
}

} // namespace game

/*
 * Tests upper bounds in rising order, so the first match wins: 11 fails the first test, passes the
 * second and gives Otum.
 */
#include "game/hangar/LevelScenes.hpp"

#include "game/state/SceneContract.hpp"

namespace game {

std::string scene_for_level(int level) {
    if (level <= 10) return scene::Level1;
    if (level <= 12) return scene::Otum;
    if (level <= 22) return scene::Level2;
    if (level <= 24) return scene::Otum;
    if (level <= 34) return scene::Level3;
    if (level <= 36) return scene::Otum;
    return scene::Level4;
}

} // namespace game

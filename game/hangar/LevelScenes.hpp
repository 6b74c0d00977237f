#pragma once
// The scene each level is flown in.

#include <string>

namespace game {

// "Level 1" up to level 10 (0 and below too), the autumn bonus scene "Otum" for
// 11-12, 23-24 and 35-36, "Level 2" for 13-22, "Level 3" for 25-34 and
// "Level 4" from 37 on.
std::string scene_for_level(int level);

} // namespace game

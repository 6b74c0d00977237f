#pragma once
// The game's component type names for data files, from every game folder
// that has components.

namespace app {

void register_game_types();

} // namespace app

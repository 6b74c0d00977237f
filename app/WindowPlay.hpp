#pragma once
// `stormwing` with no mode option: the game in a resizable SDL window
// (--size, 1280x720 by default), with sound, live touches, mouse (finger 0),
// keyboard and gamepad (DesktopControls.hpp), Esc to pause (Pause.hpp), and the
// autopilot flying with --autopilot. The game state is set up as LevelStart.hpp
// says; the window runs until it is closed, or for --seconds of game time.

#include "app/CommandLine.hpp"

namespace app {

// 0 when the window was closed; 1 with one line on stderr when no window can
// be opened (no display); 2 for bad arguments or data.
int run_window(const Options& options);

} // namespace app

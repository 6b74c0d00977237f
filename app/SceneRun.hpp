#pragma once
// `stormwing --headless [--scene NAME] [--seconds S] [--fps F] [--autopilot] ...`:
// sets up the game state (LevelStart.hpp), loads the scene with every engine
// system but a window, sound and a renderer, runs it at a fixed F frames a
// second for S seconds of game time (10 by default), with the autopilot
// flying if asked, and prints the run's JSON line:
//   {"scene", "outcome", "reason", "kills", "score", "sim_seconds", "frames",
//    "wall_ms", "player": {"alive", "position", "speed", "max_height"} or null}
// The run ends only when its time is up (outcome "timeout"); a mission's own
// end (accomplished or failed) will end it once the mission controller reports one.

#include "app/CommandLine.hpp"

namespace app {

// 0 when the run completed; 2 with one line on stderr for bad arguments or data.
int run_scene(const Options& options);

} // namespace app

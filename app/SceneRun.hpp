#pragma once
// `stormwing --headless [--scene NAME] [--seconds S] [--fps F] [--autopilot] ...`:
// sets up the game state (LevelStart.hpp), loads the scene with every engine
// system but a window, sound and a renderer, runs it at a fixed F frames a
// second, with the autopilot flying if asked, and prints the run's JSON line:
//   {"scene", "outcome", "reason", "kills", "score", "level", "progress",
//    "sim_seconds", "frames", "wall_ms",
//    "player": {"alive", "position", "speed", "max_height"} or null}
// The run ends a second after the mission's end shows (MissionOutcome.hpp), or
// after S seconds (10 by default) of game time, or of real time once game time
// has stopped or slowed.

#include "app/CommandLine.hpp"

namespace app {

// 0 when the run completed; 2 with one line on stderr for bad arguments or data.
int run_scene(const Options& options);

} // namespace app

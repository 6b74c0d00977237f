#pragma once
// `stormwing --headless --scene NAME [--seconds S] [--fps F]`: loads the
// scene from the data directory with the platform services and runs it for S
// seconds of game time (10 by default), then prints the run's JSON line.

#include "app/CommandLine.hpp"

namespace app {

// 0 when the run completed; 2 with one line on stderr for bad arguments or data.
int run_scene(const Options& options);

} // namespace app

#pragma once
// The short headless demo that `stormwing` runs until the game window exists:
// a few objects flown around the arena by behaviours and sequences.

#include "app/CommandLine.hpp"

namespace app {

// Runs the demo and prints the run's JSON line on stdout; returns the exit status.
int run_demo(const Options& options);

} // namespace app

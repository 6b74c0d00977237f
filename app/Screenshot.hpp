#pragma once
// `stormwing --screenshot FILE.png --frames N --size WxH [--scene NAME]`:
// renders offscreen (no window, no display), writes the PNG after N frames.
// NAME is one of the built-in test scenes ("Render test", the default; "UI
// test"; "Ad test") or a data scene (data/scenes/NAME.json), which runs with
// every engine system, the game's state set up as for play (LevelStart.hpp)
// and, with --autopilot, the autopilot flying.

#include "app/CommandLine.hpp"

namespace app {

// Returns the exit status: 0 written, 2 for an unknown scene or bad data, 1
// when no offscreen GL can be had or the file cannot be written (one line on
// stderr).
int run_screenshot(const Options& options);

} // namespace app

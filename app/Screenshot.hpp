#pragma once
// `stormwing --screenshot FILE.png --frames N --size WxH [--scene NAME]`:
// renders offscreen (no window, no display), writes the PNG after N frames.

#include "app/CommandLine.hpp"

namespace app {

// Returns the exit status: 0 written, 2 for an unknown scene, 1 when no
// offscreen GL can be had or the file cannot be written (one line on stderr).
int run_screenshot(const Options& options);

} // namespace app

#pragma once
// `stormwing --saves [--prefs DIR]`: the saved values as one JSON object on
// stdout, {} when nothing is saved. A damaged store is said on stderr by the
// store itself, which then reads its backup.

#include "app/CommandLine.hpp"

namespace app {

int run_show_saves(const Options& options);

} // namespace app

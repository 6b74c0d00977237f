#pragma once
// `stormwing --check-data [--data DIR]`: loads every scene, template and mesh
// recipe of the data folder and the aircraft catalogue (with the template of
// each aircraft), as a run would when it meets them, and prints one line per
// problem, then a count. A template or recipe the run would only meet later
// (a broken aircraft) is found here before anyone flies it.

#include "app/CommandLine.hpp"

namespace app {

// 0 when every file is sound, 2 when any is not.
int run_check_data(const Options& options);

} // namespace app

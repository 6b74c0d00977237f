#pragma once
// `stormwing --dump-scene NAME`: reads the scene as a load would (templates
// instanced, references resolved) and prints its trees with every field
// value as JSON on stdout. No behaviour runs.

#include "app/CommandLine.hpp"

namespace app {

// 0 when printed; 2 with one line on stderr for bad data.
int run_dump_scene(const Options& options);

} // namespace app

#pragma once
// The names data files use for every engine component type and asset kind.

namespace app {

// Registers them all in the process's registries; safe to call more than once.
void register_engine_types();

} // namespace app

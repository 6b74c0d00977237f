#pragma once
// The render scale a run draws at: --render-scale when given, else the saved
// RenderScale setting (game/state/SavedKeys.hpp), else full resolution.

#include "app/CommandLine.hpp"

namespace engine {
class PreferenceStore;
}

namespace app {

// A saved value outside the setting's range is logged and read as full scale.
RenderScale chosen_render_scale(const Options& options, const engine::PreferenceStore& saves);

} // namespace app

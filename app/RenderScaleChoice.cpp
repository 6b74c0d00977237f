/*
 * Maps an option or a saved whole percentage to a render scale, the option winning without a look
 * at the saves.
 */
#include "app/RenderScaleChoice.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/PreferenceStore.hpp"
#include "game/state/SavedKeys.hpp"

namespace app {

namespace {

constexpr int automatic_setting = -1;

} // namespace

RenderScale chosen_render_scale(const Options& options, const engine::PreferenceStore& saves) {
    if (options.render_scale) return *options.render_scale;
    int percent = saves.get_int(game::saved::RenderScale);
    // Automatic scaling starts from fraction 1.
    if (percent == automatic_setting) return {true, 1};
    if (percent == 0) return {};
    if (percent < 25 || percent > 100) {
        engine::log_warning(saves.file().string(), ": the saved ", game::saved::RenderScale, " ",
                            percent, " is neither -1 nor 25 to 100; drawing at full resolution");
        return {};
    }
    // A saved 75 gives a fixed fraction of 0.75; both 25 and 100 are accepted.
    return {false, static_cast<float>(percent) / 100};
}

} // namespace app

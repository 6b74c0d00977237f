#pragma once
// The stormwing command line: what a run should do, parsed and checked.

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

// How finely the 3D view is drawn: a fraction of the window's resolution, or
// chosen as the frames go (engine::AutoRenderScale).
struct RenderScale {
    bool automatic = false;
    float fraction = 1;
};

struct Options {
    bool help = false;
    bool headless = false;
    std::optional<std::string> scene;
    std::optional<int> level;
    std::optional<int> progress;
    std::optional<int> aircraft;
    bool autopilot = false;
    std::optional<double> seconds;
    double fps = 60;
    std::optional<unsigned> seed;
    std::optional<std::string> prefs_dir;
    std::optional<std::string> data_dir;
    bool offline = false;
    bool saves = false;
    bool check_data = false;
    bool verbose = false;
    std::optional<std::string> dump_scene;
    std::optional<std::string> screenshot;
    int frames = 1;
    int width = 1280;
    int height = 720;
    bool size_given = false; // --size was on the command line
    std::optional<std::string> record;       // window play's input, to this file
    std::optional<std::string> replay;       // input fed from this file
    std::optional<RenderScale> render_scale; // else the saved setting
    bool version = false;
    std::optional<std::string> picture; // --aircraft's catalogue picture, to this file
};

// A bad option or value; the message is one line for stderr.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

Options parse_command_line(const std::vector<std::string>& arguments);

const char* usage_text();

// "stormwing" and the version, as --version prints it.
std::string version_text();

} // namespace app

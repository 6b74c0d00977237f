#pragma once
// PictureFile: `stormwing --picture FILE.png`, one catalogue aircraft's picture
// drawn offscreen into a PNG file, such as the desktop icon the install makes.

#include "app/CommandLine.hpp"

namespace app {

// Exit status 0; bad options or data throw as every run does.
int run_picture(const Options& options);

} // namespace app

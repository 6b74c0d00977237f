#pragma once
// OffscreenRun: what the runs that draw into a picture file share: the file's
// folder checked before anything is drawn, and the driver's failures said as
// a failed run (status 1) while bad options and bad data are thrown for main.

#include <functional>
#include <string>

namespace app {

// Throws UsageError naming `option` when `file`'s folder does not exist.
void check_output_folder(const std::string& option, const std::string& file);

// Runs `draw`; returns 0, or 1 after one line on stderr naming `what` failed.
int run_offscreen(const std::string& what, const std::function<void()>& draw);

} // namespace app

#pragma once
// The keys under which progress and settings survive a restart, all integers
// in the preference store. A key never written reads 0.

#include <string>

namespace game::saved {

inline constexpr const char* Level = "Level";               // highest level open; 0 = no progress
inline constexpr const char* GeneralScore = "GeneralScore"; // stars
inline constexpr const char* Lang = "Lang";                 // 0 English, 1 Russian
inline constexpr const char* Control = "Control";           // 0 touch joystick, 1 tilt
inline constexpr const char* stop = "stop";                 // 1 = hangar music off
// The 3D view's resolution in percent of the window's, 25 to 100; -1 automatic; 0 = 100.
inline constexpr const char* RenderScale = "RenderScale";

// The ownership key of catalogue index `index`: its decimal digits ("0", "7", "12"); 1 = owned.
inline std::string plane(int index) {
    return std::to_string(index);
}

} // namespace game::saved

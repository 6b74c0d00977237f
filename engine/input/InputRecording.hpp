#pragma once
// InputRecording: touches, keys and tilt, each with its real (unscaled) time
// since the first frame began, as --record writes them and --replay reads them:
//
//   {"stormwing_input": 1,
//    "events": [
//      {"t": 0.0,  "key": "R", "down": true},
//      {"t": 4.0,  "finger": 0, "phase": "down", "x": 900, "y": 360},
//      {"t": 4.05, "finger": 0, "phase": "move", "x": 500, "y": 360},
//      {"t": 4.1,  "finger": 0, "phase": "up",   "x": 100, "y": 360},
//      {"t": 5.0,  "tilt": [0.0, 0.0, -1.0]}
//    ]}
//
// Events are in time order. Keys go by their SDL names (KeyNames.hpp); x and y
// are pixels of the 1280x720 reference screen from the bottom left; a finger
// moves and goes up only between its down and its up; tilt is the device's
// acceleration in g. An unknown field, an event out of order or a bad value is
// a DataError naming the file and the event ("/events/3/phase").

#include "engine/input/InputEvents.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Clock.hpp"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The screen recorded positions are counted on; replays scale them to theirs.
inline constexpr Vec2 reference_screen{1280, 720};

struct RecordedInput {
    enum class Kind { Key, Finger, Tilt };
    double t = 0;
    Kind kind = Kind::Key;
    KeyEvent key;
    FingerEvent finger; // Down, Move or Up, in reference pixels
    Vec3 tilt;
};

// When the clock's current frame began, in real seconds since the first frame
// began: the time recordings give their events.
inline double frame_start(const Clock& clock) {
    return clock.unscaled_time_precise() - clock.unscaled_delta_time();
}

struct InputRecording {
    std::vector<RecordedInput> events;

    static InputRecording parse(std::string_view text, const std::string& file);
    static InputRecording load(const std::filesystem::path& file);
    // The file's text, one event a line.
    std::string to_json() const;
};

} // namespace engine

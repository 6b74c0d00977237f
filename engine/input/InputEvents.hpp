#pragma once
// InputEvents: what an input source saw since the last frame, in order.

#include "engine/input/Key.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/math/Vec3.hpp"

#include <optional>
#include <vector>

namespace engine {

struct FingerEvent {
    enum class Type { Down, Move, Up, Cancel };
    Type type = Type::Down;
    int finger_id = 0;
    Vec2 position; // pixels from the bottom left
};

struct KeyEvent {
    Key key = Key::Unknown;
    bool down = true;
};

struct InputEvents {
    std::vector<FingerEvent> fingers;
    std::vector<KeyEvent> keys;
    std::optional<Vec3> acceleration; // in units of the earth's gravity
    std::optional<Vec2> screen_size;  // pixels
};

} // namespace engine

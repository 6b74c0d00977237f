/*
 * Prints a colour's components unclamped, red as RGBA(1, 0, 0, 1).
 */
#include "engine/math/Color.hpp"

#include <ostream>

namespace engine {

std::ostream& operator<<(std::ostream& os, Color c) {
    return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

} // namespace engine

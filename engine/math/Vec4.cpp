/*
 * Prints a Vec4 as text, in the form (1, 0, 0, 1).
 */
#include "engine/math/Vec4.hpp"

#include <ostream>

namespace engine {

std::ostream& operator<<(std::ostream& os, Vec4 v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ')';
}

} // namespace engine

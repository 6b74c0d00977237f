/*
 * Copies vectors, rotations and poses between the two libraries without changing units, axes or
 * scale.
 */
#pragma once
// Conversions between our math types and Bullet's, component for component.

#include "engine/math/Quat.hpp"
#include "engine/math/Vec3.hpp"

#include <LinearMath/btTransform.h>

namespace engine {

inline btVector3 to_bt(Vec3 v) {
    return btVector3(v.x, v.y, v.z);
}
inline btQuaternion to_bt(Quat q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
// Bullet takes the rotation first. It stores it as a matrix, so a quaternion read back may differ
// by rounding or have all its signs flipped.
inline btTransform to_bt(Vec3 position, Quat rotation) {
    return btTransform(to_bt(rotation), to_bt(position));
}
inline btTransform translation(Vec3 offset) {
    return btTransform(btQuaternion::getIdentity(), to_bt(offset));
}
inline Vec3 from_bt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quat from_bt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

} // namespace engine

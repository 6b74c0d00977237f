#pragma once
// TransformTrack: keyframes of one transform's local position and rotation.
//
// The target is a path of child names below the animator's object ("Gear/Left
// leg"); empty means the animator's own object. Rotation keys are Euler
// degrees interpolated angle by angle, so 0 to 360 is one full turn. Between
// keys values are linear; before the first and after the last they hold. A
// track with no keys of a kind leaves that part of the pose alone.

#include "engine/math/Quat.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Fields.hpp"

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct VectorKey {
    float time = 0;
    Vec3 value;
    void describe(Fields& f) { f("time", time, Range::size())("value", value, Range::world()); }
};

struct TransformTrack {
    std::string target;
    std::vector<VectorKey> position;
    std::vector<VectorKey> rotation; // Euler degrees

    void describe(Fields& f) { f("target", target)("position", position)("rotation", rotation); }

    std::optional<Vec3> position_at(float time) const;
    std::optional<Quat> rotation_at(float time) const;
    // The time of the last key.
    float length() const;
    // Empty when the keys are in time order from 0 on; otherwise what is wrong.
    std::string problem() const;
};

} // namespace engine

#pragma once
// FieldSnapshot: a component's described fields copied out as plain values, to
// be written into another component of the same type. Cloning uses it, with
// references into the copied tree remapped to the copies.

#include "engine/scene/Fields.hpp"

#include <functional>
#include <variant>
#include <vector>

namespace engine {

struct FieldValue;
using FieldValues = std::vector<FieldValue>; // a record's fields or a list's elements, in order

struct RefValue {
    Object* object = nullptr;
    int component_index = -1;
};

struct FieldValue {
    std::variant<bool, int, float, std::string, Vec2, Vec3, Vec4, Quat, Color, RefValue,
                 std::shared_ptr<Asset>, FieldValues>
        value;
};

using ObjectRemap = std::function<Object*(Object*)>;

FieldValues read_fields(Component& component);
void write_fields(Component& component, const FieldValues& values, const ObjectRemap& remap);

} // namespace engine

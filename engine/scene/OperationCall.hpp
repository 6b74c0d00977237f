#pragma once
// OperationCall: one call of a component's operation (Operations.hpp) that a
// widget event makes. Data names the object and the operation, and the fixed
// argument when the operation takes one:
//
//   "on_click": [
//     { "target": "@HUD/Tilt control", "operation": "Kalibrovka" },
//     { "target": "@Mission", "operation": "PlayPause", "argument": false }
//   ]
//
// The target is the first component of that object offering the operation.
// The loader checks the operation and the argument's type against the
// declaration; clones remap the target and an object argument like any
// reference field.

#include "engine/scene/Operations.hpp"

#include <string>

namespace engine {

class Fields;

struct OperationCall {
    Ref<Component> target;
    std::string operation;
    OperationArgument argument;

    // Clones and dumps read and write it through this description.
    void describe(Fields& f);
    // Calls the operation with the fixed argument; does nothing once the
    // target is gone or if it offers no such operation.
    void invoke() const;
};

} // namespace engine

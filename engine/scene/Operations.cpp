/*
 * Builds a component's operation list on request by letting the component declare its entries,
 * then looks them up by exact name or lists them for messages.
 */
#include "engine/scene/Operations.hpp"

namespace engine {

const char* describe(ArgumentKind kind) {
    switch (kind) {
    case ArgumentKind::none:
        return "no argument";
    case ArgumentKind::number:
        return "a number";
    case ArgumentKind::integer:
        return "a whole number";
    case ArgumentKind::flag:
        return "a flag (true or false)";
    case ArgumentKind::text:
        return "a text";
    case ArgumentKind::object:
        return "an object reference";
    }
    return "an unknown argument";
}

Operations Operations::of(Component& owner) {
    // The entries keep a reference to the owner, so the result must not be called after the owner
    // is gone.
    Operations operations(owner);
    owner.operations(operations);
    return operations;
}

// The first of duplicate names wins. The pointer is valid only while this list lives and is not
// added to.
const Operations::Entry* Operations::find(std::string_view name) const {
    for (const Entry& entry : entries_) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

std::string Operations::names() const {
    std::string list;
    for (const Entry& entry : entries_)
        list += (list.empty() ? "" : ", ") + entry.name;
    return list;
}

} // namespace engine

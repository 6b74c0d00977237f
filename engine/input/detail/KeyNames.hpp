#pragma once
// Key names as SDL writes them ("W", "Up", "Space", "Return", "Escape",
// "Left Shift"), for files that name keys, such as input recordings.

#include "engine/input/Key.hpp"

#include <optional>
#include <string_view>

namespace engine {

// Empty for Key::Unknown and Key::Count.
std::string_view key_name(Key key);
// The key of that exact name, or none.
std::optional<Key> key_named(std::string_view name);

} // namespace engine

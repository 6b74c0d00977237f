/*
 * Translates between keys and their names through one table indexed by the key's numeric value, so
 * a new key needs its name at the matching position.
 */
#include "engine/input/detail/KeyNames.hpp"

#include <array>

namespace engine {

namespace {

// In the order of Key.
constexpr std::array<std::string_view, key_count> names = {
    "",          "A",         "B",      "C",      "D",   "E",         "F",          "G",
    "H",         "I",         "J",      "K",      "L",   "M",         "N",          "O",
    "P",         "Q",         "R",      "S",      "T",   "U",         "V",          "W",
    "X",         "Y",         "Z",      "0",      "1",   "2",         "3",          "4",
    "5",         "6",         "7",      "8",      "9",   "Left",      "Right",      "Up",
    "Down",      "Space",     "Return", "Escape", "Tab", "Backspace", "Left Shift", "Right Shift",
    "Left Ctrl", "Right Ctrl"};

// Too few names would leave empty views at the end, which this catches; order within the list is
// not checked.
static_assert(names.back() == "Right Ctrl", "one name per key, in the order of Key");

} // namespace

std::string_view key_name(Key key) {
    auto index = static_cast<std::size_t>(key);
    // Values past the table give an empty name instead of an out-of-range read.
    return index < names.size() ? names[index] : std::string_view{};
}

std::optional<Key> key_named(std::string_view name) {
    if (name.empty()) return std::nullopt;
    // Linear and case-sensitive: "Up" is found, "up" is not.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<Key>(i);
    }
    return std::nullopt;
}

} // namespace engine

#pragma once
// Range: the values a numeric field accepts, given where the field is
// described (Fields.hpp); a data file's value outside it is a data error
// naming the range. Fields described without one accept any finite value.

#include <cstdio>
#include <string>

namespace engine {

struct Range {
    double min;
    double max;
    bool above_min = false; // min itself is refused

    // The sizes and distances a world holds: anything bigger is a mistake.
    static constexpr double largest = 1e6;

    static constexpr Range from(double min, double max) { return {min, max}; }
    static constexpr Range above(double min, double max) { return {min, max, true}; }
    // Positions, offsets and other signed amounts of world size.
    static constexpr Range world() { return {-largest, largest}; }
    // Sizes, radii, counts and rates: never negative.
    static constexpr Range size() { return {0, largest}; }

    bool holds(double value) const {
        return (above_min ? value > min : value >= min) && value <= max;
    }
    // "from 0 to 1e+06", "more than 0, at most 1e+06"
    std::string text() const {
        return above_min ? "more than " + number_text(min) + ", at most " + number_text(max)
                         : "from " + number_text(min) + " to " + number_text(max);
    }
    // The shortest form that reads back: 0.5, 1e+06, 3e+38.
    static std::string number_text(double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", value);
        return text;
    }
};

} // namespace engine

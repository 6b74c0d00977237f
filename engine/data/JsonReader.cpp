/*
 * Turns JSON text into checked C++ values. Parsing errors and wrong shapes both end as a
 * DataError: the static functions name the file they are given, the others go through fail(),
 * which adds the reader's own file. Callers pass the JSON pointer of each value along with it,
 * extending it with at() as they go down, because a json value does not know its own place.
 */
#include "engine/data/JsonReader.hpp"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace engine {

using nlohmann::json;

json JsonReader::parse_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DataError(path.string(), "", "cannot read the file");
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), path.string());
}

json JsonReader::parse(std::string_view text, const std::string& file) {
    try {
        return json::parse(text);
    } catch (const json::exception& error) {
        // A syntax error or a number too big for a double. nlohmann's message
        // starts with "[json.exception.parse_error.101] "; keep what follows.
        std::string message = error.what();
        // Only the text up to the first "] " is cut; a message without it is kept whole.
        if (std::size_t bracket = message.find("] "); bracket != std::string::npos)
            message.erase(0, bracket + 2);
        throw DataError(file, "", "malformed JSON: " + message);
    }
}

// Escapes the key as JSON pointers require: "a/b~c" becomes "a~1b~0c". Doing it in one pass
// matters, since the '~' written for a slash must not be escaped again.
std::string JsonReader::at(const std::string& path, std::string_view key) {
    std::string escaped;
    for (char c : key) {
        if (c == '~') {
            escaped += "~0";
        } else if (c == '/') {
            escaped += "~1";
        } else {
            escaped += c;
        }
    }
    return path + "/" + escaped;
}

std::string JsonReader::at(const std::string& path, std::size_t index) {
    return path + "/" + std::to_string(index);
}

// Integers and reals are told apart so that read_int, given 1.5, can say it found a real number.
std::string JsonReader::describe(const json& value) {
    switch (value.type()) {
    case json::value_t::null:
        return "null";
    case json::value_t::boolean:
        return "a boolean";
    case json::value_t::string:
        return "a string";
    case json::value_t::array:
        return "an array";
    case json::value_t::object:
        return "an object";
    case json::value_t::number_float:
        return "a real number";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
        return "an integer";
    default:
        return "a binary value";
    }
}

// Does not return, so the readers use a value right after their check without an else branch.
void JsonReader::fail(const std::string& path, const std::string& problem) const {
    throw DataError(file_, path, problem);
}

// Returns the same reference it was given, so the result lives only as long as `value`.
const json& JsonReader::object(const json& value, const std::string& path) const {
    if (!value.is_object()) fail(path, "expected an object, found " + describe(value));
    return value;
}

const json& JsonReader::array(const json& value, const std::string& path) const {
    if (!value.is_array()) fail(path, "expected an array, found " + describe(value));
    return value;
}

// Check with object() first, as build_scene_objects does, so that a value of another type is
// reported as such and not as an unknown key. The error points at the offending key itself.
void JsonReader::check_keys(const json& object, const std::string& path,
                            std::initializer_list<std::string_view> known) const {
    for (const auto& [key, value] : object.items()) {
        bool found = false;
        for (std::string_view k : known)
            found = found || k == key;
        if (found) continue;
        std::string list;
        for (std::string_view k : known)
            list += (list.empty() ? "" : ", ") + std::string(k);
        fail(at(path, key), "unknown key '" + key + "' (expected one of: " + list + ")");
    }
}

bool JsonReader::read_bool(const json& value, const std::string& path) const {
    if (!value.is_boolean()) fail(path, "expected true or false, found " + describe(value));
    return value.get<bool>();
}

int JsonReader::read_int(const json& value, const std::string& path) const {
    // The parser stores non-negative integers as unsigned. They are tested first because
    // is_number_integer() is true for them too, and reading one of 2^63 or more as int64 would
    // turn it negative and spoil the range check.
    if (value.is_number_unsigned()) {
        auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            fail(path, "integer out of range");
        return static_cast<int>(number);
    }
    if (!value.is_number_integer()) fail(path, "expected an integer, found " + describe(value));
    auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        fail(path, "integer out of range");
    }
    return static_cast<int>(number);
}

// Integers are accepted as well as reals. The range is checked on the double, before the cast,
// because converting a value beyond float's range is undefined: 1e39 is refused here.
float JsonReader::read_float(const json& value, const std::string& path) const {
    if (!value.is_number()) fail(path, "expected a number, found " + describe(value));
    double number = value.get<double>();
    if (!std::isfinite(number) || std::abs(number) > std::numeric_limits<float>::max()) {
        fail(path, "number out of range");
    }
    return static_cast<float>(number);
}

std::string JsonReader::read_string(const json& value, const std::string& path) const {
    if (!value.is_string()) fail(path, "expected a string, found " + describe(value));
    return value.get<std::string>();
}

std::vector<float> JsonReader::read_floats(const json& value, const std::string& path,
                                           std::size_t min, std::size_t max) const {
    // The message names just the two ends of the range, which reads correctly for the ranges used
    // here: exactly 2, 3 or 4 numbers, or "3 or 4" for a colour.
    std::string wanted =
        min == max ? std::to_string(min) : std::to_string(min) + " or " + std::to_string(max);
    if (!value.is_array() || value.size() < min || value.size() > max) {
        fail(path, "expected an array of " + wanted + " numbers, found " +
                       (value.is_array() ? "an array of " + std::to_string(value.size())
                                         : describe(value)));
    }
    std::vector<float> numbers;
    // Each element gets its own pointer, so a bad third number under /color is reported at
    // /color/2.
    for (std::size_t i = 0; i < value.size(); ++i)
        numbers.push_back(read_float(value[i], at(path, i)));
    return numbers;
}

Vec2 JsonReader::read_vec2(const json& value, const std::string& path) const {
    auto n = read_floats(value, path, 2, 2);
    return {n[0], n[1]};
}

Vec3 JsonReader::read_vec3(const json& value, const std::string& path) const {
    auto n = read_floats(value, path, 3, 3);
    return {n[0], n[1], n[2]};
}

Vec4 JsonReader::read_vec4(const json& value, const std::string& path) const {
    auto n = read_floats(value, path, 4, 4);
    return {n[0], n[1], n[2], n[3]};
}

Quat JsonReader::read_quat(const json& value, const std::string& path) const {
    auto n = read_floats(value, path, 4, 4);
    // Summed in double because squaring a large float, such as 1e30, would overflow float to
    // infinity.
    double length = std::sqrt(double(n[0]) * n[0] + double(n[1]) * n[1] + double(n[2]) * n[2] +
                              double(n[3]) * n[3]);
    // A length of 1e-6 or less gives no dependable direction to normalise. Otherwise each
    // component is divided by it: [0, 0, 0, 2] has length 2 and becomes [0, 0, 0, 1].
    if (!(length > 1e-6)) fail(path, "a rotation needs a non-zero quaternion");
    auto unit = [&](float c) { return static_cast<float>(c / length); };
    return Quat{unit(n[0]), unit(n[1]), unit(n[2]), unit(n[3])};
}

Color JsonReader::read_color(const json& value, const std::string& path) const {
    auto n = read_floats(value, path, 3, 4);
    // A missing alpha means 1. Components are not limited to 0..1 here.
    return {n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f};
}

} // namespace engine

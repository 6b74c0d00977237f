#pragma once
// JsonReader: typed values out of one data file's JSON, where anything of the
// wrong shape is a DataError naming the file, the JSON pointer and the problem.

#include "engine/data/DataError.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Quat.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/math/Vec4.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class JsonReader {
  public:
    // Reads and parses a whole file; a missing or malformed file is a DataError.
    static nlohmann::json parse_file(const std::filesystem::path& path);
    // The file's text, parsed; malformed text is a DataError naming `file`.
    static nlohmann::json parse(std::string_view text, const std::string& file);

    // JSON pointers one step further down.
    static std::string at(const std::string& path, std::string_view key);
    static std::string at(const std::string& path, std::size_t index);
    // "a string", "an array", ... for messages.
    static std::string describe(const nlohmann::json& value);

    explicit JsonReader(std::string file) : file_(std::move(file)) {}
    const std::string& file() const { return file_; }

    [[noreturn]] void fail(const std::string& path, const std::string& problem) const;

    const nlohmann::json& object(const nlohmann::json& value, const std::string& path) const;
    const nlohmann::json& array(const nlohmann::json& value, const std::string& path) const;
    // Fails on the first key of `object` that is not in `known`.
    void check_keys(const nlohmann::json& object, const std::string& path,
                    std::initializer_list<std::string_view> known) const;

    bool read_bool(const nlohmann::json& value, const std::string& path) const;
    int read_int(const nlohmann::json& value, const std::string& path) const;
    float read_float(const nlohmann::json& value, const std::string& path) const;
    std::string read_string(const nlohmann::json& value, const std::string& path) const;
    Vec2 read_vec2(const nlohmann::json& value, const std::string& path) const;
    Vec3 read_vec3(const nlohmann::json& value, const std::string& path) const;
    Vec4 read_vec4(const nlohmann::json& value, const std::string& path) const;
    // [x, y, z, w], normalised.
    Quat read_quat(const nlohmann::json& value, const std::string& path) const;
    // [r, g, b] or [r, g, b, a].
    Color read_color(const nlohmann::json& value, const std::string& path) const;

  private:
    // The numbers of an array of `min` to `max` numbers.
    std::vector<float> read_floats(const nlohmann::json& value, const std::string& path,
                                   std::size_t min, std::size_t max) const;

    std::string file_;
};

} // namespace engine

/*
 * Turns a JSON list of shapes into one mesh. For each part it checks the keys, makes the shape at
 * its own size, adds to the running triangle count, then reads colour and placement. The shapes
 * and their placements are collected first and combined in a single step at the end. Errors carry
 * the path of the part or key at fault.
 */
#include "engine/content/detail/PartsRecipe.hpp"

#include "engine/content/detail/RecipeBudget.hpp"
#include "engine/geometry/MeshCombine.hpp"
#include "engine/geometry/Shapes.hpp"
#include "engine/math/Mat4.hpp"

#include <vector>

namespace engine {

namespace {

using nlohmann::json;

// Only a value present in the file is checked, against `least` to 256 inclusive; `fallback` is
// returned as given, so callers must pass one that suits the shape.
int count_or(const json& part, const char* key, int fallback, int least, const JsonReader& reader,
             const std::string& path) {
    auto found = part.find(key);
    if (found == part.end()) return fallback;
    std::string at = JsonReader::at(path, key);
    int value = reader.read_int(*found, at);
    if (value < least || value > 256)
        reader.fail(at, "expected " + std::to_string(least) + " to 256, found " +
                            std::to_string(value));
    return value;
}

float positive(const json& part, const char* key, const JsonReader& reader,
               const std::string& path) {
    std::string at = JsonReader::at(path, key);
    auto found = part.find(key);
    if (found == part.end()) reader.fail(path, std::string("a ") + key + " is needed");
    float value = reader.read_float(*found, at);
    // The negated comparison refuses NaN along with zero and negative sizes.
    if (!(value > 0)) reader.fail(at, "expected a positive size");
    return value;
}

Vec3 positive_size(const json& part, const JsonReader& reader, const std::string& path) {
    std::string at = JsonReader::at(path, "size");
    auto found = part.find("size");
    if (found == part.end()) reader.fail(path, "a size is needed");
    Vec3 size = reader.read_vec3(*found, at);
    if (!(size.x > 0 && size.y > 0 && size.z > 0)) reader.fail(at, "expected positive sizes");
    return size;
}

// Each shape looks up just the keys it uses. The key list in build_parts_mesh is shared by all
// shapes, so a radius on a box passes that check and is not read here.
Mesh make_shape(const json& part, const JsonReader& reader, const std::string& path) {
    auto shape_at = part.find("shape");
    if (shape_at == part.end()) reader.fail(path, "a shape is needed");
    std::string shape = reader.read_string(*shape_at, JsonReader::at(path, "shape"));
    if (shape == "box") return make_box(positive_size(part, reader, path));
    if (shape == "wedge") return make_wedge(positive_size(part, reader, path));
    if (shape == "plane") {
        // A plane's size has two numbers, so it can't go through positive_size, which reads three.
        std::string at = JsonReader::at(path, "size");
        auto found = part.find("size");
        if (found == part.end()) reader.fail(path, "a size is needed");
        Vec2 size = reader.read_vec2(*found, at);
        if (!(size.x > 0 && size.y > 0)) reader.fail(at, "expected positive sizes");
        return make_plane(size);
    }
    if (shape == "cylinder" || shape == "cone") {
        float radius = positive(part, "radius", reader, path);
        float height = positive(part, "height", reader, path);
        int segments = count_or(part, "segments", 8, 3, reader, path);
        return shape == "cylinder" ? make_cylinder(radius, height, segments)
                                   : make_cone(radius, height, segments);
    }
    if (shape == "sphere") {
        float radius = positive(part, "radius", reader, path);
        return make_sphere(radius, count_or(part, "rings", 6, 2, reader, path),
                           count_or(part, "segments", 8, 3, reader, path));
    }
    // Reached only by an unknown shape name. fail has to throw, as the function has no mesh to
    // return from here.
    reader.fail(JsonReader::at(path, "shape"),
                "expected box, wedge, plane, cylinder, cone or sphere, not '" + shape + "'");
}

// All three keys are optional, and a part without a scale keeps its own size.
Mat4 placement(const json& part, const JsonReader& reader, const std::string& path) {
    Vec3 position, euler, scale = Vec3::one();
    if (auto p = part.find("position"); p != part.end())
        position = reader.read_vec3(*p, JsonReader::at(path, "position"));
    if (auto e = part.find("euler"); e != part.end())
        euler = reader.read_vec3(*e, JsonReader::at(path, "euler"));
    if (auto s = part.find("scale"); s != part.end()) {
        scale = reader.read_vec3(*s, JsonReader::at(path, "scale"));
        // A zero scale would flatten the part, and a negative one would mirror it and reverse its
        // triangles' winding.
        if (!(scale.x > 0 && scale.y > 0 && scale.z > 0))
            reader.fail(JsonReader::at(path, "scale"), "expected positive scales");
    }
    return Mat4::trs(position, Quat::euler(euler.x, euler.y, euler.z), scale);
}

} // namespace

Mesh build_parts_mesh(const json& parts, const JsonReader& reader, const std::string& path) {
    reader.array(parts, path);
    if (parts.empty()) reader.fail(path, "a mesh needs at least one part");
    std::vector<Mesh> shapes;
    std::vector<MeshPart> placed;
    // `placed` keeps pointers into `shapes`. Reserving room for every part stops push_back from
    // moving the meshes and leaving those pointers dangling.
    shapes.reserve(parts.size());
    std::size_t triangles = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::string at = JsonReader::at(path, i);
        const json& part = reader.object(parts[i], at);
        reader.check_keys(part, at,
                          {"shape", "size", "radius", "height", "segments", "rings", "position",
                           "euler", "scale", "color"});
        shapes.push_back(make_shape(part, reader, at));
        triangles += shapes.back().triangle_count();
        // Checking the running total after each part stops an oversized recipe early and names the
        // part that crossed the limit.
        if (triangles > max_recipe_triangles) reader.fail(at, over_recipe_budget(triangles));
        Color color = Color::white();
        if (auto c = part.find("color"); c != part.end())
            color = reader.read_color(*c, JsonReader::at(at, "color"));
        placed.push_back({&shapes.back(), placement(part, reader, at), color});
    }
    // The combining has to happen here, while `shapes` still owns the meshes that `placed` points
    // to.
    return combine_meshes(placed);
}

} // namespace engine

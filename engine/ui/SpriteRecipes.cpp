/*
 * Draws white pictures from distance formulas and hands them out by name as shared sprites. A
 * table gives each name its pixel size, border and shape; draw turns the shape into the alpha
 * channel, texel by texel. The first request for a name draws and keeps the sprite, and later ones
 * get the same object.
 */
#include "engine/ui/SpriteRecipes.hpp"

#include "engine/math/Scalar.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

namespace engine {

namespace {

// Signed distances in the unit square (0..1, y up): negative inside.
using Shape = std::function<float(Vec2)>;

float circle(Vec2 p, Vec2 centre, float radius) {
    return distance(p, centre) - radius;
}

// The box is shrunk by the radius and the distance to that inner box is then reduced by it, which
// rounds the corners. With box 0 to 1 and radius 0.375, half is 0.125: the centre gives -0.125 -
// 0.375 = -0.5, and the corner (0, 0) about 0.53 - 0.375 = 0.155, outside. The radius must not
// exceed half the shorter side.
float rounded_box(Vec2 p, Vec2 min, Vec2 max, float radius) {
    Vec2 centre = (min + max) * 0.5f;
    Vec2 half = (max - min) * 0.5f - Vec2{radius, radius};
    Vec2 q{std::abs(p.x - centre.x) - half.x, std::abs(p.y - centre.y) - half.y};
    Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return outside.length() + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Clamping t keeps the nearest point on the segment, which makes the ends round. The points a and
// b must differ, or the division is by zero.
float capsule(Vec2 p, Vec2 a, Vec2 b, float radius) {
    Vec2 ab = b - a;
    float t = clamp01(dot(p - a, ab) / dot(ab, ab));
    return distance(p, a + ab * t) - radius;
}

// The size comes from the nearest edge, taken as a capsule of radius 0, and the sign from counting
// the edges crossed to the right of p: an odd count is inside. Starting j at the last point closes
// the outline.
float polygon(Vec2 p, const std::vector<Vec2>& points) {
    float nearest = 1e9f;
    bool inside = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        Vec2 a = points[j], b = points[i];
        nearest = std::min(nearest, capsule(p, a, b, 0));
        if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x)
            inside = !inside;
    }
    return inside ? -nearest : nearest;
}

float unite(float a, float b) {
    return std::min(a, b);
}
// Negating b swaps its inside and outside, so the larger value is negative only within a and
// outside b. Like the minimum in unite, it never changes faster than the distance moved, which
// covered_samples relies on.
float subtract(float a, float b) {
    return std::max(a, -b);
}

// Tips at radius 0.48 alternate with notches at 0.2, 36 degrees apart. The first lies at 90
// degrees, so a tip points straight up at (0.5, 0.96).
std::vector<Vec2> star_points() {
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
        float radius = i % 2 == 0 ? 0.48f : 0.2f;
        float angle = (90.0f + 36.0f * static_cast<float>(i)) * deg_to_rad;
        points.push_back({0.5f + radius * std::cos(angle), 0.48f + radius * std::sin(angle)});
    }
    return points;
}

float lock(Vec2 p) {
    float body = rounded_box(p, {0.16f, 0.04f}, {0.84f, 0.56f}, 0.08f);
    float arc = std::abs(distance(p, {0.5f, 0.62f}) - 0.2f) - 0.065f;
    // Above y 0.62 the shackle is half a ring, below it two straight legs. At that height both
    // formulas give the same distance, so no seam shows, and the legs start at 0.5, inside the
    // body whose top is 0.56.
    float shackle = p.y >= 0.62f ? arc
                                 : unite(capsule(p, {0.3f, 0.5f}, {0.3f, 0.62f}, 0.065f),
                                         capsule(p, {0.7f, 0.5f}, {0.7f, 0.62f}, 0.065f));
    float keyhole =
        unite(circle(p, {0.5f, 0.34f}, 0.07f), capsule(p, {0.5f, 0.34f}, {0.5f, 0.17f}, 0.03f));
    return subtract(unite(body, shackle), keyhole);
}

// Each finger's capsule starts inside the palm, so the union is one connected shape.
float hand(Vec2 p) {
    float palm = rounded_box(p, {0.28f, 0.06f}, {0.8f, 0.52f}, 0.12f);
    float index = capsule(p, {0.4f, 0.45f}, {0.4f, 0.93f}, 0.075f);
    float knuckles = unite(capsule(p, {0.55f, 0.5f}, {0.55f, 0.56f}, 0.07f),
                           capsule(p, {0.69f, 0.46f}, {0.69f, 0.52f}, 0.07f));
    float thumb = capsule(p, {0.34f, 0.3f}, {0.14f, 0.5f}, 0.07f);
    return unite(unite(palm, index), unite(knuckles, thumb));
}

struct Recipe {
    int size;
    float border;
    Shape shape;
};

const std::map<std::string_view, Recipe>& recipes() {
    static const std::map<std::string_view, Recipe> table = {
        {"circle",
         {128, 0,
          [](Vec2 p) {
              return circle(p, {0.5f, 0.5f}, 0.48f);
          }}},
        {"ring",
         {128, 0,
          [](Vec2 p) {
              // Inside where the distance from the centre is within 0.07 of 0.41, a band from 0.34
              // to 0.48.
              return std::abs(distance(p, {0.5f, 0.5f}) - 0.41f) - 0.07f;
          }}},
        {"rounded_rect",
         {64, 24,
          [](Vec2 p) {
              // The radius is the border over the size, 24 / 64 = 0.375, so the round corners lie
              // wholly in the part slicing does not stretch. Change the three numbers together.
              return rounded_box(p, {0, 0}, {1, 1}, 0.375f);
          }}},
        {"arrow",
         {128, 0,
          [](Vec2 p) {
              return polygon(p, {{0.5f, 0.96f}, {0.86f, 0.08f}, {0.5f, 0.3f}, {0.14f, 0.08f}});
          }}},
        {"star",
         {128, 0,
          [](Vec2 p) {
              // Kept between calls, because the shape is evaluated at least once for every texel.
              static const std::vector<Vec2> points = star_points();
              return polygon(p, points);
          }}},
        {"lock", {128, 0, lock}},
        {"hand", {128, 0, hand}},
        {"cross",
         {128, 0,
          [](Vec2 p) {
              return unite(capsule(p, {0.18f, 0.18f}, {0.82f, 0.82f}, 0.09f),
                           capsule(p, {0.18f, 0.82f}, {0.82f, 0.18f}, 0.09f));
          }}},
    };
    return table;
}

// 4x4 samples a texel give soft edges without a blur pass.
constexpr int samples = 4;

// Samples of texel (x, y) inside the shape. A signed distance changes by at most
// the distance moved, so a texel whose centre lies more than a texel from the
// edge is wholly inside or outside: only the texels along an edge are sampled.
int covered_samples(const Recipe& recipe, int x, int y, float texel) {
    Vec2 centre{(static_cast<float>(x) + 0.5f) * texel, (static_cast<float>(y) + 0.5f) * texel};
    float centre_distance = recipe.shape(centre);
    if (std::abs(centre_distance) > texel) return centre_distance < 0 ? samples * samples : 0;
    int covered = 0;
    for (int sy = 0; sy < samples; ++sy) {
        for (int sx = 0; sx < samples; ++sx) {
            Vec2 p{(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / samples) * texel,
                   (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / samples) * texel};
            if (recipe.shape(p) <= 0) ++covered;
        }
    }
    return covered;
}

std::shared_ptr<OverlayTexture> draw(const Recipe& recipe) {
    auto texture = std::make_shared<OverlayTexture>();
    texture->width = texture->height = recipe.size;
    // Four bytes a texel, all 255: the colour stays white up to the edges, and only the fourth
    // byte, alpha, is overwritten below.
    texture->pixels.assign(static_cast<std::size_t>(recipe.size * recipe.size) * 4, 255);
    float texel = 1.0f / static_cast<float>(recipe.size);
    for (int y = 0; y < recipe.size; ++y) {
        for (int x = 0; x < recipe.size; ++x) {
            std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(recipe.size) +
                              static_cast<std::size_t>(x)) *
                             4;
            // Multiplied before dividing, since this is integer arithmetic: 8 of 16 samples give
            // 2040 / 16 = 127, and all 16 give 255.
            texture->pixels[at + 3] = static_cast<std::uint8_t>(
                covered_samples(recipe, x, y, texel) * 255 / (samples * samples));
        }
    }
    texture->version = 1;
    return texture;
}

} // namespace

const std::vector<std::string_view>& sprite_recipe_names() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> all;
        // The map is ordered by key, so the names come out alphabetically, not in the table's
        // order.
        for (const auto& [name, recipe] : recipes())
            all.push_back(name);
        return all;
    }();
    return names;
}

std::shared_ptr<Sprite> recipe_sprite(std::string_view name) {
    // Keys are strings of their own because the caller's characters may not outlive the call;
    // std::less<> lets find take the string_view without building a string.
    static std::map<std::string, std::shared_ptr<Sprite>, std::less<>> drawn;
    if (auto found = drawn.find(name); found != drawn.end()) return found->second;
    auto recipe = recipes().find(name);
    // An unknown name gives null and leaves nothing in the cache.
    if (recipe == recipes().end()) return nullptr;
    auto sprite = std::make_shared<Sprite>(draw(recipe->second), recipe->second.border);
    sprite->set_asset_name(std::string(name));
    drawn.emplace(std::string(name), sprite);
    return sprite;
}

} // namespace engine

/*
 * Reads a terrain description once, then computes heights, colours and chunk meshes from it on
 * demand. The constructor checks the values that later arithmetic relies on, such as divisors and
 * the cell ratio. chunk() picks a resolution, asks corner_height for each corner, and passes paint
 * to the mesh builder for colouring. height() depends on world position alone, so neighbouring
 * chunks agree wherever they sample the same point. The methods are const and change no state
 * after construction.
 */
#include "engine/content/TerrainRecipe.hpp"

#include "engine/content/detail/RecipeBudget.hpp"
#include "engine/geometry/HeightField.hpp"
#include "engine/math/Scalar.hpp"

#include <cmath>

namespace engine {

namespace {

using nlohmann::json;

// Reads the members of one recipe object, each a DataError when missing or wrong.
class Members {
  public:
    // Holds references to the JSON object and reader, so both must outlive it. `path` is the
    // object's place in the file, from which at() builds the places named in errors.
    Members(const json& object, const JsonReader& reader, std::string path,
            std::initializer_list<std::string_view> known)
        : object_(reader.object(object, path)), reader_(reader), path_(std::move(path)) {
        reader_.check_keys(object_, path_, known);
    }

    const json& need(const char* key) const {
        auto found = object_.find(key);
        // fail must not return here, because the next line dereferences `found`.
        if (found == object_.end()) reader_.fail(path_, std::string("'") + key + "' is needed");
        return *found;
    }
    bool has(const char* key) const { return object_.contains(key); }
    std::string at(const char* key) const { return JsonReader::at(path_, key); }

    float number(const char* key) const { return reader_.read_float(need(key), at(key)); }
    float positive(const char* key) const {
        float value = number(key);
        // Written as a negated test so that NaN is refused as well.
        if (!(value > 0)) reader_.fail(at(key), "expected a positive number");
        return value;
    }
    int count(const char* key, int least, int most) const {
        int value = reader_.read_int(need(key), at(key));
        if (value < least || value > most)
            reader_.fail(at(key), "expected " + std::to_string(least) + " to " +
                                      std::to_string(most) + ", found " + std::to_string(value));
        return value;
    }
    Vec2 vec2(const char* key) const { return reader_.read_vec2(need(key), at(key)); }
    Color color(const char* key) const { return reader_.read_color(need(key), at(key)); }
    const json& array(const char* key) const { return reader_.array(need(key), at(key)); }

  private:
    const json& object_;
    const JsonReader& reader_;
    std::string path_;
};

// Goes from 0 at `from` to 1 at `to`, flat at both ends. From 550 to 1000, v = 662.5 gives t =
// 0.25 and a result of about 0.156. The two bounds must differ, which the checks on hills and flat
// margins ensure.
float smoothstep(float from, float to, float v) {
    float t = clamp01((v - from) / (to - from));
    return t * t * (3 - 2 * t);
}

} // namespace

// noise_ starts with seed 0 only because it needs a value before the recipe is read; the real seed
// replaces it below.
TerrainRecipe::TerrainRecipe(const json& recipe, const JsonReader& reader, const std::string& path)
    : noise_(0) {
    Members m(recipe, reader, path,
              {"seed", "origin", "chunk_size", "chunks", "cells", "far_cells", "centre",
               "near_radius", "ground", "hills", "lakes", "flats", "paint"});
    noise_ = ValueNoise(static_cast<std::uint32_t>(m.count("seed", 0, 1 << 30)));
    origin_ = m.vec2("origin");
    chunk_size_ = m.positive("chunk_size");
    Vec2 chunks = m.vec2("chunks");
    chunks_x_ = static_cast<int>(chunks.x);
    chunks_z_ = static_cast<int>(chunks.y);
    // Comparing the truncated counts with the floats read refuses fractions: 2.5 becomes 2, which
    // differs.
    if (chunks_x_ < 1 || chunks_z_ < 1 || chunks_x_ > 64 || chunks_z_ > 64 ||
        static_cast<float>(chunks_x_) != chunks.x || static_cast<float>(chunks_z_) != chunks.y)
        reader.fail(m.at("chunks"), "expected two whole numbers from 1 to 64");
    cells_ = m.count("cells", 1, 256);
    far_cells_ = m.count("far_cells", 1, 256);
    // Each coarse corner must coincide with a fine one for corner_height to join the edges. This
    // also keeps far_cells from exceeding cells: 20 % 40 is 20, not 0.
    if (cells_ % far_cells_ != 0) reader.fail(m.at("far_cells"), "must divide cells");
    // Counts two triangles per cell with every chunk at the fine resolution, an upper limit
    // whatever near_radius is. An 8 by 8 grid with 20 cells per side counts as 51200.
    std::size_t triangles = std::size_t(chunks_x_) * std::size_t(chunks_z_) * std::size_t(cells_) *
                            std::size_t(cells_) * 2;
    if (triangles > max_recipe_triangles) reader.fail(m.at("cells"), over_recipe_budget(triangles));
    centre_ = m.vec2("centre");
    near_radius_ = m.number("near_radius");

    Members ground(m.need("ground"), reader, m.at("ground"), {"height", "scale"});
    ground_height_ = ground.number("height");
    ground_scale_ = ground.positive("scale");
    Members hills(m.need("hills"), reader, m.at("hills"), {"height", "scale", "from", "to"});
    hill_height_ = hills.number("height");
    hill_scale_ = hills.positive("scale");
    hill_from_ = hills.number("from");
    hill_to_ = hills.number("to");
    if (!(hill_to_ > hill_from_)) reader.fail(hills.at("to"), "must be beyond 'from'");

    if (m.has("lakes")) {
        const json& lakes = m.array("lakes");
        for (std::size_t i = 0; i < lakes.size(); ++i) {
            Members lake(lakes[i], reader, JsonReader::at(m.at("lakes"), i),
                         {"centre", "radius", "depth"});
            lakes_.push_back({lake.vec2("centre"), lake.positive("radius"), lake.number("depth")});
        }
    }
    if (m.has("flats")) {
        const json& flats = m.array("flats");
        for (std::size_t i = 0; i < flats.size(); ++i) {
            Members flat(flats[i], reader, JsonReader::at(m.at("flats"), i),
                         {"min", "max", "height", "margin"});
            flats_.push_back({flat.vec2("min"), flat.vec2("max"), flat.number("height"),
                              flat.positive("margin")});
        }
    }
    Members paint(m.need("paint"), reader, m.at("paint"), {"bands", "steep", "jitter"});
    const json& bands = paint.array("bands");
    // paint() falls back on the last band, so the list can't be empty.
    if (bands.empty()) reader.fail(paint.at("bands"), "at least one band is needed");
    for (std::size_t i = 0; i < bands.size(); ++i) {
        Members band(bands[i], reader, JsonReader::at(paint.at("bands"), i), {"below", "color"});
        bands_.push_back({band.number("below"), band.color("color")});
    }
    // Without this entry the threshold stays 0, which a face with an upward normal does not fall
    // below.
    if (paint.has("steep")) {
        Members steep(paint.need("steep"), reader, paint.at("steep"), {"normal_y", "color"});
        steep_normal_y_ = steep.number("normal_y");
        steep_color_ = steep.color("color");
    }
    if (paint.has("jitter")) jitter_ = paint.number("jitter");
}

bool TerrainRecipe::is_fine(int i, int j) const {
    // Chunks outside the grid count as not fine, so corner_height has to test for the grid's
    // border separately.
    if (i < 0 || j < 0 || i >= chunks_x_ || j >= chunks_z_) return false;
    Vec2 middle = origin_ + Vec2{(static_cast<float>(i) + 0.5f) * chunk_size_,
                                 (static_cast<float>(j) + 0.5f) * chunk_size_};
    return (middle - centre_).length() <= near_radius_;
}

// Layers are applied in order: ground roll, hills, lakes, then flats. Flats come last so that they
// level whatever lies beneath, and where flats overlap a later one blends over an earlier one.
float TerrainRecipe::height(float x, float z) const {
    float h = ground_height_ * noise_.fractal(x, z, ground_scale_, 3);
    float r = (Vec2{x, z} - centre_).length();
    float rise = smoothstep(hill_from_, hill_to_, r);
    if (rise > 0) {
        // The shift reads another part of the same noise, so hills do not follow the ground roll.
        float n = noise_.fractal(x + 5000, z - 5000, hill_scale_, 4);
        // At full rise the hills add between a quarter and all of hill_height_; n = 0.5 gives
        // 0.625 of it.
        h += hill_height_ * rise * (0.25f + 0.75f * n * n * (3 - 2 * n));
    }
    for (const Lake& lake : lakes_) {
        float d = (Vec2{x, z} - lake.centre).length() / lake.radius;
        // The bowl meets its rim with no step or crease. Halfway out, a depth of 8 lowers the
        // ground by 8 * 0.75 * 0.75 = 4.5. Overlapping lakes add up.
        if (d < 1) h -= lake.depth * (1 - d * d) * (1 - d * d);
    }
    for (const Flat& flat : flats_) {
        // dx and dz are distances outside the rectangle, 0 within its span. The weight is 1
        // inside, and 0.5 at 30 units out when the margin is 60. The y members of min and max hold
        // z.
        float dx = std::max({flat.min.x - x, x - flat.max.x, 0.0f});
        float dz = std::max({flat.min.y - z, z - flat.max.y, 0.0f});
        float w = 1 - smoothstep(0, flat.margin, std::sqrt(dx * dx + dz * dz));
        h = lerp(h, flat.height, w);
    }
    return h;
}

// Corner (ci, cj) of chunk (i, j) with `cells` per side. On an edge shared
// with a coarser chunk the height is read off that chunk's straight edge.
float TerrainRecipe::corner_height(int i, int j, int cells, int ci, int cj) const {
    float step = chunk_size_ / static_cast<float>(cells);
    Vec2 base =
        origin_ + Vec2{static_cast<float>(i) * chunk_size_, static_cast<float>(j) * chunk_size_};
    auto sample = [&](int a, int b) {
        return height(base.x + static_cast<float>(a) * step, base.y + static_cast<float>(b) * step);
    };
    // A coarse chunk samples its own corners directly, and the fine side does the adapting. Past
    // this line `cells` is the fine count.
    if (cells == far_cells_) return sample(ci, cj);
    int ratio = cells / far_cells_;
    // An edge counts only if a neighbour exists there, since is_fine is also false beyond the
    // grid. Corners on the terrain's outer border therefore keep their true height.
    bool coarse_x_edge = (cj == 0 && !is_fine(i, j - 1) && j > 0) ||
                         (cj == cells && !is_fine(i, j + 1) && j + 1 < chunks_z_);
    bool coarse_z_edge = (ci == 0 && !is_fine(i - 1, j) && i > 0) ||
                         (ci == cells && !is_fine(i + 1, j) && i + 1 < chunks_x_);
    // With a ratio of 2, corner 5 takes the mean of corners 4 and 6, the point on the coarse
    // chunk's straight edge. Corners at multiples of the ratio exist in both chunks and are
    // sampled as they are. That includes the chunk's four corners, so the two edge cases never
    // claim the same corner.
    if (coarse_x_edge && ci % ratio != 0) {
        int a = ci - ci % ratio;
        float t = static_cast<float>(ci % ratio) / static_cast<float>(ratio);
        return lerp(sample(a, cj), sample(a + ratio, cj), t);
    }
    if (coarse_z_edge && cj % ratio != 0) {
        int b = cj - cj % ratio;
        float t = static_cast<float>(cj % ratio) / static_cast<float>(ratio);
        return lerp(sample(ci, b), sample(ci, b + ratio), t);
    }
    return sample(ci, cj);
}

Color TerrainRecipe::paint(Vec3 centre, Vec3 normal) const {
    // Faces above every band keep the last band's colour. Order matters: with bands below 5 and
    // below 40, a centre at 10 takes the second, but reversed, a centre at 3 would take the 40
    // band.
    Color color = bands_.back().color;
    for (const Band& band : bands_) {
        if (centre.y < band.below) {
            color = band.color;
            break;
        }
    }
    if (normal.y < steep_normal_y_) color = steep_color_;
    if (jitter_ != 0) {
        // Faces whose centres fall in the same square, about 2.7 units wide, share one brightness.
        // With a jitter of 0.06, n = 0.75 gives a factor of 1.03.
        float n = noise_.lattice(static_cast<int>(std::floor(centre.x * 0.37f)),
                                 static_cast<int>(std::floor(centre.z * 0.37f)));
        float k = 1 + jitter_ * (2 * n - 1);
        color = {clamp01(color.r * k), clamp01(color.g * k), clamp01(color.b * k), color.a};
    }
    return color;
}

std::shared_ptr<Mesh> TerrainRecipe::chunk(int i, int j) const {
    int cells = is_fine(i, j) ? cells_ : far_cells_;
    std::vector<float> heights;
    // There is one more corner than cells along each side: 10 cells need 121 heights, stored in
    // rows along x, one row after another in z.
    heights.reserve(static_cast<std::size_t>((cells + 1) * (cells + 1)));
    for (int cj = 0; cj <= cells; ++cj) {
        for (int ci = 0; ci <= cells; ++ci)
            heights.push_back(corner_height(i, j, cells, ci, cj));
    }
    Vec2 min =
        origin_ + Vec2{static_cast<float>(i) * chunk_size_, static_cast<float>(j) * chunk_size_};
    HeightField field(min, {chunk_size_, chunk_size_}, cells, cells, std::move(heights));
    return field.build_mesh([this](Vec3 centre, Vec3 normal) { return paint(centre, normal); });
}

} // namespace engine

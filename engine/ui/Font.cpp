/*
 * Reads a font with stb_truetype and draws glyphs into a shared texture the first time they are
 * asked for. glyph looks in the cache, and on a miss rasterise measures the glyph, gets room from
 * allocate and copies its coverage in. When room runs out a flag is set, and begin_frame clears
 * the texture and cache together, so it has to run between frames and not while glyph results are
 * in use.
 */
#include "engine/ui/Font.hpp"

#include "engine/core/Log.hpp"

#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace engine {

namespace {
constexpr int atlas_size = 1024;
constexpr int padding = 1;
} // namespace

struct Font::Info {
    stbtt_fontinfo font;
};

std::shared_ptr<Font> Font::load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read the font file " + path);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(file)),
                                    std::istreambuf_iterator<char>());
    auto font = std::shared_ptr<Font>(new Font(std::move(data)));
    // The constructor leaves info_ null when the data can't be parsed, and the metric methods
    // dereference it unchecked, so such a font must not leave here.
    if (!font->info_) throw std::runtime_error(path + " is not a TrueType font");
    return font;
}

Font::Font(std::vector<unsigned char> data) : data_(std::move(data)) {
    auto info = std::make_unique<Info>();
    int offset = data_.empty() ? -1 : stbtt_GetFontOffsetForIndex(data_.data(), 0);
    // stb_truetype keeps a pointer into data_ instead of copying it, so the bytes must stay
    // unchanged and in place as long as info_ is used.
    if (offset >= 0 && stbtt_InitFont(&info->font, data_.data(), offset)) info_ = std::move(info);
    atlas_ = std::make_shared<OverlayTexture>();
    reset_atlas();
}

Font::~Font() = default;

void Font::reset_atlas() {
    atlas_->width = atlas_->height = atlas_size;
    atlas_->pixels.assign(static_cast<std::size_t>(atlas_size) * atlas_size * 4, 0);
    // Colour stays white everywhere and only alpha varies, so a text's own colour can tint the
    // glyphs.
    for (std::size_t i = 0; i < atlas_->pixels.size(); i += 4)
        atlas_->pixels[i] = atlas_->pixels[i + 1] = atlas_->pixels[i + 2] = 255;
    // The version rises with each change to the pixels, here and in rasterise.
    ++atlas_->version;
    // Cached glyphs hold uv positions into the pixels just wiped, so they must go too.
    glyphs_.clear();
    shelf_x_ = shelf_y_ = shelf_height_ = 0;
    full_ = false;
}

void Font::begin_frame() {
    if (full_) reset_atlas();
}

float Font::scale(int pixel_size) const {
    // This scale makes the span from ascent to descent equal pixel_size, so it is not the size of
    // the em square.
    return stbtt_ScaleForPixelHeight(&info_->font, static_cast<float>(pixel_size));
}

bool Font::has_glyph(char32_t code_point) const {
    return stbtt_FindGlyphIndex(&info_->font, static_cast<int>(code_point)) != 0;
}

float Font::ascent(int pixel_size) const {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info_->font, &ascent, &descent, &gap);
    return static_cast<float>(ascent) * scale(pixel_size);
}

float Font::descent(int pixel_size) const {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info_->font, &ascent, &descent, &gap);
    return static_cast<float>(descent) * scale(pixel_size);
}

float Font::line_height(int pixel_size) const {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info_->font, &ascent, &descent, &gap);
    // Descent is negative, so subtracting it adds: 800, -200 and a gap of 90 give 1090 font units
    // before scaling.
    return static_cast<float>(ascent - descent + gap) * scale(pixel_size);
}

float Font::kerning(char32_t left, char32_t right, int pixel_size) const {
    int advance = stbtt_GetCodepointKernAdvance(&info_->font, static_cast<int>(left),
                                                static_cast<int>(right));
    return static_cast<float>(advance) * scale(pixel_size);
}

const Font::Glyph& Font::glyph(char32_t code_point, int pixel_size) {
    auto key = std::make_pair(code_point, pixel_size);
    if (auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;
    // Map entries don't move on later inserts, so the returned reference holds until reset_atlas
    // clears the map.
    return glyphs_.emplace(key, rasterise(code_point, pixel_size)).first->second;
}

// Packs glyphs left to right on shelves, each as tall as its tallest glyph plus padding. With the
// shelf filled to 1000, a glyph 30 wide needs 1031 of 1024, so it starts a new shelf above.
bool Font::allocate(int width, int height, int& x, int& y) {
    if (width + padding > atlas_size || height + padding > atlas_size) return false;
    if (shelf_x_ + width + padding > atlas_size) {
        shelf_y_ += shelf_height_;
        shelf_x_ = shelf_height_ = 0;
    }
    if (shelf_y_ + height + padding > atlas_size) return false;
    x = shelf_x_;
    y = shelf_y_;
    shelf_x_ += width + padding;
    shelf_height_ = std::max(shelf_height_, height + padding);
    return true;
}

Font::Glyph Font::rasterise(char32_t code_point, int pixel_size) {
    Glyph glyph;
    int index = stbtt_FindGlyphIndex(&info_->font, static_cast<int>(code_point));
    glyph.missing = index == 0;
    float s = scale(pixel_size);
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info_->font, index, &advance, &bearing);
    glyph.advance = static_cast<float>(advance) * s;

    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&info_->font, index, s, s, &x0, &y0, &x1, &y1);
    int width = x1 - x0, height = y1 - y0;
    // A space ends here, with an advance but no bitmap.
    if (width <= 0 || height <= 0) return glyph;
    int ax = 0, ay = 0;
    if (!allocate(width, height, ax, ay)) {
        if (!full_) log_info("font atlas full; it starts over next frame");
        full_ = true;
        // The advance is already set, so text keeps its spacing. The blank result is cached as
        // well, so the glyph is not tried again before the reset.
        return glyph; // drawn blank until the atlas starts over
    }
    std::vector<unsigned char> bitmap(static_cast<std::size_t>(width * height));
    stbtt_MakeGlyphBitmap(&info_->font, bitmap.data(), width, height, width, s, s, index);
    // stb draws top row first; the atlas keeps row 0 at the bottom.
    for (int row = 0; row < height; ++row) {
        // For a glyph 10 rows high, bitmap row 0 lands on atlas row ay + 9 and row 9 on ay.
        int atlas_row = ay + (height - 1 - row);
        for (int col = 0; col < width; ++col) {
            std::size_t at = (static_cast<std::size_t>(atlas_row) * atlas_size +
                              static_cast<std::size_t>(ax + col)) *
                             4;
            atlas_->pixels[at + 3] = bitmap[static_cast<std::size_t>(row * width + col)];
        }
    }
    ++atlas_->version;
    // stb measures y downwards: a box reaching 3 pixels below the baseline has y1 = 3, so its
    // bottom is at -3 here.
    glyph.offset = {static_cast<float>(x0), static_cast<float>(-y1)};
    glyph.size = {static_cast<float>(width), static_cast<float>(height)};
    glyph.uv_min = {static_cast<float>(ax) / atlas_size, static_cast<float>(ay) / atlas_size};
    glyph.uv_max = {static_cast<float>(ax + width) / atlas_size,
                    static_cast<float>(ay + height) / atlas_size};
    return glyph;
}

} // namespace engine

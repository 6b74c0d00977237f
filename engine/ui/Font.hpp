#pragma once
// Font: a TrueType font rasterised on demand into a glyph atlas.
//
// Glyphs are drawn at the pixel size they are shown at, so text stays crisp
// on any canvas scale. The atlas (1024x1024, white with coverage in alpha) is
// one OverlayTexture shared by every text in this font. When it fills up,
// glyphs that do not fit are skipped for that frame and the atlas starts over
// at the next begin_frame().

#include "engine/overlay/Overlay.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Font {
  public:
    struct Glyph {
        float advance = 0; // pixels
        Vec2 offset;       // bottom left of the bitmap from the pen, y up
        Vec2 size;         // pixels; zero for blanks and glyphs not in the atlas
        Vec2 uv_min, uv_max;
        bool missing = false; // the font has no glyph for the code point
    };

    // Throws std::runtime_error naming the file when it cannot be read or is no font.
    static std::shared_ptr<Font> load(const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool has_glyph(char32_t code_point) const;
    const Glyph& glyph(char32_t code_point, int pixel_size);
    float ascent(int pixel_size) const;
    float descent(int pixel_size) const; // negative: below the baseline
    float line_height(int pixel_size) const;
    float kerning(char32_t left, char32_t right, int pixel_size) const;

    const std::shared_ptr<OverlayTexture>& atlas() const { return atlas_; }
    void begin_frame();

  private:
    struct Info;
    explicit Font(std::vector<unsigned char> data);
    float scale(int pixel_size) const;
    Glyph rasterise(char32_t code_point, int pixel_size);
    bool allocate(int width, int height, int& x, int& y);
    void reset_atlas();

    std::vector<unsigned char> data_;
    std::unique_ptr<Info> info_;
    std::shared_ptr<OverlayTexture> atlas_;
    std::map<std::pair<char32_t, int>, Glyph> glyphs_;
    int shelf_x_ = 0, shelf_y_ = 0, shelf_height_ = 0;
    bool full_ = false;
};

} // namespace engine

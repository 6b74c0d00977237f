#pragma once
// Material: how a surface is shaded, as named properties that game code reads
// and writes by name. A MeshRenderer holds a shared material and, once game code
// asks for its own, a private copy (MeshRenderer::material()).
//
// Properties the shader uses (anything else is kept but not drawn):
//   "_Color"          colour   tint multiplying the vertex colours (default white)
//   "_color"          colour   once set, the tint instead of "_Color" (glow and
//                               exhaust materials fade it from black to their rest colour)
//   "_MainTex"        texture and offset: the main texture, its UVs shifted by the offset
//   "_EmissionColor"  colour   light the surface gives off, drawn only while the
//                               keyword "_EMISSION" is on (default black)
//   "_LightMap"       texture and offset: a light texture added on top, shifted by
//                               the offset (the armour shimmer scrolls it)
//   "_BumpAmt"        float    ripple strength of glass: how much it bends the main
//                               texture and how strongly its bright ripples show (0 none)

#include "engine/math/Color.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/render/Texture.hpp"
#include "engine/scene/Asset.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace engine {

enum class BlendMode { Opaque, Alpha, Additive };

class Material : public Asset {
  public:
    static constexpr const char* kind = "material";
    const char* asset_kind() const override { return kind; }

    BlendMode blend = BlendMode::Opaque;
    bool lit = true;           // false: full colour, no sun or shade (glows, flames)
    bool double_sided = false; // draws back faces too (planes seen from below, glass)

    // Missing names read as the defaults above: white for "_Color", black
    // otherwise, 0 for floats, (0, 0) for offsets.
    Color color(std::string_view name) const;
    void set_color(std::string_view name, Color value);
    bool has_color(std::string_view name) const;
    float get_float(std::string_view name) const;
    void set_float(std::string_view name, float value);
    Vec2 texture_offset(std::string_view name) const;
    void set_texture_offset(std::string_view name, Vec2 offset);
    std::shared_ptr<Texture> texture(std::string_view name) const;
    void set_texture(std::string_view name, std::shared_ptr<Texture> texture);

    void enable_keyword(std::string_view keyword);
    void disable_keyword(std::string_view keyword);
    bool is_keyword_enabled(std::string_view keyword) const;

    // What the shader draws with, resolved from the properties above.
    struct Shading {
        BlendMode blend = BlendMode::Opaque;
        bool lit = true;
        bool double_sided = false;
        Color tint = Color::white();
        Color emission = Color::black();
        Vec2 main_offset;
        Vec2 light_offset;
        float bump = 0;
        std::shared_ptr<Texture> main_texture;
        std::shared_ptr<Texture> light_map;
        bool operator==(const Shading&) const = default;
    };
    Shading shading() const;

  private:
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Vec2, std::less<>> offsets_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
    std::set<std::string, std::less<>> keywords_;
};

// Unlit, double-sided, blended (alpha or additive) with an optional picture:
// how camera-facing quads (particles, world sprites) are drawn.
Material::Shading facing_camera_shading(bool additive, std::shared_ptr<Texture> texture);

} // namespace engine

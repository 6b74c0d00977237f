/*
 * Keeps a surface's named properties in one map per value type, with keywords in a set, and
 * resolves them into the Shading that is drawn. Reads go through find_or and writes through put,
 * so reading a missing name gives a default without adding it. A Shading is a snapshot: later
 * changes to the material show only in one taken afterwards.
 */
#include "engine/render/Material.hpp"

namespace engine {

namespace {

template <class Map, class V>
V find_or(const Map& map, std::string_view name, V fallback) {
    // The maps compare with std::less<>, so a string_view is looked up without building a
    // std::string.
    auto found = map.find(name);
    return found == map.end() ? fallback : found->second;
}

template <class Map, class V>
void put(Map& map, std::string_view name, V value) {
    auto found = map.find(name);
    if (found == map.end()) {
        // Only a new name needs an owned key; an existing entry keeps its key and has its value
        // replaced.
        map.emplace(std::string(name), std::move(value));
    } else {
        found->second = std::move(value);
    }
}

} // namespace

Color Material::color(std::string_view name) const {
    return find_or(colors_, name, name == "_Color" ? Color::white() : Color::black());
}

void Material::set_color(std::string_view name, Color value) {
    put(colors_, name, value);
}

bool Material::has_color(std::string_view name) const {
    return colors_.find(name) != colors_.end();
}

float Material::get_float(std::string_view name) const {
    return find_or(floats_, name, 0.0f);
}

void Material::set_float(std::string_view name, float value) {
    put(floats_, name, value);
}

Vec2 Material::texture_offset(std::string_view name) const {
    return find_or(offsets_, name, Vec2{});
}

void Material::set_texture_offset(std::string_view name, Vec2 offset) {
    put(offsets_, name, offset);
}

std::shared_ptr<Texture> Material::texture(std::string_view name) const {
    return find_or(textures_, name, std::shared_ptr<Texture>());
}

void Material::set_texture(std::string_view name, std::shared_ptr<Texture> texture) {
    put(textures_, name, std::move(texture));
}

void Material::enable_keyword(std::string_view keyword) {
    keywords_.emplace(keyword);
}

void Material::disable_keyword(std::string_view keyword) {
    // Found first and erased by iterator, because std::set takes a string_view in erase only from
    // C++23.
    auto found = keywords_.find(keyword);
    if (found != keywords_.end()) keywords_.erase(found);
}

bool Material::is_keyword_enabled(std::string_view keyword) const {
    return keywords_.find(keyword) != keywords_.end();
}

Material::Shading Material::shading() const {
    Shading s;
    s.blend = blend;
    s.lit = lit;
    s.double_sided = double_sided;
    // Presence decides, not value: a "_color" of black still wins over a white "_Color".
    s.tint = has_color("_color") ? color("_color") : color("_Color");
    // Without the keyword the emission stays at Shading's black, even if "_EmissionColor" is set.
    if (is_keyword_enabled("_EMISSION")) s.emission = color("_EmissionColor");
    s.main_offset = texture_offset("_MainTex");
    s.light_offset = texture_offset("_LightMap");
    s.bump = get_float("_BumpAmt");
    s.main_texture = texture("_MainTex");
    s.light_map = texture("_LightMap");
    return s;
}

Material::Shading facing_camera_shading(bool additive, std::shared_ptr<Texture> texture) {
    // Tint, emission, offsets and bump keep their defaults, so the picture shows in its own
    // colours. A null texture is passed on as it is.
    Material::Shading shading;
    shading.blend = additive ? BlendMode::Additive : BlendMode::Alpha;
    shading.lit = false;
    shading.double_sided = true;
    shading.main_texture = std::move(texture);
    return shading;
}

} // namespace engine

/*
 * Gives components and built-in assets the names by which other code asks for them. The tables
 * hold recipes: a mesh, material or texture is built when its name is first resolved, then kept,
 * so later requests get the same object. `mesh` and `material` turn a small lambda into a maker,
 * and `cached` wraps a table of makers in a resolver. As the results are shared, changing one of
 * them changes it for everything that uses it.
 */
#include "engine/render/RenderComponents.hpp"

#include "engine/geometry/Shapes.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/render/WorldSprite.hpp"
#include "engine/scene/AssetRegistry.hpp"
#include "engine/scene/ComponentRegistry.hpp"

#include <functional>
#include <map>

namespace engine {

namespace {

using Maker = std::function<std::shared_ptr<Asset>()>;

// Each name is made once, on first use, and shared after.
AssetRegistry::Resolver cached(std::map<std::string, Maker, std::less<>> makers) {
    // Held by a shared pointer, so copies of the resolver use one cache and an asset is not made
    // twice; it also lets the lambda insert without being mutable. The cache owns its assets,
    // which therefore live at least as long as the resolver does.
    auto cache = std::make_shared<std::map<std::string, std::shared_ptr<Asset>, std::less<>>>();
    return [makers = std::move(makers), cache](std::string_view name) -> std::shared_ptr<Asset> {
        if (auto hit = cache->find(name); hit != cache->end()) return hit->second;
        auto maker = makers.find(name);
        // An unknown name yields null and leaves the cache as it was.
        if (maker == makers.end()) return nullptr;
        std::shared_ptr<Asset> made = maker->second();
        // The name set is the table's key, such as "box", without the kind in front.
        made->set_asset_name(std::string(name));
        cache->emplace(std::string(name), made);
        return made;
    };
}

// Defers the shape function until the maker runs, then puts its result in a shared Mesh.
template <class F>
Maker mesh(F make) {
    return [make] { return std::make_shared<Mesh>(make()); };
}

// Runs `setup` on a freshly made Material, so an entry lists only what differs from the default.
// Textures made inside `setup` are built along with the material, not at registration.
Maker material(std::function<void(Material&)> setup) {
    return [setup] {
        auto m = std::make_shared<Material>();
        setup(*m);
        return m;
    };
}

} // namespace

void register_render_components(ComponentRegistry& components, AssetRegistry& assets) {
    components.add<MeshRenderer>("MeshRenderer");
    components.add<Camera>("Camera");
    components.add<ParticleSystem>("ParticleSystem");
    components.add<RenderSettings>("RenderSettings");
    components.add<WorldSprite>("WorldSprite");

    assets.add("mesh", cached({
                           {"box", mesh([] { return make_box(Vec3::one()); })},
                           {"cylinder", mesh([] { return make_cylinder(0.5f, 1, 12); })},
                           {"cone", mesh([] { return make_cone(0.5f, 1, 12); })},
                           {"sphere", mesh([] { return make_sphere(0.5f, 8, 12); })},
                           {"wedge", mesh([] { return make_wedge(Vec3::one()); })},
                           {"plane", mesh([] {
                                return make_plane({1, 1});
                            })},
                       }));
    assets.add("material", cached({
                               {"default", material([](Material&) {})},
                               {"unlit", material([](Material& m) { m.lit = false; })},
                               {"glow", material([](Material& m) {
                                    m.lit = false;
                                    m.blend = BlendMode::Additive;
                                })},
                               {"glass", material([](Material& m) {
                                    m.blend = BlendMode::Alpha;
                                    m.double_sided = true;
                                    m.set_color("_Color", Color{0.7f, 0.85f, 1.0f, 0.18f});
                                    m.set_float("_BumpAmt", 200);
                                })},
                               {"shimmer", material([](Material& m) {
                                    m.blend = BlendMode::Alpha;
                                    m.double_sided = true;
                                    m.set_texture("_LightMap",
                                                  make_bands_texture(64, 4, Color::rgb(255, 150, 120)));
                                })},
                               // Ribs along the rows: a scrolled offset moves them.
                               {"banded", material([](Material& m) {
                                    // With 64 rows and 4 bands the ribs repeat every 16 rows, from
                                    // grey 110 between them to white at their crests.
                                    m.set_texture("_MainTex",
                                                  make_bands_texture(64, 4, Color::white(),
                                                                     Color::rgb(110, 110, 110)));
                                })},
                               {"banded glow", material([](Material& m) {
                                    m.lit = false;
                                    m.blend = BlendMode::Additive;
                                    m.set_texture("_MainTex",
                                                  make_bands_texture(64, 4, Color::white()));
                                })},
                               {"emissive", material([](Material& m) {
                                    m.enable_keyword("_EMISSION");
                                    m.set_color("_EmissionColor", Color::white());
                                })},
                           }));
    // These makers return shared textures already, so they need no wrapper. The checker's 64
    // pixels over 8 cells give squares 8 pixels wide.
    assets.add(
        "texture",
        cached({
            {"checker",
             [] { return make_checker_texture(64, 8, Color::white(), Color::rgb(170, 170, 170)); }},
            {"bands", [] { return make_bands_texture(64, 4, Color::rgb(120, 200, 255)); }},
            {"spot", [] { return make_spot_texture(); }},
        }));
}

} // namespace engine

/*
 * Sets up a house-ad system and its view from one list of promotions, then drives them from a
 * behaviour keyed to the frame counter. The system receives the titles alone, while the view takes
 * the full entries. The behaviour asks the system for ads and sends its taps through the shared
 * scripted input.
 */
#include "app/AdTestScene.hpp"

#include "engine/platform/HouseAdView.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SpriteRecipes.hpp"

namespace app {

namespace {

using namespace engine;

// The catalogue's best first: the house promotes what there is to earn.
std::vector<AdPromotion> hangar_promotions() {
    auto jet = recipe_sprite("arrow");
    return {
        {"STORMWING", "The fastest jet in the hangar, with four rocket slots and the best armour.",
         jet},
        {"PHANTOM", "A heavy jet fighter with four rocket slots.", jet},
        {"THUNDER", "Jet power and armour for the harder levels.", jet},
        {"SPARROW", "The propeller trainer every pilot starts with.", jet},
    };
}

// Keeps the order of the promotions, so a title and its full entry share an index.
std::vector<std::string> titles(const std::vector<AdPromotion>& promotions) {
    std::vector<std::string> names;
    for (const AdPromotion& promotion : promotions)
        names.push_back(promotion.title);
    return names;
}

// The centre of a widget on screen, for a scripted tap.
Vec2 screen_centre(const Object& object) {
    const RectTransform& rect = *object.get_component<RectTransform>();
    Vec3 pivot = object.transform().position();
    RectTransform::Rect local = rect.rect();
    // The rectangle is relative to the pivot: with min 0, size 40 and scale 2, the centre lies 40
    // from it. The x scale serves both axes, so scaling must be uniform.
    return Vec2{pivot.x, pivot.y} +
           (local.min + local.size * 0.5f) * object.transform().lossy_scale().x;
}

class AdTestScript : public Behaviour {
  public:
    std::shared_ptr<ScriptedInputSource> script;

    void update() override {
        auto* ads = world().system<HouseAdSdk>();
        if (!ads) return;
        // Exact matches make each step run once, on its own frame.
        switch (world().clock().frame_count()) {
        case 2:
            ads->initialize();
            banner_ = ads->create_banner(BannerSize::Standard, BannerPosition::TopCentre);
            ads->load_banner(*banner_);
            break;
        case 6:
            ads->show_rewarded();
            break;
        case 30:
            script->finger_down(2, close_button());
            break;
        case 31:
            script->finger_up(2, close_button());
            break;
        case 34:
            ads->show_interstitial();
            break;
        default:
            break;
        }
    }

  private:
    Vec2 close_button() const {
        Object* close = world().find("House ads/Panel/Card/Close");
        // Looked up at each tap; with no such object the tap lands at the origin.
        return close ? screen_centre(*close) : Vec2{};
    }

    std::shared_ptr<BannerView> banner_;
};

} // namespace

void build_ad_test_scene(World& world, std::shared_ptr<ScriptedInputSource> script) {
    std::vector<AdPromotion> promotions = hangar_promotions();
    // The titles must be copied out before the next call moves the list away.
    world.add_system<HouseAdSdk>(titles(promotions), HouseAdSdk::Timing{0, 5, 15});
    make_house_ad_view(world, std::move(promotions));
    world.create_object("Ad script").add_component<AdTestScript>().script = std::move(script);
}

} // namespace app

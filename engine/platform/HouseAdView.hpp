#pragma once
// HouseAdView: draws the world's HouseAdSdk with UI widgets, on a canvas of
// its own drawn over every other canvas (sort order 1000, so it also takes
// pointers first):
//   "House ads/Banner"  a 640 x 100 strip at the top centre (the SDK's
//                       320 x 50 point banner at about two canvas units a
//                       point) while the SDK has a banner showing; it shows
//                       the first promotion.
//   "House ads/Panel"   the full-screen panel while the SDK shows one: a dim
//                       backdrop that swallows touches, and a card with the
//                       promotion, a countdown ring ("Card/Countdown") with the
//                       whole seconds left rounded up, a bar of the time gone,
//                       and the close button ("Card/Close") whenever the SDK
//                       lets the panel close (a rewarded panel from the start,
//                       to give up the reward; an interstitial after its count).
// The close button calls HouseAdSdk::close(), which fires the SDK's events.
//
// The view reads the SDK in late_update, so a panel asked for in any update
// shows in the same frame; the countdown is the SDK's (unscaled time, so it
// runs while the game is paused under an interstitial). A world without a
// HouseAdSdk shows nothing. The canvas is kept across scene loads when the
// world has a SceneManager, as the SDK outlives scenes.
//
// A panel's promotion is the AdPromotion whose title equals the SDK's
// promotion name (create the SDK with the titles); an unknown name is shown
// as a bare title.

#include "engine/platform/HouseAdSdk.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Ref.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Button;
class Image;
class Sprite;
class Text;
class World;

struct AdPromotion {
    std::string title;
    std::string subtitle;
    std::shared_ptr<Sprite> picture; // optional
};

// The view's own words; the defaults are English.
struct HouseAdLabels {
    std::string interstitial = "ADVERTISEMENT";
    std::string rewarded = "WATCH TO THE END FOR A REWARD";
    std::string reward_earned = "REWARD EARNED";
    std::string banner_tag = "AD";
};

class HouseAdView;

// Makes the view's canvas and widgets in `world`; layout follows at the next
// frame, like any widget made in code.
HouseAdView& make_house_ad_view(World& world, std::vector<AdPromotion> promotions,
                                HouseAdLabels labels = {});

class HouseAdView : public Behaviour {
  public:
    void late_update() override;

  private:
    friend HouseAdView& make_house_ad_view(World& world, std::vector<AdPromotion> promotions,
                                           HouseAdLabels labels);

    struct PanelWidgets {
        Ref<Object> root;
        Ref<Text> header;
        Ref<Text> title;
        Ref<Text> subtitle;
        Ref<Image> picture;
        Ref<Object> countdown;
        Ref<Image> ring;
        Ref<Text> seconds;
        Ref<Image> progress;
        Ref<Object> close;
    };
    // What the panel on screen was first seen with, to tell a new one apart.
    struct Shown {
        HouseAdSdk::PanelKind kind;
        std::string promotion;
        float total_seconds;
        float last_seconds;
    };

    void build_banner(Transform& canvas);
    void build_panel(Transform& canvas);
    void build_countdown(Transform& card);
    void sync_panel(const std::optional<HouseAdSdk::Panel>& panel);
    void show_promotion(const std::string& name);
    const AdPromotion* promotion(const std::string& name) const;

    std::vector<AdPromotion> promotions_;
    HouseAdLabels labels_;
    PanelWidgets panel_;
    Ref<Object> banner_;
    std::optional<Shown> shown_;
};

} // namespace engine

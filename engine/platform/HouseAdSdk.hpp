#pragma once
// HouseAdSdk: advertisements of our own, inside the game, with no network use
// at all. The UI draws what panel() and banner() describe and calls close()
// from the panel's close button; this class keeps the logic and the events.
//
// - initialize(): the event fires in the next frame's begin_frame; it fails
//   when the world's NetworkStatus says there is no network, as a network's
//   ads would, so offline play shows none.
// - Each kind (interstitial, rewarded) becomes loaded `load_seconds` after
//   initialisation, and again `load_seconds` after its panel closes; loading
//   waits while there is no network.
// - show_interstitial(): a full-screen panel with a countdown; the close
//   button works once the countdown is over; closing fires the closed event.
//   Asked for while none is loaded or another panel shows, it fires the
//   failed event in the next frame instead.
// - show_rewarded(): a full-screen panel whose countdown pays the reward
//   (the reward event) when it completes; closing it earlier pays nothing;
//   closing it fires the rewarded-closed event either way.
// - A banner view loads at once and shows at the top centre until destroyed.
// - Panels promote the entries of `promotions` in turn (the game's own things).
// Time is unscaled: the game pauses itself (time scale 0) under an interstitial.

#include "engine/platform/AdSdk.hpp"

#include <optional>
#include <string>
#include <vector>

namespace engine {

class World;

class HouseAdSdk : public AdSdk {
  public:
    struct Timing {
        float load_seconds = 3;
        float interstitial_seconds = 5;
        float rewarded_seconds = 15;
    };

    enum class PanelKind { Interstitial, Rewarded };

    struct Panel {
        PanelKind kind;
        std::string promotion;
        float seconds_left;
        bool can_close() const { return kind == PanelKind::Rewarded || seconds_left <= 0; }
    };

    explicit HouseAdSdk(std::vector<std::string> promotions, Timing timing);
    explicit HouseAdSdk(std::vector<std::string> promotions)
        : HouseAdSdk(std::move(promotions), Timing{}) {}

    // The panel on screen, or none.
    const std::optional<Panel>& panel() const { return panel_; }
    // The close button; false (and nothing happens) while it cannot close.
    bool close();
    // The banner to draw, or null.
    std::shared_ptr<BannerView> banner() const;

    void begin_frame(World& world) override;

    // --- AdSdk ---
    void set_configuration(const AdConfiguration&) override {
    } // house ads collect nothing to consent to
    void initialize() override;
    bool is_initialized() const override { return initialized_; }
    bool is_rewarded_loaded() const override { return rewarded_.loaded; }
    void show_rewarded() override {
        show(PanelKind::Rewarded, rewarded_, timing_.rewarded_seconds);
    }
    bool is_interstitial_loaded() const override { return interstitial_.loaded; }
    void show_interstitial() override;
    std::shared_ptr<BannerView> create_banner(BannerSize size, BannerPosition position) override;
    void load_banner(BannerView& banner) override { banner.loaded = true; }
    void destroy_banner(BannerView& banner) override { banner.destroyed = true; }

  private:
    struct Loader {
        bool loaded = false;
        std::optional<float> seconds_to_load;
        void advance(float seconds);
    };

    // False, showing nothing, when that kind is not loaded or a panel shows.
    bool show(PanelKind kind, Loader& loader, float seconds);
    void finish_initialization(bool reachable);

    std::vector<std::string> promotions_;
    Timing timing_;
    bool initialize_requested_ = false;
    bool initialized_ = false;
    Loader interstitial_;
    Loader rewarded_;
    std::optional<Panel> panel_;
    bool reward_paid_ = false;
    bool interstitial_failed_ = false; // to report in the next frame
    std::size_t next_promotion_ = 0;
    std::vector<std::weak_ptr<BannerView>> banners_;
};

} // namespace engine

#pragma once
// ScriptedAdSdk: an AdSdk for tests. The test decides when initialisation
// finishes and whether it succeeds, which kinds are loaded, and when the
// reward and closed events fire; the SDK records what the game asked of it.

#include "engine/platform/AdSdk.hpp"

#include <optional>

namespace engine {

class ScriptedAdSdk : public AdSdk {
  public:
    // --- The script ---
    // Fires the initialisation event; on success the SDK reports itself initialised.
    void finish_initialization(bool success, AdError error = {});
    void set_rewarded_loaded(bool loaded) { rewarded_loaded_ = loaded; }
    void set_interstitial_loaded(bool loaded) { interstitial_loaded_ = loaded; }
    void pay_reward() { fire_reward_paid(); }
    void close_interstitial() { fire_interstitial_closed(); }
    void fail_interstitial() { fire_interstitial_failed(); }
    void close_rewarded() { fire_rewarded_closed(); }

    // --- What the game asked ---
    int initialize_calls() const { return initialize_calls_; }
    const std::optional<AdConfiguration>& configuration() const { return configuration_; }
    int rewarded_shows() const { return rewarded_shows_; }
    int interstitial_shows() const { return interstitial_shows_; }
    const std::vector<std::shared_ptr<BannerView>>& banners() const { return banners_; }

    // --- AdSdk ---
    void set_configuration(const AdConfiguration& configuration) override {
        configuration_ = configuration;
    }
    void initialize() override { ++initialize_calls_; }
    bool is_initialized() const override { return initialized_; }
    bool is_rewarded_loaded() const override { return rewarded_loaded_; }
    void show_rewarded() override { ++rewarded_shows_; }
    bool is_interstitial_loaded() const override { return interstitial_loaded_; }
    void show_interstitial() override { ++interstitial_shows_; }
    std::shared_ptr<BannerView> create_banner(BannerSize size, BannerPosition position) override;
    void load_banner(BannerView& banner) override { banner.loaded = true; }
    void destroy_banner(BannerView& banner) override { banner.destroyed = true; }

  private:
    bool initialized_ = false;
    bool rewarded_loaded_ = false;
    bool interstitial_loaded_ = false;
    int initialize_calls_ = 0;
    int rewarded_shows_ = 0;
    int interstitial_shows_ = 0;
    std::optional<AdConfiguration> configuration_;
    std::vector<std::shared_ptr<BannerView>> banners_;
};

} // namespace engine

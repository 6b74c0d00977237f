#pragma once
// AdSdk: what the game asks of an advertising service: initialisation with a
// completion event, a banner view, and interstitial and rewarded
// advertisements with loaded checks, a closed event and a reward event.
//
// Events arrive on the main thread, from the SDK's frame work or from a call
// such as a panel's close button, never from inside the call that caused
// them (initialize() reports later). Handlers stay subscribed for the SDK's
// life: a handler that outlives its owner must check a Ref itself.

#include "engine/scene/System.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AdError {
    int code = 0;
    std::string message;
};

struct AdConfiguration {
    bool privacy_dialog = false; // ask the user's consent before personalised ads
};

enum class BannerSize { Standard }; // 320 x 50 points
enum class BannerPosition { TopCentre };

// A banner view the SDK made; the game holds it while it wants the banner.
struct BannerView {
    BannerSize size = BannerSize::Standard;
    BannerPosition position = BannerPosition::TopCentre;
    bool loaded = false;
    bool destroyed = false;

    bool showing() const { return loaded && !destroyed; }
};

class AdSdk : public System {
  public:
    using InitializedHandler = std::function<void(bool success, const AdError& error)>;
    using Handler = std::function<void()>;

    void on_initialized(InitializedHandler handler) {
        initialized_handlers_.push_back(std::move(handler));
    }
    void on_reward_paid(Handler handler) { reward_handlers_.push_back(std::move(handler)); }
    void on_interstitial_closed(Handler handler) { closed_handlers_.push_back(std::move(handler)); }
    // An interstitial asked for could not be shown: no closed event follows,
    // so a game that paused for it goes on here.
    void on_interstitial_failed(Handler handler) { failed_handlers_.push_back(std::move(handler)); }
    // A rewarded advertisement has left the screen, paid or given up.
    void on_rewarded_closed(Handler handler) {
        rewarded_closed_handlers_.push_back(std::move(handler));
    }

    virtual void set_configuration(const AdConfiguration& configuration) = 0;
    virtual void initialize() = 0;
    virtual bool is_initialized() const = 0;

    virtual bool is_rewarded_loaded() const = 0;
    virtual void show_rewarded() = 0;
    virtual bool is_interstitial_loaded() const = 0;
    virtual void show_interstitial() = 0;

    virtual std::shared_ptr<BannerView> create_banner(BannerSize size, BannerPosition position) = 0;
    virtual void load_banner(BannerView& banner) = 0;
    virtual void destroy_banner(BannerView& banner) = 0;

  protected:
    void fire_initialized(bool success, const AdError& error);
    void fire_reward_paid();
    void fire_interstitial_closed();
    void fire_interstitial_failed();
    void fire_rewarded_closed();

  private:
    std::vector<InitializedHandler> initialized_handlers_;
    std::vector<Handler> reward_handlers_;
    std::vector<Handler> closed_handlers_;
    std::vector<Handler> failed_handlers_;
    std::vector<Handler> rewarded_closed_handlers_;
};

} // namespace engine

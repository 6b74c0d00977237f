#pragma once
// NetworkStatus: whether the device has any network to reach, as the game asks
// before offering things that need one. detect() looks at the network
// interfaces only (one that is up, running and not loopback, with an address);
// it sends nothing. Tests and `--offline` set the answer.

#include "engine/scene/System.hpp"

namespace engine {

class NetworkStatus : public System {
  public:
    explicit NetworkStatus(bool reachable) : reachable_(reachable) {}

    static bool detect();

    bool reachable() const { return reachable_; }
    void set_reachable(bool reachable) { reachable_ = reachable; }

  private:
    bool reachable_;
};

} // namespace engine

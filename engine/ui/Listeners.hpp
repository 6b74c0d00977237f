#pragma once
// Listeners: the callbacks of a widget event (a click, a value change).
// Listeners added while the event runs are called from the next time on.

#include <functional>
#include <vector>

namespace engine {

template <class... Args>
class Listeners {
  public:
    using Listener = std::function<void(Args...)>;

    void add_listener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void remove_all_listeners() { listeners_.clear(); }
    std::size_t count() const { return listeners_.size(); }

    void invoke(Args... args) const {
        std::vector<Listener> now = listeners_; // a listener may add or remove others
        for (const Listener& listener : now)
            listener(args...);
    }

  private:
    std::vector<Listener> listeners_;
};

} // namespace engine

#pragma once
// Listeners: what a widget event (a click, a press, a value change) calls.
// Code adds listeners, which receive the event's values; data adds calls of
// operations (OperationCall.hpp), each with its own fixed argument. Listeners
// run first, then calls, each in the order added. Listeners and calls added
// while the event runs are called from the next time on.

#include "engine/scene/OperationCall.hpp"

#include <functional>
#include <vector>

namespace engine {

template <class... Args>
class Listeners {
  public:
    using Listener = std::function<void(Args...)>;

    // Set from data: a widget describes them as its event's field.
    std::vector<OperationCall> calls;

    void add_listener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void remove_all_listeners() { listeners_.clear(); }
    std::size_t count() const { return listeners_.size(); }

    void invoke(Args... args) const {
        std::vector<Listener> now = listeners_; // a listener may add or remove others
        for (const Listener& listener : now)
            listener(args...);
        std::vector<OperationCall> calls_now = calls;
        for (const OperationCall& call : calls_now)
            call.invoke();
    }

  private:
    std::vector<Listener> listeners_;
};

} // namespace engine

#pragma once
// EnabledComponents<T>: the components of one type that are enabled and active in
// the hierarchy, in the order they were made. A component that a system serves
// joins its world's list in on_enable and leaves it in on_disable (which also runs
// before on_destroy), so the system reads its list each frame instead of scanning
// every object (World::enabled_components, enlist, delist).

#include "engine/scene/Component.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

class EnabledComponentsBase {
  public:
    virtual ~EnabledComponentsBase() = default;
};

template <class T>
class EnabledComponents final : public EnabledComponentsBase {
  public:
    const std::vector<T*>& items() const { return items_; }

    void add(T& component) {
        if (std::find(items_.begin(), items_.end(), &component) != items_.end()) return;
        auto later = [](std::uint64_t serial, const T* other) { return serial < other->serial(); };
        items_.insert(std::upper_bound(items_.begin(), items_.end(), component.serial(), later),
                      &component);
    }
    void remove(T& component) { std::erase(items_, &component); }

  private:
    std::vector<T*> items_;
};

} // namespace engine

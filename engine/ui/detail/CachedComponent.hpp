#pragma once
// CachedComponent<T>: the T on an object, kept from one call to the next and
// looked up again only when asked about another object or when that object's
// list of components has grown or shrunk. Layout asks for the same few
// components on every call, and get_component casts its way through every
// component each time.

#include "engine/scene/Object.hpp"
#include "engine/scene/Ref.hpp"

#include <cstddef>

namespace engine {

template <class T>
class CachedComponent {
  public:
    // Null for no object or none on it.
    T* get(Object* object) {
        bool fresh = looked_up_ && object == object_.get() &&
                     (!object || object->components().size() == component_count_);
        if (fresh) return found_.get();
        looked_up_ = true;
        object_ = object;
        component_count_ = object ? object->components().size() : 0;
        T* found = object ? object->get_component<T>() : nullptr;
        found_ = found;
        return found;
    }

  private:
    bool looked_up_ = false;
    Ref<Object> object_;
    std::size_t component_count_ = 0;
    Ref<T> found_;
};

} // namespace engine

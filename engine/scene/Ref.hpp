#pragma once
// Ref<T>: a weak reference to an object, its transform or one of its components.
//
// A Ref never dangles: once its target has been destroyed (at the end of the
// frame that asked for it) it reads as empty. Game code tests `if (target)`
// exactly where the game asks whether something still exists.

#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

class Object;
class Component;
class Transform;

std::shared_ptr<Object> share_object(Object* object);
std::shared_ptr<Component> share_component(Component* component);
std::shared_ptr<Transform> share_transform(Transform* transform);

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) ptr_ = share(target);
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : ptr_(other.weak()) {}

    T* get() const { return ptr_.lock().get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return !ptr_.expired(); }

    void reset() { ptr_.reset(); }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return get() == other.get();
    }
    bool operator==(const T* other) const { return get() == other; }

    const std::weak_ptr<T>& weak() const { return ptr_; }

  private:
    static std::shared_ptr<T> share(T* target) {
        if constexpr (std::is_same_v<T, Object>) {
            return share_object(target);
        } else if constexpr (std::is_same_v<T, Transform>) {
            return share_transform(target);
        } else {
            static_assert(std::is_base_of_v<Component, T>,
                          "Ref<T> needs an Object, a Transform or a Component");
            return std::static_pointer_cast<T>(share_component(target));
        }
    }

    std::weak_ptr<T> ptr_;
};

// A reference to the same target seen as a more derived type; empty if it is not one.
template <class T, class U>
Ref<T> ref_cast(const Ref<U>& ref) {
    return Ref<T>(dynamic_cast<T*>(ref.get()));
}

} // namespace engine

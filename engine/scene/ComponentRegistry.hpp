#pragma once
// ComponentRegistry: the names data files use for component types.
//
// Each library registers its own types in one explicit function (for example
// register_physics_components), called once by whoever loads data: the app
// and the tests. Explicit calls, because static libraries drop self-registering
// objects that nothing references.

#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"

#include <map>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

class ComponentRegistry {
  public:
    template <class T>
    void add(std::string name) {
        ComponentFactory factory = [](Object& object) -> Component& {
            return object.add_component<T>();
        };
        factories_[name] = factory;
        names_[typeid(T)] = std::move(name);
    }

    // Null if no type has this name.
    ComponentFactory find(std::string_view name) const {
        auto found = factories_.find(name);
        return found == factories_.end() ? nullptr : found->second;
    }

    // The registered name of a component's type, or empty.
    std::string_view name_of(const Component& component) const {
        auto found = names_.find(typeid(component));
        return found == names_.end() ? std::string_view{} : std::string_view{found->second};
    }

  private:
    std::map<std::string, ComponentFactory, std::less<>> factories_;
    std::map<std::type_index, std::string> names_;
};

// The process's registry.
inline ComponentRegistry& component_registry() {
    static ComponentRegistry registry;
    return registry;
}

} // namespace engine

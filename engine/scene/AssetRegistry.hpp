#pragma once
// AssetRegistry: how a data file's "kind:name" strings ("clip:engine",
// "sprite:lock", "mesh:runway") become assets. Each library that owns an asset
// kind registers one resolver for it, in its register_*_components function.

#include "engine/scene/Asset.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AssetRegistry {
  public:
    // Returns the named asset, or null when there is none by that name.
    using Resolver = std::function<std::shared_ptr<Asset>(std::string_view name)>;

    void add(std::string kind, Resolver resolver) {
        resolvers_[std::move(kind)] = std::move(resolver);
    }

    bool knows(std::string_view kind) const { return resolvers_.find(kind) != resolvers_.end(); }

    // The kind's resolver, or an empty one: a library that adds names to a
    // kind it does not own wraps the resolver already there.
    Resolver find(std::string_view kind) const {
        auto found = resolvers_.find(kind);
        return found == resolvers_.end() ? Resolver{} : found->second;
    }

    // Null for an unknown kind or name.
    std::shared_ptr<Asset> resolve(std::string_view kind, std::string_view name) const {
        auto found = resolvers_.find(kind);
        return found == resolvers_.end() ? nullptr : found->second(name);
    }

  private:
    std::map<std::string, Resolver, std::less<>> resolvers_;
};

// The process's registry.
inline AssetRegistry& asset_registry() {
    static AssetRegistry registry;
    return registry;
}

} // namespace engine

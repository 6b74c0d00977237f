#pragma once
// Asset: shared, immutable content a component field can hold (a clip, a
// sprite, a mesh, a material), named by kind and name in data files
// ("clip:engine"). Each asset type names its kind: `static constexpr const char* kind = "clip";`

#include <string>

namespace engine {

class Asset {
  public:
    virtual ~Asset() = default;
    virtual const char* asset_kind() const = 0;

    const std::string& asset_name() const { return asset_name_; }
    void set_asset_name(std::string name) { asset_name_ = std::move(name); }

  private:
    std::string asset_name_;
};

} // namespace engine

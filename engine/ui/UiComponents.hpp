#pragma once
// The UI's component names for data files, and its asset kind "sprite"
// (the procedural sprites of SpriteRecipes.hpp, by recipe name: "sprite:star").

namespace engine {

class ComponentRegistry;
class AssetRegistry;

void register_ui_components(ComponentRegistry& components, AssetRegistry& assets);

} // namespace engine

/*
 * Registers the UI components under the names data files use, and a sprite loader that hands each
 * asset name to recipe_sprite(). Renaming a string here breaks data that refers to it.
 */
#include "engine/ui/UiComponents.hpp"

#include "engine/scene/AssetRegistry.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/ClipRect.hpp"
#include "engine/ui/Dropdown.hpp"
#include "engine/ui/detail/DropdownItem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/SpriteRecipes.hpp"
#include "engine/ui/Text.hpp"

namespace engine {

void register_ui_components(ComponentRegistry& components, AssetRegistry& assets) {
    components.add<Canvas>("Canvas");
    components.add<RectTransform>("RectTransform");
    components.add<Image>("Image");
    components.add<Text>("Text");
    components.add<Button>("Button");
    components.add<Slider>("Slider");
    components.add<Dropdown>("Dropdown");
    components.add<DropdownItem>("DropdownItem");
    components.add<ClipRect>("ClipRect");
    components.add<ScrollView>("ScrollView");
    // The stated return type turns the shared Sprite pointer into the Asset pointer; an unknown
    // recipe name comes back as null.
    assets.add(Sprite::kind,
               [](std::string_view name) -> std::shared_ptr<Asset> { return recipe_sprite(name); });
}

} // namespace engine

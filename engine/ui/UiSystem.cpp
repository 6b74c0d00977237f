/*
 * Runs the UI's frame: canvases are laid out, touches are routed to the graphics under them, and
 * the graphics are painted into the overlay. Hit testing and painting share one list from
 * graphics(), built back to front with each entry's clip box, so what is on top is also hit first.
 * That list is rebuilt on every call and holds raw pointers, so it must not be kept across changes
 * to the world.
 */
#include "engine/ui/UiSystem.hpp"

#include "engine/input/Input.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/ClipRect.hpp"
#include "engine/ui/Fonts.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/detail/OverlayPainter.hpp"

#include <algorithm>
#include <unordered_map>

namespace engine {

namespace {

// The enabled graphics and clip rects by the object they are on, from the
// lists they keep themselves on: the walk below asks no object for components.
struct UiParts {
    // A list, as one object may carry several graphics.
    std::unordered_map<const Object*, std::vector<Graphic*>> graphics;
    std::unordered_map<const Object*, const ClipRect*> clips;

    explicit UiParts(World& world) {
        for (Graphic* graphic : world.enabled_components<Graphic>())
            graphics[&graphic->object()].push_back(graphic);
        // emplace() keeps the first clip rect if an object has more than one.
        for (ClipRect* clip : world.enabled_components<ClipRect>())
            clips.emplace(&clip->object(), clip);
    }
};

template <class Drawn>
void collect_graphics(Object& object, const UiParts& parts, std::optional<ClipBox> clip,
                      std::vector<Drawn>& out) {
    // An inactive object ends the walk here, so its whole subtree is neither drawn nor hit.
    if (!object.active_in_hierarchy()) return;
    if (auto found = parts.clips.find(&object); found != parts.clips.end()) {
        // Nested boxes intersect: x from 0 to 100 inside 50 to 200 leaves 50 to 100. The clip is
        // passed by value, so siblings are unaffected by this narrowing.
        if (std::optional<ClipBox> box = found->second->screen_box())
            clip = clip ? clip->intersected(*box) : *box;
    }
    if (auto found = parts.graphics.find(&object); found != parts.graphics.end()) {
        for (Graphic* graphic : found->second)
            out.push_back({graphic, clip});
    }
    for (Transform* child : object.transform().children())
        collect_graphics(child->object(), parts, clip, out);
}

void lay_out_canvas(Canvas& canvas) {
    if (auto* rect = canvas.object().get_component<RectTransform>()) return rect->apply_layout();
    // Without a RectTransform on the canvas itself, layout starts at each direct child that has
    // one.
    for (Transform* child : canvas.transform().children()) {
        if (auto* rect = child->object().get_component<RectTransform>()) rect->apply_layout();
    }
}

} // namespace

void UiSystem::request_layout(RectTransform& rect) {
    dirty_.emplace_back(rect);
}

std::vector<Canvas*> UiSystem::canvases(World& world) const {
    std::vector<Canvas*> found = world.enabled_components<Canvas>();
    // The stable sort keeps canvases of equal sort_order in the order the world lists them.
    std::stable_sort(found.begin(), found.end(),
                     [](Canvas* a, Canvas* b) { return a->sort_order < b->sort_order; });
    return found;
}

std::vector<UiSystem::Drawn> UiSystem::graphics(World& world) const {
    std::vector<Drawn> found;
    UiParts parts(world);
    for (Canvas* canvas : canvases(world)) {
        if (canvas->render_mode == Canvas::RenderMode::ScreenSpaceOverlay)
            collect_graphics(canvas->object(), parts, std::nullopt, found);
    }
    return found;
}

Graphic* UiSystem::raycast(World& world, Vec2 point) {
    std::vector<Drawn> all = graphics(world);
    // Walks backwards because the last drawn graphic is on top.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        Graphic* graphic = it->graphic;
        if (!graphic->raycast_target) continue;
        if (it->clip && !it->clip->contains(point)) continue;
        RectTransform* rect = graphic->rect_transform();
        if (rect && rect->contains_screen_point(point)) return graphic;
    }
    return nullptr;
}

void UiSystem::lay_out(World& world) {
    if (Input* input = world.system<Input>()) screen_size_ = input->screen_size();
    for (Canvas* canvas : canvases(world)) {
        canvas->apply_screen(screen_size_);
        // Comes after apply_screen(), so a changed screen size is laid out in the same frame.
        if (canvas->take_layout_request()) lay_out_canvas(*canvas);
    }
    // The list is moved out first, so a request made during apply_layout() cannot disturb the loop
    // and waits for the next layout.
    std::vector<Ref<RectTransform>> dirty = std::move(dirty_);
    dirty_.clear();
    for (const Ref<RectTransform>& rect : dirty) {
        if (rect) rect->apply_layout();
    }
}

void UiSystem::dispatch_input(World& world) {
    // Done before the Input check, so a world without Input is still laid out, and before routing,
    // so touches meet current rects.
    lay_out(world);
    Input* input = world.system<Input>();
    if (!input) return;
    router_.route(input->frame_touches(), [&](Vec2 point) { return raycast(world, point); });
}

void UiSystem::fill(World& world, Overlay& overlay) {
    for (bool bold : {false, true}) {
        if (auto font = ui_font(bold)) font->begin_frame();
    }
    OverlayPainter painter(overlay);
    for (const Drawn& drawn : graphics(world)) {
        // Set for every graphic, even with no clip, or the previous one's box would carry over.
        painter.set_clip(drawn.clip);
        drawn.graphic->draw(painter);
    }
}

void UiSystem::render(World& world, float) {
    if (overlay_) fill(world, *overlay_);
}

} // namespace engine

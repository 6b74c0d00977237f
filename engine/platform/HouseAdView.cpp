/*
 * Builds the canvas for house ads once and then keeps it in step with the SDK's state.
 * make_house_ad_view builds the banner strip and the full-screen panel, both hidden at first.
 * late_update reads the HouseAdSdk from the world and shows or hides the two, with sync_panel
 * filling in the panel. The view keeps no ad logic: the close button calls the SDK's close(), and
 * the result appears at the next late_update. shown_ remembers the panel last drawn, to tell a new
 * one from the same one counting down.
 */
#include "engine/platform/HouseAdView.hpp"

#include "engine/platform/SceneManager.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiFactory.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int over_every_canvas = 1000;
constexpr Color backdrop{0.01f, 0.02f, 0.04f, 0.88f};
constexpr Color face{0.08f, 0.11f, 0.17f, 1};
constexpr Color soft_text{0.8f, 0.86f, 0.95f, 1};
constexpr Color gold{1.0f, 0.8f, 0.2f, 1};
constexpr Color close_face{0.2f, 0.25f, 0.34f, 1};
constexpr Vec2 card_size{928, 608};
constexpr Vec2 picture_box{440, 200};
constexpr Vec2 banner_size{640, 100};
constexpr Vec2 banner_picture_box{76, 76};
constexpr float banner_text_x = 172;

Image& rounded(Transform& parent, std::string name, const WidgetPlace& place, Color color) {
    Image& image = make_image(parent, std::move(name), place, color, "rounded_rect");
    image.type = Image::Type::Sliced;
    return image;
}

// An accent frame with a face inset inside it; children go on the frame.
Image& framed(Transform& parent, std::string name, const WidgetPlace& place, float inset) {
    Image& frame = rounded(parent, std::move(name), place, ui_theme::accent);
    Image& inner = rounded(frame.transform(), "Face", place, face);
    inner.rect_transform()->stretch(inset);
    return frame;
}

Text& label(Transform& parent, std::string name, const WidgetPlace& place, float font_size,
            Color color, bool bold = true) {
    Text& text = make_text(parent, std::move(name), "", place, font_size);
    text.bold = bold;
    text.color = color;
    text.raycast_target = false;
    return text;
}

// The sprite's picture made as large as fits in the box, keeping its shape.
Vec2 fitted(const Sprite& sprite, Vec2 box) {
    // A 400 x 100 picture in a 440 x 200 box scales by min(1.1, 2) = 1.1 to 440 x 110. A size of
    // zero would mean dividing by zero, so the whole box is used instead.
    Vec2 size = sprite.size();
    if (size.x <= 0 || size.y <= 0) return box;
    float scale = std::min(box.x / size.x, box.y / size.y);
    return size * scale;
}

void show_picture(Image& picture, const std::shared_ptr<Sprite>& sprite, Vec2 box) {
    picture.object().set_active(sprite != nullptr);
    if (!sprite) return;
    picture.sprite = sprite;
    picture.rect_transform()->set_size_delta(fitted(*sprite, box));
}

// Whole seconds left, rounded up; a hair under a whole second counts as it.
int whole_seconds(float seconds) {
    // 4.2 shows as 5, but 4.0005 shows as 4, since float countdowns seldom land exactly on whole
    // numbers. A negative rest shows as 0.
    return std::max(0, static_cast<int>(std::ceil(seconds - 1e-3f)));
}

void set_text(Text& text, const std::string& value) {
    if (text.text != value) text.text = value;
}

} // namespace

HouseAdView& make_house_ad_view(World& world, std::vector<AdPromotion> promotions,
                                HouseAdLabels labels) {
    Object& canvas = make_canvas(world, "House ads");
    canvas.get_component<Canvas>()->sort_order = over_every_canvas;
    auto& view = canvas.add_component<HouseAdView>();
    // build_banner reads both members, so they must be set before it runs.
    view.promotions_ = std::move(promotions);
    view.labels_ = std::move(labels);
    view.build_banner(canvas.transform());
    view.build_panel(canvas.transform());
    if (auto* scenes = world.system<SceneManager>()) scenes->keep_across_loads(canvas);
    return view;
}

void HouseAdView::build_banner(Transform& canvas) {
    Image& banner = framed(canvas, "Banner", {{0.5f, 1}, {0, -6}, banner_size}, 3);
    Transform& strip = banner.transform();
    Image& tag = make_image(strip, "Tag", {{0, 0.5f}, {16, 0}, {56, 34}}, ui_theme::accent);
    tag.raycast_target = false;
    label(tag.transform(), "Label", {{0.5f, 0.5f}, {0, 0}, {56, 34}}, 20, face).text =
        labels_.banner_tag;
    Image& picture =
        make_image(strip, "Picture", {{0, 0.5f}, {84, 0}, banner_picture_box}, Color::white());
    picture.raycast_target = false;
    Text& title = label(strip, "Title", {{0, 1}, {banner_text_x, -8}, {450, 40}}, 30, gold);
    Text& subtitle = // two lines fit
        label(strip, "Subtitle", {{0, 0}, {banner_text_x, 8}, {450, 44}}, 19, soft_text, false);
    for (Text* text : {&title, &subtitle})
        text->alignment = TextAnchor::MiddleLeft;

    // The banner stands for the house as a whole: the first promotion.
    const AdPromotion* first = promotions_.empty() ? nullptr : &promotions_.front();
    title.text = first ? first->title : "";
    subtitle.text = first ? first->subtitle : "";
    show_picture(picture, first ? first->picture : nullptr, banner_picture_box);
    // With no picture the texts move left from 172 to 84, the place the picture would have had,
    // and keep their heights.
    if (!picture.object().active_self()) {
        for (Text* text : {&title, &subtitle}) {
            Vec2 at = text->rect_transform()->anchored_position();
            text->rect_transform()->set_anchored_position({84, at.y});
        }
    }
    banner.object().set_active(false);
    banner_ = Ref<Object>(&banner.object());
}

void HouseAdView::build_panel(Transform& canvas) {
    Object& root = canvas.object().world().create_object("Panel", &canvas);
    root.add_component<RectTransform>().stretch();
    root.add_component<Image>().color = backdrop; // swallows the touches meant for the game
    Image& card = framed(root.transform(), "Card", {{0.5f, 0.5f}, {0, 0}, card_size}, 4);
    Transform& c = card.transform();

    panel_.root = Ref<Object>(&root);
    panel_.header = label(c, "Header", {{0.5f, 1}, {0, -44}, {620, 48}}, 26, ui_theme::accent);
    panel_.title = label(c, "Title", {{0.5f, 1}, {0, -100}, {780, 84}}, 64, gold);
    panel_.picture = make_image(c, "Picture", {{0.5f, 0.5f}, {0, 10}, picture_box}, Color::white());
    panel_.picture->raycast_target = false;
    panel_.subtitle = label(c, "Subtitle", {{0.5f, 0}, {0, 80}, {780, 112}}, 30, soft_text, false);

    Image& track = make_image(c, "Progress", {{0.5f, 0}, {0, 40}, {780, 12}}, ui_theme::track);
    track.raycast_target = false;
    panel_.progress =
        make_image(track.transform(), "Fill", {{0.5f, 0.5f}, {0, 0}, {780, 12}}, ui_theme::accent);
    panel_.progress->type = Image::Type::Filled;
    panel_.progress->raycast_target = false;

    build_countdown(c);
    Button& close = make_button(c, "Close", "", {{1, 1}, {-24, -24}, {88, 88}});
    close.target_graphic->color = close_face;
    make_image(close.transform(), "Icon", {{0.5f, 0.5f}, {0, 0}, {40, 40}}, Color::white(), "cross")
        .raycast_target = false;
    World& world = root.world();
    // The SDK is looked up at the click rather than held, so in a world without one the button
    // does nothing. The world is captured by reference and must outlive the listener.
    close.on_click.add_listener([&world] {
        if (auto* sdk = world.system<HouseAdSdk>()) sdk->close();
    });
    panel_.close = Ref<Object>(&close.object());
    root.set_active(false);
}

// A ring that empties clockwise from the top around the seconds left.
void HouseAdView::build_countdown(Transform& card) {
    Image& track =
        make_image(card, "Countdown", {{0, 1}, {24, -24}, {88, 88}}, ui_theme::track, "ring");
    track.raycast_target = false;
    Image& ring = make_image(track.transform(), "Ring", {{0.5f, 0.5f}, {0, 0}, {88, 88}},
                             ui_theme::accent, "ring");
    ring.type = Image::Type::Filled;
    ring.fill_method = Image::FillMethod::Radial360;
    ring.fill_origin = 2;
    ring.raycast_target = false;
    // The reference is to the track, the parent of ring and digits, so switching it off hides all
    // three.
    panel_.countdown = Ref<Object>(&track.object());
    panel_.ring = Ref<Image>(&ring);
    panel_.seconds =
        label(track.transform(), "Seconds", {{0.5f, 0.5f}, {0, 0}, {88, 88}}, 40, ui_theme::text);
}

void HouseAdView::late_update() {
    // A named empty optional lets both branches of the conditional below yield a reference, so the
    // panel and its string are not copied each time.
    static const std::optional<HouseAdSdk::Panel> no_panel;
    HouseAdSdk* sdk = world().system<HouseAdSdk>();
    banner_->set_active(sdk && sdk->banner());
    sync_panel(sdk ? sdk->panel() : no_panel);
}

void HouseAdView::sync_panel(const std::optional<HouseAdSdk::Panel>& panel) {
    panel_.root->set_active(panel.has_value());
    if (!panel) {
        // Forgetting the panel makes the next one count as new even if it has the same kind and
        // promotion.
        shown_.reset();
        return;
    }
    float left = panel->seconds_left;
    // The seconds of one panel only fall, so a rise means another took its place between two
    // updates, even with the same kind and promotion: last seen at 0, now at 5.
    bool fresh = !shown_ || shown_->kind != panel->kind || shown_->promotion != panel->promotion ||
                 left > shown_->last_seconds;
    if (fresh) {
        // The full length is what was left when the panel was first seen, not a value from Timing.
        // The floor of 1e-3 avoids dividing by zero when a panel starts with no time.
        shown_ = Shown{panel->kind, panel->promotion, std::max(left, 1e-3f), left};
        show_promotion(panel->promotion);
    }
    shown_->last_seconds = left;

    bool counting = left > 0;
    bool rewarded = panel->kind == HouseAdSdk::PanelKind::Rewarded;
    // An interstitial keeps one header throughout; a rewarded panel switches to reward_earned once
    // its count reaches 0.
    set_text(*panel_.header, !rewarded  ? labels_.interstitial
                             : counting ? labels_.rewarded
                                        : labels_.reward_earned);
    panel_.countdown->set_active(counting);
    set_text(*panel_.seconds, std::to_string(whole_seconds(left)));
    // A panel first seen at 15 s with 6 s left gives 6 / 15 = 0.4, so the ring is filled to 0.4
    // and the progress bar to 0.6.
    float share_left = std::clamp(left / shown_->total_seconds, 0.0f, 1.0f);
    panel_.ring->set_fill_amount(share_left);
    panel_.progress->set_fill_amount(1 - share_left);
    // A rewarded panel shows the button from the start, an interstitial only once its count is
    // over.
    panel_.close->set_active(panel->can_close());
}

void HouseAdView::show_promotion(const std::string& name) {
    const AdPromotion* shown = promotion(name);
    // A name that matches no promotion becomes the title itself, with an empty subtitle and the
    // picture hidden.
    set_text(*panel_.title, shown ? shown->title : name);
    set_text(*panel_.subtitle, shown ? shown->subtitle : "");
    show_picture(*panel_.picture, shown ? shown->picture : nullptr, picture_box);
}

const AdPromotion* HouseAdView::promotion(const std::string& name) const {
    // Names given to HouseAdSdk must equal a title here to find its texts and picture; among equal
    // titles the first wins. The returned pointer holds only while promotions_ is unchanged.
    auto found = std::find_if(promotions_.begin(), promotions_.end(),
                              [&](const AdPromotion& p) { return p.title == name; });
    return found == promotions_.end() ? nullptr : &*found;
}

} // namespace engine

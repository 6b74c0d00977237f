/*
 * Builds a sample HUD over the render test scene and plays a fixed series of touches on it, so
 * that one picture shows widgets both at rest and in use. add_ui_test_systems comes first and
 * returns the touch source; once a renderer exists, build_ui_test_scene takes its overlay and that
 * same source. The helpers that build the controls and the level list hand references to their
 * widgets to UiTestScript. Its update() then queues touches on the source, which the Input system
 * reads.
 */
#include "app/UiTestScene.hpp"

#include "app/RenderTestScene.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/ModelPicture.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Dropdown.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Sprite.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiFactory.hpp"
#include "engine/ui/UiSystem.hpp"

#include <cmath>
#include <memory>
#include <string>

namespace app {

namespace {

using namespace engine;

constexpr Color enemy_red{0.92f, 0.18f, 0.16f, 1};
constexpr Color gold{1.0f, 0.8f, 0.2f, 1};

// The x and y of a widget's position are used as screen pixels as they stand, with no camera
// between. The offset is in pixels too.
Vec2 screen_point(const Transform& t, Vec2 offset = {}) {
    Vec3 p = t.position();
    return Vec2{p.x, p.y} + offset;
}

// Touches played one step a frame, aimed at the widgets wherever layout put them.
class UiTestScript : public Behaviour {
  public:
    std::shared_ptr<ScriptedInputSource> script;
    Ref<Slider> throttle;
    Ref<Button> rocket;
    Ref<Button> fire;
    Ref<Dropdown> language;
    Ref<ScrollView> levels;

    void update() override {
        // With a widget missing the script waits: frame_ does not advance, so no step is skipped.
        if (!throttle || !rocket || !fire || !language || !levels) return;
        // The handle moves with the value, so touches are aimed from its parent, which stays put
        // during the drag.
        const Transform& track = throttle->handle_rect->transform().parent()->object().transform();
        // The count starts at 0, which matches no case, so the first press comes on the second
        // update. The last step falls on the thirteenth, and a picture taken earlier shows the
        // script half played.
        switch (frame_++) {
        case 1:
            script->finger_down(0, screen_point(track, {0, -60}));
            break;
        case 2:
            script->finger_move(0, screen_point(track, {0, 66}));
            break;
        case 3:
            script->finger_up(0, screen_point(track, {0, 66}));
            break;
        case 4:
            script->finger_down(0, screen_point(rocket->transform(), {-60, 60}));
            break;
        case 5:
            script->finger_up(0, screen_point(rocket->transform(), {-60, 60}));
            break;
        case 6: // held down for the picture; pressed before the list opens, which takes the next
                // press
            script->finger_down(1, screen_point(fire->transform(), {-80, 80}));
            break;
        case 7: // a drag that starts on a level button scrolls the list, clicking nothing
            script->finger_down(2, screen_point(levels->transform(), {125, -60}));
            break;
        case 8:
            // The drag goes from -60 by way of 20 to 125, 185 pixels upwards in all, and the
            // finger lifts where it last moved.
            script->finger_move(2, screen_point(levels->transform(), {125, 20}));
            break;
        case 9:
            script->finger_move(2, screen_point(levels->transform(), {128, 125}));
            break;
        case 10:
            script->finger_up(2, screen_point(levels->transform(), {128, 125}));
            break;
        case 11: // the open list takes the next press, so it comes last
            script->finger_down(0, screen_point(language->transform(), {150, -20}));
            break;
        case 12:
            script->finger_up(0, screen_point(language->transform(), {150, -20}));
            break;
        default:
            break;
        }
    }

  private:
    int frame_ = 0;
};

void add_minimap(Transform& canvas) {
    Image& panel = make_image(canvas, "Minimap", {{0, 1}, {16, -16}, {210, 210}}, ui_theme::panel,
                              "rounded_rect");
    panel.type = Image::Type::Sliced;
    Transform& map = panel.transform();
    Image& sweep = make_image(map, "Radar", {{0.5f, 0.5f}, {0, 0}, {190, 190}},
                              {0.2f, 1, 0.5f, 0.3f}, "circle");
    sweep.type = Image::Type::Filled;
    sweep.fill_method = Image::FillMethod::Radial360;
    sweep.fill_origin = 2;
    // A fifth of the full circle, a wedge of 72 degrees.
    sweep.set_fill_amount(0.2f);
    make_image(map, "Ring", {{0.5f, 0.5f}, {0, 0}, {190, 190}}, {0.2f, 1, 0.5f, 0.6f}, "ring");
    make_image(map, "Player", {{0.5f, 0.5f}, {0, 0}, {28, 28}}, Color::white(), "arrow");
    // Offsets from the centre of the map. The farthest, {20, -70}, is about 73 away and so stays
    // inside the ring, whose radius is 95.
    for (Vec2 at : {Vec2{50, 40}, Vec2{-60, 20}, Vec2{20, -70}}) {
        make_image(map, "Enemy", {{0.5f, 0.5f}, at, {14, 14}}, enemy_red, "circle");
    }
}

void add_top_bar(Transform& canvas) {
    make_text(canvas, "scoreText", "SCORE 120", {{0.5f, 1}, {-130, -16}, {240, 48}}, 30).bold =
        true;
    make_text(canvas, "enemyText", "ENEMIES 7", {{0.5f, 1}, {130, -16}, {240, 48}}, 30).bold = true;
    Text& level =
        make_text(canvas, "LevelInfo", "LEVEL\n12", {{0.5f, 1}, {0, -70}, {300, 110}}, 44);
    level.bold = true;
    level.color = gold;
    make_text(canvas, "worning_text",
              "БОНУС УРОВЕНЬ - УНИЧТОЖАЙ ВРАЖЕСКИЕ САМОЛЕТЫ И ЗАРАБАТЫВАЙ ЗВЕЗДЫ",
              {{0.5f, 1}, {0, -190}, {700, 80}}, 26);
    const char* icons[] = {"star", "lock", "cross", "hand"};
    for (int i = 0; i < 4; ++i) {
        // Buttons run leftwards from the top right corner, 100 apart and 88 wide, which leaves
        // gaps of 12. The fourth sits at x = -16 - 300 = -316.
        Button& button = make_button(
            canvas, icons[i], "", {{1, 1}, {-16 - 100.0f * static_cast<float>(i), -16}, {88, 88}});
        make_image(button.transform(), "Icon", {{0.5f, 0.5f}, {0, 0}, {56, 56}},
                   i == 0 ? gold : Color::white(), icons[i]);
    }
}

// A gauge filled from the left over a dark rounded track.
void add_bar(Transform& canvas, const char* name, float y, float height, Color color,
             float amount) {
    // The track is 8 larger than the bar both ways, and the bar is centred in it, so a rim of 4
    // shows all round. An amount of 0.7 fills 252 of the 360.
    Image& track = make_image(canvas, "Track", {{0.5f, 0}, {0, y}, {368, height + 8}},
                              ui_theme::panel, "rounded_rect");
    track.type = Image::Type::Sliced;
    Image& bar = make_image(track.transform(), name, {{0.5f, 0.5f}, {0, 0}, {360, height}}, color);
    bar.type = Image::Type::Filled;
    bar.set_fill_amount(amount);
}

// A hundred level buttons in a clipped list, three to a row.
void add_level_list(Transform& canvas, UiTestScript& script) {
    constexpr int levels = 100, columns = 3;
    constexpr float cell = 80, button = 70;
    // The cast keeps the fraction that whole-number division would drop: 100 / 3 gives 33.3,
    // rounded up to 34 rows. The content is then 34 * 80 + 10 = 2730 high, with room for the last
    // row, which holds one button.
    float rows = std::ceil(static_cast<float>(levels) / columns);
    ScrollView& list = make_scroll_view(canvas, "Levels", {{0, 0.5f}, {360, 60}, {250, 300}},
                                        {250, rows * cell + 10});
    for (int i = 0; i < levels; ++i) {
        // Positions count from the top left corner, so y goes down as rows are added. For i = 4,
        // column 1 and row 1 give {90, -90}. The 70 wide buttons in cells of 80 leave gaps of 10.
        Vec2 at{10 + cell * static_cast<float>(i % columns),
                -10 - cell * static_cast<float>(i / columns)};
        Button& level = make_button(list.content->transform(), "Level " + std::to_string(i + 1),
                                    std::to_string(i + 1), {{0, 1}, at, {button, button}});
        // Colours every seventh button from "Level 4" on: 4, 11, 18 and so forth.
        if (i % 7 == 3) level.target_graphic->color = ui_theme::accent;
    }
    script.levels = Ref<ScrollView>(&list);
}

// A card with a picture of the friendly aircraft, drawn once offscreen.
void add_aircraft_card(Transform& canvas, World& world) {
    // The aircraft comes from the render test scene, which must be built before this. Without it
    // there is no card.
    Object* aircraft = world.find("Friendly");
    if (!aircraft) return;
    Image& card = make_image(canvas, "Aircraft card", {{0.5f, 1}, {300, -116}, {220, 170}},
                             ui_theme::panel, "rounded_rect");
    card.type = Image::Type::Sliced;
    PictureView view;
    // The same size as the Image below, so the picture is not stretched.
    view.size = {200, 130};
    Image& picture =
        make_image(card.transform(), "Picture", {{0.5f, 1}, {0, -6}, {200, 130}}, Color::white());
    // The model is drawn right here, not in a later frame, so GL must already be up.
    picture.sprite = std::make_shared<Sprite>(draw_model_picture(*aircraft, view));
    picture.raycast_target = false;
    make_text(card.transform(), "Name", "FRIENDLY", {{0.5f, 0}, {0, 4}, {200, 34}}, 24).bold = true;
}

void add_controls(Transform& canvas, UiTestScript& script) {
    Image& stick =
        make_image(canvas, "Joystick", {{0, 0}, {40, 40}, {240, 240}}, {1, 1, 1, 0.5f}, "ring");
    make_image(stick.transform(), "StickRect", {{0.5f, 0.5f}, {30, 20}, {110, 110}},
               {1, 1, 1, 0.85f}, "circle");

    Button& fire = make_button(canvas, "FirePulemet", "FIRE", {{1, 0}, {-40, 40}, {160, 160}});
    fire.target_graphic->color = enemy_red;
    Button& rocket =
        make_button(canvas, "RocketButton", "ROCKET", {{1, 0}, {-220, 40}, {160, 120}});
    Text& counter =
        make_text(canvas, "rocket_text", "ROCKETS 4", {{1, 0}, {-220, 170}, {200, 40}}, 28);
    // The listener holds counter by reference, so the text must live as long as the button can be
    // clicked. The count lives in the lambda itself: it starts at 4, and the script's one click
    // makes the text "ROCKETS 3".
    rocket.on_click.add_listener(
        [&counter, count = 4]() mutable { counter.text = "ROCKETS " + std::to_string(--count); });
    for (int i = 0; i < 3; ++i) {
        Image& gauge = make_image(canvas, "rockets_fillAmount",
                                  {{1, 0}, {-40 - 60.0f * static_cast<float>(i), 220}, {52, 52}},
                                  ui_theme::accent, "circle");
        gauge.type = Image::Type::Filled;
        gauge.fill_method = Image::FillMethod::Radial360;
        gauge.fill_origin = 2;
        // Full, part full and nearly empty, so that one picture shows three states of the radial
        // fill.
        gauge.set_fill_amount(i == 0 ? 1.0f : i == 1 ? 0.6f : 0.25f);
    }

    Slider& throttle = make_slider(canvas, "Engine", {{1, 0.5f}, {-24, 80}, {64, 300}}, true);
    // Sets the starting value without telling listeners; the script then drags the handle up from
    // there.
    throttle.set_value_without_notify(0.2f);

    add_bar(canvas, "Armor", 40, 28, {0.3f, 0.95f, 0.4f, 1}, 0.7f);
    add_bar(canvas, "Forsageimage", 80, 20, {1, 0.55f, 0.15f, 1}, 0.4f);

    make_image(canvas, "PulemetPricel", {{0.5f, 0.5f}, {0, 0}, {72, 72}}, {1, 1, 1, 0.8f}, "ring");
    make_image(canvas, "pricel", {{0.5f, 0.5f}, {160, 60}, {56, 56}}, enemy_red, "cross");

    Dropdown& language = make_dropdown(canvas, "Lang_dropdown", {"ENGLISH", "РУССКИЙ"},
                                       {{0, 0.5f}, {40, 60}, {300, 80}});
    // With the level list set in add_level_list, these complete the five references update() waits
    // for.
    script.throttle = Ref<Slider>(&throttle);
    script.rocket = Ref<Button>(&rocket);
    script.fire = Ref<Button>(&fire);
    script.language = Ref<Dropdown>(&language);
}

} // namespace

// Input is added before UiSystem, so a frame's touches are read before they are routed to widgets.
// The overlay is not set yet, because it belongs to a renderer that is added later.
std::shared_ptr<ScriptedInputSource> add_ui_test_systems(World& world, Vec2 screen_size) {
    auto script = std::make_shared<ScriptedInputSource>();
    script->set_screen_size(screen_size);
    world.add_system<Input>(world.clock(), script);
    world.add_system<UiSystem>();
    return script;
}

// Call this after add_ui_test_systems and with the source it returned; another source would take
// the touches without Input seeing them. The overlay is kept by pointer, so it must outlive its
// use by the UI system.
void build_ui_test_scene(World& world, Overlay& overlay,
                         std::shared_ptr<ScriptedInputSource> script) {
    build_render_test_scene(world);
    if (UiSystem* ui = world.system<UiSystem>()) ui->set_overlay(&overlay);
    Object& canvas = make_canvas(world, "HUD");
    // Made before the widgets, because the helpers below fill in its references as they build
    // them.
    auto& player = world.create_object("Touch script").add_component<UiTestScript>();
    player.script = std::move(script);
    add_minimap(canvas.transform());
    add_top_bar(canvas.transform());
    add_controls(canvas.transform(), player);
    add_level_list(canvas.transform(), player);
    add_aircraft_card(canvas.transform(), world);
}

} // namespace app

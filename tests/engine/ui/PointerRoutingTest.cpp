/*
 * Checks which widget receives each pointer event and in what order. Scripted fingers press, move
 * and lift between frames, and the events show up when the next frame runs. A PointerLog on the
 * receiving object writes each event as a line of text into one shared list, which the tests
 * compare with the expected sequence. A rig.frame() comes before the first press so that the
 * widgets have been laid out.
 */
#include "UiRig.hpp"

#include "engine/ui/Image.hpp"
#include "engine/ui/PointerEvent.hpp"
#include "engine/ui/RectTransform.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using engine::testing::UiRig;

namespace {

class PointerLog : public Behaviour {
  public:
    // Not owned, and note() uses it without a check, so it must be set before the first pointer
    // event arrives.
    std::vector<std::string>* log = nullptr;
    void on_pointer_down(const PointerEvent& e) override { note("down", e); }
    void on_drag(const PointerEvent& e) override { note("drag", e); }
    void on_pointer_up(const PointerEvent& e) override { note("up", e); }
    void on_pointer_click(const PointerEvent& e) override { note("click", e); }

  private:
    void note(const char* what, const PointerEvent& e) {
        log->push_back(object().name() + " " + what + " " + std::to_string(e.pointer_id));
    }
};

struct Routing : ::testing::Test {
    UiRig rig;
    std::vector<std::string> log;

    // The logger sits on the same object as the image, so a hit on the image is reported under the
    // widget's name.
    Object& widget(const char* name, Transform& parent, WidgetPlace place) {
        Image& image = make_image(parent, name, place, Color::white());
        image.object().add_component<PointerLog>().log = &log;
        return image.object();
    }
};

} // namespace

TEST_F(Routing, DownDragUpReachTheTopmostWidgetWithThePointerId) {
    Object& back = widget("Back", rig.canvas.transform(), {{0.5f, 0.5f}, {0, 0}, {600, 400}});
    widget("Front", back.transform(), {{0.5f, 0.5f}, {0, 0}, {200, 200}});
    rig.frame();

    rig.script->finger_down(3, {640, 360}); // over both: the front one is drawn last
    rig.frame();
    // Front spans x 540..740 and Back 340..940, so the finger is now over Back alone. The widget
    // that took the press still gets the drag and the release.
    rig.script->finger_move(3, {900, 360}); // off the front widget, still its drag
    rig.frame();
    rig.script->finger_up(3, {900, 360});
    rig.frame();
    // There is no click, because the finger was lifted outside Front.
    EXPECT_EQ(log, (std::vector<std::string>{"Front down 3", "Front drag 3", "Front up 3"}));
}

TEST_F(Routing, ReleaseOverTheSameWidgetIsAClick) {
    widget("Panel", rig.canvas.transform(), {{0.5f, 0.5f}, {0, 0}, {200, 200}});
    rig.frame();
    rig.tap(0, {650, 370});
    // The release is reported before the click.
    EXPECT_EQ(log, (std::vector<std::string>{"Panel down 0", "Panel up 0", "Panel click 0"}));
}

TEST_F(Routing, SecondPointerIsRoutedOnItsOwn) {
    widget("Left", rig.canvas.transform(), {{0, 0}, {150, 150}, {200, 200}});
    widget("Right", rig.canvas.transform(), {{1, 0}, {-150, 150}, {200, 200}});
    rig.frame();

    rig.script->finger_down(0, {250, 250}); // Left spans 150..350
    rig.frame();
    rig.script->finger_down(1, {1030, 250}); // Right spans x 930..1130
    rig.script->finger_move(0, {270, 260});
    rig.frame();
    rig.script->finger_up(0, {270, 260});
    rig.script->finger_move(1, {1000, 240});
    rig.frame();
    rig.script->finger_up(1, {1000, 240});
    rig.frame();
    // Within a frame all events of pointer 0 come before those of pointer 1, even where finger 1
    // was scripted first. A drag does not prevent the click as long as the finger is lifted over
    // its own widget.
    EXPECT_EQ(log, (std::vector<std::string>{"Left down 0", "Left drag 0", "Right down 1",
                                             "Left up 0", "Left click 0", "Right drag 1",
                                             "Right up 1", "Right click 1"}));
}

TEST_F(Routing, PressOnAChildImageReachesTheBehaviourAbove) {
    // The joystick's layout: the behaviour on a parent, the knob an image below it.
    Object& stick = rig.world.create_object("Stick", &rig.canvas.transform());
    // The pivot is the centre here, so the rect spans 50..350 on both axes while the knob covers
    // only 150..250.
    stick.add_component<RectTransform>().place({0, 0}, {0.5f, 0.5f}, {200, 200}, {300, 300});
    stick.add_component<PointerLog>().log = &log;
    make_image(stick.transform(), "Knob", {{0.5f, 0.5f}, {0, 0}, {100, 100}}, Color::white());
    rig.frame();

    rig.script->finger_down(2, {200, 200});
    rig.frame();
    // The knob has no pointer handler of its own, so the press goes up the hierarchy to the first
    // object that has one.
    EXPECT_EQ(log, (std::vector<std::string>{"Stick down 2"}));
    rig.script->finger_down(5, {330, 330}); // inside the stick's rect but no graphic there
    rig.frame();
    // A rect without an image is not hit, so the second finger adds nothing to the log.
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(Routing, HiddenAndNonTargetGraphicsLetPointersThrough) {
    Object& back = widget("Back", rig.canvas.transform(), {{0.5f, 0.5f}, {0, 0}, {400, 400}});
    Object& hidden = widget("Hidden", back.transform(), {{0.5f, 0.5f}, {0, 0}, {100, 100}});
    Object& glass = widget("Glass", back.transform(), {{0.5f, 0.5f}, {0, 0}, {100, 100}});
    hidden.set_active(false);
    // The image stays active but is left out of the hit search.
    glass.get_component<Image>()->raycast_target = false;
    rig.frame();
    rig.tap(0, {640, 360});
    ASSERT_FALSE(log.empty());
    // Only the first entry matters here, as the tap also logs a release and a click.
    EXPECT_EQ(log.front(), "Back down 0");
}

TEST_F(Routing, ScaledKnobIsHitWhereItIsDrawn) {
    Object& knob = widget("Knob", rig.canvas.transform(), {{0, 0}, {200, 200}, {100, 100}});
    knob.transform().set_local_scale({1.5f, 1.5f, 1});
    rig.frame();
    rig.tap(0, {340, 250}); // spans 200..300, and 200..350 scaled about its corner pivot
    ASSERT_FALSE(log.empty());
    // The tap at x 340 misses the unscaled rect, which ends at 300, so the hit test has to include
    // the scale.
    EXPECT_EQ(log.front(), "Knob down 0");
}

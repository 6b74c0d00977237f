// Widget events calling operations, as scene data sets them.

#include "UiRig.hpp"

#include "engine/scene/Operations.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Dropdown.hpp"
#include "engine/ui/Slider.hpp"

#include <gtest/gtest.h>

using namespace engine;
using engine::testing::UiRig;

namespace {

struct Log : Behaviour {
    std::vector<std::string> heard;
    // Ties the names used in call data to member functions. Each registration returns something
    // callable, so they can be chained.
    void operations(Operations& o) override {
        o("Note", &Log::Note)("Fire", &Log::Fire)("Stop", &Log::Stop);
    }
    void Note(const std::string& text) { heard.push_back(text); }
    void Fire() { heard.push_back("fire"); }
    void Stop() { heard.push_back("stop"); }
};

// The text is the argument handed to the operation. Fire and Stop take none, so it stays empty for
// them.
OperationCall call(Log& log, const char* operation, std::string text = {}) {
    OperationCall c;
    c.target = Ref<Component>(&log);
    c.operation = operation;
    c.argument.text = std::move(text);
    return c;
}

struct WidgetCallTest : ::testing::Test {
    UiRig rig;
    Log& log = rig.world.create_object("Log").add_component<Log>();
    // x 1050..1210, y 150..310
    Button& fire =
        make_button(rig.canvas.transform(), "Fire", "FIRE", {{1, 0}, {-70, 150}, {160, 160}});
    // The centre of the button: its right edge is at 1280 - 70 = 1210 and its left edge 160
    // further left.
    Vec2 on_fire{1130, 230};

    WidgetCallTest() {
        fire.on_press.calls = {call(log, "Fire")};
        fire.on_release.calls = {call(log, "Stop")};
        fire.on_click.calls = {call(log, "Note", "click")};
        // Lays the button out, so that the tests can press it at once.
        rig.frame();
    }
};

TEST_F(WidgetCallTest, ATwoFingerHoldPressesOnceAndReleasesWithTheLastFinger) {
    rig.script->finger_down(0, on_fire);
    rig.frame();
    // This finger lands at x 1150, still on the button, but the button is already held and must
    // not fire again.
    rig.script->finger_down(1, on_fire + Vec2{20, 0});
    rig.frame();
    EXPECT_EQ(log.heard, std::vector<std::string>{"fire"});
    rig.script->finger_up(0, {600, 100}); // lifted elsewhere: no click
    rig.frame();
    EXPECT_EQ(log.heard, std::vector<std::string>{"fire"});
    rig.script->finger_up(1, on_fire);
    rig.frame();
    // Finger 1 was the last one down and is lifted on the button, so it brings both the release
    // and the click.
    EXPECT_EQ(log.heard, (std::vector<std::string>{"fire", "stop", "click"}));
}

TEST_F(WidgetCallTest, ANotInteractableButtonCallsNothing) {
    fire.interactable = false;
    rig.tap(0, on_fire);
    EXPECT_TRUE(log.heard.empty());
}

TEST_F(WidgetCallTest, SwitchingTheButtonOffWhileHeldReleasesIt) {
    rig.script->finger_down(0, on_fire);
    rig.frame();
    fire.object().set_active(false);
    // The release is sent from within set_active, before any further frame. Otherwise an action
    // started by the press could go on without an end.
    EXPECT_EQ(log.heard, (std::vector<std::string>{"fire", "stop"}));
    rig.script->finger_up(0, on_fire);
    rig.frame();
    // Lifting the finger afterwards adds neither a second stop nor a click.
    EXPECT_EQ(log.heard, (std::vector<std::string>{"fire", "stop"})); // said once
}

TEST_F(WidgetCallTest, ListenersRunBeforeCalls) {
    fire.on_click.add_listener([this] { log.heard.push_back("listener"); });
    rig.tap(0, on_fire);
    // The press and release calls come first. Within the click event, the listener added in code
    // precedes the call set as data, although it was added later.
    EXPECT_EQ(log.heard, (std::vector<std::string>{"fire", "stop", "listener", "click"}));
}

TEST_F(WidgetCallTest, ValueChangesCallWithTheirFixedArgument) {
    Slider& slider = make_slider(rig.canvas.transform(), "Engine", {}, false);
    slider.on_value_changed.calls = {call(log, "Note", "throttle")};
    Dropdown& lang = make_dropdown(rig.canvas.transform(), "Lang", {"EN", "RU"}, {});
    lang.on_value_changed.calls = {call(log, "Note", "language")};
    slider.set_value(0.5f);
    // Setting the value it already has is not a change, which is why "throttle" appears only once.
    slider.set_value(0.5f); // no change, no call
    lang.set_value(1);
    // The operations receive the text stored in the call, not the new value of the widget. No
    // frame is run, so set_value itself makes the calls.
    EXPECT_EQ(log.heard, (std::vector<std::string>{"throttle", "language"}));
}

} // namespace

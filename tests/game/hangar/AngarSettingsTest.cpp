// The hangar's settings: language, control mode, music and render scale.

#include "tests/game/hangar/HangarRig.hpp"

#include "game/state/SavedKeys.hpp"

namespace game {
namespace {

using testing::HangarRig;

// Copies the strings in the order of tx, so a list taken earlier does not change with the
// language. Each entry must point to a text.
std::vector<std::string> texts(const Angar& angar) {
    std::vector<std::string> shown;
    for (const auto& text : angar.tx)
        shown.push_back(text->text);
    return shown;
}

TEST(HangarLanguage, ChoosingRussianSavesItAndTranslatesEveryText) {
    HangarRig rig({{saved::Level, 2}});
    rig.frames(1);
    EXPECT_EQ(texts(*rig.angar), (std::vector<std::string>{"PLAY", "BUY", "SPEED"}));
    // Setting the drop-down's value is all the test does; saving the choice and changing the texts
    // must follow from that change.
    rig.angar->Lang_dropdown->set_value(1);
    EXPECT_EQ(rig.saved(saved::Lang), 1);
    EXPECT_EQ(texts(*rig.angar), (std::vector<std::string>{"ИГРАТЬ", "КУПИТЬ", "СКОРОСТЬ"}));
    // Going back shows that the English texts were not lost when the Russian ones replaced them.
    rig.angar->Lang_dropdown->set_value(0);
    EXPECT_EQ(rig.saved(saved::Lang), 0);
    EXPECT_EQ(texts(*rig.angar), (std::vector<std::string>{"PLAY", "BUY", "SPEED"}));
}

TEST(HangarLanguage, TheSavedLanguageIsShownInTheDropDownAndTheTexts) {
    HangarRig rig({{saved::Level, 2}, {saved::Lang, 1}});
    rig.frames(1);
    // The drop-down and the texts are set separately from the saved value, so both are checked.
    EXPECT_EQ(rig.angar->Lang_dropdown->value(), 1);
    EXPECT_EQ(texts(*rig.angar)[0], "ИГРАТЬ");
    EXPECT_EQ(rig.saved(saved::Lang), 1) << "loading the language does not write it";
}

struct ControlCase {
    int mode;
    bool joystick_marker;
    bool tilt_marker;
};

TEST(HangarControls, TheControlModeMovesItsMarkerAndIsSaved) {
    // Mode 1 shows the tilt marker, while 0 and 2 both show the joystick's. The markers cannot
    // tell those two apart, so the saved number is checked as well.
    const ControlCase cases[] = {{1, false, true}, {0, true, false}, {2, true, false}};
    for (const ControlCase& c : cases) {
        HangarRig rig({{saved::Level, 2}});
        rig.frames(1);
        rig.angar->GetConttol(c.mode);
        EXPECT_EQ(rig.shown(rig.angar->ContrJoystick), c.joystick_marker) << c.mode;
        EXPECT_EQ(rig.shown(rig.angar->ContrDevice), c.tilt_marker) << c.mode;
        EXPECT_EQ(rig.saved(saved::Control), c.mode);
    }
}

TEST(HangarControls, TheSavedModeIsShownOnTheFirstFrame) {
    // Mode 1 is saved because it is the one with the tilt marker, which sets it apart from the
    // joystick modes.
    HangarRig rig({{saved::Level, 2}, {saved::Control, 1}});
    rig.frames(1);
    EXPECT_FALSE(rig.shown(rig.angar->ContrJoystick));
    EXPECT_TRUE(rig.shown(rig.angar->ContrDevice));
}

TEST(HangarMusic, TheMusicButtonSwitchesTheMusicAndRemembersIt) {
    HangarRig rig({{saved::Level, 2}});
    rig.frames(1);
    ASSERT_TRUE(rig.angar->music);
    EXPECT_TRUE(rig.angar->music->is_playing());
    // The marker stands for music that is off: it appears when the music stops and goes when it
    // plays again. The saved stop value follows it, 1 for off and 0 for on.
    engine::Object* marker = rig.angar->musicX.get();
    rig.angar->MusicPlay(marker);
    EXPECT_FALSE(rig.angar->music->is_playing());
    EXPECT_TRUE(marker->active_self());
    EXPECT_EQ(rig.saved(saved::stop), 1);
    rig.angar->MusicPlay(marker);
    EXPECT_TRUE(rig.angar->music->is_playing());
    EXPECT_FALSE(marker->active_self());
    EXPECT_EQ(rig.saved(saved::stop), 0);
}

TEST(HangarMusic, MusicSwitchedOffStaysOffOnTheNextStart) {
    HangarRig rig({{saved::Level, 2}, {saved::stop, 1}});
    rig.frames(1);
    EXPECT_FALSE(rig.angar->music->is_playing());
    // The marker has to agree with the silence from the first frame, or the button would show the
    // wrong state until it is pressed.
    EXPECT_TRUE(rig.shown(rig.angar->musicX));
}

// The choices in their order and the saved setting each writes (-1: automatic).
TEST(HangarRenderScale, EachChoiceIsSavedAndShownOnTheNextStart) {
    // Pairs the position in the list with the saved percentage. The positions run 100, 75, 50 and
    // automatic, so a change in their order breaks these pairs.
    const std::pair<int, int> choices[] = {{2, 50}, {3, -1}, {1, 75}, {0, 100}};
    for (const auto& [choice, setting] : choices) {
        // Starting from another choice, so picking this one is a change.
        HangarRig rig({{saved::Level, 2}, {saved::RenderScale, choice == 2 ? 100 : 50}});
        rig.frames(1);
        ASSERT_TRUE(rig.angar->Scale_dropdown);
        rig.angar->Scale_dropdown->set_value(choice);
        EXPECT_EQ(rig.saved(saved::RenderScale), setting) << choice;

        // A second hangar gets the setting from this table and not from the first one, so reading
        // a setting is tested apart from writing it.
        HangarRig next({{saved::Level, 2}, {saved::RenderScale, setting}});
        next.frames(1);
        EXPECT_EQ(next.angar->Scale_dropdown->value(), choice) << setting;
        EXPECT_EQ(next.saved(saved::RenderScale), setting) << "showing it does not write it";
    }
}

TEST(HangarRenderScale, ASettingNotOfferedShowsFullResolutionAndIsKept) {
    // Neither value is among 100, 75, 50 and -1. The list has to show something and falls back to
    // position 0, but showing it must not overwrite the saved number.
    for (int setting : {0, 60}) {
        HangarRig rig({{saved::Level, 2}, {saved::RenderScale, setting}});
        rig.frames(1);
        EXPECT_EQ(rig.angar->Scale_dropdown->value(), 0) << setting;
        EXPECT_EQ(rig.saved(saved::RenderScale), setting);
    }
}

} // namespace
} // namespace game

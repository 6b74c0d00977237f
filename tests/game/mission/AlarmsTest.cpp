// The mission's alarms and pulsing markers: strategic objects with the base
// alarm, the radar warning, and the airliner's minimap marker.

#include "game/mission/AirplanController.hpp"

#include "engine/audio/AudioSystem.hpp"
#include "game/mission/Minimap.hpp"
#include "game/mission/StrategicObject.hpp"
#include "tests/game/mission/MissionRig.hpp"

#include <gtest/gtest.h>

namespace game {
namespace {

using testing::MissionRig;

// Stands in for the ground defences' strategic object: the registry needs no more.
class StandInBase : public StrategicObject {};

// Drives the controller's three kinds of alarm and checks them by moving time to chosen points of
// their cycles. A base registered here becomes an entry of stObjects with its own minimap marker
// and alarm flag; BaseTrevog and NoTrevoga name entries by index, while DestroytStrategObj takes
// the base itself. Radar warnings are counted by Trivoga and NoTrivoga and sound on the effects
// channel, which the mission's explosion also uses. Each rig runs one frame first, so that the
// controller has bound its objects before an alarm is raised.
StandInBase& base_at(MissionRig& rig, engine::Vec3 position) {
    engine::Object& base = rig.world.create_object("Base");
    base.transform().set_position(position);
    auto& st = base.add_component<StandInBase>();
    rig.controller->AddtStrategObj(position, st);
    return st;
}

engine::Color marker_colour(MissionRig& rig, std::size_t index) {
    // at() throws on a bad index, so a missing entry fails the test instead of reading past the
    // end.
    return rig.controller->stObjects.at(index).oxak->color;
}

TEST(StrategicObjects, EachGetsAWhiteMarkerAtItsMinimapPositionAndLeavesAlone) {
    MissionRig rig;
    rig.frames(1);
    AirplanController& c = *rig.controller;
    StandInBase& first = base_at(rig, {1300, 10, 700});
    StandInBase& second = base_at(rig, {600, 10, 1500});
    ASSERT_EQ(c.stObjects.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        engine::Image& marker = *c.stObjects[i].oxak;
        // The marker is a clone; the template stays switched off, as the last line of the test
        // checks.
        EXPECT_NE(&marker, rig.base_template);
        EXPECT_TRUE(marker.object().active_self());
        EXPECT_EQ(marker.transform().parent(), &rig.minimap->transform());
        EXPECT_EQ(marker.color, engine::Color::white());
        EXPECT_FALSE(c.stObjects[i].trevoga);
    }
    EXPECT_EQ(c.stObjects[0].oxak->transform().local_position(), minimap_position({1300, 10, 700}));
    EXPECT_EQ(c.stObjects[1].st.get(), &second);
    // Taken before the entry goes, because the list no longer leads to this marker afterwards. The
    // reference turns false once the marker is destroyed.
    engine::Ref<engine::Image> first_marker = c.stObjects[0].oxak;
    c.DestroytStrategObj(first);
    ASSERT_EQ(c.stObjects.size(), 1u);
    // The second base has moved from index 1 to index 0.
    EXPECT_EQ(c.stObjects[0].st.get(), &second);
    c.DestroytStrategObj(second);
    EXPECT_TRUE(c.stObjects.empty());
    rig.frames(1);
    EXPECT_FALSE(first_marker);
    EXPECT_FALSE(rig.base_template->object().active_self());
}

// Flashes red for half a second, white for half a second, while the alarm runs.
TEST(BaseTrevog, TwiceOnTheSameEntryFlashesOnceAndNoTrevogaEndsItAfterItsCycle) {
    MissionRig rig;
    rig.frames(1);
    AirplanController& c = *rig.controller;
    base_at(rig, {1300, 10, 700});
    c.BaseTrevog(0);
    EXPECT_TRUE(c.stObjects[0].trevoga);
    EXPECT_EQ(marker_colour(rig, 0), engine::Color::red());
    // At 0.7 s the first cycle is in its white half, which runs from 0.5 to 1.0 s.
    rig.seconds(0.7f);
    EXPECT_EQ(marker_colour(rig, 0), engine::Color::white());
    c.BaseTrevog(0); // a second flashing would be red from here to 1.2 s
    rig.seconds(0.1f);
    EXPECT_EQ(marker_colour(rig, 0), engine::Color::white());
    // Now at 0.7 + 0.1 + 0.3 = 1.1 s, in the red half of the second cycle, 1.0 to 1.5 s.
    rig.seconds(0.3f);
    EXPECT_EQ(marker_colour(rig, 0), engine::Color::red()) << "the next cycle";
    c.NoTrevoga(0);
    EXPECT_FALSE(c.stObjects[0].trevoga);
    EXPECT_EQ(marker_colour(rig, 0), engine::Color::white());
    // This ends at about 3.1 s, where a flashing still running would be red, so white means it has
    // ended.
    rig.seconds(2);
    EXPECT_EQ(marker_colour(rig, 0), engine::Color::white());
}

TEST(BaseTrevog, IndicesThatNameNoEntryAreIgnored) {
    MissionRig rig;
    rig.frames(1);
    AirplanController& c = *rig.controller;
    base_at(rig, {1300, 10, 700});
    // With one entry only index 0 is valid: -1 lies below the range, 1 is the first past the end
    // and 7 is far beyond it.
    for (int index : {-1, 1, 7}) {
        c.BaseTrevog(index);
        c.NoTrevoga(index);
    }
    rig.frames(1);
    EXPECT_FALSE(c.stObjects[0].trevoga);
    EXPECT_EQ(marker_colour(rig, 0), engine::Color::white());
}

// An earlier entry removed shifts the indices; the flashing follows its own base.
TEST(TrevogShow, HoldsItsEntryWhenIndicesShiftAndEndsWhenItGoes) {
    MissionRig rig;
    rig.frames(1);
    AirplanController& c = *rig.controller;
    StandInBase& first = base_at(rig, {1300, 10, 700});
    StandInBase& second = base_at(rig, {600, 10, 1500});
    c.BaseTrevog(1);
    rig.seconds(0.3f);
    // The flashing base moves from index 1 to 0. A flashing that kept its number would now point
    // past the end of the list.
    c.DestroytStrategObj(first);
    rig.seconds(0.8f); // the second cycle: red again
    ASSERT_EQ(c.stObjects.size(), 1u);
    EXPECT_EQ(marker_colour(rig, 0), engine::Color::red());
    engine::Ref<engine::Image> marker = c.stObjects[0].oxak;
    c.DestroytStrategObj(second);
    rig.seconds(2);
    EXPECT_FALSE(marker);
    base_at(rig, {900, 10, 900});
    // 0.3 + 0.8 + 2 + 1 = 4.1 s after the alarm began, so an old flashing that had survived would
    // be in a red half and would colour the new marker.
    rig.seconds(1);
    EXPECT_EQ(marker_colour(rig, 0), engine::Color::white()) << "a new entry at the old index";
    EXPECT_FALSE(c.stObjects[0].trevoga);
}

// Adds the audio system before the first frame, so that the tests can ask whether a channel is
// playing. The frame in the constructor also binds audioSourse, which channel() dereferences
// without a check.
struct RadarRig : MissionRig {
    RadarRig() {
        world.add_system<engine::AudioSystem>();
        frames(1);
    }
    engine::AudioSource& channel() { return *controller->audioSourse; }
    bool warning_shown() const { return radar_warning->active_self(); }
};

TEST(Trivoga, TwoRadarsOneLeftTheAlarmGoesOnBothLeftItStops) {
    RadarRig rig;
    AirplanController& c = *rig.controller;
    c.Trivoga();
    c.Trivoga();
    EXPECT_EQ(c.trivogEnemi, 2);
    EXPECT_TRUE(rig.channel().is_playing());
    EXPECT_EQ(rig.channel().clip(), c.trivogaClip);
    EXPECT_TRUE(rig.channel().loop());
    EXPECT_TRUE(c.warning);
    EXPECT_TRUE(rig.warning_shown());
    // At 0.6 s the warning is in its hidden part, 0.5 to 0.7 s; the next 0.2 s lead to 0.8 s,
    // inside the second shown part.
    rig.seconds(0.6f);
    EXPECT_FALSE(rig.warning_shown()) << "blinks: 0.5 s shown, 0.2 s hidden";
    rig.seconds(0.2f);
    EXPECT_TRUE(rig.warning_shown());
    // The count drops from 2 to 1, so sound and warning must go on until the second call brings it
    // to 0.
    c.NoTrivoga();
    rig.seconds(2);
    EXPECT_TRUE(rig.channel().is_playing());
    EXPECT_TRUE(c.warning);
    c.NoTrivoga();
    EXPECT_EQ(c.trivogEnemi, 0);
    EXPECT_FALSE(rig.channel().is_playing());
    EXPECT_FALSE(c.warning);
    rig.seconds(1);
    EXPECT_FALSE(rig.warning_shown());
}

// The failed mission's explosion takes the shared channel from the alarm.
TEST(NoTrivoga, ClearsTheWarningEvenWhenTheExplosionHasTheChannel) {
    RadarRig rig;
    AirplanController& c = *rig.controller;
    c.Trivoga();
    c.GameOver(false, "PLANE CRASH", {}, {}, {}, {}, false);
    ASSERT_EQ(rig.channel().clip(), c.boomClip);
    // NoTrivoga may stop the channel only while the alarm's clip is on it; the warning flag has to
    // be cleared in either case.
    c.NoTrivoga();
    EXPECT_FALSE(c.warning);
    EXPECT_TRUE(rig.channel().is_playing()) << "the explosion plays on";
    rig.seconds(1);
    EXPECT_FALSE(rig.warning_shown());
}

TEST(AirBuss, APulsingMarkerFollowsTheAirlinerAndHidesWhenItIsGone) {
    MissionRig rig;
    rig.frames(1);
    engine::Object& airliner = rig.world.create_object("A380 bot");
    airliner.transform().set_position({700, 200, 1000});
    rig.controller->AirBuss(airliner.transform());
    rig.frames(1);
    engine::Image* marker = nullptr;
    for (std::size_t i = 0; i < rig.minimap->transform().child_count(); ++i) {
        engine::Object& child = rig.minimap->transform().child(i).object();
        // The clone has the same name as the portal's own marker, so the address is needed to tell
        // them apart.
        if (child.name() == "portalPoint" && &child != &rig.portal_point->object())
            marker = child.get_component<engine::Image>();
    }
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->object().active_self());
    EXPECT_FALSE(rig.portal_point->object().active_self()) << "the portal keeps its own";
    airliner.transform().set_position({720, 200, 1000});
    rig.frames(1);
    EXPECT_EQ(marker->transform().local_position(), minimap_position({720, 200, 1000}));
    float s = marker->transform().local_scale().x;
    EXPECT_GE(s, 1);
    EXPECT_LT(s, 2);
    // The scale stays from 1 up to but not including 2, so a pulse shows only as a change between
    // two moments.
    rig.seconds(0.2f);
    EXPECT_NE(marker->transform().local_scale().x, s) << "pulses";
    rig.world.destroy(airliner);
    rig.frames(2);
    // The marker is hidden and not destroyed when its airliner goes, which is why the plain
    // pointer can still be read here.
    EXPECT_FALSE(marker->object().active_self());
}

} // namespace
} // namespace game

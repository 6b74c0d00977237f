// The mission controller's creation and first frame: the level parameters,
// the HUD bindings, the sound channels and the spawn; the notice line; the
// scene-set fields as data files name them.

#include "game/mission/AirplanController.hpp"

#include "engine/data/Resources.hpp"
#include "engine/scene/AssetRegistry.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UiComponents.hpp"
#include "game/aircraft/Aeroplan.hpp"
#include "game/mission/Map.hpp"
#include "game/mission/MissionComponents.hpp"
#include "tests/CaseName.hpp"
#include "tests/game/mission/MissionRig.hpp"

#include <gtest/gtest.h>

namespace game {
namespace {

using testing::MissionOptions;
using testing::MissionRig;

// Follows one AirplanController from its creation to half a second into the mission. Creation
// computes the DataBase level parameters and finds two texts; the first frame binds the HUD, adds
// the sound channels and spawns the aircraft; a delayed step then adds rockets and finds the
// aircraft's behaviour. Tests that change clips, templates or the start point therefore do so
// after making the MissionRig and before the first frame. The notice and data-file tests build
// their own worlds without the rig.
struct LevelCase {
    const char* scene;
    int level;    // DataBase::curentLevel
    int progress; // DataBase::Level
    int startEnemi, maxEnemi, maxRobot, maxRocket;
    // GoogleTest finds PrintTo by argument-dependent lookup and uses it to describe the parameter
    // when a case fails.
    friend void PrintTo(const LevelCase& c, std::ostream* os) {
        *os << c.scene << " level " << c.level << " progress " << c.progress;
    }
};

// Parameterized tests run under the instantiation prefix, as Scenes/Creation, so the plain
// TEST(Creation, ...) below can use the same suite name without using this fixture class.
class Creation : public ::testing::TestWithParam<LevelCase> {};

// Read right after creation, before any frame: every first frame of the
// scene sees this scene's parameters.
TEST_P(Creation, ComputesTheLevelParametersOfTheActiveScene) {
    const LevelCase& c = GetParam();
    MissionRig rig(MissionOptions().in(c.scene).playing(c.level).at_progress(c.progress));
    EXPECT_EQ(DataBase::startEnemi, c.startEnemi);
    EXPECT_EQ(DataBase::maxEnemi, c.maxEnemi);
    EXPECT_EQ(DataBase::maxRobot, c.maxRobot);
    EXPECT_EQ(DataBase::maxRocket, c.maxRocket);
    // Shows that the numbers come from creation and not from the controller's start().
    EXPECT_FALSE(rig.controller->has_started());
}

// In these rows maxRocket equals maxEnemi + 2 * maxRobot + 2; the second row gives 47 + 2 * 8 + 2
// = 65. The first two rows share a scene, so only level and progress account for their different
// results.
INSTANTIATE_TEST_SUITE_P(Scenes, Creation,
                         ::testing::Values(LevelCase{"Level 1", 5, 5, 3, 3, 0, 5},
                                           LevelCase{"Level 1", 10, 60, 23, 47, 8, 65},
                                           LevelCase{"Galaxy", 7, 80, 10, 100, 0, 102},
                                           LevelCase{"Otum", 11, 20, 0, 20, 0, 22}),
                         CaseName{});

// No frame is run here, so both texts must be bound by the time creation ends.
TEST(Creation, FindsTheScoreAndEnemyTextsByName) {
    MissionRig rig;
    EXPECT_EQ(rig.controller->scoreText.get(), rig.score);
    EXPECT_EQ(rig.controller->enemyText.get(), rig.enemies_left);
}

TEST(FirstFrame, BindsTheHudTheCameraAndTheSpawnPoint) {
    MissionRig rig;
    rig.frames(1);
    AirplanController& c = *rig.controller;
    EXPECT_EQ(c.cam.get(), rig.camera);
    EXPECT_EQ(c.CameraNormal.get(), &rig.mount->transform());
    EXPECT_EQ(c.cameratest.get(), rig.chase);
    EXPECT_EQ(c.ForsageImage.get(), rig.forsage);
    EXPECT_EQ(c.startPosition.get(), &rig.start_point->transform());
    EXPECT_EQ(c.NotPlaneText.get(),
              rig.plane_notice->transform().child(0).object().get_component<engine::Text>());
    EXPECT_EQ(c.NotPlaneImage.get(),
              rig.plane_notice->transform().child(1).object().get_component<engine::Image>());
    EXPECT_EQ(c.screenTop, (engine::Vec2{640, 820}));
    EXPECT_EQ(c.portal.get(), rig.portal);
    // The reference above must hold although the portal is switched off, since a switched-off
    // object is no longer found by name.
    EXPECT_FALSE(rig.portal->active_self());
    EXPECT_TRUE(c.targetSequence.valid());
    // The sequence exists after the first frame but waits to be started.
    EXPECT_FALSE(c.targetSequence.running());
    EXPECT_EQ(rig.rockets->text, "3"); // level 1: one fighter, no robots, 2 spare
}

TEST(FirstFrame, ScreenTopIsHalfTheWidthRoundedDownAndAHundredAboveTheTop) {
    // An odd width shows the rounding: 1081 / 2 gives 540, where a float division would give
    // 540.5. The height is 720 + 100 = 820.
    MissionRig rig(MissionOptions().on_screen({1081, 720}));
    rig.frames(1);
    EXPECT_EQ(rig.controller->screenTop, (engine::Vec2{540, 820}));
}

struct LangCase {
    const char* name;
    int lang;
    const char* hangar;
    const char* play;
    friend void PrintTo(const LangCase& c, std::ostream* os) { *os << c.name; }
};

class Translation : public ::testing::TestWithParam<LangCase> {};

// Texts are looked up by the names of their objects; "Pause" is no key.
TEST_P(Translation, TranslatesTheHudTextsByTheirObjectNames) {
    MissionRig rig(MissionOptions().speaking(GetParam().lang));
    rig.frames(1);
    EXPECT_EQ(rig.controller->lang, GetParam().lang);
    EXPECT_EQ(rig.translated[0]->text, GetParam().hangar);
    EXPECT_EQ(rig.translated[1]->text, GetParam().play);
    EXPECT_EQ(rig.translated[2]->text, "PAUSE");
}

// The Cyrillic literals are compared byte for byte with the translated texts, so a change of this
// file's encoding would break the Russian case.
INSTANTIATE_TEST_SUITE_P(Languages, Translation,
                         ::testing::Values(LangCase{"English", 0, "HANGAR", "PLAY"},
                                           LangCase{"Russian", 1, "АНГАР", "ИГРАТЬ"}),
                         CaseName{});

TEST(FirstFrame, AddsTheEffectsBaseAlarmAndLockChannelsBesideTheMusic) {
    MissionRig rig;
    auto beep = std::make_shared<engine::AudioClip>(std::vector<float>(8), 1, 8000);
    auto alarm = std::make_shared<engine::AudioClip>(std::vector<float>(8), 1, 8000);
    // Both clips must be in place before the first frame, which hands them to the new channels.
    // Their samples are equal, so the checks below tell them apart by object, not by content.
    rig.controller->targetLocked = beep;
    rig.controller->BasetrivogaClip = alarm;
    engine::AudioSource* music = rig.controller->object().get_component<engine::AudioSource>();
    rig.frames(1);
    AirplanController& c = *rig.controller;
    auto sources = c.object().get_components<engine::AudioSource>();
    // Index 0 is the music source that was there before the frame; the added ones follow in the
    // order effects, base alarm, lock. Adding a channel between them shifts the indices used
    // below.
    ASSERT_EQ(sources.size(), 4u);
    EXPECT_EQ(c.audioSourseMusic.get(), music);
    EXPECT_EQ(c.audioSourse.get(), sources[1]);
    EXPECT_EQ(c.BaseTrevogSourse.get(), sources[2]);
    EXPECT_EQ(c.TargetLocked.get(), sources[3]);
    EXPECT_EQ(c.BaseTrevogSourse->clip(), alarm);
    EXPECT_EQ(c.TargetLocked->clip(), beep);
    EXPECT_FLOAT_EQ(c.TargetLocked->volume(), 0.2f);
    // The music source is left out, as the controller did not add it.
    for (engine::AudioSource* added : {sources[1], sources[2], sources[3]}) {
        EXPECT_FALSE(added->loop());
        EXPECT_FALSE(added->play_on_awake());
    }
}

struct SwitchCase {
    int level;
    bool sar, ufo;
    friend void PrintTo(const SwitchCase& c, std::ostream* os) { *os << "level " << c.level; }
};

class LevelSwitches : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(LevelSwitches, SarOnLevelSixAndTheUfoFromLevelFortyThree) {
    MissionRig rig(MissionOptions().playing(GetParam().level));
    rig.frames(1);
    EXPECT_EQ(rig.sar->active_self(), GetParam().sar);
    EXPECT_EQ(rig.ufo->active_self(), GetParam().ufo);
}

// The rows sit on both sides of each change: 5 and 6 for the SAR object, 42 and 43 for the UFO.
// Level 42 also shows that the SAR object does not stay on for the later levels.
INSTANTIATE_TEST_SUITE_P(Levels, LevelSwitches,
                         ::testing::Values(SwitchCase{5, false, false}, SwitchCase{6, true, false},
                                           SwitchCase{42, false, false},
                                           SwitchCase{43, false, true},
                                           SwitchCase{49, false, true}),
                         CaseName{});

// An enemy that registers on its first frame: the controller's first frame
// (the aircraft spawned) must have come first, even for an enemy listed
// before the controller.
class Registrant : public engine::Behaviour {
  public:
    bool controller_ready = false;
    // Records what an enemy would find at the moment of its own start. Looking only after the
    // frame would prove nothing, because by then both objects have started in either order.
    void start() override {
        auto* controller = world().find_object_of_type<AirplanController>();
        controller_ready = controller && controller->has_started() && world().find_with_tag("Player");
    }
};

TEST(FirstFrame, ComesBeforeTheFirstFrameOfEnemiesMadeBeforeIt) {
    Registrant* enemy = nullptr;
    MissionOptions options;
    // The callback runs while the rig is being built, so the enemy enters the world ahead of the
    // controller. Capturing by reference lets it fill in the pointer used after the frame.
    options.before_controller = [&](engine::World& world) {
        enemy = &world.create_object("Enemy").add_component<Registrant>();
    };
    MissionRig rig(options);
    rig.frames(1);
    // Without this check, a start() that was not run would look the same as a controller that was
    // not ready.
    ASSERT_TRUE(enemy->has_started());
    EXPECT_TRUE(enemy->controller_ready);
}

// --- Spawn ---

TEST(Spawn, ClonesTheDefaultPlaneAtTheStartPointWhenNoneIsChosen) {
    MissionRig rig;
    // Turned before the first frame, because the spawn reads the start point then.
    rig.start_point->transform().set_rotation(engine::Quat::euler(0, 30, 0));
    rig.frames(1);
    engine::Object* player = rig.world.find_with_tag("Player");
    ASSERT_TRUE(player);
    EXPECT_EQ(player->name(), "Sparrow");
    EXPECT_EQ(rig.controller->playerPlan.get(), &player->transform());
    EXPECT_EQ(player->transform().position(), testing::spawn);
    // The angle goes through a quaternion and back, so it is compared with a tolerance.
    EXPECT_NEAR(player->transform().euler_angles().y, 30, 1e-3f);
}

TEST(Spawn, ClonesTheChosenAircraftWhenTheGameStateNamesOne) {
    MissionRig rig;
    // The aircraft is made in the template world. A search of the mission world therefore finds
    // clones only, and a count of one shows that the default plane was not spawned as well.
    engine::Object& chosen = rig.templates.create_object("Hornet");
    chosen.set_tag("Player");
    DataBase::Airplane = chosen;
    rig.frames(1);
    auto players = rig.world.find_objects_with_tag("Player");
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0]->name(), "Hornet");
}

TEST(Spawn, WithoutAStartPointNothingIsClonedAndThePlanStaysTheController) {
    MissionRig rig;
    // The controller looks the start point up by name, so renaming it is enough to hide it.
    rig.start_point->set_name("Start position");
    rig.frames(1);
    EXPECT_FALSE(rig.world.find_with_tag("Player"));
    // The plan falls back to the controller's own transform and is not left empty.
    EXPECT_EQ(rig.controller->playerPlan.get(), &rig.controller->transform());
}

// The counter shows the level's stock at once and one more per crawler half a second later.
TEST(Spawn, AddsARocketPerCrawlerHalfASecondLater) {
    // Level 4 starts with 5 rockets, and three crawlers bring it to 5 + 3 = 8.
    MissionRig rig(MissionOptions().playing(4).with_crawlers(3));
    rig.frames(1);
    EXPECT_EQ(rig.rockets->text, "5");
    EXPECT_FALSE(rig.controller->CameraAir180);
    // The two waits bracket the delay: 0.46 s after the first frame is still too early, and 0.46 +
    // 0.06 = 0.52 s is just past the half second. The rear camera mount is bound in the same step.
    rig.seconds(0.46f);
    EXPECT_EQ(rig.rockets->text, "5");
    rig.seconds(0.06f);
    EXPECT_EQ(rig.rockets->text, "8");
    EXPECT_EQ(DataBase::maxRocket, 8);
    EXPECT_EQ(rig.controller->CameraAir180.get(), &rig.rear_mount->transform());
}

TEST(Spawn, FindsTheAircraftsBehaviourHalfASecondLater) {
    MissionRig rig;
    // Added to the template before the spawn, so the clone carries it.
    rig.plane_template->add_component<Aeroplan>();
    rig.frames(1);
    EXPECT_FALSE(rig.controller->aeroplan);
    rig.seconds(0.52f);
    ASSERT_TRUE(rig.controller->aeroplan);
    // Comparing transforms shows that the controller holds the clone's behaviour and not the
    // template's.
    EXPECT_EQ(&rig.controller->aeroplan->transform(),
              &rig.world.find_with_tag("Player")->transform());
}

// The spawn hands the clone the controller and the tutorial hands before the
// clone's own set-up runs, which on level 1 binds the hands' buttons.
TEST(Spawn, HandsTheCloneTheControllerAndTheHandsBeforeItsSetUp) {
    MissionRig rig(MissionOptions().at_progress(1));
    rig.plane_template->add_component<Aeroplan>();
    engine::Object& hand = rig.world.create_object("LeftRightHand");
    hand.add_component<engine::Button>();
    // Only this hand is set, which lets the test see both a hand passed on and an empty one left
    // empty.
    rig.controller->LeftRightHand = hand;
    rig.frames(1);
    auto* plane = rig.world.find_with_tag("Player")->get_component<Aeroplan>();
    ASSERT_TRUE(plane);
    EXPECT_EQ(plane->airplanController.get(), rig.controller);
    EXPECT_EQ(plane->LeftRightHand.get(), &hand);
    EXPECT_FALSE(plane->UppHand);
    // A count of 1 proves the order: had the hand arrived after the clone's set-up, there would
    // have been no button to bind and the count would be 0. Binding twice would give 2.
    EXPECT_EQ(hand.get_component<engine::Button>()->on_click.count(), 1u);
}

// --- The notice line ---

TEST(Notices, SarShowsThreeNoticesForFourSecondsEach) {
    engine::World world;
    engine::Object& line = world.create_object("worning_text");
    auto& text = world.create_object("Text", &line.transform()).add_component<engine::Text>();
    // The line starts hidden, so each call to Sar has to switch it on itself.
    line.set_active(false);
    auto& controller = world.create_object("Controller").add_component<AirplanController>();
    controller.worning_text = line;

    for (const char* notice : {"one", "two", "three"}) {
        controller.Sar(notice);
        EXPECT_TRUE(line.active_self());
        EXPECT_EQ(text.text, notice);
        // 210 frames of 0.02 s make 4.2 s, just past the four seconds a notice stays up.
        for (int i = 0; i < 210; ++i)
            world.frame(0.02f); // 4.2 s
        EXPECT_FALSE(line.active_self()) << notice;
    }
    // A fourth notice is dropped: the line stays hidden and keeps the third text, yet the counter
    // still goes up to 4.
    controller.Sar("four");
    EXPECT_FALSE(line.active_self());
    EXPECT_EQ(text.text, "three");
    EXPECT_EQ(controller.sarKrakelCout, 4);
}

// --- Data files ---

constexpr const char* mission_scene = R"({"objects": [
  {"name": "HUD", "children": [
    {"name": "mySlak", "components": [{"type": "Image"}]},
    {"name": "LevelInfo", "components": [{"type": "Text"}]},
    {"name": "hangar", "components": [{"type": "Text"}]},
    {"name": "play", "components": [{"type": "Text"}]},
    {"name": "worning_text"}]},
  {"name": "Minimap ground", "components": [{"type": "Map", "fields": {"y": 12.5}}]},
  {"name": "AirplanController", "components": [{"type": "AirplanController", "fields": {
    "mySlak": "@HUD/mySlak", "LevelInfo": "@HUD/LevelInfo", "worning_text": "@HUD/worning_text",
    "tx": ["@HUD/hangar", "@HUD/play"], "DefaultPlane": "template:Sparrow",
    "Dalnost_pricela": 250, "maxEnemy": 2, "playerEnd": true, "_forsage": 0.5}}]}
]})";

TEST(DataFiles, SetTheSceneSetFieldsByTheirOwnNames) {
    // The component types must be registered before the scene text is loaded, since the loader has
    // to know the type names in it.
    engine::register_ui_components(engine::component_registry(), engine::asset_registry());
    register_mission_components(engine::component_registry());
    engine::Resources resources(testing::fixtures);
    std::unique_ptr<engine::World> world = resources.load_scene_text(mission_scene, "mission.json");
    auto* c = world->find_object_of_type<AirplanController>();
    ASSERT_TRUE(c);
    // HUD is the first object in the scene text, so it is the first root.
    engine::Transform& hud = world->roots().front()->object().transform();
    EXPECT_EQ(c->mySlak.get(), hud.find("mySlak")->object().get_component<engine::Image>());
    EXPECT_EQ(c->LevelInfo.get(), hud.find("LevelInfo")->object().get_component<engine::Text>());
    EXPECT_EQ(c->worning_text.get(), &hud.find("worning_text")->object());
    ASSERT_EQ(c->tx.size(), 2u);
    EXPECT_EQ(c->tx[1]->object().name(), "play");
    ASSERT_TRUE(c->DefaultPlane);
    // The tag comes from the fixture template, which shows that the "template:" reference led to
    // the aircraft itself.
    EXPECT_EQ(c->DefaultPlane->tag(), "Player");
    EXPECT_EQ(c->Dalnost_pricela, 250);
    // This is the controller's own field, separate from DataBase::maxEnemi, which creation
    // computes.
    EXPECT_EQ(c->maxEnemy, 2);
    EXPECT_TRUE(c->playerEnd);
    EXPECT_FLOAT_EQ(c->_forsage, 0.5f);
    auto* map = world->find_object_of_type<Map>();
    ASSERT_TRUE(map);
    EXPECT_FLOAT_EQ(map->y, 12.5f);
}

} // namespace
} // namespace game

// The shipped "Level 1" scene and its templates, loaded from data/ through the
// registries the game uses: every name the game's code looks up is there.

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/data/Resources.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/ScriptedInputSource.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/CollisionLayerTable.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/platform/HouseAdSdk.hpp"
#include "engine/platform/NetworkStatus.hpp"
#include "engine/platform/PreferenceStore.hpp"
#include "engine/platform/Random.hpp"
#include "engine/platform/SceneManager.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/AssetRegistry.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/aircraft/Aeroplan.hpp"
#include "game/combat/BotPlane.hpp"
#include "game/combat/Enemi.hpp"
#include "game/controls/AcceleratorJoystick.hpp"
#include "game/controls/Cameratest.hpp"
#include "game/controls/Joystick.hpp"
#include "game/mission/AirplanController.hpp"
#include "game/state/DataBase.hpp"
#include "game/state/Language.hpp"
#include "game/state/SavedKeys.hpp"
#include "game/state/SceneContract.hpp"

#include "tests/e2e/ShippedTypes.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>

namespace {

// Compares scene and template data with what the game code expects of them: names, tags, component
// types, wired references, button calls and collision masks. The fixture loads the scene afresh
// for each test and never steps it, so its checks see the data as stored. PlayedLevel adds the
// systems and saved settings a run needs, loads the same scene through the scene manager and is
// stepped one frame to show start-up behaviour. Aircraft checks join catalogue.json, read directly
// as JSON, to templates by name, and the airliner flies in a separate, nearly empty world.
const std::filesystem::path data_dir = STORMWING_DATA_DIR;

class LevelScene : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { e2e::register_shipped_types(data_dir); }

    void SetUp() override { world = resources.load_scene(game::scene::Level1); }

    // By name, active or not (the portal and panels start hidden).
    engine::Object* named(std::string_view name) const {
        // The walk goes on after a match so that a second object of the same name is reported; a
        // lookup by name could otherwise pick either one.
        engine::Object* found = nullptr;
        for (const auto& object : world->objects()) {
            if (object->name() != name) continue;
            EXPECT_EQ(found, nullptr) << "two objects named '" << name << "'";
            found = object.get();
        }
        return found;
    }

    // Gives null both when the object is missing and when it lacks the component, so a single null
    // check in a test covers the two cases.
    template <class T>
    T* component_of(std::string_view name) const {
        engine::Object* object = named(name);
        return object ? object->get_component<T>() : nullptr;
    }

    // Declared before the world so that it outlives the objects loaded from it.
    engine::Resources resources{data_dir};
    std::unique_ptr<engine::World> world;
};

TEST_F(LevelScene, HoldsEveryObjectTheGameFindsByName) {
    using namespace game::name;
    for (const char* name : {StatrPosition, Portal, SarEnter})
        EXPECT_NE(named(name), nullptr) << name;
    EXPECT_NE(component_of<engine::Image>(Forsageimage), nullptr);
    EXPECT_NE(component_of<engine::Text>(scoreText), nullptr);
    EXPECT_NE(component_of<engine::Text>(enemyText), nullptr);
    EXPECT_NE(component_of<engine::Slider>(Engine), nullptr);
    EXPECT_NE(component_of<engine::Image>(Armor), nullptr);
    EXPECT_NE(component_of<engine::Image>(PulemetPricel), nullptr);
    EXPECT_NE(component_of<engine::Text>(heightInt), nullptr);
    EXPECT_NE(component_of<engine::Button>(ShassyBtn), nullptr);
    EXPECT_NE(component_of<engine::Button>(getMoreRocket), nullptr);
    engine::Object* gauges = named(rocketsFillAmount);
    ASSERT_NE(gauges, nullptr);
    EXPECT_EQ(gauges->get_components_in_children<engine::Image>(true).size(), 4u)
        << "one gauge per rocket slot of the largest rack, nothing else in the group";
    EXPECT_TRUE(named(Portal)->active_self()) << "the controller finds it among active objects";
}

// The scene loaded as a run loads it, with the saved language, up to its
// first frame.
struct PlayedLevel {
    PlayedLevel(engine::Resources& resources, int lang) {
        // The systems and the static level values are all in place before load_now, so whatever
        // the scene's objects look up while loading is already there.
        world.add_system<engine::Input>(world.clock(),
                                        std::make_shared<engine::ScriptedInputSource>());
        world.add_system<engine::UiSystem>().set_screen_size({1280, 720});
        engine::PhysicsWorld::of(world);
        world.add_system<engine::AudioSystem>();
        scenes = &world.add_system<engine::SceneManager>(world, resources);
        // Clears leftovers before the store opens the directory; otherwise a language or progress
        // saved by an earlier process with the same id could leak into this run.
        std::filesystem::remove_all(prefs);
        world.add_system<engine::PreferenceStore>(prefs).set_int(game::saved::Lang, lang);
        // A fixed seed keeps random choices the same from run to run.
        world.add_system<engine::Random>(1u);
        world.add_system<engine::NetworkStatus>(false);
        world.add_system<engine::HouseAdSdk>(std::vector<std::string>{});
        // These are static and outlive this object, so a later test in the same process sees 2
        // unless it sets its own values.
        game::DataBase::Level = 2;
        game::DataBase::curentLevel = 2;
        // The objects exist as soon as this returns: a test can look one up by name before running
        // the first frame.
        scenes->load_now(game::scene::Level1);
    }
    ~PlayedLevel() {
        // Members are destroyed only after this body ends, so the world is emptied by hand first;
        // objects are then gone before their preference directory is deleted.
        world.clear();
        std::filesystem::remove_all(prefs);
    }
    // Returns the first match and does not look for duplicates, unlike the fixture's function of
    // the same name.
    engine::Object* named(std::string_view name) const {
        for (const auto& object : world.objects())
            if (object->name() == name) return object.get();
        return nullptr;
    }

    // The process id keeps test processes running side by side apart. Two instances in one process
    // would share the directory, so one must be destroyed before the next is built, as happens at
    // the end of each pass of the language loop.
    std::filesystem::path prefs = std::filesystem::temp_directory_path() /
                                  ("stormwing-level-scene-" + std::to_string(::getpid()));
    engine::World world;
    engine::SceneManager* scenes = nullptr;
};

// The controller's first frame finds the portal among active objects and
// hides it until the level is accomplished.
TEST_F(LevelScene, WhenPlayedTheControllerFindsAndHidesThePortal) {
    PlayedLevel played(resources, 0);
    // Looked up before the frame, while the portal is still active, and later compared by address
    // with the one the controller found.
    engine::Object* portal = played.named(game::name::Portal);
    ASSERT_NE(portal, nullptr);
    played.world.frame(0.02f);
    auto* controller = played.world.find_object_of_type<game::AirplanController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->portal.get(), portal);
    EXPECT_FALSE(portal->active_self());
}

// Only unaccented ASCII letters count, so digits and punctuation such as "100%" are acceptable in
// either language.
bool has_latin_letters(const std::string& text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

bool has_cyrillic(const std::string& text) {
    // Cyrillic letters are U+0400 to U+04FF: lead bytes 0xD0 to 0xD3 in UTF-8.
    return std::any_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, the byte 0xD0 reads as -48 and would never reach the lower bound;
        // as unsigned char it is 208.
        auto byte = static_cast<unsigned char>(c);
        // Testing single bytes is enough: U+0428 is stored as D0 A8, and continuation bytes run
        // from 80 to BF, so they cannot be mistaken for one of these lead bytes.
        return byte >= 0xD0 && byte <= 0xD3;
    });
}

// After the first frame every word on the HUD is in the saved language. The
// level banner keeps the text the controller gives it; the pause sign is a
// picture drawn with letters.
TEST_F(LevelScene, EveryHudTextFollowsTheLanguage) {
    for (int lang : {0, 1}) {
        // Built anew for each language because the choice is saved in the preferences before the
        // scene loads.
        PlayedLevel played(resources, lang);
        played.world.frame(0.02f);
        engine::Object* hud = played.named("HUD");
        ASSERT_NE(hud, nullptr);
        for (engine::Text* text : hud->get_components_in_children<engine::Text>(true)) {
            const std::string& name = text->object().name();
            // The banner is skipped by its object name, the pause sign by its content, so renaming
            // the banner would bring it under the check.
            if (name == "LevelInfo" || text->text == "II") continue;
            // Judges the text as displayed, which can differ from the stored text field.
            std::string shown = text->shown_text();
            bool foreign = lang == 0 ? has_cyrillic(shown) : has_latin_letters(shown);
            EXPECT_FALSE(foreign) << "language " << lang << ", " << name << ": " << shown;
        }
    }
}

TEST_F(LevelScene, TagsTheGroundTerrainAndDome) {
    using namespace game::tag;
    EXPECT_FALSE(world->find_objects_with_tag(Ground).empty());
    EXPECT_GE(world->find_objects_with_tag(Terrain).size(), 36u);
    std::vector<engine::Object*> dome = world->find_objects_with_tag(Cupol);
    // Must stop the test on failure, since the lines below index the first element.
    ASSERT_EQ(dome.size(), 1u);
    EXPECT_NE(dome[0]->get_component<engine::Collider>(), nullptr);
    EXPECT_TRUE(dome[0]->get_component<engine::Collider>()->is_trigger);
    // Everything the aircraft touches without crashing wears a harmless tag.
    for (const char* harmless : {game::name::SarEnter, game::name::Portal})
        EXPECT_EQ(named(harmless)->tag(), Finish) << harmless;
}

TEST_F(LevelScene, HasTheControlsCameraRigAndMissionController) {
    ASSERT_NE(world->find_object_of_type<game::Joystick>(), nullptr);
    EXPECT_TRUE(world->find_object_of_type<game::Joystick>()->StickRect);
    auto* tilt = world->find_object_of_type<game::AcceleratorJoystick>();
    ASSERT_NE(tilt, nullptr);
    EXPECT_TRUE(tilt->FirePulemetBitton && tilt->FirePulemetBitton2);
    auto* rig = world->find_object_of_type<game::Cameratest>();
    // The rig is found although its component is disabled, which the next check requires.
    ASSERT_NE(rig, nullptr);
    EXPECT_FALSE(rig->enabled()) << "the aircraft's set-up switches the chase camera on";
    engine::Camera* camera = engine::Camera::main(*world);
    ASSERT_NE(camera, nullptr);
    // The camera has to be a direct child of the rig; an object placed between them would fail
    // this comparison.
    EXPECT_EQ(camera->object().transform().parent(), &rig->transform());

    auto* controller = world->find_object_of_type<game::AirplanController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(controller->DefaultPlane);
    EXPECT_TRUE(controller->LeftRightHand && controller->UppHand && controller->DownHand);
    EXPECT_TRUE(controller->mySlak && controller->radar && controller->LevelInfo);
    EXPECT_TRUE(controller->worning_text && controller->rocket_text && controller->hand);
    // Asking for the object's name in languages 1 and 0 must give two different strings, which
    // shows that both tables know the key. A word spelled alike in both languages would fail too.
    for (const auto& text : controller->tx) {
        ASSERT_TRUE(text);
        EXPECT_NE(text->rect_transform(), nullptr)
            << text->object().name() << ": a text without a rect is never drawn";
        // Translated texts are named by their keys in the text tables.
        EXPECT_NE(game::Language::LANg(1, text->object().name()),
                  game::Language::LANg(0, text->object().name()))
            << text->object().name();
    }
}

// HUD buttons are wired in the scene data to the operations the game has.
TEST_F(LevelScene, TheCalibrateButtonCallsTheTiltControl) {
    auto* button = component_of<engine::Button>("Calibrate");
    ASSERT_NE(button, nullptr);
    // Exactly one call: an unwired button fails, and so does one wired twice, which would run its
    // operation twice per click.
    ASSERT_EQ(button->on_click.calls.size(), 1u);
    const engine::OperationCall& call = button->on_click.calls[0];
    // Compares addresses, so the target must be this scene's own control and not another instance
    // of the same type.
    EXPECT_EQ(call.target.get(), world->find_object_of_type<game::AcceleratorJoystick>());
    EXPECT_EQ(call.operation, "Kalibrovka");
}

// The panels' and the HUD's buttons call the mission controller.
TEST_F(LevelScene, ThePanelAndHudButtonsCallTheMissionController) {
    engine::Object* hud = named("HUD");
    ASSERT_NE(hud, nullptr);
    auto* mission = component_of<game::AirplanController>("AirplanController");
    // The one call of the button at `path` under the HUD, or null.
    auto call_of = [&](const char* path) -> const engine::OperationCall* {
        // Looks up by path because names such as "Menu" and "Close" occur under several panels;
        // the fixture's lookup by name would report them as duplicates.
        engine::Transform* t = hud->transform().find(path);
        auto* button = t ? t->object().get_component<engine::Button>() : nullptr;
        // A missing object, a missing button, no call and several calls all end as null, so the
        // loop below needs one assertion for all of them.
        if (!button || button->on_click.calls.size() != 1) return nullptr;
        return &button->on_click.calls[0];
    };
    struct Wire {
        const char* path;
        const char* operation;
    };
    // Paths are relative to the HUD and operations are matched as exact strings, so renaming
    // either side in the scene data or here means changing both.
    for (const Wire& wire : std::initializer_list<Wire>{
             {"Mission failed/Way on", "TryAgain"},
             {"Mission failed/Menu", "BackMenu"},
             {"Mission accomplished/Way on", "TryAgain"},
             {"Mission accomplished/Menu", "BackMenu"},
             {"GetRocketWind/get more rocket", "RewardShow"},
             {"GetRocketWind/Close", "CloseReward"},
             {"Pause panel/Resume", "PlayPause"},
             {"Pause panel/Menu", "BackMenu"},
             {"Pause", "PlayPause"},
             {"Music", "Music"},
             {"Shassy btn", "Shassy"},
             {"New aircraft/Close", "ExitNotificationGetPlane"},
         }) {
        const engine::OperationCall* call = call_of(wire.path);
        ASSERT_NE(call, nullptr) << wire.path;
        EXPECT_EQ(call->target.get(), mission) << wire.path;
        EXPECT_EQ(call->operation, wire.operation) << wire.path;
    }
    // Pausing and resuming share the operation PlayPause and differ only in this flag: false from
    // the HUD button, true from the panel. The results are used without a null check because the
    // loop above has already asserted both paths.
    EXPECT_FALSE(call_of("Pause")->argument.flag);
    EXPECT_TRUE(call_of("Pause panel/Resume")->argument.flag);
    // The Music button hands its own "Off" child to the operation, so the argument must be the
    // object in this HUD.
    EXPECT_EQ(call_of("Music")->argument.object.get(),
              &hud->transform().find("Music/Off")->object());
    // The panel the controller holds must be the same object that contains the Resume and Menu
    // buttons checked above.
    EXPECT_EQ(mission->pausePanel.get(), &hud->transform().find("Pause panel")->object());
}

// Each aircraft the catalogue names is a template the spawn can clone.
TEST_F(LevelScene, EveryCatalogueAircraftIsAFlyableTemplate) {
    std::ifstream in(data_dir / "catalogue.json");
    nlohmann::json catalogue = nlohmann::json::parse(in);
    ASSERT_EQ(catalogue["aircraft"].size(), 8u);
    // The index follows the order of rows in the catalogue, so the order is part of the test: rows
    // 0, 1 and 2 are taken as propeller-driven and rows 3 to 7 as jets. Inserting a jet among the
    // first three breaks the checks that depend on it.
    for (std::size_t index = 0; const auto& entry : catalogue["aircraft"]) {
        SCOPED_TRACE(entry["name"].get<std::string>());
        // The three cheapest are propeller aircraft, the rest jets.
        bool propeller_driven = index++ < 3;
        for (const char* rating : {"speed", "acceleration", "Controllability", "armor", "rocket"})
            EXPECT_GT(entry[rating].get<float>(), 0) << rating;
        engine::Object* plane = resources.template_named(entry["template"].get<std::string>());
        ASSERT_NE(plane, nullptr);
        EXPECT_EQ(plane->tag(), game::tag::Player);
        EXPECT_NE(plane->get_component<engine::Rigidbody>(), nullptr);
        EXPECT_NE(plane->get_component<engine::AudioSource>(), nullptr);
        auto* gear = plane->get_component<engine::Animator>();
        ASSERT_NE(gear, nullptr);
        // The result is an index, for which 0 is a valid answer, hence "at least 0" and not "above
        // 0".
        EXPECT_GE(gear->controller().find_parameter(game::anim::Shassy), 0);
        EXPECT_TRUE(gear->controller().problems().empty());
        auto* aeroplan = plane->get_component<game::Aeroplan>();
        ASSERT_NE(aeroplan, nullptr);
        // The surfaces are scanned for at least one on each of two axes. Two surfaces that both
        // turn on xxx would leave roll false and fail, however many there are.
        bool pitch = false, roll = false;
        for (const auto& surface : aeroplan->zakrilki) {
            EXPECT_TRUE(surface.zakrilka);
            pitch = pitch || surface.axis == game::Aeroplan::Axis::xxx;
            roll = roll || surface.axis == game::Aeroplan::Axis::zzz;
        }
        EXPECT_TRUE(pitch && roll);
        EXPECT_FALSE(aeroplan->turboRenderer.empty());
        // There may be more renderers than particle systems but not fewer: 2 and 1 pass, 1 and 2
        // do not.
        EXPECT_GE(aeroplan->turboRenderer.size(), aeroplan->turboParticle.size());
        // The slot count is kept both in the catalogue and in the template, so the two have to be
        // changed together.
        EXPECT_EQ(static_cast<int>(aeroplan->VozduxVozduxRaket.size()), entry["slots"].get<int>());
        // The count alone would accept a repeated slot: with 4 expected, the list A, A, B, C has
        // the right size but offers only three places.
        std::set<const engine::Object*> slots;
        for (const auto& slot : aeroplan->VozduxVozduxRaket) {
            ASSERT_TRUE(slot);
            EXPECT_TRUE(slots.insert(slot.get()).second) << "a rocket slot listed twice";
        }
        // Works in both directions: a propeller aircraft without propellers fails, and so does a
        // jet that has one.
        EXPECT_EQ(aeroplan->Propeller.empty(), !propeller_driven);
        const char* engine_clip = propeller_driven ? "engine_propeller" : "engine_jet";
        // The aircraft must refer to the clip registered under this name, and the audio source on
        // the same object must carry that same clip.
        EXPECT_EQ(aeroplan->engine, engine::asset_registry().resolve("clip", engine_clip));
        EXPECT_EQ(plane->get_component<engine::AudioSource>()->clip(), aeroplan->engine);
        for (const auto& propeller : aeroplan->Propeller) {
            ASSERT_TRUE(propeller);
            EXPECT_NE(propeller->object().get_component<engine::MeshRenderer>(), nullptr);
            EXPECT_GE(propeller->child_count(), 1u) << "the spinning-disc picture";
        }
        EXPECT_TRUE(aeroplan->pulemet && aeroplan->FarsageParticle && aeroplan->tever1 &&
                    aeroplan->tever2 && aeroplan->engine && aeroplan->Rocket);
        EXPECT_NE(plane->transform().find(game::name::CameraAir180), nullptr);
    }
    EXPECT_NE(resources.template_named(game::resource::BuletAir), nullptr);
}

// No two catalogue rows share a template or a fuselage.
TEST_F(LevelScene, EveryCatalogueAircraftIsItsOwnModel) {
    std::ifstream in(data_dir / "catalogue.json");
    nlohmann::json catalogue = nlohmann::json::parse(in);
    // Both sets live across the whole loop; insert reports false in its second value when an
    // earlier row already used the name.
    std::set<std::string> templates, bodies;
    for (const auto& entry : catalogue["aircraft"]) {
        std::string name = entry["template"].get<std::string>();
        EXPECT_TRUE(templates.insert(name).second) << name << " names a template already used";
        engine::Object* plane = resources.template_named(name);
        ASSERT_NE(plane, nullptr) << name;
        // Every catalogue template must keep its fuselage at this path.
        engine::Transform* body = plane->transform().find("Model/Body");
        ASSERT_NE(body, nullptr) << name;
        auto* renderer = body->object().get_component<engine::MeshRenderer>();
        ASSERT_TRUE(renderer && renderer->mesh) << name;
        // Models are told apart by the asset name of the mesh, so two aircraft that differ only in
        // colour or material count as the same body.
        EXPECT_TRUE(bodies.insert(renderer->mesh->asset_name()).second)
            << name << " wears the body of another aircraft";
    }
}

// The player's own bullets and rockets pass through the player's aircraft;
// feelers see the terrain and not radar volumes.
TEST_F(LevelScene, CollisionLayersKeepShotsOffTheirAircraft) {
    // A collider with no layer of its own is judged by the layer named "default", so unassigned
    // parts are tested as well instead of being skipped.
    auto layer_of = [](const engine::Collider* c) {
        return c->layer ? c->layer : engine::CollisionLayerTable().find("default");
    };
    // Looks one way only, at whether the first collider's mask contains the second one's bit: a
    // mask of 0110 and a bit of 0100 give 0100, a meeting. The shot checks below therefore ask in
    // both orders.
    auto meet = [&](const engine::Collider* a, const engine::Collider* b) {
        return (layer_of(a)->meets() & layer_of(b)->bit()) != 0;
    };
    std::ifstream in(data_dir / "catalogue.json");
    nlohmann::json catalogue = nlohmann::json::parse(in);
    engine::Object* terrain = resources.template_named("Terrain chunk");
    ASSERT_NE(terrain, nullptr);
    auto* ground = terrain->get_component<engine::Collider>();
    for (const char* shot_name : {game::resource::BuletAir, "Raket"}) {
        engine::Object* shot = resources.template_named(shot_name);
        ASSERT_NE(shot, nullptr) << shot_name;
        auto* shot_collider = shot->get_component<engine::Collider>();
        EXPECT_TRUE(meet(shot_collider, ground)) << shot_name;
        for (const auto& entry : catalogue["aircraft"]) {
            engine::Object* plane = resources.template_named(entry["template"].get<std::string>());
            // Goes through the aircraft's child colliders too, since a shot stopped by a single
            // wing or tail part would be enough to spoil firing.
            for (auto* part : plane->get_components_in_children<engine::Collider>()) {
                EXPECT_FALSE(meet(shot_collider, part)) << shot_name << " on " << entry["template"];
                EXPECT_FALSE(meet(part, shot_collider)) << shot_name << " on " << entry["template"];
                EXPECT_TRUE(meet(part, ground)) << entry["template"];
            }
        }
    }
    // Loaded from the data directory, because the masks checked here are the shipped ones.
    engine::CollisionLayerTable table = engine::CollisionLayerTable::load(data_dir);
    ASSERT_TRUE(table.find("feeler") && table.find("radar"));
    engine::LayerMask feeler = table.find("feeler")->meets();
    EXPECT_NE(feeler & layer_of(ground)->bit(), 0u);
    EXPECT_EQ(feeler & table.find("radar")->bit(), 0u);
}

// The airliner's route, flown for twenty minutes in a world of its own (the
// scene's way points, none of the rest), keeps it inside the dome, and its
// two escorts start beside it.
TEST_F(LevelScene, TheAirlinerFliesItsRouteInsideTheDomeWithTwoEscorts) {
    const engine::Vec3 dome_centre{1000, 0, 1000};
    constexpr float dome_radius = 950;
    auto* airliner = component_of<game::BotPlane>(game::name::A380bot);
    ASSERT_NE(airliner, nullptr);
    ASSERT_GE(airliner->route.size(), 3u);
    // Copied before the flight and used twice, as the start of the flown copy and as the point the
    // escorts are measured from.
    engine::Vec3 start = airliner->transform().position();
    // Holds just the bot and its way points, and the fixture's world is not stepped, so the
    // escorts below are still at their stored positions.
    engine::World sky;
    engine::Object& flown = sky.create_object("A380 bot");
    flown.transform().set_pose(start, airliner->transform().rotation());
    auto& bot = flown.add_component<game::BotPlane>();
    // The way points are recreated from their positions, in the same order, so the route does not
    // depend on objects in the other world.
    for (const auto& point : airliner->route) {
        ASSERT_TRUE(point);
        engine::Object& copy = sky.create_object("Way point");
        copy.transform().set_position(point->position());
        bot.route.emplace_back(copy.transform());
    }
    // 20 times 60 times 50 makes 60000 steps of 0.02 s, which is 1200 s of flight.
    for (int step = 0; step < 20 * 60 * 50; ++step) {
        sky.frame(0.02f);
        engine::Vec3 at = flown.transform().position();
        // The limit is 950 - 20 = 930 from the centre: at (1000, 100, 1900) the distance is about
        // 906 and passes. An assertion ends the flight at the first step outside, where an
        // expectation could report thousands of them.
        ASSERT_LT(engine::distance(at, dome_centre), dome_radius - 20) << "after step " << step;
    }
    int escorts = 0;
    for (const auto& object : world->objects()) {
        auto* fighter = object->get_component<game::Enemi>();
        // Fighters without kortech are not escorts and may start anywhere, so they are passed
        // over.
        if (!fighter || !fighter->kortech) continue;
        escorts += 1;
        engine::Vec3 at = object->transform().position();
        EXPECT_LT(engine::distance(at, start), 60) << object->name();
        EXPECT_LT(engine::distance(at, dome_centre), dome_radius - 20) << object->name();
    }
    // Without this count the loop would pass when it found no escorts at all.
    EXPECT_EQ(escorts, 2);
}

} // namespace

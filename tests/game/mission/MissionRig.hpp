/*
 * Builds a whole mission world in code and steps it by hand, so a test can check the controller
 * after an exact number of frames. A MissionOptions value, filled by chained calls, goes to the
 * MissionRig constructor, which sets the DataBase statics, loads the scene, adds the systems and
 * then builds the objects. Tests advance time with frames() or seconds() and read results through
 * raw pointers to objects the worlds own. The DataBase statics belong to the whole process, so two
 * rigs alive at once would overwrite each other's state.
 */
#pragma once
// A small game scene for the mission controller, built in code: an empty scene
// of the given name made active, a preference store in a fresh folder, the HUD
// elements the controller is given or finds by name (plain objects, so no
// layout moves them), the spawn point, the portal, the camera rig with the
// chase camera and the rear mount, and an aircraft template in a dormant
// world. The controller is made last, as a scene load would wake it after
// everything else exists. Frames are 0.02 s.

#include "engine/audio/AudioSource.hpp"
#include "engine/data/Resources.hpp"
#include "engine/platform/PreferenceStore.hpp"
#include "engine/platform/SceneManager.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/controls/Cameratest.hpp"
#include "game/mission/AirplanController.hpp"
#include "game/state/DataBase.hpp"
#include "game/state/SavedKeys.hpp"

#include "tests/game/FreshPrefsDir.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

namespace game::testing {

// Derived from the path of this header as the compiler saw it; when that path is absolute, the
// working directory of the test run does not matter.
inline const std::filesystem::path fixtures =
    std::filesystem::path(__FILE__).parent_path() / "fixtures";

struct MissionOptions {
    std::string scene = "Level 1";
    int progress = 2; // DataBase::Level; 1 runs the tutorial pointer
    int level = 1;    // DataBase::curentLevel
    int lang = 0;     // the saved "Lang"
    int crawlers = 0; // objects tagged "Tarakan"
    engine::Vec2 screen{1280, 720};

    // The comma operator makes the assignment first and then returns *this, so calls chain on a
    // temporary. The rig takes its options by value, so nothing refers to that temporary
    // afterwards.
    MissionOptions& in(std::string name) { return scene = std::move(name), *this; }
    MissionOptions& at_progress(int value) { return progress = value, *this; }
    MissionOptions& playing(int value) { return level = value, *this; }
    MissionOptions& speaking(int value) { return lang = value, *this; }
    MissionOptions& with_crawlers(int value) { return crawlers = value, *this; }
    MissionOptions& on_screen(engine::Vec2 value) { return screen = value, *this; }
    // Makes objects of the scene before the controller, as a scene file may list them.
    std::function<void(engine::World&)> before_controller;
};

// The spawn point, and the camera just behind it; both face +Z.
inline const engine::Vec3 spawn{1000, 2, 900};
// 10 units behind the spawn point and 1 above it, with the same x. An enemy at x = 1000 ahead of
// it therefore shows at the middle of the screen, x = 640 of 1280.
inline const engine::Vec3 camera_at{1000, 3, 890};

struct MissionRig {
    explicit MissionRig(MissionOptions options = {}) : options(options) {
        // Statics keep their values between tests in one process, so they are set before anything
        // in the world can read them. The score is zeroed here too: a test that needs another one
        // sets it after making the rig.
        DataBase::Level = options.progress;
        DataBase::curentLevel = options.level;
        DataBase::bonusRocket = 0;
        DataBase::GeneralScore = 0;
        DataBase::NextPlanePrice = 10000000; // as the hangar leaves it with nothing left to earn
        DataBase::Airplane = nullptr;
        world.add_system<engine::SceneManager>(world, resources).load_now(options.scene);
        prefs = &world.add_system<engine::PreferenceStore>(prefs_dir);
        // Stored before the controller exists, so a language read at its start is already the
        // chosen one.
        prefs->set_int(saved::Lang, options.lang);
        world.add_system<engine::UiSystem>().set_screen_size(options.screen);
        build_hud();
        build_scene();
        build_template();
        // Calling an empty std::function throws, hence the check. The hook gets the world rather
        // than the rig: the HUD, scene and template exist by now, but `controller` is still null,
        // so add_enemy() cannot be used from it.
        if (options.before_controller) options.before_controller(world);
        build_controller();
    }
    // The body runs before the members are destroyed, so the static Airplane is cleared while both
    // worlds still exist and cannot be left referring to something in them.
    ~MissionRig() {
        DataBase::Airplane = nullptr;
        DataBase::Level = 1;
        DataBase::curentLevel = 0;
        DataBase::GeneralScore = 0;
        std::filesystem::remove_all(prefs_dir);
    }

    // One call of world.frame per step; zero or a negative count does nothing. seconds() rounds to
    // the nearest count before it calls this, so 0.98 s gives 49 frames and 1.02 s gives 51, where
    // plain truncation could lose a frame to float error.
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.frame(0.02f);
    }
    // Frames of 0.02 s of real time each (at time scale 1, of game time too).
    void seconds(float s) { frames(static_cast<int>(s / 0.02f + 0.5f)); }
    float time_scale() const { return world.clock().time_scale(); }

    // An enemy at `position` with its minimap point and on-screen marker, in the registry.
    engine::Object& add_enemy(engine::Vec3 position) {
        engine::Object& enemy = world.create_object("Enemy");
        enemy.transform().set_position(position);
        // A child of the minimap, so its local position is measured from the minimap; the marker
        // below has no parent and is placed in screen coordinates.
        auto& point =
            world.create_object("Point", &minimap->transform()).add_component<engine::Image>();
        auto& marker = world.create_object("Marker").add_component<engine::Image>();
        // The order of the arguments matters: the enemy, its minimap point, then its marker.
        // Entries keep the order of the calls, so the first enemy added is enemis[0].
        controller->enemis.emplace_back(enemy, point, marker);
        return enemy;
    }

    engine::Text& text(const char* name, engine::Transform* parent = nullptr) {
        return world.create_object(name, parent).add_component<engine::Text>();
    }
    engine::Image& image(const char* name, engine::Transform* parent = nullptr) {
        return world.create_object(name, parent).add_component<engine::Image>();
    }

    MissionOptions options;
    // Initialized before the constructor body runs, which opens the preference store on it; the
    // destructor deletes the folder with its contents.
    std::filesystem::path prefs_dir = fresh_prefs_dir("mission");
    engine::Resources resources{fixtures};
    // Members are destroyed in reverse order, so `resources` and this world, declared before
    // `world`, outlive it. The scene manager is given the first and the controller refers to a
    // template in the second; moving `world` above them would break that.
    engine::World templates{engine::World::Lifecycle::Dormant};
    engine::World world;
    // This pointer and those below own nothing. They are null until the constructor fills them and
    // must not be used once the rig is gone.
    engine::PreferenceStore* prefs = nullptr;

    engine::Text* score = nullptr;
    engine::Text* enemies_left = nullptr;
    engine::Text* rockets = nullptr;
    engine::Text* banner = nullptr;
    engine::Text* timer = nullptr;
    engine::Object* notice_line = nullptr;
    engine::Text* notice = nullptr;
    engine::Image* forsage = nullptr;
    engine::Image* hand = nullptr;
    engine::Image* blink = nullptr;
    engine::Image* sight = nullptr;
    engine::Image* arrow = nullptr;
    engine::Image* portal_point = nullptr;
    engine::Object* minimap = nullptr;
    engine::Object* accomplished = nullptr;
    engine::Object* failed = nullptr;
    engine::Text* failed_reason = nullptr;
    engine::Object* plane_notice = nullptr;
    engine::Object* markers = nullptr; // the parent of the enemy marker template
    engine::Image* marker_template = nullptr;
    engine::Image* point_template = nullptr;
    engine::Image* base_template = nullptr;
    engine::Object* radar_warning = nullptr;
    std::vector<engine::Text*> translated;
    engine::Object* start_point = nullptr;
    engine::Object* portal = nullptr;
    engine::Object* rear_mount = nullptr;
    engine::Object* mount = nullptr;
    engine::Camera* camera = nullptr;
    Cameratest* chase = nullptr;
    engine::Object* sar = nullptr;
    engine::Object* ufo = nullptr;
    engine::Object* plane_template = nullptr;
    AirplanController* controller = nullptr;

  private:
    // The names are part of the setup: elements that build_controller() does not assign, such as
    // "scoreText", are left to be found by name, so the spelling has to stay as it is, odd or not.
    // Children are made before their parent is hidden.
    void build_hud() {
        score = &text("scoreText");
        enemies_left = &text("enemyText");
        rockets = &text("rocket_text");
        banner = &text("LevelInfo");
        banner->object().set_active(false);
        timer = &text("timerT");
        notice_line = &world.create_object("worning_text");
        notice = &text("Text", &notice_line->transform());
        notice_line->set_active(false);
        forsage = &image("Forsageimage");
        hand = &image("hand");
        blink = &image("blink", &hand->transform());
        hand->object().set_active(false);
        sight = &image("pricel");
        sight->object().set_active(false);
        minimap = &world.create_object("Minimap");
        arrow = &image("mySlak", &minimap->transform());
        portal_point = &image("portalPoint", &minimap->transform());
        portal_point->object().set_active(false);
        accomplished = &world.create_object("missionAccomplished");
        accomplished->set_active(false);
        failed = &world.create_object("missionFailed");
        failed_reason = &text("reason", &failed->transform());
        failed->set_active(false);
        plane_notice = &world.create_object("NotificationGetPlane");
        text("name", &plane_notice->transform());
        image("picture", &plane_notice->transform());
        plane_notice->set_active(false);
        markers = &world.create_object("Markers");
        marker_template = &image("Enemy marker", &markers->transform());
        marker_template->object().add_component<engine::Button>();
        point_template = &image("Enemy point", &minimap->transform());
        base_template = &image("Base point", &minimap->transform());
        // Templates start inactive, so an active marker or point is not one of these originals
        // unless something switched it on.
        for (engine::Image* hidden : {marker_template, point_template, base_template})
            hidden->object().set_active(false);
        radar_warning = &world.create_object("RADAR WARNING");
        radar_warning->set_active(false);
        for (const char* key : {"hangar", "play", "Pause"})
            translated.push_back(&text(key));
    }

    void build_scene() {
        start_point = &world.create_object("Statr position");
        start_point->transform().set_position(spawn);
        // Left active, so a test that finds the portal inactive after a frame has seen the
        // controller hide it.
        portal = &world.create_object("Portal");
        portal->transform().set_position({1500, 80, 1200});
        mount = &world.create_object("Camera rig");
        mount->transform().set_position(camera_at);
        chase = &mount->add_component<Cameratest>();
        chase->set_enabled(false); // the aircraft switches it on
        // The lens gets no position of its own and so sits at the rig's; moving the rig moves the
        // camera.
        engine::Object& lens = world.create_object("Main Camera", &mount->transform());
        lens.set_tag("MainCamera");
        camera = &lens.add_component<engine::Camera>();
        rear_mount = &world.create_object("CameraAir180");
        sar = &world.create_object("_sar");
        sar->set_active(false);
        ufo = &world.create_object("nlo");
        ufo->set_active(false);
        for (int i = 0; i < options.crawlers; ++i)
            world.create_object("Crawler").set_tag("Tarakan");
    }

    // A bare tagged object with no components added, kept out of the running world so that
    // stepping frames does not update it.
    void build_template() {
        plane_template = &templates.create_object("Sparrow");
        plane_template->set_tag("Player");
    }

    // The fields are assigned after the component is added but before any frame runs, so they are
    // all in place by the first frame.
    void build_controller() {
        engine::Object& mission = world.create_object("AirplanController");
        mission.add_component<engine::AudioSource>(); // the scene music
        controller = &mission.add_component<AirplanController>();
        AirplanController& c = *controller;
        c.mySlak = *arrow;
        c.portalPoint = *portal_point;
        c.missionAccomplished = *accomplished;
        c.missionFailed = *failed;
        c.missionFailedText = *failed_reason;
        c.pricel = *sight;
        c.nlo = *ufo;
        c.rocket_text = *rockets;
        c.hand = *hand;
        c.NotificationGetPlane = *plane_notice;
        // Keeps the order of `translated`: "hangar", "play", "Pause".
        for (engine::Text* t : translated)
            c.tx.emplace_back(t);
        c.timerT = *timer;
        c.LevelInfo = *banner;
        c.worning_text = *notice_line;
        c.DefaultPlane = *plane_template;
        c._sar = *sar;
        c.SelectEnemyOriginal = *marker_template;
        c.PointOriginal = *point_template;
        c.Oxak = *base_template;
        c.WarningTextObj = *radar_warning;
        c.trivogaClip = clip(1);
        c.boomClip = clip(1);
        c.BasetrivogaClip = clip(1);
        c.getPlaneClip = clip(1);
    }

    // Silence of the given length at 8000 samples a second: clip(1) holds 8000 zeros.
    static std::shared_ptr<engine::AudioClip> clip(float seconds) {
        return std::make_shared<engine::AudioClip>(
            std::vector<float>(static_cast<std::size_t>(seconds * 8000), 0.0f), 1, 8000);
    }
};

} // namespace game::testing

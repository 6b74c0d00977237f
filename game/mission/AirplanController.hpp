#pragma once
// AirplanController: the mission controller, one per game scene; behaviours
// that report to it find it by type. It owns the mission's HUD, spawns the
// player's aircraft, keeps the enemy registry, targets, counts kills and ends
// the mission.
//
// Lifecycle, in this order:
//   awake    computes the level parameters (DataBase::GetLevel) for the active
//            scene, before any first frame of the scene reads them, and finds
//            the score and enemies-left texts
//   start    binds the rest of the HUD, adds its audio sources, clones the
//            chosen aircraft at "Statr position" (the clone exists when this
//            returns), and starts the level banner or the bonus timer, and
//            the tutorial pointer (level 1) or the automatic target search
//   update   drops registry entries whose enemy is gone, then minimap points,
//            on-screen enemy markers, radar sweep, player arrow
// Every timed sequence is tied to this behaviour and dies with the scene.

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Quat.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/Operations.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/Sequence.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/aircraft/MissionReports.hpp"
#include "game/mission/StrategicObject.hpp"
#include "game/state/Advertising.hpp"

#include <memory>
#include <string>
#include <vector>

namespace game {

class Aeroplan;
class Cameratest;

class AirplanController : public MissionReports {
  public:
    // One registered enemy.
    struct Enemies {
        engine::Ref<engine::Object> enemi;
        engine::Ref<engine::Image> point;     // on the minimap
        engine::Vec3 viewPos;                 // in the main camera's viewport, every frame
        engine::Ref<engine::Image> ShowEnemy; // on-screen marker, a button
        float _distance = 0;                  // from the player's aircraft, every frame
        bool view = false;                    // within sight range and on screen this frame

        Enemies() = default;
        Enemies(engine::Ref<engine::Object> enemy, engine::Ref<engine::Image> point_,
                engine::Ref<engine::Image> marker)
            : enemi(std::move(enemy)), point(std::move(point_)), ShowEnemy(std::move(marker)) {}
    };

    // One registered strategic object (a base the player defends).
    struct StObjects {
        engine::Ref<StrategicObject> st;
        engine::Ref<engine::Image> oxak; // its minimap marker
        bool trevoga = false;            // its alarm is running

        StObjects() = default;
        StObjects(engine::Ref<StrategicObject> object, engine::Ref<engine::Image> marker)
            : st(std::move(object)), oxak(std::move(marker)) {}
    };

    // --- Fields, in the game's declaration order ---
    engine::Ref<engine::Image> mySlak;      // player's arrow on the minimap
    engine::Ref<engine::Image> portalPoint; // minimap marker of the portal and the airliner
    std::vector<StObjects> stObjects;
    std::vector<Enemies> enemis;
    engine::Ref<Aeroplan> aeroplan;
    engine::Ref<engine::AudioSource> audioSourse;      // effects: alarm loop, explosion
    engine::Ref<engine::AudioSource> audioSourseMusic; // scene music
    std::shared_ptr<engine::AudioClip> boomClip;
    std::shared_ptr<engine::AudioClip> trivogaClip;
    std::shared_ptr<engine::AudioClip> targetLocked;
    std::shared_ptr<engine::AudioClip> BasetrivogaClip;
    std::shared_ptr<engine::AudioClip> getPlaneClip;
    engine::Ref<engine::AudioSource> BaseTrevogSourse;
    engine::Ref<engine::AudioSource> TargetLocked;
    engine::Ref<engine::Object> missionAccomplished;
    engine::Ref<engine::Object> missionFailed;
    engine::Ref<engine::Text> missionFailedText;
    bool reLoad = false;
    engine::Ref<engine::Transform> startPosition;
    engine::Ref<engine::Transform> Last_target;
    engine::Ref<engine::Transform> Target;
    engine::Ref<engine::Transform> targetZaxvachen; // the locked target rockets fly at
    engine::Sequence targetSequence;
    engine::Ref<engine::Image> SelectEnemyOriginal; // on-screen enemy marker template
    engine::Ref<engine::Image> PointOriginal;       // minimap enemy point template
    engine::Ref<engine::Image> Oxak;                // minimap strategic marker template
    engine::Ref<engine::Image> pricel;              // sight marker over the target
    engine::Ref<engine::Transform> radar;           // HUD radar sweep
    engine::Ref<engine::Transform> playerPlan;
    engine::Ref<engine::Object> LeftRightHand;
    engine::Ref<engine::Object> UppHand;
    engine::Ref<engine::Object> DownHand;
    engine::Vec2 screenTop; // parking place of markers not in view
    engine::Vec2 viewPos;
    bool getTarget = false;
    engine::Ref<engine::Object> nlo; // the boss UFO, from level 43 on
    engine::Ref<engine::Image> ForsageImage;
    float _forsage = 1.0f;
    bool forsageValue = false;
    engine::Ref<engine::Text> rocket_text;
    engine::Ref<engine::Text> scoreText;
    engine::Ref<engine::Text> enemyText;
    int maxEnemy = 0;
    int Score = 0;
    int ScoreMinuse = 0;
    bool playerEnd = false;
    engine::Ref<engine::Image> hand; // tutorial pointer; its first child blinks
    bool helper = false;
    engine::Ref<Advertising> admob; // found on the first frame
    engine::Ref<engine::Object> GetRocketWind;
    engine::Ref<engine::Object> WarningTextObj;
    engine::Ref<engine::Text> Notification;
    engine::Ref<engine::Text> TimerText;
    engine::Ref<engine::Object> NotificationGetPlane; // child 0 text, child 1 picture
    bool NotPlaneShow = false;
    engine::Ref<engine::Text> NotPlaneText;
    engine::Ref<engine::Image> NotPlaneImage;
    engine::Ref<Cameratest> cameratest;
    std::vector<engine::Ref<engine::Text>> tx; // translated by their object names
    int Dalnost_pricela = 300;                 // sight range
    engine::Ref<engine::Object> CameraButton;
    int lang = 0;
    int RocketActiveCount = 0;
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::Transform> CameraAir180;
    engine::Ref<engine::Transform> CameraNormal;
    bool Cam180 = false;
    engine::Ref<engine::Object> portal;
    engine::Ref<engine::Text> timerT;         // "Galaxy" countdown
    engine::Ref<engine::Text> LevelInfo;      // level banner
    engine::Ref<engine::Object> worning_text; // notice line with a text element
    engine::Ref<engine::Object> DefaultPlane; // cloned when DataBase names no aircraft
    engine::Ref<engine::Object> _sar;         // switched on on level 6
    bool tryAgain = false;
    engine::Vec3 _position;
    engine::Quat _rotation;
    engine::Vec3 cam_position;
    engine::Quat cam_rotation;
    bool v = false; // the tutorial pointer still waits for a target
    int trivogEnemi = 0;
    bool warning = false;
    int sarKrakelCout = 0;                  // notices shown in this mission
    engine::Ref<engine::Object> pausePanel; // shown while paused
    int kills = 0;                          // destroyed enemies counted by the registry

    // The scene-set fields.
    void describe(engine::Fields& f) override;

    // --- Mission start, spawn and HUD ---
    void awake() override;
    void start() override;
    // Ahead of every other behaviour, so that its first frame (HUD, aircraft)
    // comes before the first frame of the enemies that register with it.
    int execution_order() const override { return -20; }
    // What the aircraft takes from the mission: this controller and the
    // tutorial hands. Handed right after the clone, before the aircraft's
    // set-up runs.
    void hand_over(Aeroplan& aircraft);

    // --- Targeting ---
    void update() override;
    // Automatic target search, once a second, for as long as the scene lives.
    engine::Sequence ImpulsFindTarget();
    // Selects `target`, whose on-screen marker is `image`.
    void GetTarget(engine::Ref<engine::Transform> target, engine::Ref<engine::Image> image);
    // Tracks the selected target with the sight marker while its marker is on screen.
    engine::Sequence SelectedTarget(engine::Ref<engine::Transform> target,
                                    engine::Ref<engine::Image> image);
    // The lock, 0.5 s after a selection.
    engine::Sequence TargetTrue();

    // --- Enemy registry, score and alarms ---
    // An enemy registers on its first frame: a minimap point in `col` and an
    // on-screen marker that selects it when tapped.
    void AdEnemi(engine::Object& obj, engine::Color col);
    // An enemy reports its destruction once; `sc` points. The last one ends
    // the mission; a score that pays for the next aircraft awards it.
    void DestroiEnemi(engine::Object& obj, int sc);
    // Close button of the new-aircraft notice: time runs again.
    void ExitNotificationGetPlane();
    // A strategic object at world position `pos`: a white minimap marker.
    // Its index is the registry's size less one right after the call.
    void AddtStrategObj(engine::Vec3 pos, StrategicObject& st);
    void DestroytStrategObj(StrategicObject& st);
    // The base alarm of entry `index`: its marker flashes red with the alarm
    // sound until NoTrevoga. Indices naming no entry are ignored.
    void BaseTrevog(int index);
    engine::Sequence TrevogShow(int index);
    void NoTrevoga(int i);
    // An enemy radar sees the player, or no longer does: the alarm loop and
    // the blinking warning run while any radar sees the player.
    void Trivoga();
    void NoTrivoga();
    engine::Sequence Warning();
    // An airliner on its first frame: a pulsing minimap marker follows it.
    void AirBuss(engine::Transform& A380);
    engine::Sequence ShowA380Pos(engine::Ref<engine::Transform> A380);

    // --- Notices ---
    // Shows `text` on the notice line for 4 s; only the first three notices of
    // a mission are shown.
    void Sar(const std::string& text) override;
    // Scheduled by Sar.
    void OnDisableWorningText();
    // Shows the portal's minimap marker at `pos`, pulsing twice a second.
    engine::Sequence ShowPortalPos(engine::Vec3 pos);

    // --- End of the mission ---
    // v: accomplished. On a failure, pos/Q and cam_pos/cam_Q are the poses a
    // continue restores, unless `reload` asks for the scene to load again.
    void GameOver(bool v, const std::string& info, engine::Vec3 pos, engine::Quat Q,
                  engine::Vec3 cam_pos, engine::Quat cam_Q, bool reload) override;
    engine::Sequence _GameOver(bool v, std::string info);
    // The failed and accomplished panels' way on.
    void TryAgain();
    // After a failure: the aircraft back at the saved pose, or the scene
    // reloaded; otherwise the menu.
    void Continue();
    void BackMenu();

    // --- Rocket reward window, pause, music, gear (AirplanControllerButtons.cpp) ---
    void RewardWindow();
    void RewardShow();
    void Reward();
    void NoAds();
    void CloseReward();
    // false pauses time and sound and shows the pause panel; true resumes.
    void PlayPause(bool v);
    // Stops or plays the scene music; `x` shows while it is off.
    void Music(engine::Object* x);
    void Shassy();

    // --- Fire control (AirplanControllerFireControl.cpp) ---
    // The rocket button: a rocket at the locked target, or the no-rockets window.
    void Fire();
    // Hides the sight marker, 0.2 s after a launch.
    void Ushacum();
    // The gun button's press and release.
    void FirePulemet();
    void StopPulemet();
    // Rockets in flight; the rocket camera's button shows while there are any.
    void RocketActive() override;
    void RocketInActive();
    void CameraTargetRocket();
    // A rocket ended; `kpav`: it had touched something.
    void CameraTargetPlayer(bool kpav);
    // The rear-view button on and off: the main camera on the rear mount and back.
    void Camera180();
    void Camera000();

    // --- Afterburner (AirplanControllerAfterburner.cpp) ---
    // Starts the burn, or stops it while it burns.
    void Forsage();
    engine::Sequence FORSAGE();

    // What the HUD's buttons call.
    void operations(engine::Operations& o) override;

    // How the mission ended, once its end panel shows or its portal opens; a
    // continue flies on.
    enum class Outcome { flying, accomplished, failed };
    Outcome outcome = Outcome::flying;

  private:
    bool ending = false; // a mission end is under way or over
    // Enemies already reported destroyed: a second report does nothing.
    std::vector<engine::Ref<engine::Object>> reported;
    void load_scene(const std::string& name);
    void grant_rockets(int count);

    engine::Sequence FInstantiatelayyer();
    engine::Sequence LevelShow();
    engine::Sequence TimerGalaxy();
    engine::Sequence Help();

    // First-frame helpers, in the order the first frame runs them.
    void start_scene_sequences();
    void bind_camera();
    void translate_texts();
    void bind_notices();
    void add_audio_sources();
    // Helpers.
    void show_rockets();
    void end_tutorial();
    void drop_vanished_enemies();
    void remove_entry_of(const engine::Object& obj);
    bool already_reported(engine::Object& obj);
    void count_enemy_gone(int points);
    void end_accomplished();
    void award_next_plane();
    StObjects* strategic_entry(int index);
    Aeroplan* flying_aircraft() const;
    void show_forsage();
    void project_enemies();
    void place_player_arrow();
    bool hand_target_on_screen(std::size_t a) const;
};

} // namespace game

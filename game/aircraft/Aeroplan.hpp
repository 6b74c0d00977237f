#pragma once
// Aeroplan: the player's aircraft. Cloned from the chosen aircraft's template
// with a rigid body, an audio source and an animator, tagged "Player".
//
// Lifecycle, in this order:
//   awake        binds the rigid body and the throttle ("Engine")
//   on_enable    binds the gear button, animator, main camera and chase camera,
//                clears `zzz2`, starts SavePos; on a re-enable (a continue after
//                a crash) also refills the rocket gauges, restores armour and
//                `active`, and ends a manoeuvre the crash cut short
//   start        the first-frame set-up: HUD bindings, flight parameters from
//                DataBase, extra audio sources, the two auxiliary children,
//                training prompts on level 1
//   fixed_update the flight model, every physics step (AeroplanFlight.cpp);
//                it judges a swipe's release
//   update       the swipe's trailing point, every frame (AeroplanFlight.cpp)
// Contacts and hits (AeroplanDamage.cpp) arrive after each physics step.
// Manoeuvres, afterburner, gear and training (AeroplanManoeuvres.cpp) are
// sequences that advance once per frame between the physics steps.
// Switching the object off stops every sequence where it is.
// The mission controller that clones the aircraft hands it, before start, the
// controller itself (`airplanController`) and the three tutorial hands; it
// keeps the clone's transform as `playerPlan` itself. So the aircraft needs
// nothing of the mission folder.

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Quat.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/Sequence.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace game {

class AirplanController;
class Cameratest;
class Shot;

class Aeroplan : public engine::Behaviour {
  public:
    // The control channel that drives a control surface.
    enum class Axis { xxx = 0, yyy = 1, zzz = 2 };
    friend constexpr std::array<std::string_view, 3> enum_names(Axis) { return {"x", "y", "z"}; }
    // The propellers' own axis of spin: Y, Z or X.
    enum class PropellerDirect { up = 0, forvard = 1, right = 2 };
    friend constexpr std::array<std::string_view, 3> enum_names(PropellerDirect) {
        return {"up", "forward", "right"};
    }

    // One movable control surface; it always turns about its own X axis.
    struct Zakrilki {
        engine::Quat originalLocalRotation; // rest rotation, taken at set-up
        engine::Ref<engine::Transform> zakrilka;
        float m_angle = 0; // degrees at full axis; the sign picks the direction
        Axis axis = Axis::xxx;

        void describe(engine::Fields& f) {
            f("originalLocalRotation", originalLocalRotation)("zakrilka", zakrilka);
            f("m_angle", m_angle, engine::Range::from(-180, 180))("axis", axis);
        }
    };

    // --- Fields, in the game's declaration order ---
    std::vector<Zakrilki> zakrilki;
    engine::Ref<engine::Text> heightText;
    engine::Ref<engine::Rigidbody> m_rigidbody;
    float speed = 0;
    float ForsageSpeed = 0;
    engine::Ref<engine::Transform> compos;
    float petliSpeed = 10;
    float maxSpeed = 0;
    float RotationSpeed = 0;
    float acceleration = 0;
    float mass = 0;
    float smoothTimeEngine = 0.5f;
    float engineVelocity = 0;
    std::vector<engine::Ref<engine::ParticleSystem>> turboParticle;
    std::vector<engine::Ref<engine::MeshRenderer>> turboRenderer;
    engine::Vec3 propellerRotation;
    PropellerDirect propellerDirect = PropellerDirect::up;
    std::vector<engine::Ref<engine::Transform>> Propeller;
    engine::Ref<engine::AudioSource> audioEngine;
    engine::Ref<engine::AudioSource> audioEngine2;
    engine::Ref<engine::AudioSource> ForsageAudio;
    engine::Ref<engine::AudioSource> PulemetAudio;
    std::vector<engine::Ref<engine::AudioSource>> RaketAudio;
    std::shared_ptr<engine::AudioClip> PulemetClip;
    std::shared_ptr<engine::AudioClip> RakettClip;
    std::shared_ptr<engine::AudioClip> engine;
    std::shared_ptr<engine::AudioClip> forsageClip;
    bool active = true;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Camera> cam;
    engine::Ref<AirplanController> airplanController;
    float xxx = 0;
    bool started = false;
    float yyy = 0; // no input feeds the yaw channel
    float zzz = 0;
    engine::Ref<engine::Transform> pulemet;
    engine::Ref<engine::Object> bulete;
    bool firePulemet = false;
    engine::Color _color;
    std::vector<engine::Ref<engine::Object>> VozduxVozduxRaket;
    int VozduxVozduxCount = 0;
    std::vector<bool> vozduxValue;
    int LR = 0;
    bool forsageBool = false;
    engine::Ref<engine::ParticleSystem> FarsageParticle;
    std::vector<engine::Ref<engine::Image>> rocket_images =
        std::vector<engine::Ref<engine::Image>>(4);
    engine::Ref<engine::Image> ArmorImage;
    float _armor = 1;
    float _damage = 0;
    float _forsaje = 0;
    engine::Ref<Cameratest> cameratest;
    engine::Sequence manyovrAj;
    engine::Sequence manyovrZax;
    engine::Sequence petliUp;
    engine::Sequence petliDown;
    float zzz2 = 0;
    engine::Ref<engine::Slider> Gaz;
    float rollSpeed = 2;
    float Controllability = 0;
    float rollVelosityX = 0;
    float rollVelosityY = 0;
    float startPosX = 0;
    float startPosY = 0;
    engine::Ref<engine::ParticleSystem> tever1;
    engine::Ref<engine::ParticleSystem> tever2;
    int lang = 0;
    float startHeight = 0;
    engine::Ref<engine::Object> rocketActive;
    engine::Ref<engine::Object> Rocket;
    bool go = false;
    engine::Ref<engine::Transform> pulemetPricel;
    engine::Ref<engine::Image> PricelPulemet;
    engine::Ref<engine::Object> LeftRightHand;
    engine::Ref<engine::Object> UppHand;
    engine::Ref<engine::Object> DownHand;
    bool Learning = false;
    int LernCount = 0;
    bool autoshassy = false;
    engine::Ref<engine::Button> shassi_btn;
    engine::Vec3 _position;
    engine::Vec3 _position2;
    engine::Quat _rotation;
    engine::Quat _rotation2;
    engine::Vec3 cam_position;
    engine::Vec3 cam_position2;
    engine::Quat cam_rotation;
    engine::Quat cam_rotation2;

    // The scene-set fields (and the saved poses, whose start values the
    // template carries for a crash in the first 5 seconds).
    void describe(engine::Fields& f) override;

    // --- Lifecycle (AeroplanSetup.cpp) ---
    void awake() override;
    void on_enable() override;
    void start() override;
    // Keeps the latest and the previous pose of the aircraft and of the chase
    // camera, one save every 5 s of scaled time. Started on every enable.
    engine::Sequence SavePos();

    // --- Flight model (AeroplanFlight.cpp) ---
    void fixed_update() override;
    void update() override;

    // --- Manoeuvres, afterburner, gear, training (AeroplanManoeuvres.cpp) ---
    // Each creates a new sequence; the caller starts it on this behaviour.
    engine::Sequence ManyovrAj();  // double roll to the left
    engine::Sequence ManyovrZax(); // double roll to the right
    engine::Sequence PetliUp();    // half loop upward
    engine::Sequence PetliDown();  // split-S
    void Forsage(bool v);
    engine::Sequence FORSAGE();
    void Shassy();
    engine::Sequence AutoShassy();
    engine::Sequence Learn();
    void LernLeft();
    void LernUpp();
    void LernDown();

    // --- Damage, contacts and crash (AeroplanDamage.cpp) ---
    // One hit: the armour drops by `_damage`; at 0 or below an alive aircraft crashes.
    void Damage();
    // Destroys the aircraft: an explosion, the mission told with `info` and the
    // previous saved poses, the object switched off. Does nothing once it is off.
    void Kill(const std::string& info);
    void on_trigger_enter(engine::Collider& c) override;
    void on_trigger_exit(engine::Collider& c) override;
    void on_collision_enter(const engine::Collision& collision) override;

    // --- Machine gun and rocket slots (AeroplanWeapons.cpp) ---
    // Starts the gun and its looping sound; does nothing while it fires.
    void Fire();
    void FireStop();
    // A bullet every 0.05 s from the muzzle, jittered, while the gun fires.
    engine::Sequence FirePulemet();
    // Launches one rocket from the next slot at `target` (may be empty), if
    // that slot is loaded.
    void RocketFire(engine::Ref<engine::Transform> target);
    // Refills slot i's gauge at 0.2 a second, then reloads the slot.
    engine::Sequence Vozdux_Vozdux(int i);

    // --- Rocket camera (AeroplanRocketCamera.cpp) ---
    // Hangs the chase camera's rig on the last rocket launched, if it exists.
    void CameraTargetRocket();
    // A rocket ended; `kpav`: it had touched something.
    void CameraTargetPlayer(bool kpav);
    // The 2 s view of where a watched rocket ended, then the chase view.
    engine::Sequence CameraReturn();

    // The manoeuvre rates of a rating of 0 or below (bad data), which would
    // otherwise never end a manoeuvre and leave `go` on; every rating above 0
    // keeps its own rates.
    static constexpr float min_manoeuvre_controllability = 0.2f;

  private:
    // Contacts handled in the physics step `contact_step`, by the other object.
    std::uint64_t contact_step = 0;
    std::vector<const engine::Object*> entered;
    std::vector<const engine::Object*> exited;
    bool first_contact(std::vector<const engine::Object*>& seen, const engine::Object& other);

    // Set-up helpers.
    void bind_hud();
    void make_auxiliary_children();
    void set_flight_parameters();
    void add_audio_sources();
    void start_training();
    void refill_after_continue();
    void record_poses();
    void resume_chase_view();

    // Weapon helpers.
    engine::Ref<Shot> shot; // the bullet template's, whose speed each clone carries
    engine::Ref<engine::ParticleSystem> muzzleFlash; // at the muzzle, a flash a shot
    void add_muzzle_flash();
    void shoot();
    int next_slot() const;
    void start_reload(int i);
    engine::Sequence reload_without_gauge(int i);
    void load_slot(std::size_t slot);

    // Physics-step helpers, one per step of the flight model.
    void move_gun_sight();
    void write_height();
    void read_swipe(bool going);
    void read_arrow_keys();
    void apply_commands(float s, float g);
    void bank(float dt);
    void drive_engine_sound();
    void drive_exhaust();
    void drive_surfaces();
    void drive_propellers();
    // Each propeller's blades, found once: hidden while the spinning disc shows.
    std::vector<engine::Ref<engine::MeshRenderer>> propellerBlades;

    // Manoeuvre helpers.
    // The free-flight state a manoeuvre's end leaves: `go` clear, the bank
    // rate and the chase camera's follow rate of free flight, trails off.
    void resume_free_flight();
    void start_roll_left();
    void start_roll_right();
    float manoeuvre_controllability() const;
    void set_camera_speed(float value);
    engine::Vec3 camera_right() const;
    void play_trails();
    void stop_trails();
};

} // namespace game

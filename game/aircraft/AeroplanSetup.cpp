// Aeroplan's life outside its physics step: creation, enabling, the
// first-frame set-up and position saving.

#include "game/aircraft/Aeroplan.hpp"

#include "engine/platform/SceneManager.hpp"
#include "engine/scene/World.hpp"
#include "game/aircraft/Shot.hpp"
#include "game/controls/Cameratest.hpp"
#include "game/state/DataBase.hpp"
#include "game/state/Lookup.hpp"
#include "game/state/SavedKeys.hpp"
#include "game/state/SceneContract.hpp"

#include <string>

namespace game {

void Aeroplan::describe(engine::Fields& f) {
    f("zakrilki", zakrilki)("speed", speed, engine::Range::size());
    f("ForsageSpeed", ForsageSpeed, engine::Range::size());
    f("turboParticle", turboParticle)("turboRenderer", turboRenderer);
    f("propellerDirect", propellerDirect)("Propeller", Propeller);
    f("PulemetClip", PulemetClip)("RakettClip", RakettClip)("engine", engine)("forsageClip",
                                                                              forsageClip);
    f("pulemet", pulemet)("VozduxVozduxRaket", VozduxVozduxRaket)("forsageBool", forsageBool);
    f("FarsageParticle", FarsageParticle)("rollSpeed", rollSpeed, engine::Range::size());
    f("tever1", tever1)("tever2", tever2);
    f("Rocket", Rocket);
    f("_position", _position, engine::Range::world())("_position2", _position2,
                                                      engine::Range::world());
    f("_rotation", _rotation)("_rotation2", _rotation2);
    f("cam_position", cam_position, engine::Range::world())("cam_position2", cam_position2,
                                                            engine::Range::world());
    f("cam_rotation", cam_rotation)("cam_rotation2", cam_rotation2);
}

// Gaz is looked up here, ahead of start, which sets it to 1 in two of the scenes.
void Aeroplan::awake() {
    m_rigidbody = object().get_component<engine::Rigidbody>();
    Gaz = find_named<engine::Slider>(world(), name::Engine);
}

// Runs at the first enabling and again at a re-enable. Switching off stops the running sequences,
// so SavePos has to be started anew here.
void Aeroplan::on_enable() {
    shassi_btn = find_named<engine::Button>(world(), name::ShassyBtn);
    anim = object().get_component<engine::Animator>();
    // A roll cut off midway leaves its partial angle behind. With 300 left in zzz2, the next left
    // roll would turn only 420 of its 720 degrees.
    zzz2 = 0;
    cam = engine::Camera::main(world());
    cameratest = world().find_object_of_type<Cameratest>();
    start_sequence(SavePos());
    // Still false at the first enabling, because start sets it as its last step; the gauges and
    // flight parameters these calls use do not exist before that.
    if (started) {
        refill_after_continue();
        resume_free_flight();
        resume_chase_view();
    }
}

// A continue after a crash: the aircraft comes back armed and whole.
void Aeroplan::refill_after_continue() {
    std::size_t slots = VozduxVozduxRaket.size();
    // Bounded by both sizes, since slots and gauges can differ in number. The reload starts from
    // the gauge's present fill, so one stopped at 0.4 needs 3 s more.
    for (std::size_t i = 0; i < slots && i < rocket_images.size(); ++i) {
        if (rocket_images[i] && rocket_images[i]->fill_amount() < 1)
            start_sequence(Vozdux_Vozdux(static_cast<int>(i)));
    }
    _armor = 1;
    if (ArmorImage) ArmorImage->set_fill_amount(1);
    active = true;
}

// The mission controller that spawned the aircraft has handed it itself and
// the tutorial hands by now, right after the clone.
void Aeroplan::start() {
    // SavePos has recorded the creation pose: both aircraft poses now hold it.
    _position2 = _position;
    _rotation2 = _rotation;
    PricelPulemet = find_named<engine::Image>(world(), name::PulemetPricel);
    make_auxiliary_children();
    // Both lists must have their full size before add_audio_sources writes to them by index. The
    // slots stay unloaded until it marks them, so RocketFire refuses a launch until then.
    vozduxValue.assign(VozduxVozduxRaket.size(), false);
    RaketAudio.assign(VozduxVozduxRaket.size(), nullptr);
    startHeight = transform().position().y;
    lang = read_saved(world(), saved::Lang);
    if (cameratest) cameratest->set_enabled(true);
    auto* scenes = world().system<engine::SceneManager>();
    // With no scene manager, or no such resource, bulete stays null and shoot returns without
    // firing.
    bulete = scenes ? scenes->resources().load(resource::BuletAir) : nullptr;
    shot = bulete ? bulete->get_component<Shot>() : nullptr;
    add_muzzle_flash();
    bind_hud();
    set_flight_parameters();
    add_audio_sources();
    // None of the four is passed to start_sequence here. start_roll_left and start_roll_right stop
    // the two roll handles and replace them with a fresh sequence.
    manyovrAj = ManyovrAj();
    manyovrZax = ManyovrZax();
    petliUp = PetliUp();
    petliDown = PetliDown();
    switch (propellerDirect) {
    case PropellerDirect::up:
        propellerRotation = {0, 1, 0};
        break;
    case PropellerDirect::forvard:
        propellerRotation = {0, 0, 1};
        break;
    case PropellerDirect::right:
        propellerRotation = {1, 0, 0};
        break;
    }
    propellerBlades.clear();
    for (const engine::Ref<engine::Transform>& propeller : Propeller) {
        // A missing propeller or renderer still adds a null entry, so propellerBlades[i] keeps
        // matching Propeller[i].
        propellerBlades.emplace_back(
            propeller ? propeller->object().get_component<engine::MeshRenderer>() : nullptr);
    }
    heightText = find_named<engine::Text>(world(), name::heightInt);
    if (pulemet) {
        engine::Object& aim = world().create_object("pulemetPricel", &transform());
        // The aim point is a child of the aircraft, 100 units along z from the gun's local
        // position, so it turns with the aircraft.
        aim.transform().set_local_position(pulemet->local_position() + engine::Vec3{0, 0, 100});
        pulemetPricel = aim.transform();
    }
    anim = object().get_component<engine::Animator>();
    audioEngine = object().get_component<engine::AudioSource>(); // the template's own, added first
    for (Zakrilki& surface : zakrilki) {
        if (surface.zakrilka) surface.originalLocalRotation = surface.zakrilka->local_rotation();
    }
    if (DataBase::Level == 1) start_training();
    // Comes after heightText and anim are set: AutoShassy reads the first to decide and toggles
    // the gear through the second.
    start_sequence(AutoShassy());
    std::string scene = active_scene(world());
    if (scene == game::scene::Galaxy || scene == game::scene::Otum) {
        if (Gaz) Gaz->set_value(1);
        Shassy();
    }
    // Set last, so that a later on_enable takes the continue path only once the whole set-up is
    // done.
    started = true;
}

void Aeroplan::make_auxiliary_children() {
    // The upward loop measures its progress by this child's world roll.
    engine::Object& measure = world().create_object("compos", &transform());
    // This rotation gives PetliUp its scale: level flight reads 270, a 60 degree climb reads 210,
    // and the loop ends at 90, after 180 degrees of pitch.
    measure.transform().set_local_pose({0, 0, 0}, engine::Quat::euler(0, 90, -90));
    compos = measure.transform();
}

// Image i serves rocket slot i, in the order the children are found. Without the gauge object the
// list stays empty, and start_reload uses its timer for each slot.
void Aeroplan::bind_hud() {
    ArmorImage = find_named<engine::Image>(world(), name::Armor);
    rocket_images.clear();
    engine::Object* gauges = world().find(name::rocketsFillAmount);
    if (!gauges) return;
    for (engine::Image* image : gauges->get_components_in_children<engine::Image>(true))
        rocket_images.emplace_back(image);
    // Hides the surplus gauges: with 4 slots and 6 images, images 4 and 5 go dark. With fewer
    // images than slots the loop does not run.
    for (std::size_t i = VozduxVozduxRaket.size(); i < rocket_images.size(); ++i) {
        rocket_images[i]->object().set_active(false);
    }
}

// Turns the DataBase values into flight figures. A rotationSpeed of 0.5 gives RotationSpeed 20,
// Controllability 0.5 and petliSpeed 5.5; an armor of 0.4 gives _damage 0.3. A rotationSpeed of 0
// leaves Controllability at 0, which manoeuvre_controllability replaces with its minimum.
void Aeroplan::set_flight_parameters() {
    maxSpeed = 8 + 20 * DataBase::maxSpeed;
    RotationSpeed = 10 + 20 * DataBase::rotationSpeed;
    acceleration = 3 * DataBase::acceleration;
    _damage = 0.5f * (1 - DataBase::armor);
    Controllability = DataBase::rotationSpeed;
    petliSpeed = 2 + 7 * DataBase::rotationSpeed;
}

void Aeroplan::add_audio_sources() {
    auto& forsage = object().add_component<engine::AudioSource>();
    forsage.set_loop(false);
    forsage.set_play_on_awake(false);
    forsage.set_clip(forsageClip);
    ForsageAudio = forsage;

    auto& engine_loop = object().add_component<engine::AudioSource>();
    engine_loop.set_clip(engine);
    engine_loop.set_play_on_awake(false);
    engine_loop.set_loop(true);
    engine_loop.play();
    audioEngine2 = engine_loop;

    if (!turboRenderer.empty() && turboRenderer[0])
        _color = turboRenderer[0]->material().color(property::Color);

    // A source per slot keeps one launch's sound from being restarted by the next slot's. The slot
    // counts as loaded once its source exists.
    for (std::size_t i = 0; i < VozduxVozduxRaket.size(); ++i) {
        auto& launch = object().add_component<engine::AudioSource>();
        launch.set_play_on_awake(false);
        launch.set_clip(RakettClip);
        launch.set_loop(false);
        RaketAudio[i] = launch;
        vozduxValue[i] = true;
    }

    auto& gun = object().add_component<engine::AudioSource>();
    gun.set_loop(true);
    gun.set_play_on_awake(false);
    gun.set_clip(PulemetClip);
    PulemetAudio = gun;
}

void Aeroplan::start_training() {
    // Both values must be set before Learn starts: its loop runs only while Learning holds, and
    // its first prompt waits for a LernCount of 1.
    Learning = true;
    LernCount = 1;
    start_sequence(Learn());
    auto bind = [this](const engine::Ref<engine::Object>& hand, void (Aeroplan::*handler)()) {
        engine::Button* button = hand ? hand->get_component<engine::Button>() : nullptr;
        if (!button) return;
        // The listener keeps a Ref instead of a bare this and tests it at each click, so a click
        // after the aircraft is gone does nothing.
        engine::Ref<Aeroplan> self(this);
        button->on_click.add_listener([self, handler] {
            if (Aeroplan* plane = self.get()) (plane->*handler)();
        });
    };
    bind(LeftRightHand, &Aeroplan::LernLeft);
    bind(UppHand, &Aeroplan::LernUpp);
    bind(DownHand, &Aeroplan::LernDown);
}

engine::Sequence Aeroplan::SavePos() {
    // With the shift below, a re-enable leaves the previous poses as they were:
    // the pose a continue restored stays the continue point.
    _position = _position2;
    _rotation = _rotation2;
    cam_position = cam_position2;
    cam_rotation = cam_rotation2;
    for (;;) {
        // Records before the first wait, so that start already finds the creation pose in
        // _position.
        record_poses();
        co_await engine::wait_seconds(5);
    }
}

// Shifts the last pose into the older one before overwriting it; the order matters. With records
// at 0, 5 and 10 s, at 12 s _position holds the pose of 10 s and _position2 that of 5 s, so the
// older pose lies roughly 5 to 10 s back.
void Aeroplan::record_poses() {
    _position2 = _position;
    _rotation2 = _rotation;
    _position = transform().position();
    _rotation = transform().rotation();
    cam_position2 = cam_position;
    cam_rotation2 = cam_rotation;
    // Without a chase camera the last known camera pose is kept.
    if (cameratest) {
        cam_position = cameratest->transform().position();
        cam_rotation = cameratest->transform().rotation();
    }
}

} // namespace game

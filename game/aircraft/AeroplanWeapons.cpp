// Aeroplan's machine gun and rocket slots.

#include "game/aircraft/Aeroplan.hpp"

#include "engine/platform/Random.hpp"
#include "engine/platform/SceneManager.hpp"
#include "engine/scene/World.hpp"
#include "game/aircraft/HomingRocket.hpp"
#include "game/aircraft/MissionReports.hpp"
#include "game/aircraft/RocketTarget.hpp"
#include "game/aircraft/Shot.hpp"
#include "game/state/DataBase.hpp"
#include "game/state/SceneContract.hpp"

namespace game {

void Aeroplan::Fire() {
    // A repeated call while firing must not start a second FirePulemet, which would double the
    // rate of fire.
    if (firePulemet) return;
    // Set before the sequence starts, because its loop tests this flag.
    firePulemet = true;
    start_sequence(FirePulemet().named("FirePulemet"));
    if (PulemetAudio) PulemetAudio->play();
}

void Aeroplan::FireStop() {
    firePulemet = false;
    if (PulemetAudio) PulemetAudio->stop();
}

// Shots fall due every 0.05 s of game time, however long the frames are.
engine::Sequence Aeroplan::FirePulemet() {
    float due = 0;
    while (firePulemet) {
        // The first shot leaves at once. After it due is 0.05; a frame of 0.12 s brings it to
        // -0.07, so two shots follow and 0.03 s carries over.
        for (; due <= 0; due += 0.05f)
            shoot();
        co_await engine::next_frame();
        due -= delta_time();
    }
}

void Aeroplan::shoot() {
    if (!pulemet || !bulete) return;
    engine::Vec3 p = pulemet->position();
    auto* random = world().system<engine::Random>();
    // The spread is along the world's x and y, whichever way the gun points; without a Random
    // system there is none.
    float dx = random ? random->range(-0.2f, 0.2f) : 0;
    float dy = random ? random->range(-0.2f, 0.2f) : 0;
    // Written to the loaded bullet's own Shot, so it has to come before the clone.
    if (shot) shot->speed = speed + ForsageSpeed;
    world().clone(*bulete, {p.x + dx, p.y + dy, p.z}, pulemet->rotation());
    if (muzzleFlash) muzzleFlash->emit(3);
}

void Aeroplan::add_muzzle_flash() {
    auto* scenes = world().system<engine::SceneManager>();
    engine::Object* flash = scenes ? scenes->resources().load(resource::MuzzleFlash) : nullptr;
    if (!flash || !pulemet) return;
    engine::Object& at_muzzle = world().clone(*flash, pulemet.get());
    at_muzzle.transform().set_local_pose(engine::Vec3::zero(), engine::Quat::identity());
    muzzleFlash = at_muzzle.get_component<engine::ParticleSystem>();
}

// Slots go 0, n - 1, n - 2, ..., 1: the count falls by one a launch and the
// floored remainder wraps it.
int Aeroplan::next_slot() const {
    // The caller must have ruled out an empty slot list, since a remainder by zero is undefined.
    int n = static_cast<int>(VozduxVozduxRaket.size());
    // The remainder takes the sign of the count: with 4 slots, -1 gives -1 and becomes 3, while -4
    // gives 0.
    int r = VozduxVozduxCount % n;
    return r < 0 ? r + n : r;
}

void Aeroplan::RocketFire(engine::Ref<engine::Transform> target) {
    if (VozduxVozduxRaket.empty() || !Rocket) return;
    LR = next_slot();
    auto slot = static_cast<std::size_t>(LR);
    // Only the slot whose turn it is gets tried. While it reloads the launch is refused, even if
    // another slot is loaded, and the count does not move.
    if (slot >= vozduxValue.size() || !vozduxValue[slot]) return;
    vozduxValue[slot] = false;
    VozduxVozduxCount -= 1;
    if (slot < RaketAudio.size() && RaketAudio[slot]) RaketAudio[slot]->play();
    DataBase::maxRocket -= 1;
    const engine::Transform& rail =
        VozduxVozduxRaket[slot] ? VozduxVozduxRaket[slot]->transform() : transform();
    engine::Object& rocket = world().clone(*Rocket, rail.position(), rail.rotation());
    // Set before the mission hears of the launch, so CameraTargetRocket already finds this rocket.
    rocketActive = rocket;
    if (auto* mission = world().find_object_of_type<MissionReports>()) mission->RocketActive();
    auto* homing = rocket.get_component<HomingRocket>();
    if (homing) homing->GetData(target, (speed + ForsageSpeed) * 0.1f);
    // Hides the rocket on the rail until load_slot shows it again.
    if (VozduxVozduxRaket[slot]) VozduxVozduxRaket[slot]->set_active(false);
    start_reload(LR);
    if (!target || !homing) return;
    if (auto* reacting = target->object().get_component<RocketTarget>())
        reacting->Worning(transform(), *homing);
}

// An empty gauge refills in 5 s; a slot without a gauge of its own reloads on
// a timer of the same length.
void Aeroplan::start_reload(int i) {
    auto slot = static_cast<std::size_t>(i);
    if (slot < rocket_images.size() && rocket_images[slot]) {
        // Emptied before the sequence starts, because Vozdux_Vozdux takes the present fill as its
        // starting point.
        rocket_images[slot]->set_fill_amount(0);
        start_sequence(Vozdux_Vozdux(i));
    } else {
        start_sequence(reload_without_gauge(i));
    }
}

engine::Sequence Aeroplan::Vozdux_Vozdux(int i) {
    auto slot = static_cast<std::size_t>(i);
    if (slot >= rocket_images.size() || !rocket_images[slot]) co_return;
    float t = rocket_images[slot]->fill_amount();
    while (t < 1) {
        t = t + 0.2f * delta_time();
        // The gauge is tested again each frame, as it may vanish between frames; the count goes on
        // without it and the slot still loads.
        if (rocket_images[slot]) rocket_images[slot]->set_fill_amount(t);
        co_await engine::next_frame();
    }
    load_slot(slot);
}

engine::Sequence Aeroplan::reload_without_gauge(int i) {
    co_await engine::wait_seconds(5);
    load_slot(static_cast<std::size_t>(i));
}

// Both kinds of reload end here. RocketFire accepts the slot again only once vozduxValue is true.
void Aeroplan::load_slot(std::size_t slot) {
    if (slot < VozduxVozduxRaket.size() && VozduxVozduxRaket[slot])
        VozduxVozduxRaket[slot]->set_active(true);
    if (slot < vozduxValue.size()) vozduxValue[slot] = true;
}

} // namespace game

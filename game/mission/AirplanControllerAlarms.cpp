// AirplanController's alarms: the strategic objects' minimap markers with the
// base alarm, and the radar warning while enemy radars see the player.

#include "game/mission/AirplanController.hpp"

#include "game/mission/Minimap.hpp"
#include "game/mission/MissionScene.hpp"

#include <algorithm>

namespace game {

using namespace mission_scene;

// --- Strategic objects and the base alarm ---

void AirplanController::AddtStrategObj(engine::Vec3 pos, StrategicObject& st) {
    engine::Ref<engine::Image> marker = clone_shown(world(), Oxak);
    stObjects.emplace_back(st, marker);
    if (!marker) return;
    marker->transform().set_local_position(minimap_position(pos));
    marker->color = engine::Color::white();
}

void AirplanController::DestroytStrategObj(StrategicObject& st) {
    auto entry = std::find_if(stObjects.begin(), stObjects.end(),
                              [&](const StObjects& e) { return e.st == &st; });
    if (entry == stObjects.end()) return;
    destroy_shown(world(), entry->oxak);
    stObjects.erase(entry);
}

AirplanController::StObjects* AirplanController::strategic_entry(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= stObjects.size()) return nullptr;
    return &stObjects[static_cast<std::size_t>(index)];
}

void AirplanController::BaseTrevog(int index) {
    StObjects* entry = strategic_entry(index);
    if (!entry || entry->trevoga) return;
    entry->trevoga = true;
    start_sequence(TrevogShow(index));
}

// Holds the entry it started for: indices shift when an earlier entry goes,
// and it ends when its own entry does.
engine::Sequence AirplanController::TrevogShow(int index) {
    StObjects* start_entry = strategic_entry(index);
    if (!start_entry || !start_entry->st) co_return;
    engine::Ref<StrategicObject> st = start_entry->st;
    auto own_entry = [this, st]() -> StObjects* {
        auto e = std::find_if(stObjects.begin(), stObjects.end(),
                              [&](const StObjects& s) { return st && s.st == st; });
        return e == stObjects.end() ? nullptr : &*e;
    };
    for (StObjects* entry = own_entry(); entry && entry->trevoga; entry = own_entry()) {
        engine::Ref<engine::Image> marker = entry->oxak;
        if (BaseTrevogSourse) BaseTrevogSourse->play();
        if (marker) marker->color = engine::Color::red();
        co_await engine::wait_seconds(0.5f);
        if (BaseTrevogSourse) BaseTrevogSourse->stop();
        if (marker) marker->color = engine::Color::white();
        co_await engine::wait_seconds(0.5f);
    }
}

void AirplanController::NoTrevoga(int i) {
    StObjects* entry = strategic_entry(i);
    if (!entry) return;
    entry->trevoga = false;
    if (entry->oxak) entry->oxak->color = engine::Color::white();
}

// --- Radar warning ---

void AirplanController::Trivoga() {
    trivogEnemi += 1;
    if (audioSourse && audioSourse->is_playing()) return;
    if (audioSourse) {
        audioSourse->set_clip(trivogaClip);
        audioSourse->set_loop(true);
        audioSourse->play();
    }
    if (warning) return;
    warning = true;
    start_sequence(Warning());
}

// The explosion of a failed mission may have taken the shared channel: the
// warning stops all the same, and the channel only if it still sounds the alarm.
void AirplanController::NoTrivoga() {
    trivogEnemi -= 1;
    if (trivogEnemi != 0) return;
    warning = false;
    if (audioSourse && audioSourse->is_playing() && audioSourse->clip() == trivogaClip)
        audioSourse->stop();
}

engine::Sequence AirplanController::Warning() {
    while (warning) {
        set_shown(WarningTextObj, true);
        co_await engine::wait_seconds(0.5f);
        set_shown(WarningTextObj, false);
        co_await engine::wait_seconds(0.2f);
    }
}

} // namespace game

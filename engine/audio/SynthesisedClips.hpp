#pragma once
// The game's sounds, each synthesised from its recipe on first use and kept.
// Data files name them as "clip:<name>" (register_audio_components wires that):
//
//   engine_propeller  engine_jet    (loops; pitch follows the speed)
//   machine_gun       (loop of five shots, ten a second)
//   rocket_launch     explosion_near   explosion_far
//   afterburner       radar_alarm      base_alarm   (loops)
//   lock_beep         jingle
//   menu_theme        mission_theme    (eight-second music loops)

#include "engine/audio/AudioClip.hpp"

#include <memory>
#include <span>
#include <string_view>

namespace engine {

// Null for a name no recipe has.
std::shared_ptr<AudioClip> synthesised_clip(std::string_view name);
std::span<const std::string_view> synthesised_clip_names();

} // namespace engine

/*
 * Registers the audio source component by name, and a loader that resolves clip names through
 * synthesised_clip(), whose null for an unknown name is passed on.
 */
#include "engine/audio/RegisterAudio.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/audio/SynthesisedClips.hpp"

namespace engine {

void register_audio_components(ComponentRegistry& components, AssetRegistry& assets) {
    components.add<AudioSource>("AudioSource");
    assets.add(AudioClip::kind, [](std::string_view name) -> std::shared_ptr<Asset> {
        return synthesised_clip(name);
    });
}

} // namespace engine

// Angar's settings: the language, the control mode and the hangar music.

#include "game/hangar/Angar.hpp"

#include "engine/scene/World.hpp"
#include "game/hangar/HangarScene.hpp"
#include "game/state/Language.hpp"
#include "game/state/SavedKeys.hpp"

namespace game {

using namespace hangar_scene;

void Angar::LangChanged(engine::Dropdown& change) {
    write_saved(world(), saved::Lang, change.value());
    GetLang(change.value());
}

void Angar::GetLang(int v) {
    for (const engine::Ref<engine::Text>& text : tx)
        if (text) text->text = Language::LANg(v, text->object().name());
}

void Angar::GetConttol(int v) {
    if (v == 1) {
        set_shown(ContrJoystick.get(), false);
        set_shown(ContrDevice.get(), true);
    } else if (v == 0) {
        set_shown(ContrJoystick.get(), true);
        set_shown(ContrDevice.get(), false);
    }
    write_saved(world(), saved::Control, v);
}

void Angar::MusicPlay(engine::Object* x) {
    if (!music) return;
    bool playing = music->is_playing();
    write_saved(world(), saved::stop, playing ? 1 : 0);
    if (playing) {
        music->stop();
    } else {
        music->play();
    }
    if (x) x->set_active(playing);
}

} // namespace game

// Angar's settings: the language, the control mode, the hangar music and the
// render scale.

#include "game/hangar/Angar.hpp"

#include "engine/scene/World.hpp"
#include "game/hangar/HangarScene.hpp"
#include "game/state/Language.hpp"
#include "game/state/Lookup.hpp"
#include "game/state/SavedKeys.hpp"

#include <algorithm>
#include <iterator>

namespace game {

using namespace hangar_scene;

namespace {

// The render scale dropdown's choices as the saved setting holds them:
// percent of full resolution, -1 automatic.
constexpr int scale_settings[] = {100, 75, 50, -1};

// A setting the dropdown does not offer (never written, or edited by hand)
// shows as its first choice.
int scale_choice(int setting) {
    for (std::size_t i = 0; i < std::size(scale_settings); ++i) {
        if (scale_settings[i] == setting) return static_cast<int>(i);
    }
    return 0;
}

} // namespace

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

void Angar::bind_scale_dropdown() {
    if (!Scale_dropdown) return;
    Scale_dropdown->set_value_without_notify(scale_choice(read_saved(world(), saved::RenderScale)));
    engine::Ref<Angar> self(this);
    Scale_dropdown->on_value_changed.add_listener([self](int) {
        if (self && self->Scale_dropdown) self->ScaleChanged(*self->Scale_dropdown);
    });
}

void Angar::ScaleChanged(engine::Dropdown& change) {
    int choice = std::clamp(change.value(), 0, static_cast<int>(std::size(scale_settings)) - 1);
    write_saved(world(), saved::RenderScale, scale_settings[choice]);
}

} // namespace game

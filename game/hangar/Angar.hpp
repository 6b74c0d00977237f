#pragma once
// Angar: the hangar, the game's main menu in the scene "Menu". It owns the
// aircraft catalogue, the level buttons, buying with stars, the settings
// (language, control mode, music, render scale) and the start of a mission. Split by
// concern: AngarStart.cpp (first frame, ownership, selection, the stand),
// AngarLevels.cpp (levels, progress, buying, reward, mission start) and
// AngarSettings.cpp (language, control mode, music, render scale).

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/Sequence.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Dropdown.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/state/Advertising.hpp"

#include <string>
#include <vector>

namespace game {

class Angar : public engine::Behaviour {
  public:
    // One catalogue entry; its index in `airs` is the aircraft's identity.
    struct Airs {
        std::string name;
        std::string id;
        float speed = 0;
        float acceleration = 0;
        float Controllability = 0;
        float armor = 0;
        float rocket = 0;
        engine::Ref<engine::Object> _lock; // found on the first frame
        bool locked = true;
        engine::Ref<engine::Object> Model;    // shown on the stand while on display
        engine::Ref<engine::Object> Template; // what a mission clones
        engine::Ref<engine::Button> btn;      // found on the first frame
        engine::Ref<engine::Text> Price;      // found on the first frame
        int _price = 0;
        bool ownedFromStart = false;

        void describe(engine::Fields& f);
    };

    // --- Fields, in the game's declaration order ---
    engine::Ref<engine::Transform> stend;
    engine::Ref<Advertising> admob;
    engine::Ref<engine::AudioSource> music;
    engine::Ref<engine::Animator> anim;
    std::vector<Airs> airs;
    engine::Ref<engine::Transform> HnagarContent;
    engine::Ref<engine::Text> Name;
    engine::Ref<engine::Image> Speed;
    engine::Ref<engine::Image> Controllability;
    engine::Ref<engine::Image> Armor;
    engine::Ref<engine::Image> Rocket;
    std::vector<engine::Ref<engine::Transform>> Levels;
    engine::Ref<engine::Transform> LevelContent;
    engine::Ref<engine::Text> BonusRocket;
    engine::Ref<engine::Text> Stars;
    engine::Ref<engine::Text> LevelText;
    engine::Ref<engine::Object> buyWindow;
    engine::Ref<engine::Object> notStarsWindow;
    int airsNumber = 0;
    engine::Ref<engine::Object> PlayButton;
    engine::Ref<engine::Object> BuyButton;
    engine::Ref<engine::Object> panel;
    engine::Ref<engine::Dropdown> Lang_dropdown;
    std::vector<engine::Ref<engine::Text>> tx;
    engine::Ref<engine::Object> musicX;
    engine::Ref<engine::Object> ContrJoystick;
    engine::Ref<engine::Object> ContrDevice;
    int planeAutoSelectNum = 0;
    // Shown over the Play button while the selected level's scene is not built
    // yet; Play does nothing then.
    engine::Ref<engine::Object> comingSoon;
    // The 3D view's resolution: full, three quarters, half or automatic (the
    // saved RenderScale, which the running game follows at once).
    engine::Ref<engine::Dropdown> Scale_dropdown;

    void describe(engine::Fields& f) override;
    void operations(engine::Operations& o) override;

    // First frame: binds the buttons, sets up a first run and loads the saves.
    void start() override;
    // Turns the display stand.
    void update() override;

    // --- The catalogue (AngarStart.cpp) ---
    void SelectPlane(int a);
    void Hangar();
    engine::Sequence m_Hanagar();

    // --- Levels, progress, buying and the mission (AngarLevels.cpp) ---
    void LoadLevel();
    void SaveLevel();
    void RePlay();
    void Buy();
    void Menu();
    void Reward();
    void PlayScene();

    // --- Settings (AngarSettings.cpp) ---
    void LangChanged(engine::Dropdown& change);
    void GetLang(int v);
    void GetConttol(int v);
    void MusicPlay(engine::Object* x);
    void ScaleChanged(engine::Dropdown& change);

  private:
    void M_start();
    void bind_scale_dropdown();
    void LoadPlane();
    void GetLevel(int a);
    void LoadScen();

    void bind_level_buttons();
    void bind_aircraft_buttons();
    // Name, bars and game state from entry k, as flying it needs.
    void show_ratings(const Airs& entry);
    void fly(const Airs& entry);
    void show_counters();
    void mark_owned(Airs& entry);
    // Whether the scene of `level` ships with the game.
    bool level_scene_exists(int level) const;
    void show_play_state();
};

} // namespace game

// Angar's first frame, the ownership pass, the selection of an aircraft, the
// presentation of the player's own aircraft and the turning stand.

#include "game/hangar/Angar.hpp"

#include "engine/scene/World.hpp"
#include "game/hangar/HangarScene.hpp"
#include "game/state/DataBase.hpp"
#include "game/state/FirstRun.hpp"
#include "game/state/Lookup.hpp"
#include "game/state/SavedKeys.hpp"
#include "game/state/SceneContract.hpp"

#include <string>

namespace game {

using namespace hangar_scene;

namespace {

// Degrees of stand turn per second of scaled time.
constexpr float stand_turn_rate = 20;

void set_fill(const engine::Ref<engine::Image>& bar, float amount) {
    if (bar) bar->set_fill_amount(amount);
}

void set_text(const engine::Ref<engine::Text>& text, int value) {
    if (text) text->text = std::to_string(value);
}

// An index past the last child gives null, which the caller stores as an empty lock and set_shown
// later ignores.
engine::Object* child_object(engine::Transform& parent, std::size_t index) {
    return index < parent.child_count() ? &parent.child(index).object() : nullptr;
}

} // namespace

void Angar::Airs::describe(engine::Fields& f) {
    f("name", name)("id", id);
    // The ratings are declared from 0 to 1 and go unscaled into the bars' fill amounts and into
    // DataBase.
    f("speed", speed, engine::Range::from(0, 1))("acceleration", acceleration,
                                                 engine::Range::from(0, 1));
    f("Controllability", Controllability, engine::Range::from(0, 1));
    f("armor", armor, engine::Range::from(0, 1))("rocket", rocket, engine::Range::from(0, 1));
    f("_lock", _lock)("locked", locked)("Model", Model)("Template", Template);
    f("btn", btn)("Price", Price)("_price", _price, engine::Range::size())("ownedFromStart",
                                                                           ownedFromStart);
}

void Angar::describe(engine::Fields& f) {
    f("stend", stend)("admob", admob)("music", music)("anim", anim)("airs", airs);
    f("HnagarContent", HnagarContent)("Name", Name);
    f("Speed", Speed)("Controllability", Controllability)("Armor", Armor)("Rocket", Rocket);
    f("Levels", Levels)("LevelContent", LevelContent);
    f("BonusRocket", BonusRocket)("Stars", Stars)("LevelText", LevelText);
    f("buyWindow", buyWindow)("notStarsWindow", notStarsWindow)("airsNumber", airsNumber);
    f("PlayButton", PlayButton)("BuyButton", BuyButton)("panel", panel);
    f("Lang_dropdown", Lang_dropdown)("tx", tx)("musicX", musicX);
    f("ContrJoystick", ContrJoystick)("ContrDevice", ContrDevice);
    f("planeAutoSelectNum", planeAutoSelectNum)("comingSoon", comingSoon);
    f("Scale_dropdown", Scale_dropdown);
}

void Angar::operations(engine::Operations& o) {
    o("SelectPlane", &Angar::SelectPlane)("Hangar", &Angar::Hangar);
    o("SaveLevel", &Angar::SaveLevel)("RePlay", &Angar::RePlay)("Buy", &Angar::Buy);
    o("Menu", &Angar::Menu)("PlayScene", &Angar::PlayScene);
    o("GetLang", &Angar::GetLang)("GetConttol", &Angar::GetConttol)("MusicPlay", &Angar::MusicPlay);
}

// The order matters. The buttons are bound before M_start because LoadLevel walks `Levels` and
// mark_owned hides the lock and price found during binding. SelectPlane comes last because it
// needs planeAutoSelectNum and the locked flags, which LoadPlane settles inside M_start.
void Angar::start() {
    music = object().get_component<engine::AudioSource>();
    // A saved 1 means the music was switched off, as MusicPlay writes it, so the cross is shown as
    // well.
    if (read_saved(world(), saved::stop) == 1) {
        if (music) music->stop();
        set_shown(musicX.get(), true);
    }
    GetConttol(read_saved(world(), saved::Control));
    if (Lang_dropdown) {
        // The listener holds a Ref and tests it on each call, so it does not rely on this
        // component still being there.
        engine::Ref<Angar> self(this);
        Lang_dropdown->on_value_changed.add_listener([self](int) {
            if (self && self->Lang_dropdown) self->LangChanged(*self->Lang_dropdown);
        });
    }
    bind_scale_dropdown();
    // The reset must come before M_start, which shows the count again after setting up a first
    // run.
    DataBase::bonusRocket = 0;
    set_text(BonusRocket, 0);
    admob = world().find_object_of_type<Advertising>();
    bind_level_buttons();
    bind_aircraft_buttons();
    M_start();
    // Play must never fly an aircraft nobody presented (controllability 0).
    SelectPlane(planeAutoSelectNum);
}

void Angar::bind_level_buttons() {
    // The list is rebuilt from the children of LevelContent, so their order decides the numbers:
    // child 0 is level 1. Each click listener captures its own copy of the number.
    Levels.clear();
    if (!LevelContent) return;
    engine::Ref<Angar> self(this);
    for (std::size_t i = 0; i < LevelContent->child_count(); ++i) {
        engine::Transform& level = LevelContent->child(i);
        Levels.emplace_back(&level);
        int number = static_cast<int>(i) + 1;
        if (auto* label = level.object().get_component_in_children<engine::Text>())
            label->text = std::to_string(number);
        if (auto* button = level.object().get_component_in_children<engine::Button>())
            button->on_click.add_listener([self, number] {
                if (self) self->GetLevel(number);
            });
    }
}

void Angar::bind_aircraft_buttons() {
    if (!HnagarContent) return;
    // Stops at the shorter of the two lists. Entries and cards are paired by position, so a card
    // moved in the scene would select another aircraft. Child 1 of a card is its lock; child 0 is
    // the picture PlayScene reads.
    for (std::size_t i = 0; i < airs.size() && i < HnagarContent->child_count(); ++i) {
        engine::Object& card = HnagarContent->child(i).object();
        airs[i].btn = card.get_component<engine::Button>();
        airs[i].Price = card.get_component_in_children<engine::Text>();
        airs[i]._lock = child_object(card.transform(), 1);
    }
    engine::Ref<Angar> self(this);
    for (std::size_t i = 0; i < airs.size(); ++i) {
        set_text(airs[i].Price, airs[i]._price);
        int index = static_cast<int>(i);
        // An entry that got no card has no button to bind and is passed over.
        if (airs[i].btn)
            airs[i].btn->on_click.add_listener([self, index] {
                if (self) self->SelectPlane(index);
            });
    }
}

// First-run setup goes before LoadLevel, which runs in either case and reads the saves that the
// setup was handed.
void Angar::M_start() {
    if (auto* prefs = world().system<engine::PreferenceStore>();
        prefs && set_up_first_run(*prefs)) {
        set_text(BonusRocket, DataBase::bonusRocket);
        GetLevel(1);
    }
    LoadLevel();
}

// Changes only the entry and its card. Saving the ownership is left to Buy, since LoadPlane also
// calls this for aircraft already saved as owned.
void Angar::mark_owned(Airs& entry) {
    entry.locked = false;
    set_shown(entry._lock.get(), false);
    if (entry.Price) entry.Price->object().set_active(false);
}

void Angar::LoadPlane() {
    for (std::size_t i = 0; i < airs.size(); ++i) {
        bool owned = read_saved(world(), saved::plane(static_cast<int>(i)).c_str()) == 1 ||
                     airs[i].ownedFromStart;
        if (!owned) continue;
        mark_owned(airs[i]);
        // Each owned entry overwrites the last, so the highest index wins: with 0, 2 and 3 owned,
        // 3 is presented.
        planeAutoSelectNum = static_cast<int>(i);
    }
    // The first aircraft is owned whatever the saves say, so there is one to fly even with empty
    // saves.
    if (!airs.empty()) mark_owned(airs[0]);
}

void Angar::show_ratings(const Airs& entry) {
    if (Name) Name->text = entry.name;
    set_fill(Speed, entry.speed);
    set_fill(Controllability, entry.Controllability);
    set_fill(Armor, entry.armor);
    set_fill(Rocket, entry.rocket);
}

// Copies into DataBase what the mission is to fly; Controllability goes in as rotationSpeed.
// Callers must pass an owned aircraft, because nothing here looks at the lock.
void Angar::fly(const Airs& entry) {
    DataBase::maxSpeed = entry.speed;
    DataBase::acceleration = entry.acceleration;
    DataBase::rotationSpeed = entry.Controllability;
    DataBase::armor = entry.armor;
    DataBase::rocket = entry.rocket;
    DataBase::Airplane = entry.Template;
}

void Angar::SelectPlane(int a) {
    // An index outside the catalogue leaves the current selection and the stand as they were.
    if (a < 0 || a >= static_cast<int>(airs.size())) return;
    airsNumber = a;
    // All models are hidden before one is shown, so two never stand there together.
    for (Airs& entry : airs)
        set_shown(entry.Model.get(), false);
    if (anim) anim->set_trigger(anim::Show);
    Airs& entry = airs[static_cast<std::size_t>(a)];
    show_ratings(entry);
    set_shown(entry.Model.get(), true);
    // A locked aircraft is shown but not passed to fly, so DataBase keeps the last one that was.
    if (entry.locked) {
        set_shown(PlayButton.get(), false);
        set_shown(BuyButton.get(), true);
        // Uses the same comparison as Buy: 100 stars against a price of 150 open the window, 150
        // against 150 do not.
        set_shown(notStarsWindow.get(), DataBase::GeneralScore < entry._price);
        return;
    }
    set_shown(PlayButton.get(), true);
    set_shown(BuyButton.get(), false);
    fly(entry);
    if (notStarsWindow && notStarsWindow->active_self()) notStarsWindow->set_active(false);
}

void Angar::Hangar() {
    start_sequence(m_Hanagar());
}

// Presents the automatically chosen aircraft after a short wait and triggers the animation a
// second later. It hides no other model itself; Menu does that.
engine::Sequence Angar::m_Hanagar() {
    co_await engine::wait_seconds(0.2f);
    if (planeAutoSelectNum >= 0 && planeAutoSelectNum < static_cast<int>(airs.size())) {
        const Airs& entry = airs[static_cast<std::size_t>(planeAutoSelectNum)];
        show_ratings(entry);
        fly(entry);
        set_shown(entry.Model.get(), true);
    }
    co_await engine::wait_seconds(1);
    if (anim) anim->set_trigger(anim::Show);
}

void Angar::update() {
    // Scaling by the frame time keeps the speed independent of the frame rate: a 0.02 s frame
    // turns 0.4 degrees, a full turn takes 18 s.
    if (stend) stend->rotate({0, -stand_turn_rate * delta_time(), 0});
}

} // namespace game

// AirplanController's mission start: the level parameters, the HUD bindings,
// the spawn, the level banner, the bonus timer and the tutorial pointer.

#include "game/mission/AirplanController.hpp"

#include "engine/math/Scalar.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/aircraft/Aeroplan.hpp"
#include "game/controls/Cameratest.hpp"
#include "game/mission/MissionScene.hpp"
#include "game/state/DataBase.hpp"
#include "game/state/Language.hpp"
#include "game/state/Lookup.hpp"
#include "game/state/SavedKeys.hpp"
#include "game/state/SceneContract.hpp"

#include <string>

namespace game {

using namespace mission_scene;

namespace {

// The countdown's resting colour in TimerGalaxy(): each new number shows white for 0.1 s, then
// turns this colour for the remaining 0.9 s.
constexpr engine::Color cyan{0, 1, 1, 1};

} // namespace

// References listed here can be empty, hence the null tests and set_shown() calls around their
// use. What awake() and start() look up themselves, such as scoreText, startPosition and cam, is
// not listed. AdEnemi() adds to maxEnemy, so a starting value above zero raises the number of
// enemies that must go before the mission ends.
void AirplanController::describe(engine::Fields& f) {
    f("mySlak", mySlak)("portalPoint", portalPoint);
    f("boomClip", boomClip)("trivogaClip", trivogaClip)("targetLocked", targetLocked);
    f("BasetrivogaClip", BasetrivogaClip)("getPlaneClip", getPlaneClip);
    f("missionAccomplished", missionAccomplished)("missionFailed", missionFailed);
    f("missionFailedText", missionFailedText);
    f("SelectEnemyOriginal", SelectEnemyOriginal)("PointOriginal", PointOriginal)("Oxak", Oxak);
    f("pricel", pricel)("radar", radar);
    f("LeftRightHand", LeftRightHand)("UppHand", UppHand)("DownHand", DownHand);
    f("nlo", nlo)("_forsage", _forsage)("rocket_text", rocket_text);
    f("maxEnemy", maxEnemy, engine::Range::size())("playerEnd", playerEnd)("hand", hand);
    f("GetRocketWind", GetRocketWind)("WarningTextObj", WarningTextObj);
    f("Notification", Notification)("TimerText", TimerText);
    f("NotificationGetPlane", NotificationGetPlane);
    f("tx", tx)("Dalnost_pricela", Dalnost_pricela, engine::Range::size());
    f("CameraButton", CameraButton);
    f("timerT", timerT)("LevelInfo", LevelInfo)("worning_text", worning_text);
    f("DefaultPlane", DefaultPlane)("_sar", _sar)("pausePanel", pausePanel);
}

// Pairs each name with a method, so a caller that holds only the name can run it. GetTarget() is
// absent because SelectTarget calls it directly.
void AirplanController::operations(engine::Operations& o) {
    o("TryAgain", &AirplanController::TryAgain)("Continue", &AirplanController::Continue);
    o("BackMenu", &AirplanController::BackMenu);
    o("RewardShow", &AirplanController::RewardShow)("CloseReward", &AirplanController::CloseReward);
    o("PlayPause", &AirplanController::PlayPause)("Music", &AirplanController::Music);
    o("Shassy", &AirplanController::Shassy);
    o("ExitNotificationGetPlane", &AirplanController::ExitNotificationGetPlane);
    o("Fire", &AirplanController::Fire)("FirePulemet", &AirplanController::FirePulemet);
    o("StopPulemet", &AirplanController::StopPulemet);
    o("CameraTargetRocket", &AirplanController::CameraTargetRocket);
    o("Camera180", &AirplanController::Camera180)("Camera000", &AirplanController::Camera000);
    o("Forsage", &AirplanController::Forsage);
}

// --- Creation and first frame ---

void AirplanController::awake() {
    // Has to come before start(), whose show_rockets() prints the maxRocket computed here.
    DataBase::GetLevel(active_scene(world()));
    scoreText = find_named<engine::Text>(world(), name::scoreText);
    enemyText = find_named<engine::Text>(world(), name::enemyText);
}

// Order matters here: the language is read before any text is built from it, and startPosition is
// found before FInstantiatelayyer() needs it to place the aircraft.
void AirplanController::start() {
    playerPlan = transform(); // the aircraft's, once it is cloned below
    lang = read_saved(world(), saved::Lang); // before the level banner shows
    start_scene_sequences();
    bind_camera();
    admob = world().find_object_of_type<Advertising>();
    translate_texts();
    if (DataBase::curentLevel == 6) set_shown(_sar, true);
    bind_notices();
    ForsageImage = find_named<engine::Image>(world(), name::Forsageimage);
    targetSequence = SelectedTarget(nullptr, nullptr); // so the first selection has one to stop
    engine::Vec2 screen = screen_size(world());
    // The parking place for markers of enemies out of view: the middle of the width, 100 above the
    // top edge. A 1280 x 720 screen gives (640, 820). Code that asks whether a marker is parked
    // compares its y with screenTop.y - 10, here 810, which no marker in view reaches.
    screenTop = {static_cast<float>(static_cast<int>(screen.x) / 2), screen.y + 100};
    startPosition = find_transform(world(), name::StatrPosition);
    add_audio_sources();
    start_sequence(FInstantiatelayyer());
    if (DataBase::curentLevel >= 43) set_shown(nlo, true);
    // The tutorial depends on Level, the progress, and not on curentLevel, the level being played.
    // The automatic search is held back meanwhile, and end_tutorial() starts it, so just one
    // search runs.
    if (DataBase::Level == 1) {
        helper = true;
        start_sequence(Help());
    } else {
        start_sequence(ImpulsFindTarget());
    }
    show_rockets();
}

// The level banner and the portal in level scenes; the timer and its notice in "Galaxy".
void AirplanController::start_scene_sequences() {
    // "Otum" matches neither branch, so it gets no banner, no portal lookup and no countdown; its
    // mission ends through the kill count.
    std::string active = active_scene(world());
    if (active != scene::Galaxy && active != scene::Otum) {
        portal = world().find(name::Portal);
        start_sequence(LevelShow());
        set_shown(portal, false);
    } else if (active == scene::Galaxy) {
        start_sequence(TimerGalaxy());
        switch (read_saved(world(), saved::Lang)) {
        case 0:
            Sar("Bonus Level - Earn stars, kill as much enemy plans as you can");
            break;
        case 1:
            Sar("Бонус Уровень - Уничтожай вражеские самолеты и зарабатывай звезды.");
            break;
        default:
            Sar("");
        }
    }
}

// CameraNormal keeps the camera's parent, and stays null when the scene has no main camera.
void AirplanController::bind_camera() {
    cam = engine::Camera::main(world());
    CameraNormal = cam ? cam->transform().parent() : nullptr;
    cameratest = world().find_object_of_type<Cameratest>();
}

void AirplanController::translate_texts() {
    // The name of each text's object is its translation key, so renaming such an object in the
    // scene changes which phrase is looked up.
    for (const engine::Ref<engine::Text>& text : tx) {
        if (text) text->text = Language::LANg(lang, text->object().name());
    }
}

void AirplanController::bind_notices() {
    if (!NotificationGetPlane) return;
    // The notice's children are told apart by position alone: the first must carry the text and
    // the second the image. The counts are checked so that a shorter notice leaves the member
    // unset.
    const engine::Transform& notice = NotificationGetPlane->transform();
    if (notice.child_count() > 0)
        NotPlaneText = notice.child(0).object().get_component<engine::Text>();
    if (notice.child_count() > 1)
        NotPlaneImage = notice.child(1).object().get_component<engine::Image>();
}

void AirplanController::add_audio_sources() {
    // Fetched before the other sources are added, so the lookup can only find one the object
    // already had.
    audioSourseMusic = object().get_component<engine::AudioSource>();
    auto& effects = object().add_component<engine::AudioSource>();
    audioSourse = effects;
    auto& base_alarm = object().add_component<engine::AudioSource>();
    base_alarm.set_play_on_awake(false);
    base_alarm.set_loop(false);
    base_alarm.set_clip(BasetrivogaClip);
    BaseTrevogSourse = base_alarm;
    // Played by TargetTrue() at the start of a selection, once and at a fifth of full volume.
    auto& locked = object().add_component<engine::AudioSource>();
    locked.set_play_on_awake(false);
    locked.set_volume(0.2f);
    locked.set_loop(false);
    locked.set_clip(targetLocked);
    TargetLocked = locked;
    effects.set_loop(false);
    effects.set_play_on_awake(false);
}

// Called twice at the start: with GetLevel()'s figure, then again once the crawlers' extra rockets
// are added.
void AirplanController::show_rockets() {
    if (rocket_text) rocket_text->text = std::to_string(DataBase::maxRocket);
}

// --- Timed sequences of the mission start ---

engine::Sequence AirplanController::FInstantiatelayyer() {
    // The aircraft in DataBase wins and DefaultPlane stands in when there is none. With neither,
    // or without a start position, nothing is cloned and playerPlan stays the controller's own
    // transform.
    engine::Object* plane = DataBase::Airplane ? DataBase::Airplane.get() : DefaultPlane.get();
    if (plane && startPosition) {
        engine::Object& clone =
            world().clone(*plane, startPosition->position(), startPosition->rotation());
        // From here on enemy distances and the minimap arrow are measured from the aircraft
        // instead of the controller.
        playerPlan = clone.transform();
        if (auto* aircraft = clone.get_component<Aeroplan>()) hand_over(*aircraft);
    }
    // Only crawlers present after this half second count. In level 9 GetLevel() gives 2 + 2 * 1 +
    // 2 = 6 rockets plus the bonus; three crawlers make that 9 plus the bonus.
    co_await engine::wait_seconds(0.5f);
    aeroplan = world().find_object_of_type<Aeroplan>();
    CameraAir180 = find_transform(world(), name::CameraAir180);
    // Each crawler on the map is worth one more rocket.
    DataBase::maxRocket += static_cast<int>(world().find_objects_with_tag(tag::Tarakan).size());
    show_rockets();
}

// Gives the fresh clone its way back to this controller and the three hand references, which are
// passed on as they are, empty or not.
void AirplanController::hand_over(Aeroplan& aircraft) {
    aircraft.airplanController = engine::Ref<AirplanController>(this);
    aircraft.LeftRightHand = LeftRightHand;
    aircraft.UppHand = UppHand;
    aircraft.DownHand = DownHand;
}

// The banner grows from nothing to full size in about two seconds, stays for one more and is
// hidden. Each frame checks LevelInfo again, since it may disappear between frames.
engine::Sequence AirplanController::LevelShow() {
    set_shown(LevelInfo, true);
    if (LevelInfo) {
        LevelInfo->transform().set_local_scale(engine::Vec3::zero());
        LevelInfo->text = Language::LANg(lang, "level") + "\n" + std::to_string(DataBase::curentLevel);
    }
    float t = 0;
    while (t < 1) {
        // Half the frame time is added, so at 60 frames a second t gains 1/120 and needs about 120
        // frames. The last step may pass 1 slightly, and the banner keeps that scale while it
        // waits.
        t += delta_time() * 0.5f;
        if (LevelInfo) LevelInfo->transform().set_local_scale({t, t, t});
        co_await engine::next_frame();
    }
    co_await engine::wait_seconds(1);
    set_shown(LevelInfo, false);
}

engine::Sequence AirplanController::TimerGalaxy() {
    int t = 60;
    do {
        // Counted down before it is shown: the first number is 59 and the last is 0. That makes 60
        // rounds of 0.1 + 0.9 s, one minute in all.
        t -= 1;
        if (timerT) {
            timerT->text = std::to_string(t);
            timerT->color = engine::Color::white();
        }
        co_await engine::wait_seconds(0.1f);
        if (timerT) timerT->color = cyan;
        co_await engine::wait_seconds(0.9f);
    } while (t > 0);
    // The same call as end_accomplished(), so running out of time ends the bonus level as a
    // success.
    GameOver(true, "", engine::Vec3::zero(), engine::Quat::identity(), engine::Vec3::zero(),
             engine::Quat::identity(), false);
}

// Works in two phases. The first looks once a second for the nearest enemy whose marker can be
// tapped; the second nearly stops the game and keeps the hand on that marker until helper is
// cleared, by GetTarget() on a selection or by end_tutorial() below.
engine::Sequence AirplanController::Help() {
    v = true;
    std::size_t a = 0; // kept between checks: with no enemy near, the last one is looked at again
    while (v) {
        co_await engine::wait_seconds(1);
        // A marker tapped meanwhile ended the tutorial; pointing now would slow
        // the game to 0.001 with nothing left to restore it.
        if (!helper) co_return;
        if (getTarget) continue;
        // Starting from the range plus 5 leaves out farther enemies. One inside that margin can
        // still be chosen, but project_enemies() parks its marker, so hand_target_on_screen()
        // refuses it.
        float b = static_cast<float>(Dalnost_pricela) + 5;
        for (std::size_t i = 0; i < enemis.size(); ++i) {
            if (enemis[i]._distance < b) {
                b = enemis[i]._distance;
                a = i;
            }
        }
        // Only the nearest enemy is tried; if its marker is parked or covered, the search repeats
        // a second later.
        if (!enemis.empty() && hand_target_on_screen(a)) v = false;
    }
    set_shown(hand, true);
    engine::Ref<engine::Image> blink;
    if (hand && hand->transform().child_count() > 0)
        blink = hand->transform().child(0).object().get_component<engine::Image>();
    world().clock().set_time_scale(0.001f);
    while (helper) {
        // The pointed-at enemy went away by other means: end as a tap would.
        if (a >= enemis.size() || !enemis[a].ShowEnemy) {
            end_tutorial();
            co_return;
        }
        if (hand) hand->transform().set_position(enemis[a].ShowEnemy->transform().position());
        if (blink) {
            // ping_pong goes from 0 to 1 and back, so a blink takes 2 / 5000 = 0.0004 of game
            // time, which is 0.4 real seconds at a time scale of 0.001.
            float f = engine::ping_pong(time() * 5000, 1);
            blink->color = engine::lerp(engine::Color::white(), engine::Color::black(), f);
        }
        co_await engine::next_frame();
    }
}

// The hand points only at a marker no other widget covers: a tap could not
// reach it, and the game would hold at 0.001 with no way on.
bool AirplanController::hand_target_on_screen(std::size_t a) const {
    // The index can be out of range, since it starts at 0 and enemies may have left the list since
    // it was set.
    if (a >= enemis.size() || !enemis[a].ShowEnemy) return false;
    engine::Vec3 at = enemis[a].ShowEnemy->transform().position();
    if (at.y >= screenTop.y - 10) return false;
    auto* ui = world().system<engine::UiSystem>();
    engine::Graphic* top = ui ? ui->raycast(world(), {at.x, at.y}) : nullptr;
    // Finding nothing at that point counts as uncovered, as does the marker itself or one of its
    // children.
    return !top || top->transform().is_child_of(enemis[a].ShowEnemy->transform()) ||
           &top->object() == &enemis[a].ShowEnemy->object();
}

// The tutorial ends at the first selection: time runs again and the
// automatic search takes over.
void AirplanController::end_tutorial() {
    // Ends Help()'s loop and keeps GetTarget() from coming here a second time, which would start
    // another search.
    helper = false;
    set_shown(hand, false);
    world().clock().set_time_scale(1);
    start_sequence(ImpulsFindTarget());
}

} // namespace game

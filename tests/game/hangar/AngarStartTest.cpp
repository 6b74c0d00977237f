// The hangar's first frame: first-run saves, the ownership pass, the aircraft
// presented before Play can be pressed, selection and the turning stand.

#include "tests/game/hangar/HangarRig.hpp"

#include "engine/math/Quat.hpp"
#include "game/state/SavedKeys.hpp"
#include "game/state/SceneContract.hpp"

#include <cmath>

namespace game {
namespace {

using testing::HangarRig;

// With nothing saved, one frame has to fill both the store and the game state, and the labels must
// show the same values.
TEST(HangarFirstRun, AFreshStoreGetsLevel1EnglishFiveStarsAndTheFirstAircraft) {
    HangarRig rig;
    rig.frames(1);
    EXPECT_EQ(rig.saved(saved::Level), 1);
    EXPECT_EQ(rig.saved(saved::Lang), 0);
    EXPECT_EQ(rig.saved(saved::GeneralScore), 5);
    EXPECT_EQ(rig.saved(saved::plane(0)), 1);
    EXPECT_EQ(DataBase::GeneralScore, 5);
    EXPECT_EQ(DataBase::curentLevel, 1);
    EXPECT_EQ(DataBase::bonusRocket, 0);
    EXPECT_EQ(rig.text(rig.angar->LevelText), "1");
    EXPECT_EQ(rig.text(rig.angar->Stars), "5");
    EXPECT_EQ(rig.text(rig.angar->BonusRocket), "0");
    EXPECT_EQ(rig.angar->planeAutoSelectNum, 0);
    EXPECT_FALSE(rig.air(0).locked);
    // A first run gives away aircraft 0 and no other.
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE(rig.air(i).locked) << i;
}

TEST(HangarFirstRun, SavedProgressIsLoadedNotReset) {
    // Each value differs from what a first run would write, 4 against 1, 12 against 5 and 1
    // against 0, so a reset would be noticed in each of them.
    HangarRig rig({{saved::Level, 4}, {saved::GeneralScore, 12}, {saved::Lang, 1}});
    rig.frames(1);
    EXPECT_EQ(rig.saved(saved::Level), 4);
    EXPECT_EQ(rig.saved(saved::GeneralScore), 12);
    EXPECT_EQ(DataBase::Level, 4);
    EXPECT_EQ(DataBase::curentLevel, 4);
    EXPECT_EQ(rig.text(rig.angar->Stars), "12");
    EXPECT_EQ(rig.saved(saved::Lang), 1);
}

TEST(HangarFirstRun, TheBonusReturnsToZeroOnEveryStart) {
    DataBase::bonusRocket = 40;
    HangarRig rig({{saved::Level, 2}});
    // DataBase is shared by all the tests and outlives each hangar. Setting the value again after
    // the rig is built makes sure that the first frame does the clearing, whatever building the
    // rig did to it.
    DataBase::bonusRocket = 40; // left by a mission
    rig.frames(1);
    EXPECT_EQ(DataBase::bonusRocket, 0);
    EXPECT_EQ(rig.text(rig.angar->BonusRocket), "0");
}

struct OwnershipCase {
    std::map<std::string, int> saves;
    std::vector<bool> locked;
    // The index of the highest owned aircraft, which the hangar selects by itself.
    int presented;
};

// A key owns its aircraft only when it reads exactly 1, so a 2 leaves aircraft 1 locked. Aircraft
// 0 is the exception: it is open even when its key is missing or 0. In the third case 2 is owned
// and therefore presented, although 1 below it is locked.
TEST(HangarOwnership, KeysOfOneOwnAndTheFirstAircraftIsAlwaysOwned) {
    const OwnershipCase cases[] = {
        {{{saved::Level, 2}, {"0", 1}, {"3", 1}}, {false, true, true, false}, 3},
        {{{saved::Level, 2}}, {false, true, true, true}, 0},                      // "0" missing
        {{{saved::Level, 2}, {"0", 0}, {"2", 1}}, {false, true, false, true}, 2}, // "0" reads 0
        {{{saved::Level, 2}, {"1", 2}}, {false, true, true, true}, 0},            // only 1 owns
    };
    for (const OwnershipCase& c : cases) {
        HangarRig rig(c.saves);
        rig.frames(1);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(rig.air(i).locked, c.locked[static_cast<std::size_t>(i)]) << i;
            // An owned card shows neither its lock nor its price.
            EXPECT_EQ(rig.air(i)._lock->active_self(), c.locked[static_cast<std::size_t>(i)]) << i;
            EXPECT_EQ(rig.air(i).Price->object().active_self(),
                      c.locked[static_cast<std::size_t>(i)])
                << i;
        }
        EXPECT_EQ(rig.angar->planeAutoSelectNum, c.presented);
    }
}

TEST(HangarOwnership, CardsShowTheirPricesAndSelectTheirAircraft) {
    HangarRig rig({{saved::Level, 2}});
    rig.frames(1);
    EXPECT_EQ(rig.air(2).Price->text, "40");
    EXPECT_EQ(rig.air(2).btn.get(), rig.object("Charlie").get_component<engine::Button>());
    // The card's layout is a contract with the scene: the button sits on the card itself and the
    // lock is its child 1. Child 0 is the picture.
    EXPECT_EQ(rig.air(2)._lock.get(), &rig.object("Charlie").transform().child(1).object());
    // Charlie is still locked here, and a tap selects it all the same: looking at an aircraft does
    // not need ownership.
    rig.air(2).btn->on_click.invoke();
    EXPECT_EQ(rig.angar->airsNumber, 2);
    EXPECT_EQ(rig.angar->Name->text, "Charlie");
}

// Play must never fly an aircraft nobody presented: before any tap the
// highest owned aircraft is in the game state and Play shows.
TEST(HangarOwnership, TheHighestOwnedAircraftIsPresentedBeforePlayCanBePressed) {
    HangarRig rig({{saved::Level, 2}, {"2", 1}});
    rig.frames(1);
    const Angar::Airs& charlie = rig.air(2);
    EXPECT_FLOAT_EQ(DataBase::rotationSpeed, charlie.Controllability);
    EXPECT_FLOAT_EQ(DataBase::maxSpeed, charlie.speed);
    // Compares the pointers, so the game state has to refer to the card's own template and not to
    // another object with the same name.
    EXPECT_EQ(DataBase::Airplane.get(), charlie.Template.get());
    EXPECT_EQ(DataBase::Airplane->name(), "Charlie");
    EXPECT_TRUE(rig.shown(rig.angar->PlayButton));
    EXPECT_FALSE(rig.shown(rig.angar->BuyButton));
    EXPECT_TRUE(rig.shown(charlie.Model));
    EXPECT_FALSE(rig.shown(rig.air(0).Model));
}

TEST(HangarSelection, ALockedAircraftShowsBuyAndKeepsTheChosenOneInTheGameState) {
    struct Case {
        int stars;
        bool not_enough;
    };
    // Bravo costs 15, so 14 is one short, 15 is exactly enough and 40 is plenty. Only the first
    // opens the window; the buy button shows in all three.
    for (Case c : {Case{14, true}, Case{15, false}, Case{40, false}}) {
        HangarRig rig({{saved::Level, 2}, {saved::GeneralScore, c.stars}});
        rig.frames(1);
        // Clears whatever the first frame's presentation left, so the trigger seen below was set
        // by SelectPlane.
        rig.angar->anim->reset_trigger(anim::Show);
        rig.angar->SelectPlane(1); // Bravo, 15 stars
        EXPECT_FALSE(rig.shown(rig.angar->PlayButton)) << c.stars;
        EXPECT_TRUE(rig.shown(rig.angar->BuyButton)) << c.stars;
        EXPECT_EQ(rig.shown(rig.angar->notStarsWindow), c.not_enough) << c.stars;
        EXPECT_EQ(rig.angar->Name->text, "Bravo");
        EXPECT_FLOAT_EQ(rig.angar->Speed->fill_amount(), 0.4f);
        EXPECT_TRUE(rig.shown(rig.air(1).Model));
        EXPECT_FALSE(rig.shown(rig.air(0).Model));
        EXPECT_TRUE(rig.angar->anim->is_trigger_set(anim::Show));
        // The panel and the model already show Bravo, but the game state still holds Alpha with
        // its 0.4, so the choice on show and the aircraft to be flown differ until it is bought.
        EXPECT_EQ(DataBase::Airplane->name(), "Alpha") << "a locked aircraft is not flown";
        EXPECT_FLOAT_EQ(DataBase::rotationSpeed, 0.4f);
    }
}

TEST(HangarSelection, AnOwnedAircraftClosesTheNotEnoughStarsWindowAndIsFlown) {
    HangarRig rig({{saved::Level, 2}, {saved::GeneralScore, 1}, {"3", 1}});
    rig.frames(1);
    // Charlie costs 40 and there is 1 star, so this opens the window that the next selection has
    // to close.
    rig.angar->SelectPlane(2);
    ASSERT_TRUE(rig.shown(rig.angar->notStarsWindow));
    rig.angar->SelectPlane(3);
    EXPECT_FALSE(rig.shown(rig.angar->notStarsWindow));
    EXPECT_TRUE(rig.shown(rig.angar->PlayButton));
    EXPECT_FALSE(rig.shown(rig.angar->BuyButton));
    EXPECT_EQ(DataBase::Airplane->name(), "Delta");
    EXPECT_FLOAT_EQ(DataBase::maxSpeed, 0.6f);
    EXPECT_FLOAT_EQ(DataBase::acceleration, 0.6f);
    EXPECT_FLOAT_EQ(DataBase::rotationSpeed, 0.6f);
    // Armour and rocket have values of their own, while the three before them share 0.6, so these
    // two are the ones that would reveal swapped fields.
    EXPECT_FLOAT_EQ(DataBase::armor, 0.45f);
    EXPECT_FLOAT_EQ(DataBase::rocket, 0.5f);
    EXPECT_FLOAT_EQ(rig.angar->Armor->fill_amount(), 0.45f);
    EXPECT_FLOAT_EQ(rig.angar->Rocket->fill_amount(), 0.5f);
}

TEST(HangarPresentation, HangarShowsTheAutoSelectedAircraftAfterAFifthOfASecond) {
    HangarRig rig({{saved::Level, 2}, {"3", 1}});
    rig.frames(1);
    rig.angar->Menu(); // hides every model, as the menu view does
    // Together with the hidden models, this wipes what the first frame presented. Whatever appears
    // later must therefore come from Hangar.
    DataBase::Airplane = nullptr;
    rig.angar->Name->text.clear();
    rig.angar->anim->reset_trigger(anim::Show);
    rig.angar->Hangar();
    rig.frames(9); // 0.18 s
    EXPECT_FALSE(rig.shown(rig.air(3).Model));
    EXPECT_FALSE(DataBase::Airplane);
    // Now 11 frames, or 0.22 s, so the delay of 0.2 s has passed.
    rig.frames(2);
    EXPECT_TRUE(rig.shown(rig.air(3).Model));
    EXPECT_EQ(DataBase::Airplane->name(), "Delta");
    EXPECT_EQ(rig.angar->Name->text, "Delta");
    EXPECT_FLOAT_EQ(rig.angar->Controllability->fill_amount(), 0.6f);
    EXPECT_EQ(rig.angar->airsNumber, 3) << "selected at the start";
    rig.frames(47); // 1.16 s in all
    EXPECT_FALSE(rig.angar->anim->is_trigger_set(anim::Show));
    // 62 frames make 1.24 s. The trigger was not set at 1.16 s, so it follows the presentation by
    // about a second.
    rig.frames(4);
    EXPECT_TRUE(rig.angar->anim->is_trigger_set(anim::Show));
}

TEST(HangarStand, TurnsTwentyDegreesASecondOfScaledTimeAtAnyFrameRate) {
    for (float fps : {30.0f, 50.0f, 144.0f}) {
        HangarRig rig({{saved::Level, 2}});
        // The first frame lets the hangar start, so the measurement covers only the turning.
        rig.frames(1, 1 / fps);
        engine::Quat before = rig.angar->stend->local_rotation();
        // Runs 1.5 s at each rate, which is 45, 75 and 216 whole frames; at 20 degrees a second
        // that makes 30 degrees. A turn of a fixed angle per frame would pass at one rate at most.
        rig.frames(static_cast<int>(std::lround(fps * 1.5f)), 1 / fps);
        float turned = engine::angle(before, rig.angar->stend->local_rotation());
        EXPECT_NEAR(turned, 30, 0.05) << fps;
        // With the scale at 0, frames still run but scaled time stands still, and so must the
        // stand.
        rig.world.clock().set_time_scale(0);
        engine::Quat paused = rig.angar->stend->local_rotation();
        rig.frames(10, 1 / fps);
        EXPECT_NEAR(engine::angle(paused, rig.angar->stend->local_rotation()), 0, 1e-4) << fps;
    }
}

} // namespace
} // namespace game

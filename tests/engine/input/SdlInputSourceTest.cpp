// The live source, fed with events pushed into SDL's queue (no device needed).

#include "engine/input/SdlInputSource.hpp"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// SDL gives finger positions as fractions of the window, 0 to 1 from the top left, so x and y here
// are not pixels.
SDL_Event touch_event(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// SDL sends further key-downs with a nonzero repeat while a key is held; the default 0 stands for
// a real press or release.
SDL_Event key_event(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.repeat = repeat;
    event.key.keysym.sym = code;
    return event;
}

} // namespace

TEST(SdlInputSource, FingersGetSmallIdsAndBottomLeftPixels) {
    SdlInputSource source(nullptr);
    SDL_Event a = touch_event(SDL_FINGERDOWN, 9001, 0.25f, 0.25f);
    SDL_Event b = touch_event(SDL_FINGERDOWN, 42, 0.5f, 1.0f);
    SDL_Event a_up = touch_event(SDL_FINGERUP, 9001, 0.25f, 0.25f);
    SDL_PushEvent(&a);
    SDL_PushEvent(&b);
    SDL_PushEvent(&a_up);
    InputEvents events;
    source.poll(events);
    ASSERT_EQ(events.fingers.size(), 3u);
    EXPECT_EQ(events.fingers[0].finger_id, 0);
    EXPECT_EQ(events.fingers[0].position, (Vec2{320, 540})); // 1280x720 without a window
    EXPECT_EQ(events.fingers[1].finger_id, 1);
    EXPECT_EQ(events.fingers[1].position, (Vec2{640, 0}));
    EXPECT_EQ(events.fingers[2].type, FingerEvent::Type::Up);
    // The release keeps the id given at the press, though another finger went down in between.
    EXPECT_EQ(events.fingers[2].finger_id, 0);
}

TEST(SdlInputSource, KeysSkipRepeatsAndQuitIsNoted) {
    SdlInputSource source(nullptr);
    SDL_Event down = key_event(SDL_KEYDOWN, SDLK_l);
    SDL_Event repeat = key_event(SDL_KEYDOWN, SDLK_l, 1);
    SDL_Event up = key_event(SDL_KEYUP, SDLK_LEFT);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    for (SDL_Event* e : {&down, &repeat, &up, &quit})
        SDL_PushEvent(e);
    InputEvents events;
    source.poll(events);
    // Four events go in; the repeat adds no key entry and the quit is reported by the source
    // itself, so two remain.
    ASSERT_EQ(events.keys.size(), 2u);
    EXPECT_EQ(events.keys[0].key, Key::L);
    EXPECT_TRUE(events.keys[0].down);
    EXPECT_EQ(events.keys[1].key, Key::Left);
    EXPECT_FALSE(events.keys[1].down);
    EXPECT_TRUE(source.quit_requested());
    ASSERT_TRUE(events.acceleration.has_value()); // the desktop stand-in: level
    EXPECT_EQ(*events.acceleration, (Vec3{0, 0, -1}));
}

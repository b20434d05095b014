/*
 * Feeds hand-made SDL events to the static Input class and reads the result after an update. It
 * covers the translation from SDL: key codes to the engine's own, window coordinates with y
 * downwards to pixels with y upwards, touch and mouse kept apart, and a loss of focus turned into
 * releases. As Input is shared by the whole program, it is reset before and after each test.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/input/Input.h"

namespace Engine {
namespace {

class InputTest : public testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        // Fixes a screen of 200 × 100 pixels, from which the expected positions below are worked
        // out.
        Input::SetScreenSize(200, 100);
    }
    void TearDown() override { Input::Reset(); }

    static void Key(uint32_t type, SDL_Keycode key, bool repeat = false) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        event.key.repeat = repeat ? 1 : 0;
        Input::HandleEvent(event);
    }
    // The last parameter names the device that sent the event; the default 0 stands for an
    // ordinary mouse, not one made from touches.
    static void Button(uint32_t type, int x, int y, uint32_t which = 0) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        event.button.which = which;
        Input::HandleEvent(event);
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, not as pixels.
    static void Finger(uint32_t type, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        Input::HandleEvent(event);
    }
};

TEST_F(InputTest, TheKeysTheGameWatchesArriveUnderTheirNames) {
    for (SDL_Keycode key : {SDLK_BACKQUOTE, SDLK_BACKSLASH, SDLK_ESCAPE, SDLK_RETURN}) Key(SDL_KEYDOWN, key);
    Input::Update();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Backquote));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Backslash));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
    for (SDL_Keycode key : {SDLK_BACKQUOTE, SDLK_BACKSLASH, SDLK_ESCAPE, SDLK_RETURN}) Key(SDL_KEYUP, key);
    Input::Update();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Backquote));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::AnyKey());
}

TEST_F(InputTest, AnAutoRepeatKeepsTheKeyHeldWithoutANewPress) {
    Key(SDL_KEYDOWN, SDLK_a);
    // Uses up the real press first, so the check below sees the effect of the repeat alone.
    Input::Update();
    Key(SDL_KEYDOWN, SDLK_a, true);
    Input::Update();
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
}

TEST_F(InputTest, MousePositionsTurnIntoPixelsFromTheBottomLeft) {
    Button(SDL_MOUSEBUTTONDOWN, 0, 0);
    Input::Update();
    // The position is the middle of the pixel with y turned over: x = 0 + 0.5 and y = 100 - 0.5.
    EXPECT_EQ(Input::MousePosition(), Vector2(0.5f, 99.5f)) << "the top-left pixel's centre";
    Button(SDL_MOUSEBUTTONUP, 199, 99);
    Input::Update();
    EXPECT_EQ(Input::MousePosition(), Vector2(199.5f, 0.5f));
    EXPECT_TRUE(Input::GetMouseButtonUp(MouseButton::Left));
}

TEST_F(InputTest, AWindowSmallerThanItsPixelsScalesTheMouse) {
    // The window has half as many units as pixels in each direction, so the pixel's centre is
    // doubled: x = 100.5 × 2 = 201, and y = 200 - 50.5 × 2 = 99.
    Input::SetScreenSize(400, 200, 200, 100);
    Button(SDL_MOUSEBUTTONDOWN, 100, 50);
    Input::Update();
    EXPECT_EQ(Input::MousePosition(), Vector2(201, 99));
}

TEST_F(InputTest, FingersAreReadOnceNotAlsoAsTheMouseTheSystemMakesOfThem) {
    Finger(SDL_FINGERDOWN, 42, 0.25f, 0.25f);
    // SDL may send a mouse press of its own for a touch, marked with this device id. Taking it as
    // well would make one tap count twice, so the left button must stay up.
    Button(SDL_MOUSEBUTTONDOWN, 50, 25, SDL_TOUCH_MOUSEID);
    Input::Update();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // A quarter of 200 is 50, and a quarter down from the top of 100 leaves 75.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(50, 75));
    EXPECT_FALSE(Input::GetMouseButton(MouseButton::Left));
    Finger(SDL_FINGERUP, 42, 0.5f, 0.5f);
    Input::Update();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 50));
}

TEST_F(InputTest, TypedTextAndLosingFocusReachTheState) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "ñá");
    Input::HandleEvent(text);
    Key(SDL_KEYDOWN, SDLK_LSHIFT);
    Input::Update();
    // The Shift press counts as an entry too, after the text, which makes two.
    ASSERT_EQ(Input::TextEntries().size(), 2u);
    EXPECT_EQ(Input::TextEntries()[0].text, "ñá");

    // A key let go while another window has the focus sends no release here, so losing the focus
    // has to release held keys or Shift would stay down.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Input::HandleEvent(focus);
    Input::Update();
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftShift));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftShift));
}

}  // namespace
}  // namespace Engine

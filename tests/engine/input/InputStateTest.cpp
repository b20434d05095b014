/*
 * Checks the input state that gathers key, mouse, text and finger events and turns them into
 * per-frame answers. Events wait in the state until Advance begins a frame; down, up and typed
 * text then hold for that one frame, while held keys and buttons stay until released. The tests
 * therefore follow one pattern: queue events, advance, then read.
 */
#include <gtest/gtest.h>

#include "engine/core/Error.h"
#include "engine/input/InputState.h"

namespace Engine {
namespace {

TEST(InputStateTest, EventsBetweenFramesBecomeTheNextFramesAndLastOneFrame) {
    InputState state;
    state.PressKey(KeyCode::Escape);
    EXPECT_FALSE(state.GetKeyDown(KeyCode::Escape)) << "nothing changes before the frame begins";
    state.Advance();
    EXPECT_TRUE(state.GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(state.GetKey(KeyCode::Escape));
    EXPECT_TRUE(state.AnyKey());
    // With no new events, advancing ends the one-frame down flag but leaves the key held.
    state.Advance();
    EXPECT_FALSE(state.GetKeyDown(KeyCode::Escape)) << "down lasts one frame";
    EXPECT_TRUE(state.GetKey(KeyCode::Escape)) << "held until released";
    state.ReleaseKey(KeyCode::Escape);
    state.Advance();
    EXPECT_TRUE(state.GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(state.GetKey(KeyCode::Escape));
    EXPECT_FALSE(state.AnyKey());
}

TEST(InputStateTest, AKeyPressedAndReleasedBetweenTwoFramesReadsDownAndUpInTheNext) {
    InputState state;
    state.PressKey(KeyCode::Backquote);
    state.ReleaseKey(KeyCode::Backquote);
    state.Advance();
    // Both flags are set in the same frame while the key reads as not held, so a quick press is
    // not lost between two frames.
    EXPECT_TRUE(state.GetKeyDown(KeyCode::Backquote));
    EXPECT_TRUE(state.GetKeyUp(KeyCode::Backquote));
    EXPECT_FALSE(state.GetKey(KeyCode::Backquote));
}

TEST(InputStateTest, RepeatsAreNotNewPressesButReachTheTextEntriesInOrder) {
    InputState state;
    state.PressKey(KeyCode::Backspace);
    // Takes up the first press, so that a down flag in the next frame could come from the repeat
    // alone.
    state.Advance();
    state.PressKey(KeyCode::Backspace, true);
    state.TypeText("a");
    state.TypeText("b");
    state.PressKey(KeyCode::Return);
    state.Advance();
    EXPECT_FALSE(state.GetKeyDown(KeyCode::Backspace));
    // The entries keep the order of arrival: the repeated Backspace, then the two typed pieces as
    // one entry, then Return. The first Backspace belonged to the frame before.
    ASSERT_EQ(state.TextEntries().size(), 3u);
    EXPECT_EQ(state.TextEntries()[0].key, KeyCode::Backspace);
    EXPECT_EQ(state.TextEntries()[1].text, "ab") << "consecutive text joins";
    EXPECT_EQ(state.TextEntries()[2].key, KeyCode::Return);
    state.Advance();
    EXPECT_TRUE(state.TextEntries().empty());
}

TEST(InputStateTest, MouseButtonsAreHeldDownAndUpPerFrameAndCountAsAnyKey) {
    InputState state;
    state.PressMouseButton(MouseButton::Left, {10, 20});
    state.Advance();
    EXPECT_TRUE(state.GetMouseButtonDown(MouseButton::Left));
    EXPECT_TRUE(state.GetMouseButton(MouseButton::Left));
    EXPECT_FALSE(state.GetMouseButton(MouseButton::Right));
    EXPECT_TRUE(state.AnyKey());
    EXPECT_TRUE(state.MousePresent());
    EXPECT_EQ(state.MousePosition(), Vector2(10, 20));
    state.ReleaseMouseButton(MouseButton::Left, {12, 22});
    state.Advance();
    EXPECT_TRUE(state.GetMouseButtonUp(MouseButton::Left));
    EXPECT_FALSE(state.AnyKey());
    EXPECT_EQ(state.MousePosition(), Vector2(12, 22));
}

TEST(InputStateTest, AReleaseWithoutAPressIsIgnored) {
    InputState state;
    state.ReleaseMouseButton(MouseButton::Left, {1, 1});
    state.Advance();
    // The button was never down, so there is nothing to let go of and no up flag may appear.
    EXPECT_FALSE(state.GetMouseButtonUp(MouseButton::Left));
}

TEST(InputStateTest, FingersTakeTheLowestFreeIdAndPassThroughTheirPhases) {
    InputState state;
    state.PressFinger(1001, {10, 10});
    state.PressFinger(2002, {50, 50});
    state.Advance();
    // The outside numbers 1001 and 2002 are replaced by small ids, starting from 0 in order of
    // arrival.
    ASSERT_EQ(state.TouchCount(), 2);
    EXPECT_EQ(state.GetTouch(0).fingerId, 0);
    EXPECT_EQ(state.GetTouch(1).fingerId, 1);
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Began);

    state.MoveFinger(1001, {13, 14});
    state.ReleaseFinger(2002, {50, 50});
    state.Advance();
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Moved);
    // The movement since the last frame: (13, 14) minus (10, 10).
    EXPECT_EQ(state.GetTouch(0).deltaPosition, Vector2(3, 4));
    EXPECT_EQ(state.GetTouch(1).phase, TouchPhase::Ended);

    // The ended touch was still listed in the frame it ended; this advance removes it, which frees
    // id 1 for the new finger. Finger 0 sent nothing, so it counts as stationary.
    state.PressFinger(3003, {70, 70});
    state.Advance();
    ASSERT_EQ(state.TouchCount(), 2) << "the ended finger is gone";
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(state.GetTouch(1).fingerId, 1) << "a free id is taken again";
    EXPECT_EQ(state.GetTouch(1).phase, TouchPhase::Began);
    EXPECT_THROW(state.GetTouch(2), IndexOutOfRangeError);
}

// A touch has a single phase per frame, so a quick tap cannot show its beginning and end together
// as a key does. The end is held back by a frame, and the touch goes away in the one after.
TEST(InputStateTest, ATapBetweenTwoFramesBeginsInOneAndEndsInTheNext) {
    InputState state;
    state.PressFinger(7, {5, 5});
    state.ReleaseFinger(7, {5, 5});
    state.Advance();
    ASSERT_EQ(state.TouchCount(), 1);
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Began);
    state.Advance();
    ASSERT_EQ(state.TouchCount(), 1);
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Ended);
    state.Advance();
    EXPECT_EQ(state.TouchCount(), 0);
}

TEST(InputStateTest, ReleaseAllLetsGoOfKeysButtonsAndFingers) {
    InputState state;
    state.PressKey(KeyCode::A);
    state.PressMouseButton(MouseButton::Left, {0, 0});
    state.PressFinger(1, {0, 0});
    state.Advance();
    // The releases wait for the next Advance like any other event, so keys and buttons still
    // report their up flag. The finger ends as Canceled, which lets readers tell it from a normal
    // lift.
    state.ReleaseAll();
    state.Advance();
    EXPECT_FALSE(state.AnyKey());
    EXPECT_TRUE(state.GetKeyUp(KeyCode::A));
    EXPECT_TRUE(state.GetMouseButtonUp(MouseButton::Left));
    ASSERT_EQ(state.TouchCount(), 1);
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Canceled);
}

}  // namespace
}  // namespace Engine

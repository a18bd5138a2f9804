// The end of the program after a UI screen was shown: the game object (a
// function-local static built first, as the program's entry builds it)
// still holds weak pointers to the screen when the static destructors run,
// and releases them after every static built later is gone. Each case runs
// in a fresh copy of this program, where nothing made a weak link before
// the game object; under AddressSanitizer a release into freed memory ends
// the copy with the sanitizer's status instead of 0.
#include "app/game/Game.h"
#include "ui/UIScreen.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
[[noreturn]] void ShowAScreenAndEndTheProgram(bool closeTheScreen)
{
    Game& game = GetGame();
    UIScreen* screen = new UIScreen;
    // The stack's weak pointer makes the program's first link.
    game.AppendUIScreen(screen);
    if (closeTheScreen)
        screen->Release(); // the stack keeps a link that reads null
    std::exit(0);
}

class ProgramExitTest : public ::testing::Test
{
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
    void TearDown() override { GTEST_FLAG_SET(death_test_style, "fast"); }
};
} // namespace

TEST_F(ProgramExitTest, TheProgramEndsCleanlyWithTheGameStillHoldingAScreensWeakPointers)
{
    EXPECT_EXIT(ShowAScreenAndEndTheProgram(false), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(ShowAScreenAndEndTheProgram(true), ::testing::ExitedWithCode(0), "");
}

#include "support/ConsoleCapture.h"
#include "support/TempHome.h"
#include "ui/UIScreen.h"

#include <gtest/gtest.h>

namespace
{
TEST(UIScreenHitAreasTest, TheTwoHundredFiftySeventhAreaIsDroppedWithALogLine)
{
    testsupport::TempHome home;
    testsupport::ConsoleCapture log(home.Path());
    UIScreen screen;
    UIElement element;
    for (i32 i = 0; i < UIScreen::kMaxHitAreas; ++i)
        ASSERT_TRUE(
            screen.AddHitArea(&element, Vector(0.0f, 0.0f, 0.0f, 0.0f), Vector(0.1f, 0.1f, 0.0f, 0.0f)));
    EXPECT_FALSE(screen.AddHitArea(&element, Vector(0.0f, 0.0f, 0.0f, 0.0f), Vector(0.1f, 0.1f, 0.0f, 0.0f)));
    EXPECT_EQ(screen.GetHitAreaCount(), UIScreen::kMaxHitAreas);
    EXPECT_TRUE(log.Contains("Too many UI selection candidates. Certain clicks might be ignored!"));
}
} // namespace

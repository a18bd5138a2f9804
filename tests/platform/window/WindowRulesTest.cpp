/*
 * Checks window rules on plain numbers, without creating a window: keeping the aspect ratio during
 * a drag, clamping a windowed size, scaling wheel movement, listing mouse button input kinds and
 * delaying a resize. KeepWindowAspect and ClampWindowedSize change their arguments in place, so
 * each case sets them afresh. ResizeDebounce keeps state between calls, so the order of calls in
 * its test matters.
 */
#include "platform/window/WindowRules.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

using namespace platform;

namespace
{
struct AspectCase
{
    const char* name;
    // The side or corner being dragged; 0 and 9 match none of them.
    u32 edge;
    WindowRect before;
    WindowRect after;
};

} // namespace

namespace platform
{
// Found by argument-dependent lookup from the gtest matchers.
bool operator==(const WindowRect& a, const WindowRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

void PrintTo(const WindowRect& r, std::ostream* out)
{
    *out << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}
} // namespace platform

// 1920 x 1080 screen, 16:9, a frame adding 16 x 39 pixels: client sizes stay in
// 960..1920 x 540..1080 and follow the ratio from the dragged side.
TEST(KeepWindowAspect, MovesTheDraggedSidesToKeepTheRatioWithinTheScreen)
{
    // In the first row the client is 1216 - 16 = 1200 wide, its height becomes 1200 x 9 / 16 =
    // 675, and the bottom 100 + 675 + 39 = 814. In the top-left row the client is 1600 x 561,
    // wider than 16:9, so the height grows to 900 and the top moves to 700 - 939 = -239, while the
    // opposite corner stays put.
    const AspectCase cases[] = {
        {"right edge sets the height from the width",
         kSizingRight,
         {100, 100, 1316, 839},
         {100, 100, 1316, 814}},
        {"left edge lifts a narrow client to half the screen",
         kSizingLeft,
         {500, 100, 1000, 600},
         {24, 100, 1000, 679}},
        {"top edge truncates the derived width", kSizingTop, {0, 200, 1000, 900}, {0, 200, 1191, 900}},
        {"bottom edge caps the height at the screen", kSizingBottom, {0, 0, 800, 2000}, {0, 0, 1936, 1119}},
        {"a tall corner drag widens", kSizingBottomRight, {10, 20, 1026, 920}, {10, 20, 1556, 920}},
        {"a wide corner drag grows upwards", kSizingTopLeft, {100, 100, 1716, 700}, {100, -239, 1716, 700}},
        {"bottom-left moves left and bottom", kSizingBottomLeft, {200, 0, 1216, 600}, {200, 0, 1216, 601}},
        {"an unknown edge changes nothing", 9, {1, 2, 3, 4}, {1, 2, 3, 4}},
        {"edge 0 changes nothing", 0, {1, 2, 3, 4}, {1, 2, 3, 4}},
    };
    for (const AspectCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        WindowRect rect = c.before;
        KeepWindowAspect(rect, c.edge, 16, 39, 1920, 1080, 16.0f / 9.0f);
        EXPECT_EQ(rect, c.after);
    }
}

TEST(KeepWindowAspect, IgnoresARatioThatIsNotPositive)
{
    // NaN makes every ordered comparison false, so a test for aspect <= 0 would let it through;
    // the ratio has to be accepted only when it is greater than 0.
    for (float aspect : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()})
    {
        WindowRect rect{0, 0, 500, 500};
        KeepWindowAspect(rect, kSizingRight, 0, 0, 1920, 1080, aspect);
        EXPECT_EQ(rect.right, 500);
        EXPECT_EQ(rect.bottom, 500);
    }
}

TEST(ClampWindowedSize, KeepsTheWindowOnTheScreenAndNonEmpty)
{
    i32 w = 2560, h = 1440;
    ClampWindowedSize(w, h, 1920, 1080);
    EXPECT_EQ(w, 1920);
    EXPECT_EQ(h, 1080);
    w = 1280, h = 720;
    ClampWindowedSize(w, h, 1920, 1080);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    w = 0, h = -5;
    ClampWindowedSize(w, h, 1920, 1080);
    EXPECT_EQ(w, 1);
    EXPECT_EQ(h, 1);
}

TEST(WheelDelta, GivesOneHundredTwentyPerNotchInTheSixteenBitRange)
{
    // A nonzero precise value replaces the whole notches and is not added to them: 1.0 with 1
    // notch gives 120. Results are clamped to 16 bits, so 1000 notches, 120000, become 32767. For
    // -1e9 the clamp must come before the conversion to an integer, since the product does not fit
    // in an i32.
    struct
    {
        float precise;
        i32 notches;
        bool flipped;
        i32 expected;
    } const cases[] = {
        {0.0f, 1, false, 120}, {0.0f, -2, false, -240},    {0.0f, 1, true, -120},
        {1.0f, 1, false, 120}, {0.25f, 0, false, 30},      {-0.5f, 0, true, 60},
        {0.0f, 0, false, 0},   {0.0f, 1000, false, 32767}, {-1e9f, 0, false, -32768},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WheelDeltaFromScroll(c.precise, c.notches, c.flipped), c.expected)
            << c.precise << " " << c.notches << " " << c.flipped;
}

TEST(MouseButtons, ADoubleClickReadsDownUpDoubleUpAndReportsThePressTwice)
{
    // The click counts of four presses in a row, each followed by its release.
    std::vector<u32> kinds;
    // Even click counts read as double clicks and odd ones as plain presses, so the third press is
    // a Down again.
    for (u32 clicks = 1; clicks <= 4; ++clicks)
    {
        for (bool pressed : {true, false})
        {
            u32 out[2] = {};
            const u32 count =
                MouseButtonInputKinds(MouseButton::Right, MouseButtonActionFor(pressed, clicks), out);
            // Only the first count entries are taken; 0 is a real kind, the left press, so a zero
            // cannot mark an unused slot.
            kinds.insert(kinds.end(), out, out + count);
        }
    }
    // Right button: down 3, up 4, double click 5 followed by down 3.
    EXPECT_EQ(kinds, (std::vector<u32>{3, 4, 5, 3, 4, 3, 4, 5, 3, 4}));

    u32 out[2] = {};
    ASSERT_EQ(MouseButtonInputKinds(MouseButton::Left, MouseButtonAction::DoubleClick, out), 2u);
    EXPECT_EQ(out[0], 2u);
    EXPECT_EQ(out[1], 0u);
    ASSERT_EQ(MouseButtonInputKinds(MouseButton::Middle, MouseButtonAction::Up, out), 1u);
    EXPECT_EQ(out[0], 7u);
}

TEST(ResizeDebounce, AppliesOneSizeAFifthOfASecondAfterTheLastDrag)
{
    ResizeDebounce debounce;
    EXPECT_FALSE(debounce.TakeDueResize(0));
    debounce.OnSizing(1'000'000);
    debounce.OnSizing(2'500'000); // a later drag pushes the deadline to 4,500,000
    EXPECT_TRUE(debounce.IsSizing());
    // The first drag alone would have been due after 3,000,000, so a refusal here shows that the
    // second moved the deadline.
    EXPECT_FALSE(debounce.TakeDueResize(4'000'000));
    EXPECT_FALSE(debounce.TakeDueResize(4'500'000)); // due only once strictly past
    // Taking the resize ends the sizing state, so it is handed out once and the call at 9,000,000
    // finds nothing.
    EXPECT_TRUE(debounce.TakeDueResize(4'500'001));
    EXPECT_FALSE(debounce.IsSizing());
    EXPECT_FALSE(debounce.TakeDueResize(9'000'000));
}

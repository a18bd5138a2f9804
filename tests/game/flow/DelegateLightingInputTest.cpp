/*
 * Checks the delegate's lighting animation against a test clock and its input handling against
 * scripted devices. The lighting tests set a colour, start a pulse or fade, move the clock with At
 * and call UpdateLighting, which does the blending and ends the animation. The input tests set
 * fields of the delegate's ScriptedInput, call UpdateInputMode or IsSkipPressed, and read back the
 * mode, the cursor calls and what was consumed. Mode 0 is the gamepad and mode 1 the mouse.
 */
#include "DelegateTestSupport.h"

#include "game/config/DravonMainParams.h"

#include <gtest/gtest.h>

// The device lighting's colour animation and the input-mode switch.
namespace
{
using namespace delegatetest;

// Compares with a tolerance because blended colours are float results that need not match exactly.
void ExpectColour(const Vector& actual, const Vector& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
    EXPECT_NEAR(actual.w, expected.w, 1e-4f);
}

class DelegateLighting : public ::testing::Test
{
protected:
    void SetUp() override { At(0.0); }
    void TearDown() override { ClearGameSystemCalls(); }
    // Moves the clock to an offset from a base of 100 s: At(0.5) makes the time 100.5 s. Nothing
    // is recomputed until the next UpdateLighting.
    void At(double seconds) { g_testNow = Time::FromSeconds(100.0 + seconds); }

    // Refers to the shared parameters and not to a copy, so a change made to them in one test is
    // visible here.
    const DravonLightingColours& m_colours = GetDravonMainParams().GetLighting();
    TestDelegate m_delegate;
};
} // namespace

TEST_F(DelegateLighting, APulseGoesToThePulseColourAndBackOverItsDuration)
{
    // The times below only fit a period of 2 s, so a different setting stops the test here.
    ASSERT_EQ(m_colours.AttentionPulsePeriod, 2.0f);
    m_delegate.SetLightingColor(m_colours.ShelterConditionTint);
    m_delegate.SetLightingPulse(true);
    m_delegate.UpdateLighting();

    // A quarter of the period gives half the pulse colour, half the period gives all of it, and
    // the full period is back at the start.
    At(0.5);
    m_delegate.UpdateLighting();
    ExpectColour(m_delegate.GetLightingColor(),
                 m_colours.ShelterConditionTint * 0.5f + m_colours.AttentionTint * 0.5f);
    At(1.0);
    m_delegate.UpdateLighting();
    ExpectColour(m_delegate.GetLightingColor(), m_colours.AttentionTint);
    At(2.0);
    m_delegate.UpdateLighting();
    ExpectColour(m_delegate.GetLightingColor(), m_colours.ShelterConditionTint);
    // At exactly 2 s the pulse still counts as running; the first update past the period ends it.
    EXPECT_TRUE(m_delegate.IsLightingPulsing());
    At(2.01);
    m_delegate.UpdateLighting();
    EXPECT_FALSE(m_delegate.IsLightingPulsing());
    ExpectColour(m_delegate.GetLightingColor(), m_colours.ShelterConditionTint);
}

// The fade is requested at 0 s but its timer starts with the first update, at 1 s. At 2.5 s, 1.5 s
// have passed and the set colour has a weight of 0.75; by 3.5 s the fade is over.
TEST_F(DelegateLighting, AFadeBlendsTowardsTheFadeColourAndTheTimerRestartsOnANewColour)
{
    m_delegate.SetLightingColor(m_colours.CriticalConditionTint);
    m_delegate.SetLightingFade(true);
    At(1.0);
    m_delegate.UpdateLighting(); // the timer starts here, at 1 s
    ExpectColour(m_delegate.GetLightingColor(), m_colours.ShelterConditionTint);
    At(2.5);
    m_delegate.UpdateLighting();
    ExpectColour(m_delegate.GetLightingColor(),
                 m_colours.ShelterConditionTint * 0.25f + m_colours.CriticalConditionTint * 0.75f);
    At(3.5);
    m_delegate.UpdateLighting();
    EXPECT_FALSE(m_delegate.IsLightingFading());
}

// With a period of 0 the first update would divide 0 elapsed seconds by 0. The pulse must end
// there and leave the set colour as it was.
TEST_F(DelegateLighting, ABrokenDurationEndsTheAnimationInsteadOfColouringWithNoNumber)
{
    DravonLightingColours& colours = GetDravonMainParams().GetLighting();
    const float saved = colours.AttentionPulsePeriod;
    colours.AttentionPulsePeriod = 0.0f;
    m_delegate.SetLightingColor(Vector(0.2f, 0.2f, 0.2f, 1.0f));
    m_delegate.SetLightingPulse(true);
    m_delegate.UpdateLighting();
    // The parameters are shared with the other tests, one of which asserts a period of 2 s, so the
    // value is put back.
    colours.AttentionPulsePeriod = saved;
    EXPECT_FALSE(m_delegate.IsLightingPulsing());
    ExpectColour(m_delegate.GetLightingColor(), Vector(0.2f, 0.2f, 0.2f, 1.0f));
}

TEST(DelegateInputMode, TheStickSwitchesToTheGamepadOnlyAboveItsThreshold)
{
    struct Case
    {
        Vector stick;
        bool switches;
    };
    // 0.09 and 0.11 as sums of the first three squares; w is not counted.
    const Case cases[] = {{Vector(0.3f, 0.0f, 0.0f, 0.0f), false},
                          {Vector(0.1f, 0.1f, 0.1f, 5.0f), false},
                          {Vector(0.0f, 0.0f, 0.3f, 1.0f), false},
                          {Vector(0.3f, 0.1f, 0.1f, 0.0f), true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stick.x);
        // A new delegate for each case, so neither the mode nor the cursor calls of an earlier
        // switch carry over.
        TestDelegate delegate;
        delegate.input.stick = c.stick;
        delegate.UpdateInputMode();
        // A delegate starts in mode 1, so a stick below the threshold leaves it there and makes no
        // cursor call.
        EXPECT_EQ(delegate.input.inputMode, c.switches ? 0u : 1u);
        using CursorCalls = std::vector<ScriptedInput::CursorCall>;
        const CursorCalls expected = c.switches ? CursorCalls{{false, false}} : CursorCalls{};
        EXPECT_EQ(delegate.input.cursorCalls, expected);
    }
}

TEST(DelegateInputMode, ButtonsSwitchBetweenGamepadAndMouse)
{
    TestDelegate delegate;
    ScriptedInput& input = delegate.input;
    input.padButtonDown = 0x2000; // not A
    delegate.UpdateInputMode();
    EXPECT_EQ(input.inputMode, 1u);
    input.padButtonDown = 0x1000;
    delegate.UpdateInputMode();
    EXPECT_EQ(input.inputMode, 0u);
    EXPECT_TRUE(input.padButtonConsumed) << "the switching press does nothing else";

    // The first three rounds switch by a mouse button alone; the round with 0 has no button and
    // switches by the wheel, turned by -1.
    for (u32 button : {0x10000u, 0x10001u, 0x10002u, 0u})
    {
        SCOPED_TRACE(button);
        // Back to the gamepad each time, or the mode left by the previous round would satisfy the
        // check.
        input.inputMode = 0;
        input.mouseButtonDown = button;
        input.mouseWheel = button == 0u ? -1.0f : 0.0f;
        delegate.UpdateInputMode();
        EXPECT_EQ(input.inputMode, 1u);
        EXPECT_EQ(input.cursorCalls.back(), (ScriptedInput::CursorCall{true, false}));
    }
    // The last round left the wheel at -1, which would switch by itself; with it at 0 the check
    // rests on button 0x10003, which must not switch.
    input.inputMode = 0;
    input.mouseWheel = 0.0f;
    input.mouseButtonDown = 0x10003;
    delegate.UpdateInputMode();
    EXPECT_EQ(input.inputMode, 0u);
}

// Tries each source of a skip in turn, then turns skipping off.
TEST(DelegateSkip, APadAEscapeOrTheLeftButtonSkipsWhileSkippingIsAllowed)
{
    TestDelegate delegate;
    ScriptedInput& input = delegate.input;
    EXPECT_FALSE(delegate.IsSkipPressed());
    EXPECT_EQ(input.tapsRetrieved, 1) << "a pending tap is dropped";

    input.padButtonDown = 0x1000;
    EXPECT_TRUE(delegate.IsSkipPressed());
    EXPECT_TRUE(input.padButtonConsumed);
    EXPECT_FALSE(delegate.IsSkipPressed()) << "a consumed press skips once";

    input.keyDown = 0x01;
    EXPECT_TRUE(delegate.IsSkipPressed());
    // Clears the key so that the next skip can only come from the left button.
    input.keyDown = 0xFFFFFFFF;
    input.leftHeldOrTap = true;
    EXPECT_TRUE(delegate.IsSkipPressed());

    delegate.SetSkipAllowed(false);
    // The key is down again, so a false result must come from skipping being disallowed.
    input.keyDown = 0x01;
    EXPECT_FALSE(delegate.IsSkipPressed());
}

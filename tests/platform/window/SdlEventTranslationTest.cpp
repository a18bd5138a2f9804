/*
 * Feeds hand-built SDL events to TranslateSdlEvent and checks the window events that reach the
 * recorder. The fixture holds a translation context for window 7 with an 800 x 480 client area,
 * and its helpers fill in the SDL fields that each kind of input needs. Feed returns the
 * translator's count of window events produced: 0 for a dropped event, 4 for a text that becomes
 * four characters. Events pile up in the recorder within a test, so their order and index matter.
 */
#include "platform/window/SdlEventTranslation.h"

#include "EventRecorder.h"

#include <cstring>
#include <gtest/gtest.h>

using namespace platform;

namespace
{
constexpr u32 kWindowId = 7;

class SdlEventTranslation : public ::testing::Test
{
protected:
    SdlEventTranslation()
    {
        m_context.windowId = kWindowId;
        // Touch positions arrive as fractions of the client area, so these sizes decide the pixel
        // results.
        m_context.clientWidth = 800;
        m_context.clientHeight = 480;
    }

    u32 Feed(const SDL_Event& event) { return TranslateSdlEvent(event, m_context, m_recorder); }

    // The which argument is the mouse id; passing SDL_TOUCH_MOUSEID marks the press as one SDL
    // synthesised from a touch.
    void FeedButton(u8 button, bool pressed, u8 clicks, u32 which = 0)
    {
        SDL_Event event = {};
        event.type = pressed ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = kWindowId;
        event.button.which = which;
        event.button.button = button;
        event.button.state = pressed ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = clicks;
        event.button.x = 40;
        event.button.y = 30;
        Feed(event);
    }

    // Num Lock is on by default, so a number pad key gives its digit unless the test passes
    // KMOD_NONE.
    void FeedKey(SDL_Scancode scancode, bool pressed, u16 mod = KMOD_NUM, bool repeat = false)
    {
        SDL_Event event = {};
        event.type = pressed ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.windowID = kWindowId;
        event.key.state = pressed ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = repeat ? 1 : 0;
        event.key.keysym.scancode = scancode;
        event.key.keysym.mod = mod;
        Feed(event);
    }

    // Only builds the event, so a table can hold it and a test can aim it at another window id.
    SDL_Event Window(u8 windowEvent, i32 data1 = 0, i32 data2 = 0, u32 windowId = kWindowId)
    {
        SDL_Event event = {};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = windowId;
        event.window.event = windowEvent;
        event.window.data1 = data1;
        event.window.data2 = data2;
        return event;
    }

    EventTranslationContext m_context;
    EventRecorder m_recorder;
};
} // namespace

TEST_F(SdlEventTranslation, ADoubleClickArrivesAsDownUpDoubleClickUp)
{
    FeedButton(SDL_BUTTON_LEFT, true, 1);
    FeedButton(SDL_BUTTON_LEFT, false, 1);
    // A click count of 2 on the press is what turns Down into DoubleClick; the release stays a
    // plain Up.
    FeedButton(SDL_BUTTON_LEFT, true, 2);
    FeedButton(SDL_BUTTON_LEFT, false, 2);
    FeedButton(SDL_BUTTON_X1, true, 1); // side buttons have no message
    const auto& events = m_recorder.events;
    ASSERT_EQ(events.size(), 4u);
    const MouseButtonAction expected[] = {MouseButtonAction::Down, MouseButtonAction::Up,
                                          MouseButtonAction::DoubleClick, MouseButtonAction::Up};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(events[i].kind, WindowEventKind::MouseButton);
        EXPECT_EQ(events[i].button, MouseButton::Left);
        EXPECT_EQ(events[i].action, expected[i]) << i;
        EXPECT_EQ(events[i].x, 40);
        EXPECT_EQ(events[i].y, 30);
    }
}

TEST_F(SdlEventTranslation, MouseInputMadeUpFromTouchesIsDropped)
{
    FeedButton(SDL_BUTTON_LEFT, true, 1, SDL_TOUCH_MOUSEID);
    SDL_Event motion = {};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.which = SDL_TOUCH_MOUSEID;
    EXPECT_EQ(Feed(motion), 0u);
    SDL_Event wheel = {};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.which = SDL_TOUCH_MOUSEID;
    wheel.wheel.y = 1;
    EXPECT_EQ(Feed(wheel), 0u);
    // Touches made up from the mouse are dropped too.
    SDL_Event finger = {};
    // Here the touch id carries the mark: SDL puts SDL_MOUSE_TOUCHID on touches it derives from
    // the mouse.
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.touchId = SDL_MOUSE_TOUCHID;
    EXPECT_EQ(Feed(finger), 0u);
    EXPECT_TRUE(m_recorder.events.empty());

    // The real mouse still comes through.
    motion.motion.which = 0;
    motion.motion.windowID = kWindowId;
    motion.motion.x = 12;
    motion.motion.y = 34;
    ASSERT_EQ(Feed(motion), 1u);
    EXPECT_EQ(m_recorder.events[0].kind, WindowEventKind::MouseMove);
    EXPECT_EQ(m_recorder.events[0].x, 12);
    EXPECT_EQ(m_recorder.events[0].y, 34);
}

TEST_F(SdlEventTranslation, TouchesArriveInClientPixelsWithTheirFingerIds)
{
    // One table drives both halves: its types are fed in order, then event i is compared with the
    // kind in row i.
    const struct
    {
        Uint32 type;
        WindowEventKind kind;
    } steps[] = {{SDL_FINGERDOWN, WindowEventKind::TouchDown},
                 {SDL_FINGERMOTION, WindowEventKind::TouchMove},
                 {SDL_FINGERUP, WindowEventKind::TouchUp}};
    for (const auto& step : steps)
    {
        SDL_Event finger = {};
        finger.type = step.type;
        finger.tfinger.touchId = 3;
        finger.tfinger.fingerId = 42;
        // SDL gives touch positions from 0 to 1: 0.25 of 800 is 200 pixels across, and 0.5 of 480
        // is 240 down.
        finger.tfinger.x = 0.25f;
        finger.tfinger.y = 0.5f;
        Feed(finger);
    }
    ASSERT_EQ(m_recorder.events.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        const WindowEvent& event = m_recorder.events[i];
        EXPECT_EQ(event.kind, steps[i].kind);
        EXPECT_EQ(event.touchId, 42);
        EXPECT_FLOAT_EQ(event.touchX, 200.0f);
        EXPECT_FLOAT_EQ(event.touchY, 240.0f);
    }
}

TEST_F(SdlEventTranslation, TextInputBecomesUtf16Characters)
{
    SDL_Event text = {};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = kWindowId;
    std::strcpy(text.text.text, "a\xC3\xA9\xF0\x9F\x98\x80");
    // One unit for the letter a, one for the two-byte e acute, and a surrogate pair for the
    // four-byte U+1F600: 1 + 1 + 2 = 4.
    EXPECT_EQ(Feed(text), 4u);
    std::u16string units;
    for (const WindowEvent& event : m_recorder.events)
    {
        EXPECT_EQ(event.kind, WindowEventKind::Char);
        units.push_back(event.character);
    }
    EXPECT_EQ(units, u"a\u00E9\xD83D\xDE00");
}

TEST_F(SdlEventTranslation, KeysCarryVirtualKeysAndTypeTheirControlCharacters)
{
    // Ctrl+Enter yields two events, KeyDown and then Char, so the right Ctrl press that follows is
    // events[2], not events[1].
    FeedKey(SDL_SCANCODE_RETURN, true, KMOD_LCTRL);
    FeedKey(SDL_SCANCODE_RCTRL, true, KMOD_NONE, true);
    FeedKey(SDL_SCANCODE_KP_8, true, KMOD_NONE);
    // Each key event is mapped by the Num Lock state it carries itself, so this release reports
    // 0x68 although the press reported 0x26.
    FeedKey(SDL_SCANCODE_KP_8, false, KMOD_NUM);
    FeedKey(SDL_SCANCODE_KP_EQUALS, true); // no code: nothing
    const auto& events = m_recorder.events;
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].kind, WindowEventKind::KeyDown);
    EXPECT_EQ(events[0].virtualKey, 0x0Du);
    EXPECT_EQ(events[0].modifiers, kModifierControl);
    EXPECT_EQ(events[1].kind, WindowEventKind::Char);
    EXPECT_EQ(events[1].character, 10); // Ctrl+Enter types a line feed
    EXPECT_EQ(events[2].virtualKey, 0x11u);
    EXPECT_TRUE(events[2].extendedKey);
    EXPECT_TRUE(events[2].repeat);
    EXPECT_EQ(events[3].virtualKey, 0x26u); // Num Lock off: the up arrow
    EXPECT_EQ(events[4].kind, WindowEventKind::KeyUp);
    EXPECT_EQ(events[4].virtualKey, 0x68u); // Num Lock on: number pad 8
    EXPECT_FALSE(events[4].repeat);
}

TEST_F(SdlEventTranslation, TheWheelReportsOneHundredTwentyPerNotch)
{
    SDL_Event wheel = {};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = kWindowId;
    // Two notches in the negative direction: -2 x 120 = -240.
    wheel.wheel.y = -2;
    wheel.wheel.mouseX = 5;
    wheel.wheel.mouseY = 6;
    Feed(wheel);
    wheel.wheel.y = 1;
    // A flipped direction reverses the sign, so 1 notch comes out as -120.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    Feed(wheel);
    wheel.wheel.y = 0;
    wheel.wheel.x = 3; // sideways only: nothing
    Feed(wheel);
    ASSERT_EQ(m_recorder.events.size(), 2u);
    EXPECT_EQ(m_recorder.events[0].kind, WindowEventKind::MouseWheel);
    EXPECT_EQ(m_recorder.events[0].wheelDelta, -240);
    EXPECT_EQ(m_recorder.events[0].x, 5);
    EXPECT_EQ(m_recorder.events[0].y, 6);
    EXPECT_EQ(m_recorder.events[1].wheelDelta, -120);
}

TEST_F(SdlEventTranslation, WindowChangesAndQuitMapToTheirKinds)
{
    const struct
    {
        SDL_Event event;
        WindowEventKind kind;
    } cases[] = {
        {Window(SDL_WINDOWEVENT_EXPOSED), WindowEventKind::Paint},
        {Window(SDL_WINDOWEVENT_FOCUS_GAINED), WindowEventKind::Activated},
        {Window(SDL_WINDOWEVENT_FOCUS_LOST), WindowEventKind::Deactivated},
        {Window(SDL_WINDOWEVENT_RESIZED, 1000, 600), WindowEventKind::Sizing},
        {Window(SDL_WINDOWEVENT_SIZE_CHANGED, 1000, 600), WindowEventKind::Size},
        {Window(SDL_WINDOWEVENT_MOVED, 10, 20), WindowEventKind::Moved},
        {Window(SDL_WINDOWEVENT_MINIMIZED), WindowEventKind::Minimised},
        {Window(SDL_WINDOWEVENT_RESTORED), WindowEventKind::Restored},
        {Window(SDL_WINDOWEVENT_CLOSE), WindowEventKind::Close},
        {Window(SDL_WINDOWEVENT_LEAVE), WindowEventKind::MouseLeave},
    };
    for (const auto& c : cases)
    {
        // Without the clear, events[0] would still be the event of the first row.
        m_recorder.events.clear();
        ASSERT_EQ(Feed(c.event), 1u) << static_cast<int>(c.event.window.event);
        EXPECT_EQ(m_recorder.events[0].kind, c.kind);
        // Both data values are copied to x and y whatever the kind: 1000 and 600 for a resize, 10
        // and 20 for a move, zeros for the rest.
        EXPECT_EQ(m_recorder.events[0].x, c.event.window.data1);
        EXPECT_EQ(m_recorder.events[0].y, c.event.window.data2);
    }

    m_recorder.events.clear();
    EXPECT_EQ(Feed(Window(SDL_WINDOWEVENT_EXPOSED, 0, 0, kWindowId + 1)), 0u); // another window's
    SDL_Event quit = {};
    // A quit request names no window, so the window id check must not drop it; it reports the same
    // kind as closing the window.
    quit.type = SDL_QUIT;
    quit.quit.timestamp = 1234;
    ASSERT_EQ(Feed(quit), 1u);
    EXPECT_EQ(m_recorder.events[0].kind, WindowEventKind::Close);
    EXPECT_EQ(m_recorder.events[0].timeMs, 1234u);
}

/*
 * Translates one SDL event into no, one or several window events and hands them to the sink before
 * returning. TranslateSdlEvent picks the case by event type, drops input made up from touches and
 * input for other windows, and leaves the larger cases to the helpers. These build and send their
 * events through one Delivery, which stamps each with the SDL event's time and counts it. Nothing
 * is kept from one call to the next.
 */
#include "platform/window/SdlEventTranslation.h"

#include "platform/window/TextUnits.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/WindowRules.h"

namespace platform
{
namespace
{
// Lives for one TranslateSdlEvent call and only refers to the sink. Events must go out through
// Send, since the returned count is taken there.
class Delivery
{
public:
    Delivery(WindowEventSink& sink, u32 timeMs) : m_sink(sink), m_timeMs(timeMs) {}

    // Sets the kind and time alone; the other fields keep the defaults of WindowEvent until the
    // caller fills them.
    WindowEvent Make(WindowEventKind kind) const
    {
        WindowEvent event;
        event.kind = kind;
        event.timeMs = m_timeMs;
        return event;
    }
    void Send(const WindowEvent& event)
    {
        m_sink.OnWindowEvent(event);
        ++m_count;
    }
    void Send(WindowEventKind kind) { Send(Make(kind)); }
    void SendAt(WindowEventKind kind, i32 x, i32 y)
    {
        WindowEvent event = Make(kind);
        event.x = x;
        event.y = y;
        Send(event);
    }
    u32 Count() const { return m_count; }

private:
    WindowEventSink& m_sink;
    u32 m_timeMs;
    u32 m_count = 0;
};

// An event whose window id is 0 names no window, as SDL does for input that comes while no window
// has the focus, and is accepted whatever the context asks for.
bool IsForWindow(u32 eventWindowId, const EventTranslationContext& context)
{
    return context.windowId == 0 || eventWindowId == 0 || eventWindowId == context.windowId;
}

// SDL's masks for Shift, Ctrl and Alt each cover the left and the right key, so the two sides give
// the same flag and can't be told apart afterwards.
u8 ModifiersFromSdl(u16 mod)
{
    u8 modifiers = 0;
    if (mod & KMOD_SHIFT)
        modifiers |= kModifierShift;
    if (mod & KMOD_CTRL)
        modifiers |= kModifierControl;
    if (mod & KMOD_ALT)
        modifiers |= kModifierAlt;
    if (mod & KMOD_NUM)
        modifiers |= kModifierNumLock;
    return modifiers;
}

void TranslateWindowEvent(const SDL_WindowEvent& window, Delivery& out)
{
    switch (window.event)
    {
    case SDL_WINDOWEVENT_EXPOSED:
        out.Send(WindowEventKind::Paint);
        break;
    case SDL_WINDOWEVENT_MOVED:
        out.SendAt(WindowEventKind::Moved, window.data1, window.data2);
        break;
    case SDL_WINDOWEVENT_RESIZED: // only changes made outside the program: the user's
        // For Sizing and Size, x and y carry the new width and height, not a position.
        out.SendAt(WindowEventKind::Sizing, window.data1, window.data2);
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: // every change, after RESIZED for the user's
        out.SendAt(WindowEventKind::Size, window.data1, window.data2);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        out.Send(WindowEventKind::Minimised);
        break;
    case SDL_WINDOWEVENT_MAXIMIZED:
        out.Send(WindowEventKind::Maximised);
        break;
    case SDL_WINDOWEVENT_RESTORED:
        out.Send(WindowEventKind::Restored);
        break;
    case SDL_WINDOWEVENT_ENTER:
        out.Send(WindowEventKind::MouseEnter);
        break;
    case SDL_WINDOWEVENT_LEAVE:
        out.Send(WindowEventKind::MouseLeave);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        out.Send(WindowEventKind::Activated);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        out.Send(WindowEventKind::Deactivated);
        break;
    case SDL_WINDOWEVENT_CLOSE:
        out.Send(WindowEventKind::Close);
        break;
    default:
        break;
    }
}

void TranslateKey(const SDL_KeyboardEvent& key, Delivery& out)
{
    const u8 modifiers = ModifiersFromSdl(key.keysym.mod);
    // Num Lock is passed on because it decides what a keypad key means: a digit when on, a
    // navigation key when off. The key is taken from the scancode, its place on the keyboard, not
    // from the character of the current layout.
    const KeyCode code =
        VirtualKeyFromScancode(static_cast<u32>(key.keysym.scancode), (modifiers & kModifierNumLock) != 0);
    // A key without a virtual key sends nothing at all, not even a character.
    if (code.virtualKey == kVkNone)
        return;
    const bool down = key.state == SDL_PRESSED;
    WindowEvent event = out.Make(down ? WindowEventKind::KeyDown : WindowEventKind::KeyUp);
    event.virtualKey = code.virtualKey;
    event.extendedKey = code.extended;
    // SDL's repeat flag counts only for a press, so a KeyUp is never marked as a repeat.
    event.repeat = down && key.repeat != 0;
    event.modifiers = modifiers;
    out.Send(event);
    // Characters belong to presses: a held key types again with each repeated KeyDown, and its
    // release types nothing.
    if (!down)
        return;
    // Keys that type a control character; printable text comes as text input.
    if (const unichar character = ControlCharacterForKey(code.virtualKey, modifiers))
    {
        WindowEvent typed = out.Make(WindowEventKind::Char);
        typed.character = character;
        typed.modifiers = modifiers;
        out.Send(typed);
    }
}

void TranslateText(const SDL_TextInputEvent& text, Delivery& out)
{
    // One unit per byte is room enough: no UTF-8 sequence gives more units than it has bytes, and
    // the longest, four bytes, gives two.
    unichar units[SDL_TEXTINPUTEVENT_TEXT_SIZE];
    const u32 count = Utf8ToUtf16(text.text, sizeof(text.text), units, SDL_TEXTINPUTEVENT_TEXT_SIZE);
    for (u32 i = 0; i < count; ++i)
    {
        // Each UTF-16 unit is an event of its own, so a character beyond U+FFFF arrives as two
        // Char events, high surrogate first, which the receiver has to join. The modifiers are
        // left at their default, as SDL's text event has none.
        WindowEvent event = out.Make(WindowEventKind::Char);
        event.character = units[i];
        out.Send(event);
    }
}

// The button is written only when the result is true; callers must not read it otherwise.
bool ButtonFromSdl(u8 sdlButton, MouseButton& button)
{
    switch (sdlButton)
    {
    case SDL_BUTTON_LEFT:
        button = MouseButton::Left;
        return true;
    case SDL_BUTTON_RIGHT:
        button = MouseButton::Right;
        return true;
    case SDL_BUTTON_MIDDLE:
        button = MouseButton::Middle;
        return true;
    default:
        return false; // the side buttons have no message of their own here
    }
}

void TranslateFinger(const SDL_TouchFingerEvent& finger, WindowEventKind kind,
                     const EventTranslationContext& context, Delivery& out)
{
    // Touches made up from the mouse carry this id; the mouse events themselves already report
    // that input.
    if (finger.touchId == SDL_MOUSE_TOUCHID)
        return;
    WindowEvent event = out.Make(kind);
    event.touchId = static_cast<i64>(finger.fingerId);
    // SDL gives the place as a fraction of the window: 0.25 in a client area 1280 wide becomes 640
    // * 0.5 = 320. The sizes in the context must therefore be current, and a size of 0 puts every
    // touch at 0.
    event.touchX = finger.x * static_cast<float>(context.clientWidth);
    event.touchY = finger.y * static_cast<float>(context.clientHeight);
    out.Send(event);
}
} // namespace

u32 TranslateSdlEvent(const SDL_Event& event, const EventTranslationContext& context, WindowEventSink& sink)
{
    // The type and the timestamp lead every SDL event, so the common part can be read before the
    // type is known.
    Delivery out(sink, event.common.timestamp);
    switch (event.type)
    {
    case SDL_QUIT:
        // A quit request names no window, so it is not filtered. Close also comes from the
        // window's own close event, so a sink can get it by both ways and should bear a second
        // one.
        out.Send(WindowEventKind::Close);
        break;
    case SDL_WINDOWEVENT:
        if (IsForWindow(event.window.windowID, context))
            TranslateWindowEvent(event.window, out);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (IsForWindow(event.key.windowID, context))
            TranslateKey(event.key, out);
        break;
    case SDL_TEXTINPUT:
        if (IsForWindow(event.text.windowID, context))
            TranslateText(event.text, out);
        break;
    case SDL_MOUSEMOTION:
        // SDL marks mouse events made up from touches with this id. The touch is delivered through
        // the finger cases, so letting these pass would report it twice.
        if (event.motion.which != SDL_TOUCH_MOUSEID && IsForWindow(event.motion.windowID, context))
            out.SendAt(WindowEventKind::MouseMove, event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        const SDL_MouseButtonEvent& press = event.button;
        MouseButton button;
        // ButtonFromSdl comes last and must succeed, so the code below never sees the button
        // unset.
        if (press.which == SDL_TOUCH_MOUSEID || !IsForWindow(press.windowID, context) ||
            !ButtonFromSdl(press.button, button))
            break;
        WindowEvent translated = out.Make(WindowEventKind::MouseButton);
        translated.x = press.x;
        translated.y = press.y;
        translated.button = button;
        // The click count goes along with the pressed state because SDL, not this code, keeps
        // track of quick successive clicks.
        translated.action = MouseButtonActionFor(press.state == SDL_PRESSED, press.clicks);
        out.Send(translated);
        break;
    }
    case SDL_MOUSEWHEEL:
    {
        const SDL_MouseWheelEvent& wheel = event.wheel;
        if (wheel.which == SDL_TOUCH_MOUSEID || !IsForWindow(wheel.windowID, context))
            break;
        // Both the fine and the whole scroll amounts are handed over, with the flag that says the
        // system has reversed the direction.
        const i32 delta =
            WheelDeltaFromScroll(wheel.preciseY, wheel.y, wheel.direction == SDL_MOUSEWHEEL_FLIPPED);
        if (delta == 0)
            break; // sideways scrolling has no message here
        WindowEvent translated = out.Make(WindowEventKind::MouseWheel);
        // The pointer's place is in mouseX and mouseY; the wheel event's own x and y are scroll
        // amounts.
        translated.x = wheel.mouseX;
        translated.y = wheel.mouseY;
        translated.wheelDelta = delta;
        out.Send(translated);
        break;
    }
    case SDL_FINGERDOWN:
        TranslateFinger(event.tfinger, WindowEventKind::TouchDown, context, out);
        break;
    case SDL_FINGERMOTION:
        TranslateFinger(event.tfinger, WindowEventKind::TouchMove, context, out);
        break;
    case SDL_FINGERUP:
        TranslateFinger(event.tfinger, WindowEventKind::TouchUp, context, out);
        break;
    case SDL_JOYDEVICEADDED:
    case SDL_JOYDEVICEREMOVED:
        // Tells only that some device came or went; which one is not passed on, and no window
        // check applies.
        out.Send(WindowEventKind::DeviceChange);
        break;
    default:
        break;
    }
    return out.Count();
}
} // namespace platform

/*
 * Passes characters, taps, hover and gamepad focus through a list of weakly held screens and draws
 * them. The list runs bottom to top, so input walks start at its end, and an entry whose screen
 * died reads as null and is skipped. A handler may change the list during a walk, so the input
 * walks compare the entry with the screen again before touching it. Hover and focus persist
 * between calls, with a latch that limits the stick to one move per deflection.
 */
#include "ui/UIScreenStack.h"

#include <cmath>

namespace
{
bool IsShown(const UIScreen* screen)
{
    return screen && screen->IsVisible();
}

// The focus looks: a tri-state element is selected unless its state asks for
// the highlight.
void ShowFocus(UIElement& element, bool on)
{
    if (element.IsTriStateFlag() && (element.GetStateFlags() & UISTATE_FOCUS_HIGHLIGHT) == 0)
        element.SetSelect(on, false, kUINoTap, kUINoTap);
    else
        element.SetHighlight(on, false, kUINoTap);
}
} // namespace

bool UIScreenStack::StackChangedUnder(i32 index, const UIScreen* screen) const
{
    // Only the address is compared and `screen` is not read, since the handler may have destroyed
    // it. The size test comes first: after a handler empties a stack of three, index 2 is out of
    // range and counts as changed.
    return index >= m_screens.Size() || m_screens[index].Get() != screen;
}

bool UIScreenStack::IsBarrier(const UIScreen& screen)
{
    return screen.BlocksSceneRendering() || screen.BlocksLowerScreens();
}

void UIScreenStack::AppendScreen(UIScreen* screen)
{
    if (screen)
        m_screens.Add(SafePointer<UIScreen>(screen));
}

void UIScreenStack::Clear(bool release)
{
    if (release)
    {
        for (i32 i = 0; i < m_screens.Size(); ++i)
        {
            if (UIScreen* screen = m_screens[i].Get())
                screen->Release();
        }
    }
    m_screens.Free();
}

void UIScreenStack::RemoveDeadScreens()
{
    m_screens.RemoveAll(SafePointer<UIScreen>());
}

UIScreen* UIScreenStack::GetScreen(i32 index) const
{
    return index >= 0 && index < m_screens.Size() ? m_screens[index].Get() : nullptr;
}

bool UIScreenStack::OnKey(u32 character)
{
    for (i32 i = m_screens.Size() - 1; i >= 0; --i)
    {
        UIScreen* screen = m_screens[i].Get();
        if (!IsShown(screen) || !screen->ProcessesInput())
            continue;
        if (screen->OnChar(character))
            return true;
        // This has to come before IsBarrier, which would read a screen the handler may have
        // released.
        if (StackChangedUnder(i, screen))
            return true;
        // A barrier stops a character but reports it as not taken, unlike a tap.
        if (IsBarrier(*screen))
            return false;
    }
    return false;
}

bool UIScreenStack::OnTap(TapKind kind, u32 tapId, i32 code, float x, float y)
{
    const Vector point(x, y, 0.0f, 1.0f);
    for (i32 i = m_screens.Size() - 1; i >= 0; --i)
    {
        UIScreen* screen = m_screens[i].Get();
        if (!IsShown(screen) || !screen->ProcessesInput())
            continue;
        const bool taken = kind == TapKind::Begin ? screen->OnPointerDown(point, tapId, code)
                           : kind == TapKind::End ? screen->OnPointerUp(point, tapId, code)
                                                  : screen->OnPointerMove(point, tapId, code);
        if (taken)
            return true;
        if (StackChangedUnder(i, screen))
            return true;
        // A barrier swallows what it does not take.
        if (IsBarrier(*screen))
            return true;
    }
    return false;
}

bool UIScreenStack::OnTapBegin(u32 tapId, i32 code, float x, float y)
{
    return OnTap(TapKind::Begin, tapId, code, x, y);
}

bool UIScreenStack::OnTapEnd(u32 tapId, i32 code, float x, float y)
{
    return OnTap(TapKind::End, tapId, code, x, y);
}

bool UIScreenStack::OnTapMove(u32 tapId, i32 code, float x, float y)
{
    return OnTap(TapKind::Move, tapId, code, x, y);
}

void UIScreenStack::UpdateHover(const Vector& cursor)
{
    UIElement* found = nullptr;
    // Without an input object or a hardware cursor nothing is found, so the element hovered until
    // now gets its end call below.
    if (m_input && m_input->IsHardwareCursorEnabled())
    {
        for (i32 i = m_screens.Size() - 1; i >= 0 && !found; --i)
        {
            UIScreen* screen = m_screens[i].Get();
            if (!IsShown(screen))
                continue;
            found = screen->GetElementAtScreenPosition(cursor);
            if (!found && IsBarrier(*screen))
                break;
        }
    }
    // Calls go out only on a change. An element that died while hovered reads as null and gets no
    // end call.
    if (found != m_hovered.Get())
    {
        if (UIElement* old = m_hovered.Get())
            old->ConsumeMouseOverEnd();
        m_hovered = found;
        if (found)
            found->ConsumeMouseOverBegin();
    }
    for (i32 i = m_screens.Size() - 1; i >= 0; --i)
    {
        // An element's update may have shortened the stack.
        if (i >= m_screens.Size())
            continue;
        UIScreen* screen = m_screens[i].Get();
        if (IsShown(screen))
            screen->UpdateElements();
    }
}

void UIScreenStack::SetFocusedElement(UIElement* element)
{
    if (element == m_focused.Get())
        return;
    if (UIElement* old = m_focused.Get())
        ShowFocus(*old, false);
    m_focused = element;
    if (element)
        ShowFocus(*element, true);
}

i32 UIScreenStack::StickSector(float x, float y)
{
    // Squares are compared, 0.45 * 0.45 = 0.2025: a stick at (0.3, 0.3) gives 0.18 and counts as
    // centred.
    if (x * x + y * y < kFocusDeflection * kFocusDeflection)
        return -1;
    const float angle = std::fmod(std::atan2(y, x) * 57.29578f + 360.0f, 360.0f);
    // Dividing by 45 and adding a half rounds to the nearest sector, and the mask turns 8 back
    // into 0. For (1, -0.1) the angle is about 354.3, which gives 7.87 + 0.5, cut to 8, so sector
    // 0.
    return static_cast<i32>(angle * 0.022222223f + 0.5f) & 7;
}

void UIScreenStack::UpdateGamepadFocus(const Vector& stick)
{
    // Returning here leaves the sector and the latch as they were, so the first call after
    // unlocking compares the stick with its state before the lock.
    if (m_focusLock)
        return;
    const i32 sector = StickSector(stick.x, stick.y);
    // Pushed right, the stick is in sector 0: the focus moves and the latch closes. Turning it up
    // gives sector 2, but the latch blocks that and m_focusSector stays 0. Centring gives -1,
    // which opens the latch and is stored, so the next deflection moves again, even in the same
    // direction.
    if (sector < 0)
        m_sectorLatched = false;
    // One move per deflection, however long the stick is held or turned.
    if (!(sector >= 0 && m_sectorLatched) && sector != m_focusSector)
    {
        m_focusSector = sector;
        if (sector >= 0)
        {
            m_sectorLatched = true;
            MoveFocus(stick.x, stick.y);
        }
    }
    // Runs after the move, so an A press in the same call clicks the newly focused element.
    ActivateFocused();
}

void UIScreenStack::MoveFocus(float x, float y)
{
    UIElement* focused = m_focused.Get();
    Vector start;
    // Stays false when nothing is focused, the element is not under a screen or its centre is not
    // found; the search then starts from each screen's own origin.
    bool hasStart = false;
    if (focused)
    {
        UIElement* top = focused->GetTopParent();
        if (top && top->IsUIScreen())
            hasStart =
                static_cast<UIScreen*>(top)->GetElementCenter(static_cast<i32>(focused->GetId()), start);
    }
    // The only caller passes a deflection that has a sector, so the length is not zero.
    const float length = std::sqrt(x * x + y * y);
    const Vector direction(x / length, y / length, 0.0f, 0.0f);
    for (i32 i = m_screens.Size() - 1; i >= 0; --i)
    {
        UIScreen* screen = m_screens[i].Get();
        if (!IsShown(screen))
            continue;
        UIElement* candidate =
            hasStart
                ? screen->FindElementInDirection(start, direction, 0.5f, true, UIFLAG_FOCUSABLEWITHGAMEPAD,
                                                 UIFLAG_FOCUSABLEWITHGAMEPAD, true,
                                                 &focused->GetNavigationExclusions())
                : screen->FindNearestElement(screen->GetFocusSearchOrigin(), nullptr,
                                             UIFLAG_FOCUSABLEWITHGAMEPAD, UIFLAG_FOCUSABLEWITHGAMEPAD);
        if (candidate)
        {
            SetFocusedElement(candidate);
            return;
        }
        if (IsBarrier(*screen))
            return;
    }
}

void UIScreenStack::ActivateFocused()
{
    UIElement* focused = m_focused.Get();
    if (!focused || !focused->IsClickableWithGamepad() || !m_input ||
        !m_input->IsActivatePressedForTheFirstTime())
        return;
    // Taken before the walk, so the press is used up even when a barrier above the focused
    // element's screen stops the click.
    m_input->ConsumeActivate();
    UIElement* top = focused->GetTopParent();
    for (i32 i = m_screens.Size() - 1; i >= 0; --i)
    {
        UIScreen* screen = m_screens[i].Get();
        if (!IsShown(screen))
            continue;
        if (screen == top)
        {
            screen->SimulateClick(focused);
            return;
        }
        if (IsBarrier(*screen))
            return;
    }
}

bool UIScreenStack::IsGameplayPausedByScreen() const
{
    for (const SafePointer<UIScreen>& entry : m_screens)
    {
        const UIScreen* screen = entry.Get();
        if (IsShown(screen) && screen->PausesGameplay())
            return true;
    }
    return false;
}

bool UIScreenStack::IsSceneHiddenByScreen() const
{
    for (const SafePointer<UIScreen>& entry : m_screens)
    {
        const UIScreen* screen = entry.Get();
        // Visibility is not required here: a hidden screen can ask to keep the scene hidden.
        if (screen && screen->BlocksSceneRendering() &&
            (screen->IsVisible() || screen->BlocksSceneRenderingWhileHidden()))
            return true;
    }
    return false;
}

bool UIScreenStack::IsBlockingScreenVisible() const
{
    for (const SafePointer<UIScreen>& entry : m_screens)
    {
        const UIScreen* screen = entry.Get();
        if (IsShown(screen) && IsBarrier(*screen))
            return true;
    }
    return false;
}

void UIScreenStack::Render(u32 width, u32 height, Time gameClock, Time gameplayClock, const Vector& cursor)
{
    i32 first = 0;
    for (i32 i = m_screens.Size() - 1; i >= 0; --i)
    {
        const UIScreen* screen = m_screens[i].Get();
        // IsBarrier is not used here: a screen that only blocks lower screens still has them drawn
        // beneath it. With four shown screens and a scene blocker at index 1, screens 1, 2 and 3
        // are drawn.
        if (IsShown(screen) && screen->BlocksSceneRendering())
        {
            first = i;
            break;
        }
    }
    for (i32 i = first; i < m_screens.Size(); ++i)
    {
        UIScreen* screen = m_screens[i].Get();
        if (!IsShown(screen))
            continue;
        screen->SubmitFrame(width, height, gameClock, gameplayClock, cursor);
        screen->UpdatePointedElement(cursor);
    }
}

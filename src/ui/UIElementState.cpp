// The element's state machine, main thread: the setters with their guards,
// the tri-state and modal bits, and the hierarchy tests.
//
// A setter changes one bit, calls the state hooks that give the element the
// look of its new state (animated unless `immediate`) and dispatches the
// state's event. Hooks and event callbacks may do anything, including
// releasing the element; every step after one of them first checks, through
// a weak pointer, that the element still lives.
#include "ui/UIElement.h"
#include "ui/UIElementCommands.h"

namespace
{
u32 ImmediateValue(bool immediate)
{
    return immediate ? 1u : 0u;
}

// The hook that shows what remains of the element's state after a
// transient one (focus, press, highlight) ended.
void CallRestingStateHook(UIElement& element, bool enabled, bool immediate)
{
    const bool selected = element.IsSelectedFlag();
    const bool highlighted = element.IsHighlightedFlag();
    if (enabled)
    {
        if (highlighted && selected)
            element.OnSelectedHighlight(immediate);
        else if (selected)
            element.OnSelect(immediate);
        else if (highlighted)
            element.OnHighlight(immediate);
        else
            element.OnEnable(immediate);
    }
    else
    {
        if (highlighted && selected)
            element.OnDisabledSelectedHighlight(immediate);
        else if (selected)
            element.OnDisabledSelect(immediate);
        else if (highlighted)
            element.OnDisabledHighlight(immediate);
        else
            element.OnDisable(immediate);
    }
}

// Sets the flag for the lifetime of the guard, and clears it again only
// while the element still lives.
class SetVisibleGuard
{
public:
    SetVisibleGuard(UIElement* element, bool& flag) : m_element(element), m_flag(flag) { m_flag = true; }
    ~SetVisibleGuard()
    {
        if (m_element)
            m_flag = false;
    }
    SetVisibleGuard(const SetVisibleGuard&) = delete;
    SetVisibleGuard& operator=(const SetVisibleGuard&) = delete;
    bool IsAlive() const { return m_element.Get() != nullptr; }

private:
    SafePointer<UIElement> m_element;
    bool& m_flag;
};
} // namespace

// ---- Setters ----

void UIElement::SetVisible(bool visible, bool immediate, bool force)
{
    // A hook or callback of this very change may ask again; the change in
    // progress wins.
    if (m_inSetVisible || IsReleased())
        return;
    if (!force && IsVisibleFlag() == visible)
        return;
    SetVisibleGuard guard(this, m_inSetVisible);
    if (visible)
    {
        m_state |= kStateVisible;
        BeforeShow(immediate);
        if (!guard.IsAlive())
            return;
        if (IsEnabled())
            OnEnable(immediate);
        else
            OnDisable(immediate);
        if (!guard.IsAlive())
            return;
        OnShow(immediate);
        if (!guard.IsAlive())
            return;
        DispatchStateEvent(UIEVENT_ONSHOW, ImmediateValue(immediate), kUINoTap, kUINoTap);
    }
    else
    {
        OnHide(immediate);
        if (!guard.IsAlive())
            return;
        FinishHide(immediate);
        if (!guard.IsAlive())
            return;
        m_state &= ~kStateVisible;
        DispatchStateEvent(UIEVENT_ONHIDE, ImmediateValue(immediate), kUINoTap, kUINoTap);
    }
}

void UIElement::SetEnable(bool enable, bool immediate)
{
    if (IsReleased() || IsEnabledFlag() == enable)
        return;
    // The element's own enable and disable hooks run when the event is
    // handled; under a disabled ancestor nothing changes in the hierarchy,
    // so there is no event.
    if (enable)
    {
        m_state |= kStateEnabled;
        if (IsEnabled())
            DispatchStateEvent(UIEVENT_ONENABLE, ImmediateValue(immediate), kUINoTap, kUINoTap);
    }
    else
    {
        const bool wasEnabled = IsEnabled();
        m_state &= ~kStateEnabled;
        if (wasEnabled)
            DispatchStateEvent(UIEVENT_ONDISABLE, ImmediateValue(immediate), kUINoTap, kUINoTap);
    }
}

void UIElement::SetHighlight(bool highlight, bool immediate, u32 tapSource)
{
    if (IsReleased() || IsHighlightedFlag() == highlight)
        return;
    const bool enabled = IsEnabled();
    SafePointer<UIElement> self(this);
    if (highlight)
    {
        m_state |= kStateHighlighted;
        if (IsSelectedFlag())
            enabled ? OnSelectedHighlight(immediate) : OnDisabledSelectedHighlight(immediate);
        else
            enabled ? OnHighlight(immediate) : OnDisabledHighlight(immediate);
    }
    else
    {
        m_state &= ~kStateHighlighted;
        // A pressed element loses its press with the highlight; the release
        // shows the remaining state itself.
        if (IsPressedFlag())
            SetPress(false, false, kUINoTap, kUINoTap);
        else if (IsSelectedFlag())
            enabled ? OnSelect(immediate) : OnDisabledSelect(immediate);
        else
            enabled ? OnEnable(immediate) : OnDisable(immediate);
    }
    if (!self)
        return;
    DispatchStateEvent(highlight ? UIEVENT_ONHIGHLIGHT : UIEVENT_ONUNHIGHLIGHT, ImmediateValue(immediate),
                       tapSource, kUINoTap);
}

void UIElement::SetPress(bool press, bool immediate, u32 tapSource, u32 tapId)
{
    if (IsReleased() || IsPressedFlag() == press)
        return;
    const bool enabled = IsEnabled();
    SafePointer<UIElement> self(this);
    if (press)
    {
        // A tri-state element toggles its selection with each press, before
        // the press itself is shown. A disabled element's toggle carries no
        // tap.
        SetSelect(!IsSelectedFlag(), immediate, enabled ? tapSource : kUINoTap, enabled ? tapId : kUINoTap);
        if (!self)
            return;
        m_state |= kStatePressed;
        enabled ? OnPress(immediate) : OnDisabledPress(immediate);
    }
    else
    {
        m_state &= ~kStatePressed;
        CallRestingStateHook(*this, enabled, immediate);
        if (!self)
            return;
        enabled ? OnUnpress(immediate) : OnDisabledUnpress(immediate);
    }
    if (!self)
        return;
    DispatchStateEvent(press ? UIEVENT_ONPRESS : UIEVENT_ONUNPRESS, ImmediateValue(immediate), tapSource,
                       tapId);
}

void UIElement::SetSelect(bool select, bool immediate, u32 tapSource, u32 tapId)
{
    if (IsReleased() || !IsTriStateFlag() || IsSelectedFlag() == select)
        return;
    const bool enabled = IsEnabled();
    SafePointer<UIElement> self(this);
    if (select)
    {
        m_state |= kStateSelected;
        enabled ? OnSelect(immediate) : OnDisabledSelect(immediate);
        if (!self)
            return;
        if (IsHighlightedFlag())
            enabled ? OnSelectedHighlight(immediate) : OnDisabledSelectedHighlight(immediate);
    }
    else
    {
        m_state &= ~kStateSelected;
        const bool shown = enabled ? OnUnselect(immediate) : OnDisabledUnselect(immediate);
        if (!self)
            return;
        // Without a look of its own for unselecting, the element goes back
        // to its plain look.
        if (!shown)
            enabled ? OnEnable(immediate) : OnDisable(immediate);
        if (!self)
            return;
        if (IsHighlightedFlag())
            enabled ? OnHighlight(immediate) : OnDisabledHighlight(immediate);
    }
    if (!self)
        return;
    DispatchStateEvent(select ? UIEVENT_ONSELECT : UIEVENT_ONUNSELECT, ImmediateValue(immediate), tapSource,
                       tapId);
    if (!self)
        return;
    DispatchStateEvent(UIEVENT_ONSELECTIONCHANGED, ImmediateValue(immediate), tapSource, tapId);
}

void UIElement::SetFocus(bool focus, bool immediate)
{
    if (IsReleased() || IsFocusedFlag() == focus)
        return;
    const bool enabled = IsEnabled();
    SafePointer<UIElement> self(this);
    if (focus)
    {
        m_state |= kStateFocused;
        enabled ? OnFocus(immediate) : OnDisabledFocus(immediate);
    }
    else
    {
        m_state &= ~kStateFocused;
        CallRestingStateHook(*this, enabled, immediate);
    }
    if (!self)
        return;
    DispatchStateEvent(focus ? UIEVENT_ONFOCUS : UIEVENT_ONUNFOCUS, ImmediateValue(immediate), kUINoTap,
                       kUINoTap);
}

void UIElement::SetTriState(bool on, bool unused)
{
    (void)unused;
    if (on)
        m_state |= kStateTriState;
    else
        m_state &= ~kStateTriState;
}

void UIElement::SetModal(u32 mode, bool unused)
{
    (void)unused;
    // An element inside a modal parent takes its parent's mode.
    if (IsReleased() || (IsModalFlag() == 0 && IsModal() != 0))
        return;
    // The render side keeps one modal bit for both modes.
    BeginElementCommand(kUICommandClearState, sizeof(u32))
        .Write<u32>(UIElementRenderState::kRenderStateModal);
    m_state &= ~(kStateModal1 | kStateModal2);
    if (mode != 1 && mode != 2)
        return;
    m_state |= mode == 1 ? kStateModal1 : kStateModal2;
    BeginElementCommand(kUICommandRaiseState, sizeof(u32))
        .Write<u32>(UIElementRenderState::kRenderStateModal);
}

// ---- Hierarchy tests ----

bool UIElement::IsVisible() const
{
    return IsVisibleFlag() && (!m_parent || m_parent->IsVisible());
}

u32 UIElement::IsModal() const
{
    // One level only: the own mode, else the direct parent's own mode.
    if (const u32 own = IsModalFlag())
        return own;
    return m_parent ? m_parent->IsModalFlag() : 0;
}

bool UIElement::IsEnabled() const
{
    return IsEnabledFlag() && (!m_parent || m_parent->IsEnabled());
}

bool UIElement::IsHighlighted() const
{
    return IsHighlightedFlag() || (m_parent && m_parent->IsHighlighted());
}

bool UIElement::IsPressed() const
{
    return IsPressedFlag() || (m_parent && m_parent->IsPressed());
}

bool UIElement::IsSelected() const
{
    return IsSelectedFlag() || (m_parent && m_parent->IsSelected());
}

bool UIElement::IsFocused() const
{
    return IsFocusedFlag();
}

bool UIElement::IsTriState() const
{
    return IsTriStateFlag() || (m_parent && m_parent->IsTriState());
}

// INTERIM (X1)
#include "ui/UIElement.h"

namespace
{
u32 WithBit(u32 state, u32 bit, bool on)
{
    return on ? (state | bit) : (state & ~bit);
}
} // namespace

void UIElement::SetVisible(bool visible, bool immediate, bool force)
{
    if (m_inSetVisible || (!force && IsVisibleFlag() == visible))
        return;
    m_inSetVisible = true;
    m_state = WithBit(m_state, kStateVisible, visible);
    DispatchStateEvent(visible ? UIEVENT_ONSHOW : UIEVENT_ONHIDE, immediate ? 1 : 0, kUINoTap, kUINoTap);
    m_inSetVisible = false;
}

void UIElement::SetEnable(bool enable, bool immediate)
{
    if (IsEnabledFlag() == enable)
        return;
    m_state = WithBit(m_state, kStateEnabled, enable);
    DispatchStateEvent(enable ? UIEVENT_ONENABLE : UIEVENT_ONDISABLE, immediate ? 1 : 0, kUINoTap, kUINoTap);
}

void UIElement::SetHighlight(bool highlight, bool immediate, u32 tapSource)
{
    if (IsHighlightedFlag() == highlight)
        return;
    m_state = WithBit(m_state, kStateHighlighted, highlight);
    DispatchStateEvent(highlight ? UIEVENT_ONHIGHLIGHT : UIEVENT_ONUNHIGHLIGHT, immediate ? 1 : 0, tapSource,
                       kUINoTap);
}

void UIElement::SetPress(bool press, bool immediate, u32 tapSource, u32 tapId)
{
    if (IsPressedFlag() == press)
        return;
    m_state = WithBit(m_state, kStatePressed, press);
    DispatchStateEvent(press ? UIEVENT_ONPRESS : UIEVENT_ONUNPRESS, immediate ? 1 : 0, tapSource, tapId);
}

void UIElement::SetSelect(bool select, bool immediate, u32 tapSource, u32 tapId)
{
    if (!IsTriStateFlag() || IsSelectedFlag() == select)
        return;
    m_state = WithBit(m_state, kStateSelected, select);
    DispatchStateEvent(select ? UIEVENT_ONSELECT : UIEVENT_ONUNSELECT, immediate ? 1 : 0, tapSource, tapId);
}

void UIElement::SetFocus(bool focus, bool immediate)
{
    if (IsFocusedFlag() == focus)
        return;
    m_state = WithBit(m_state, kStateFocused, focus);
    DispatchStateEvent(focus ? UIEVENT_ONFOCUS : UIEVENT_ONUNFOCUS, immediate ? 1 : 0, kUINoTap, kUINoTap);
}

void UIElement::SetTriState(bool on, bool)
{
    m_state = WithBit(m_state, kStateTriState, on);
}

void UIElement::SetModal(u32 mode, bool)
{
    m_state &= ~(kStateModal1 | kStateModal2);
    if (mode == 1)
        m_state |= kStateModal1;
    else if (mode == 2)
        m_state |= kStateModal2;
}

bool UIElement::IsVisible() const
{
    return IsVisibleFlag() && (!m_parent || m_parent->IsVisible());
}

u32 UIElement::IsModal() const
{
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

bool UIElement::BeforeShow(bool)
{
    return true;
}

bool UIElement::FinishHide(bool)
{
    return true;
}

bool UIElement::OnShow(bool immediate)
{
    return DefaultOnShow(immediate);
}

bool UIElement::OnHide(bool immediate)
{
    return DefaultOnHide(immediate);
}

bool UIElement::OnEnable(bool immediate)
{
    return DefaultOnEnable(immediate);
}

bool UIElement::OnSelect(bool immediate)
{
    return DefaultOnSelect(immediate);
}

bool UIElement::OnUnselect(bool immediate)
{
    return DefaultOnUnselect(immediate);
}

bool UIElement::OnHighlight(bool immediate)
{
    return DefaultOnHighlight(immediate);
}

bool UIElement::OnSelectedHighlight(bool immediate)
{
    return DefaultOnSelectedHighlight(immediate);
}

bool UIElement::OnPress(bool immediate)
{
    return DefaultOnPress(immediate);
}

bool UIElement::OnUnpress(bool immediate)
{
    return DefaultOnUnpress(immediate);
}

bool UIElement::OnFocus(bool immediate)
{
    return DefaultOnFocus(immediate);
}

bool UIElement::OnDisable(bool immediate)
{
    return DefaultOnDisable(immediate);
}

bool UIElement::OnDisabledSelect(bool immediate)
{
    return DefaultOnDisabledSelect(immediate);
}

bool UIElement::OnDisabledUnselect(bool immediate)
{
    return DefaultOnDisabledUnselect(immediate);
}

bool UIElement::OnDisabledHighlight(bool immediate)
{
    return DefaultOnDisabledHighlight(immediate);
}

bool UIElement::OnDisabledSelectedHighlight(bool immediate)
{
    return DefaultOnDisabledSelectedHighlight(immediate);
}

bool UIElement::OnDisabledPress(bool immediate)
{
    return DefaultOnDisabledPress(immediate);
}

bool UIElement::OnDisabledUnpress(bool immediate)
{
    return DefaultOnDisabledUnpress(immediate);
}

bool UIElement::OnDisabledFocus(bool immediate)
{
    return DefaultOnDisabledFocus(immediate);
}

bool UIElement::OnCustomEvent(bool immediate)
{
    return DefaultOnCustomEvent(immediate);
}

bool UIElement::DefaultOnShow(bool)
{
    return true;
}

bool UIElement::DefaultOnHide(bool)
{
    return true;
}

bool UIElement::DefaultOnEnable(bool)
{
    return true;
}

bool UIElement::DefaultOnSelect(bool)
{
    return false;
}

bool UIElement::DefaultOnUnselect(bool)
{
    return false;
}

bool UIElement::DefaultOnHighlight(bool)
{
    return false;
}

bool UIElement::DefaultOnSelectedHighlight(bool)
{
    return false;
}

bool UIElement::DefaultOnPress(bool)
{
    return false;
}

bool UIElement::DefaultOnUnpress(bool)
{
    return false;
}

bool UIElement::DefaultOnFocus(bool)
{
    return false;
}

bool UIElement::DefaultOnDisable(bool)
{
    return true;
}

bool UIElement::DefaultOnDisabledSelect(bool)
{
    return false;
}

bool UIElement::DefaultOnDisabledUnselect(bool)
{
    return false;
}

bool UIElement::DefaultOnDisabledHighlight(bool)
{
    return false;
}

bool UIElement::DefaultOnDisabledSelectedHighlight(bool)
{
    return false;
}

bool UIElement::DefaultOnDisabledPress(bool)
{
    return false;
}

bool UIElement::DefaultOnDisabledUnpress(bool)
{
    return false;
}

bool UIElement::DefaultOnDisabledFocus(bool)
{
    return false;
}

bool UIElement::DefaultOnCustomEvent(bool)
{
    return false;
}

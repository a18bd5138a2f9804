#include "ui/UIElement.h"

#include "renderer/screen/UIElementCounters.h"

// Interim bodies: the element model, the render side and the setters each
// get their own file.

void UIElement::RegisterRTTI(RTTIClassBuilder<UIElement>&) {}

UIElement::UIElement()
{
    UIElementCounters::NoteConstructed();
}

void UIElement::AddChild(UIElement* child)
{
    if (!child || child == this || child->m_parent == this)
        return;
    child->m_parent = this;
    child->m_prevSibling = m_lastChild;
    if (m_lastChild)
        m_lastChild->m_nextSibling = child;
    else
        m_firstChild = child;
    m_lastChild = child;
}

UIElement* UIElement::GetTopParent()
{
    UIElement* element = this;
    while (element->m_parent)
        element = element->m_parent;
    return element;
}

bool UIElement::IsVisible() const
{
    return (m_state & kStateVisible) && (!m_parent || m_parent->IsVisible());
}

bool UIElement::IsEnabled() const
{
    return (m_state & kStateEnabled) && (!m_parent || m_parent->IsEnabled());
}

void UIElement::SetVisibleFlag(bool visible)
{
    m_state = visible ? (m_state | kStateVisible) : (m_state & ~kStateVisible);
}

void UIElement::SetEnabledFlag(bool enabled)
{
    m_state = enabled ? (m_state | kStateEnabled) : (m_state & ~kStateEnabled);
}

void UIElement::SetTriStateFlag(bool triState)
{
    m_state = triState ? (m_state | kStateTriState) : (m_state & ~kStateTriState);
}

void UIElement::SetSelect(bool on, u32, u16, u16)
{
    m_state = on ? (m_state | kStateSelected) : (m_state & ~kStateSelected);
}

void UIElement::SetHighlight(bool on, u32, u16)
{
    m_state = on ? (m_state | kStateHighlighted) : (m_state & ~kStateHighlighted);
}

void UIElement::RaiseFlag(u32 bits, bool)
{
    m_flags |= bits;
}

void UIElement::ClearFlag(u32 bits, bool)
{
    m_flags &= ~bits;
}

void UIElement::Release()
{
    delete this;
}

bool UIElement::IsInteractive() const
{
    return (m_flags & (UIFLAG_FOCUSABLEWITHMOUSE | UIFLAG_FOCUSABLEWITHGAMEPAD)) != 0;
}

void UIElement::OnCreatedFromRecipe(u32) {}
void UIElement::OnRelease() {}

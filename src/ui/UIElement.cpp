#include "ui/UIElement.h"

#include "renderer/screen/UIElementCounters.h"

UIElement::UIElement(u32 id) : m_id(id)
{
    UIElementCounters::NoteConstructed();
}

UIElement::~UIElement()
{
    UIElementCounters::NoteDestroyed();
    for (UIElement* child : m_children)
        child->m_parent = nullptr;
    if (m_parent)
        m_parent->m_children.RemoveAll(this);
}

void UIElement::AddChild(UIElement* child)
{
    if (!child || child == this || child->m_parent == this)
        return;
    if (child->m_parent)
        child->m_parent->m_children.RemoveAll(child);
    if (m_children.Add(child) >= 0)
        child->m_parent = this;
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
    return m_visible && (!m_parent || m_parent->IsVisible());
}

bool UIElement::IsEnabled() const
{
    return m_enabled && (!m_parent || m_parent->IsEnabled());
}

void UIElement::SetSelect(bool on, u32, u16, u16)
{
    m_selected = on;
}

void UIElement::SetHighlight(bool on, u32, u16)
{
    m_highlighted = on;
}

void UIElement::Release()
{
    delete this;
}

void UIElement::SetResourcesRequired(u32 flags)
{
    m_resourcesRequired |= flags;
    for (UIElement* child : m_children)
        child->SetResourcesRequired(flags);
}

#include "rendercore/RenderTaskStream.h"
#include "renderer/screen/UIElementCounters.h"
#include "ui/UIElement.h"
#include "ui/UIElementCommands.h"

// Interim: the render side's bodies come next.

UIElement::~UIElement()
{
    // Interim: no posted command may still name an element that dies off
    // the render thread.
    if (!RenderTaskStream::IsRenderThread())
    {
        if (RenderTaskStream::HasThread())
            RenderTaskStream::FlushTasks(true);
        // Destroyed without a release (a stack element): the interactive
        // table must not keep its address.
        _UnregisterInteractive(this);
    }
    UIElementCounters::NoteDestroyed();
}

void UIElement::_ExecuteRenderCommand(u32 kind, RenderTaskReader& reader)
{
    switch (kind)
    {
    case kUICommandDestroy:
    case kUICommandAddChild:
    case kUICommandRemoveChild:
    case kUICommandDeleteChildren:
    case kUICommandRaiseFlag:
    case kUICommandClearFlag:
    case kUICommandRaiseState:
    case kUICommandClearState:
    case kUICommandRaiseExtraFlag:
        _ExecuteTreeCommand(kind, reader);
        break;
    default:
        _ExecutePropertyCommand(kind, reader);
        break;
    }
}

// Interim (the render side replaces it whole): links and flags read field
// by field; destruction is left to the render side's own bodies.
void UIElement::_ExecuteTreeCommand(u32 kind, RenderTaskReader& reader)
{
    switch (kind)
    {
    case kUICommandAddChild:
        if (UIElement* child = reader.ReadPointer<UIElement>())
        {
            if (child->m_render.parent == this)
                break;
            if (child->m_render.parent)
                child->m_render.parent->_RenderUnlinkChild(child);
            child->m_render.parent = this;
            child->m_render.prevSibling = m_render.lastChild;
            if (m_render.lastChild)
                m_render.lastChild->m_render.nextSibling = child;
            else
                m_render.firstChild = child;
            m_render.lastChild = child;
        }
        break;
    case kUICommandRemoveChild:
        _RenderUnlinkChild(reader.ReadPointer<UIElement>());
        break;
    case kUICommandRaiseFlag:
    case kUICommandClearFlag:
    case kUICommandRaiseExtraFlag:
    {
        const u32 bits = reader.Read<u32>();
        const bool recursive = reader.Read<u8>() != 0;
        if (kind == kUICommandRaiseFlag)
            _RenderRaiseFlag(bits, recursive);
        else if (kind == kUICommandClearFlag)
            _RenderClearFlag(bits, recursive);
        else
            _RenderRaiseExtraFlag(bits, recursive);
        break;
    }
    case kUICommandRaiseState:
        m_render.state |= reader.Read<u32>();
        break;
    case kUICommandClearState:
        m_render.state &= ~reader.Read<u32>();
        break;
    default:
        break;
    }
}

void UIElement::_RenderUnlinkChild(UIElement* child)
{
    if (!child || child->m_render.parent != this)
        return;
    UIElementRenderState& c = child->m_render;
    if (m_render.firstChild == child)
        m_render.firstChild = c.nextSibling;
    if (m_render.lastChild == child)
        m_render.lastChild = c.prevSibling;
    if (c.prevSibling)
        c.prevSibling->m_render.nextSibling = c.nextSibling;
    if (c.nextSibling)
        c.nextSibling->m_render.prevSibling = c.prevSibling;
    c.prevSibling = c.nextSibling = c.parent = nullptr;
}

void UIElement::_RenderRaiseFlag(u32 bits, bool recursive)
{
    m_render.flags |= bits;
    for (UIElement* child = recursive ? m_render.firstChild : nullptr; child;
         child = child->m_render.nextSibling)
        child->_RenderRaiseFlag(bits, true);
}

void UIElement::_RenderClearFlag(u32 bits, bool recursive)
{
    m_render.flags &= ~bits;
    for (UIElement* child = recursive ? m_render.firstChild : nullptr; child;
         child = child->m_render.nextSibling)
        child->_RenderClearFlag(bits, true);
}

void UIElement::_RenderRaiseExtraFlag(u32 bits, bool recursive)
{
    m_render.extraFlags |= bits;
    for (UIElement* child = recursive ? m_render.firstChild : nullptr; child;
         child = child->m_render.nextSibling)
        child->_RenderRaiseExtraFlag(bits, true);
}

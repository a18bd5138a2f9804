// The render side of the element family: destruction, the render-side tree
// and the flag words (the tree half of the executor), and the children
// bounds query.
#include "rendercore/RenderTaskStream.h"
#include "renderer/screen/UIElementCounters.h"
#include "ui/UIElement.h"
#include "ui/UIElementCommands.h"
#include "ui/UIElementPendingRelease.h"

#include <cfloat>

namespace
{
constexpr u32 kPendingDeletion = UIElementRenderState::kRenderStatePendingDeletion;

// True when `candidate` is `element` or one of its render ancestors.
bool IsRenderAncestorOrSelf(const UIElement* candidate, const UIElement* element)
{
    for (const UIElement* walk = element; walk; walk = walk->RenderState().parent)
    {
        if (walk == candidate)
            return true;
    }
    return false;
}

struct ChildrenBounds
{
    float minX = FLT_MAX;
    float minY = FLT_MAX;
    float maxX = -FLT_MAX;
    float maxY = -FLT_MAX;
};

// Widens `bounds` by the corners of every render child of `parent` (depth
// first), each under the child's matrix carried down from `carried`.
void WidenByChildren(const UIElement& parent, const Matrix& carried, u32 excludeFlags, ChildrenBounds& bounds)
{
    const Vector& anchor = parent.RenderState().anchor;
    for (const UIElement* child = parent.RenderState().firstChild; child;
         child = child->RenderState().nextSibling)
    {
        const UIElementRenderState& render = child->RenderState();
        Matrix matrix;
        matrix.Mul(carried, render.localMatrix);
        if (!(render.flags & excludeFlags))
        {
            const float w = render.size.x;
            const float h = render.size.y;
            const float corners[4][2] = {{0.0f, 0.0f}, {w, 0.0f}, {w, h}, {0.0f, h}};
            for (const auto& corner : corners)
            {
                Vector point(corner[0] + anchor.x, corner[1] + anchor.y, 0.0f, 1.0f);
                point.Transform3D(matrix);
                bounds.minX = point.x < bounds.minX ? point.x : bounds.minX;
                bounds.minY = point.y < bounds.minY ? point.y : bounds.minY;
                bounds.maxX = point.x > bounds.maxX ? point.x : bounds.maxX;
                bounds.maxY = point.y > bounds.maxY ? point.y : bounds.maxY;
            }
        }
        WidenByChildren(*child, matrix, excludeFlags, bounds);
    }
}
} // namespace

UIElement::~UIElement()
{
    // On the render thread this is the destruction command (or a render
    // parent's destruction): the game side let go of the element long ago.
    // Elsewhere the element dies on its owner's thread (a stack element, or
    // any element when no render thread runs): no command that names it may
    // still be waiting, and the survivors on both sides must not keep a link
    // to it, so its neighbours are detached, never destroyed. That flush runs
    // after a derived class's destructor: such an element must have no
    // command in flight when it starts to die.
    const bool onRenderThread = RenderTaskStream::IsRenderThread();
    if (!onRenderThread && RenderTaskStream::HasThread())
        RenderTaskStream::FlushTasks(true);
    _RemoveRenderActions(-1);
    if (m_render.state & kPendingDeletion)
        UIPendingRelease::Forget(this);
    if (m_render.parent)
        m_render.parent->_RenderUnlinkChild(this);
    if (onRenderThread)
        _RenderDeleteChildren();
    else
    {
        while (m_render.firstChild)
            _RenderUnlinkChild(m_render.firstChild);

        // Whatever made it interactive: a class that is interactive by itself
        // (a screen) cannot be asked any more while its base is destroyed.
        _UnregisterInteractive(this);
        if (m_parent)
            m_parent->Unlink(this, false);
        while (m_firstChild)
            Unlink(m_firstChild);
    }
    // An element that dies unreleased (one its owner destroys directly)
    // leaves the list of live elements with it.
    if (m_releaseStage == ReleaseStage::Live)
        LeaveLiveList();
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

void UIElement::_ExecuteTreeCommand(u32 kind, RenderTaskReader& reader)
{
    switch (kind)
    {
    case kUICommandDestroy:
        if (UIPendingRelease::DefersDestruction(this))
            return;
        delete this;
        return;
    case kUICommandAddChild:
    {
        UIElement* child = reader.ReadPointer<UIElement>();
        // A pending element stays out of every tree until it is destroyed,
        // and an element never becomes a child of itself or of its own
        // descendant (the render walk would not end). A child without
        // children is no ancestor of anything: a chain built downwards costs
        // no climb per level.
        if (!child || child->m_render.parent == this || (child->m_render.state & kPendingDeletion) ||
            child == this || (child->m_render.firstChild && IsRenderAncestorOrSelf(child, this)))
            return;
        if (child->m_render.parent)
            child->m_render.parent->_RenderUnlinkChild(child);
        child->m_render.parent = this;
        child->m_render.prevSibling = m_render.lastChild;
        if (m_render.lastChild)
            m_render.lastChild->m_render.nextSibling = child;
        else
            m_render.firstChild = child;
        m_render.lastChild = child;
        return;
    }
    case kUICommandRemoveChild:
    {
        UIElement* child = reader.ReadPointer<UIElement>();
        if (child)
            _RenderUnlinkChild(child);
        return;
    }
    case kUICommandDeleteChildren:
        _RenderDeleteChildren();
        return;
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
        return;
    }
    case kUICommandRaiseState:
        m_render.state |= reader.Read<u32>();
        return;
    case kUICommandClearState:
        m_render.state &= ~reader.Read<u32>();
        return;
    default:
        return;
    }
}

void UIElement::_RenderUnlinkChild(UIElement* child)
{
    if (!child || child->m_render.parent != this)
        return;
    UIElementRenderState& link = child->m_render;
    if (m_render.firstChild == child)
        m_render.firstChild = link.nextSibling;
    if (m_render.lastChild == child)
        m_render.lastChild = link.prevSibling;
    if (link.prevSibling)
        link.prevSibling->m_render.nextSibling = link.nextSibling;
    if (link.nextSibling)
        link.nextSibling->m_render.prevSibling = link.prevSibling;
    link.parent = nullptr;
    link.prevSibling = nullptr;
    link.nextSibling = nullptr;
}

void UIElement::_RenderDeleteChildren()
{
    // Each child unlinks itself as it is destroyed.
    while (m_render.firstChild)
        delete m_render.firstChild;
}

void UIElement::_RenderRaiseFlag(u32 bits, bool recursive)
{
    m_render.flags |= bits;
    if (!recursive)
        return;
    for (UIElement* child = m_render.firstChild; child; child = child->m_render.nextSibling)
        child->_RenderRaiseFlag(bits, true);
}

void UIElement::_RenderClearFlag(u32 bits, bool recursive)
{
    m_render.flags &= ~bits;
    if (!recursive)
        return;
    for (UIElement* child = m_render.firstChild; child; child = child->m_render.nextSibling)
        child->_RenderClearFlag(bits, true);
}

void UIElement::_RenderRaiseExtraFlag(u32 bits, bool recursive)
{
    m_render.extraFlags |= bits;
    if (!recursive)
        return;
    for (UIElement* child = m_render.firstChild; child; child = child->m_render.nextSibling)
        child->_RenderRaiseExtraFlag(bits, true);
}

void UIElement::GetChildrenBounds(Vector& outMin, Vector& outMax, u32 excludeFlags) const
{
    ChildrenBounds bounds;
    WidenByChildren(*this, Matrix::ONE, excludeFlags, bounds);
    outMin = Vector(bounds.minX, bounds.minY, 0.0f, 1.0f);
    outMax = Vector(bounds.maxX, bounds.maxY, 0.0f, 1.0f);
}

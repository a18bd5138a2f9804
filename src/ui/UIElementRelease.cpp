// The hand-over of elements that a delete action has reached: the render
// side hides and detaches them and hands them to the main thread one per
// frame; the main thread releases each, which posts its destruction.
//
// Two counters carry the hand-over without a lock: elements handed over
// (written only by the render thread) and elements taken (written only by
// the main thread). The render thread publishes an element only when every
// earlier one has been taken, so one slot suffices. Stores are releases and
// loads acquires, so whatever one side wrote before moving its counter is
// visible to the other once it sees the new count.
#include "rendercore/RenderTaskStream.h"
#include "ui/UIElement.h"
#include "ui/UIElementPendingRelease.h"
#include "ui/actions/UIActionKinds.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace
{
// A pending element whose destruction was asked for while the main thread
// might still be releasing it: freed once the taken count reaches
// `handOver`, the count its publication made.
struct DeferredDestruction
{
    UIElement* element;
    u32 handOver;
};

// Render thread (or the main thread while the render thread is idle).
std::vector<UIElement*> g_pendingStack;
std::vector<DeferredDestruction> g_deferredDestructions;
// The element published last and the handed-over count its publication
// made; the main thread is done with it once the taken count reaches that.
UIElement* g_lastPublished = nullptr;
u32 g_lastPublishedCount = 0;

// The hand-over's frame count, and the delete actions that no walk has
// started yet.
u32 g_handOverFrame = 0;
std::vector<UIAction*> g_queuedDeletes;
// A tree whose root the walks have not visited for this many hand-overs is
// not drawn; a delete queued this recently may still be attached to one.
constexpr u32 kUndrawnFrames = 2;

// Shared by the two threads.
std::atomic<UIElement*> g_published{nullptr};
std::atomic<u32> g_handedOver{0};
std::atomic<u32> g_taken{0};

bool EraseFromPendingStack(UIElement* element)
{
    const auto found = std::find(g_pendingStack.begin(), g_pendingStack.end(), element);
    if (found == g_pendingStack.end())
        return false;
    g_pendingStack.erase(found);
    return true;
}

bool IsDeferred(const UIElement* element)
{
    return std::any_of(g_deferredDestructions.begin(), g_deferredDestructions.end(),
                       [element](const DeferredDestruction& entry) { return entry.element == element; });
}

// Render thread: frees the deferred elements that the main thread has
// finished with.
void DestroyFinishedDeferred()
{
    if (g_deferredDestructions.empty())
        return;
    const u32 taken = g_taken.load(std::memory_order_acquire);
    std::vector<UIElement*> ready;
    for (auto entry = g_deferredDestructions.begin(); entry != g_deferredDestructions.end();)
    {
        // Counts wrap after four billion frames; compare by difference.
        if (static_cast<i32>(taken - entry->handOver) >= 0)
        {
            ready.push_back(entry->element);
            entry = g_deferredDestructions.erase(entry);
        }
        else
            ++entry;
    }
    for (UIElement* element : ready)
        delete element;
}

// True when `element` lies in no tree that is drawn: neither it nor an
// ancestor had its actions stepped (the walk reaches every element it
// visits that way) over the last frames, and its root is no screen (a
// screen's elements wait for it, shown or not, and go with it).
bool IsOutsideDrawnTrees(const UIElement* element)
{
    const UIElement* root = element;
    for (const UIElement* walk = element; walk; walk = walk->RenderState().parent)
    {
        if (g_handOverFrame - walk->RenderState().walkedFrame < kUndrawnFrames)
            return false;
        root = walk;
    }
    return !root->IsUIScreen();
}

// Starts the delete actions that no walk will reach.
void StartUnreachableDeletes()
{
    for (size_t i = 0; i < g_queuedDeletes.size();)
    {
        auto* action = static_cast<UIActionDelete*>(g_queuedDeletes[i]);
        const bool started = action->GetState() != UIAction::kStateWaiting;
        const bool unreachable = !started && g_handOverFrame - action->_GetQueuedFrame() >= kUndrawnFrames &&
                                 IsOutsideDrawnTrees(action->GetElement());
        if (!started && !unreachable)
        {
            ++i;
            continue;
        }
        g_queuedDeletes[i] = g_queuedDeletes.back();
        g_queuedDeletes.pop_back();
        // The element becomes pending as if its channel had reached the
        // delete; the action stays with it until it is destroyed.
        if (unreachable)
            action->_Step();
    }
}
} // namespace

u32 UIPendingRelease::CurrentFrame()
{
    return g_handOverFrame;
}

void UIPendingRelease::NoteQueuedDelete(UIAction* deleteAction)
{
    static_cast<UIActionDelete*>(deleteAction)->_NoteQueued(g_handOverFrame);
    g_queuedDeletes.push_back(deleteAction);
}

void UIPendingRelease::ForgetQueuedDelete(UIAction* deleteAction)
{
    const auto found = std::find(g_queuedDeletes.begin(), g_queuedDeletes.end(), deleteAction);
    if (found == g_queuedDeletes.end())
        return;
    *found = g_queuedDeletes.back();
    g_queuedDeletes.pop_back();
}

void UIElement::_PendDeletion()
{
    // An element below a pending one goes with that one's destruction.
    for (const UIElement* element = this; element; element = element->m_render.parent)
    {
        if (element->m_render.state & UIElementRenderState::kRenderStatePendingDeletion)
            return;
    }
    m_render.state |= UIElementRenderState::kRenderStatePendingDeletion;
    m_render.flags |= UIFLAG_HIDDEN;
    if (m_render.parent)
        m_render.parent->_RenderUnlinkChild(this);
    g_pendingStack.push_back(this);
}

void UIElement::_PopPendingRelease()
{
    ++g_handOverFrame;
    DestroyFinishedDeferred();
    StartUnreachableDeletes();
    if (g_pendingStack.empty())
        return;
    const u32 handedOver = g_handedOver.load(std::memory_order_relaxed);
    if (g_taken.load(std::memory_order_acquire) != handedOver)
        return;
    UIElement* element = g_pendingStack.back();
    g_pendingStack.pop_back();
    g_lastPublished = element;
    g_lastPublishedCount = handedOver + 1;
    g_published.store(element, std::memory_order_relaxed);
    g_handedOver.store(handedOver + 1, std::memory_order_release);
}

void UIElement::_TakePendingRelease()
{
    const u32 taken = g_taken.load(std::memory_order_relaxed);
    if (g_handedOver.load(std::memory_order_acquire) == taken)
        return;
    // Null when the element was destroyed before the main thread came to
    // take it; the hand-over is counted all the same.
    UIElement* element = g_published.exchange(nullptr, std::memory_order_acq_rel);
    if (element)
        element->Release();
    // Counted only once Release has returned: from then on the render side
    // knows the main thread no longer reads the element.
    g_taken.store(taken + 1, std::memory_order_release);
}

bool UIPendingRelease::DefersDestruction(UIElement* element)
{
    if (!(element->RenderState().state & UIElementRenderState::kRenderStatePendingDeletion))
        return false;
    // Already kept: a repeated destruction changes nothing.
    if (IsDeferred(element))
        return true;
    // Still pending: the main thread has never seen it.
    if (EraseFromPendingStack(element))
        return false;
    if (element != g_lastPublished ||
        static_cast<i32>(g_taken.load(std::memory_order_acquire) - g_lastPublishedCount) >= 0)
        return false;
    // Published and not yet taken: withdrawn, the main thread finds the slot
    // empty. Otherwise the main thread has taken it and may be releasing it
    // right now.
    UIElement* expected = element;
    if (g_published.compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel))
    {
        g_lastPublished = nullptr;
        return false;
    }
    g_deferredDestructions.push_back({element, g_lastPublishedCount});
    return true;
}

void UIPendingRelease::Forget(UIElement* element)
{
    EraseFromPendingStack(element);
    UIElement* expected = element;
    g_published.compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel);
    if (g_lastPublished == element)
        g_lastPublished = nullptr;
    g_deferredDestructions.erase(std::remove_if(g_deferredDestructions.begin(), g_deferredDestructions.end(),
                                                [element](const DeferredDestruction& entry)
                                                { return entry.element == element; }),
                                 g_deferredDestructions.end());
}

namespace
{
// Render thread (or the main thread when none runs), at the UI's close,
// after the destruction of every released tree: the close has no next
// frame to hand over the elements still pending deletion, and their
// released ancestors no longer hold them, so they are destroyed here with
// what hangs below them. Each destruction takes its element off the
// pending stack and the published slot.
void DestroyStillPendingAtClose()
{
    while (!g_pendingStack.empty())
        delete g_pendingStack.back();
    if (UIElement* published = g_published.exchange(nullptr, std::memory_order_acq_rel))
        delete published;
    g_lastPublished = nullptr;
}
} // namespace

void UIPendingRelease::DestroyFinished()
{
    if (!RenderTaskStream::HasThread())
    {
        DestroyFinishedDeferred();
        DestroyStillPendingAtClose();
        return;
    }
    RenderTaskStream::BeginDeferredCall(
        [](u32, RenderTaskReader&)
        {
            DestroyFinishedDeferred();
            DestroyStillPendingAtClose();
        },
        0, 0);
}

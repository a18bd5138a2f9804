#pragma once
// Test elements and helpers for the element's render side: posting element
// commands as the game side does, running code on the render thread, and
// recording where and in which order elements are freed.
#include "rendercore/RenderTaskStream.h"
#include "renderer/screen/UIElementCounters.h"
#include "ui/UIElement.h"
#include "ui/UIElementCommands.h"

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace uitest
{
// Which probes were freed, in order, and whether on the render thread; and
// which were released and cleaned up (main thread).
class FreeLog
{
public:
    // Main thread.
    void NoteRelease(int label) { m_released.push_back(label); }
    const std::vector<int>& Released() const { return m_released; }
    void NoteCleanUp(int label) { m_cleanedUp.push_back(label); }
    const std::vector<int>& CleanedUp() const { return m_cleanedUp; }

    struct Entry
    {
        int label;
        bool onRenderThread;
    };

    void Note(int label)
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_entries.push_back({label, RenderTaskStream::IsRenderThread()});
    }
    // After a waiting flush.
    std::vector<int> Labels()
    {
        std::lock_guard<std::mutex> hold(m_lock);
        std::vector<int> labels;
        for (const Entry& entry : m_entries)
            labels.push_back(entry.label);
        return labels;
    }
    bool AllOnRenderThread()
    {
        std::lock_guard<std::mutex> hold(m_lock);
        for (const Entry& entry : m_entries)
        {
            if (!entry.onRenderThread)
                return false;
        }
        return true;
    }

private:
    std::mutex m_lock;
    std::vector<Entry> m_entries;
    std::vector<int> m_released;
    std::vector<int> m_cleanedUp;
};

// An element that posts raw commands for itself (for tests of the render
// side's executor) and logs its clean-up, its Release calls and its
// destruction. A Probe on the stack must have no command in flight when it
// dies (its own destructor runs before the element's waiting flush).
class Probe : public UIElement
{
public:
    explicit Probe(int label = 0, FreeLog* log = nullptr) : m_label(label), m_log(log) {}
    ~Probe() override
    {
        if (m_log)
            m_log->Note(m_label);
    }

    // The element's own Release, recorded. Once it has posted the
    // destruction the render thread may free the element, so nothing of it
    // is read afterwards: `onRelease` is copied first and runs after the
    // release, still inside this call.
    void Release() override
    {
        ++releaseCalls;
        if (m_log)
            m_log->NoteRelease(m_label);
        const std::function<void()> afterRelease = onRelease;
        UIElement::Release();
        if (afterRelease)
            afterRelease();
    }
    void OnRelease() override
    {
        UIElement::OnRelease();
        if (m_log)
            m_log->NoteCleanUp(m_label);
    }

    void Post(u32 kind) { BeginElementCommand(kind, 0); }
    void PostChild(u32 kind, const UIElement* child)
    {
        BeginElementCommand(kind, RenderTaskWriter::kPointerBytes).WritePointer(child);
    }
    void PostBits(u32 kind, u32 bits, bool recursive)
    {
        RenderTaskWriter writer = BeginElementCommand(kind, 5);
        writer.Write(bits);
        writer.Write(static_cast<u8>(recursive ? 1 : 0));
    }
    void PostState(u32 kind, u32 bits) { BeginElementCommand(kind, 4).Write(bits); }

    int releaseCalls = 0;
    std::function<void()> onRelease;

private:
    int m_label;
    FreeLog* m_log;
};

// Runs `work` on the render thread, in posting order, and waits for it.
inline void OnRenderThread(const std::function<void()>& work)
{
    RenderTaskStream::BeginDeferredCall([](u32, RenderTaskReader& reader)
                                        { (*reader.ReadPointer<const std::function<void()>>())(); },
                                        0, RenderTaskWriter::kPointerBytes)
        .WritePointer(&work);
    RenderTaskStream::FlushTasks(true);
}

// Posts the hand-over's render step (what the frame's scene task does).
inline void PostPopPendingRelease()
{
    RenderTaskStream::BeginDeferredCall([](u32, RenderTaskReader&) { UIElement::_PopPendingRelease(); }, 0,
                                        0);
}

// One frame of the hand-over as the program runs it: the main thread takes
// what was handed over, then posts the frame's scene task, at which the
// render side hands over the next element.
inline void HandOverFrame()
{
    UIElement::_TakePendingRelease();
    PostPopPendingRelease();
    RenderTaskStream::FlushTasks(true);
}

// The render-side children of `parent`, in sibling order (after a flush).
inline std::vector<const UIElement*> RenderChildren(const UIElement& parent)
{
    std::vector<const UIElement*> children;
    for (const UIElement* child = parent.RenderState().firstChild; child;
         child = child->RenderState().nextSibling)
        children.push_back(child);
    return children;
}
} // namespace uitest

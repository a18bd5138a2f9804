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
// which were released (main thread).
class FreeLog
{
public:
    // Main thread.
    void NoteRelease(int label) { m_released.push_back(label); }
    const std::vector<int>& Released() const { return m_released; }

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
};

// Begins an element-family command for `target` as its setters do; the
// caller writes exactly `payloadBytes`.
inline RenderTaskWriter BeginCommandFor(const UIElement* target, u32 kind, u32 payloadBytes)
{
    RenderTaskWriter writer = RenderTaskStream::BeginDeferredCall(
        &UIElement::_OnRenderCommand, kind, RenderTaskWriter::kPointerBytes + payloadBytes);
    writer.WritePointer(target);
    return writer;
}

inline void PostChildCommand(const UIElement* target, u32 kind, const UIElement* child)
{
    BeginCommandFor(target, kind, RenderTaskWriter::kPointerBytes).WritePointer(child);
}

inline void PostFlagCommand(const UIElement* target, u32 kind, u32 bits, bool recursive)
{
    RenderTaskWriter writer = BeginCommandFor(target, kind, 5);
    writer.Write(bits);
    writer.Write(static_cast<u8>(recursive ? 1 : 0));
}

// An element that posts commands for itself and logs its destruction. A
// Probe on the stack must have no command in flight when it dies (its own
// destructor runs before the element's waiting flush).
//
// Release here is the least game side the release path needs: it records the
// call and posts the destruction command once (a repeated Release posts
// nothing, as the game side never posts for an element it has released).
// `onRelease` runs inside Release, after the post.
class Probe : public UIElement
{
public:
    explicit Probe(int label = 0, FreeLog* log = nullptr) : m_label(label), m_log(log) {}
    ~Probe() override
    {
        if (m_log)
            m_log->Note(m_label);
    }

    void Release() override
    {
        ++releaseCalls;
        if (m_log)
            m_log->NoteRelease(m_label);
        if (!m_destructionPosted)
        {
            m_destructionPosted = true;
            BeginElementCommand(kUICommandDestroy, 0);
        }
        if (onRelease)
            onRelease();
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

    int Label() const { return m_label; }

    int releaseCalls = 0;
    std::function<void()> onRelease;

private:
    int m_label;
    FreeLog* m_log;
    bool m_destructionPosted = false;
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

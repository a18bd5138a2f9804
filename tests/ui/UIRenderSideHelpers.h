#pragma once
// Helpers for tests of the elements' render side: work run on the render
// thread through the stream, and an element that records the commands it
// executes.
#include "rendercore/RenderTaskStream.h"
#include "ui/UIElement.h"

#include <functional>
#include <vector>

namespace uitest
{
// Posts `work` to the render thread behind everything posted so far and
// waits until it has run.
inline void RunOnRenderThread(const std::function<void()>& work)
{
    RenderTaskWriter writer = RenderTaskStream::BeginDeferredCall(
        [](u32, RenderTaskReader& reader) { (*reader.ReadPointer<const std::function<void()>>())(); }, 0,
        RenderTaskWriter::kPointerBytes);
    writer.WritePointer(&work);
    RenderTaskStream::FlushTasks(true);
}

// Records the kind and the payload bytes of every command it executes (on
// the render thread; read them after a waiting flush), then executes it.
class RecordingElement : public UIElement
{
public:
    struct Command
    {
        const UIElement* element;
        u32 kind;
        std::vector<u8> payload;
    };

    explicit RecordingElement(std::vector<Command>* log = nullptr) : m_log(log ? log : &commands) {}

    void _ExecuteRenderCommand(u32 kind, RenderTaskReader& reader) override
    {
        RenderTaskReader copy = reader;
        std::vector<u8> payload(copy.GetRemaining());
        if (!payload.empty())
            copy.Read(payload.data(), static_cast<u32>(payload.size()));
        m_log->push_back({this, kind, std::move(payload)});
        UIElement::_ExecuteRenderCommand(kind, reader);
    }

    std::vector<Command> commands;

private:
    std::vector<Command>* m_log;
};
} // namespace uitest

#include "ui/UIElementCommands.h"
#include "rendercore/RenderTaskStream.h"
#include "ui/UIElement.h"

#include <algorithm>
#include <vector>

RenderTaskWriter UIElement::BeginCommand(void (*entry)(u32, RenderTaskReader&), u32 kind, u32 payloadBytes)
{
    // Once released, the element may be freed by the render thread at any
    // time after its destruction command: a later command would name freed
    // memory. The caller's payload then goes to scratch memory nobody reads.
    if (IsReleased() && !(entry == &UIElement::_OnRenderCommand && kind == kUICommandDestroy))
    {
        static thread_local std::vector<u8> s_discarded;
        s_discarded.resize(std::max<u32>(payloadBytes, 1));
        return RenderTaskWriter(s_discarded.data());
    }
    RenderTaskWriter writer =
        RenderTaskStream::BeginDeferredCall(entry, kind, RenderTaskWriter::kPointerBytes + payloadBytes);
    writer.WritePointer(this);
    return writer;
}

RenderTaskWriter UIElement::BeginElementCommand(u32 kind, u32 payloadBytes)
{
    return BeginCommand(&UIElement::_OnRenderCommand, kind, payloadBytes);
}

void UIElement::_OnRenderCommand(u32 kind, RenderTaskReader& reader)
{
    UIElement* element = reader.ReadPointer<UIElement>();
    if (element)
        element->_ExecuteRenderCommand(kind, reader);
}

#include "rendercore/RenderTaskStream.h"
#include "ui/UIElement.h"

RenderTaskWriter UIElement::BeginCommand(void (*entry)(u32, RenderTaskReader&), u32 kind, u32 payloadBytes)
{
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

#include "ui/elements/UIPicture.h"

#include "core/memory/Memory.h"
#include "rendercore/RenderTaskStream.h"
#include "ui/UIElementCommands.h"

UIPicture::UIPicture()
{
    SetLuaClassName("UIPicture");
    RenderState().drawTechnique = 1;
}

void UIPicture::_OnRenderCommand(u32 kind, RenderTaskReader& reader)
{
    if (UIElement* element = reader.ReadPointer<UIElement>())
        static_cast<UIPicture*>(element)->_ExecuteRenderCommand(kind, reader);
}

void UIPicture::_ExecuteRenderCommand(u32 kind, RenderTaskReader& reader)
{
    if (kind >= kUIPictureCommandFirst && kind < kUIPictureAtlasCommand)
        return;
    UIElement::_ExecuteRenderCommand(kind, reader);
}

UIPictureAtlas::UIPictureAtlas()
{
    SetLuaClassName("UIPictureAtlas");
}

UIPictureAtlas::~UIPictureAtlas()
{
    MemFree(m_renderVertices);
}

void UIPictureAtlas::_OnRenderCommand(u32 kind, RenderTaskReader& reader)
{
    if (UIElement* element = reader.ReadPointer<UIElement>())
        static_cast<UIPictureAtlas*>(element)->_ExecuteRenderCommand(kind, reader);
}

void UIPictureAtlas::_ExecuteRenderCommand(u32 kind, RenderTaskReader& reader)
{
    if (kind == kUIPictureAtlasCommand)
        return;
    UIPicture::_ExecuteRenderCommand(kind, reader);
}

#include "ui/elements/UIRoundedRect.h"

#include "rendercore/RenderTaskStream.h"
#include "ui/UIElementCommands.h"
#include "ui/elements/UIPicture.h"

#include <new>

UIRoundedRect::UIRoundedRect(bool, const char*)
{
    SetLuaClassName("UIRoundedRect");
    constexpr u32 kOwnFlags = UIFLAG_TRANSPARENT | UIFLAG_HIERARCHICALANCHOR;
    RenderState().flags |= kOwnFlags;
    RaiseFlag(kOwnFlags);
    for (UIPicture*& piece : m_pieces)
    {
        piece = new (std::nothrow) UIPicture();
        AddChild(piece);
    }
}

void UIRoundedRect::_OnRenderCommand(u32 kind, RenderTaskReader& reader)
{
    if (UIElement* element = reader.ReadPointer<UIElement>())
        static_cast<UIRoundedRect*>(element)->_ExecuteRenderCommand(kind, reader);
}

void UIRoundedRect::_ExecuteRenderCommand(u32 kind, RenderTaskReader& reader)
{
    if (kind == kUIRoundedRectCommand)
        return;
    UIElement::_ExecuteRenderCommand(kind, reader);
}

#include "ui/elements/UIBlur.h"

#include "rendercore/RenderTaskStream.h"
#include "ui/UIElementCommands.h"

UIBlur::UIBlur()
{
    SetLuaClassName("UIBlur");
    UIElementRenderState& render = RenderState();
    render.blendMode = BLEND_NONE;
    // Both copies of the flag word: the render copy directly, the game copy
    // with its command.
    render.flags |= UIFLAG_DRAWPENDINGUIELEMENTSBEFORE;
    RaiseFlag(UIFLAG_DRAWPENDINGUIELEMENTSBEFORE);
}

void UIBlur::_OnRenderCommand(u32 kind, RenderTaskReader& reader)
{
    if (UIElement* element = reader.ReadPointer<UIElement>())
        static_cast<UIBlur*>(element)->_ExecuteRenderCommand(kind, reader);
}

void UIBlur::_ExecuteRenderCommand(u32 kind, RenderTaskReader& reader)
{
    if (kind >= kUIBlurCommandFirst && kind <= kUIBlurCommandFirst + 1)
        return;
    UIElement::_ExecuteRenderCommand(kind, reader);
}

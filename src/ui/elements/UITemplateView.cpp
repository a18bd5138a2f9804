#include "ui/elements/UITemplateView.h"

#include "rendercore/RenderTaskStream.h"
#include "ui/UIElementCommands.h"

UITemplateView::UITemplateView(const char*)
{
    SetLuaClassName("UITemplateView");
}

void UITemplateView::_OnRenderCommand(u32 kind, RenderTaskReader& reader)
{
    if (UIElement* element = reader.ReadPointer<UIElement>())
        static_cast<UITemplateView*>(element)->_ExecuteRenderCommand(kind, reader);
}

void UITemplateView::_ExecuteRenderCommand(u32 kind, RenderTaskReader& reader)
{
    if (kind >= kUITemplateViewCommandFirst && kind < kUIRoundedRectCommand)
        return;
    UIElement::_ExecuteRenderCommand(kind, reader);
}

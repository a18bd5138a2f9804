// The game side of a layout: its command and its creation from a recipe.
#include "ui/elements/UILayout.h"

#include "rendercore/RenderTaskStream.h"
#include "ui/UIElementCommands.h"

UILayout::UILayout()
{
    SetLuaClassName("UILayout");
}

UILayout::~UILayout() = default;

void UILayout::OnCreatedFromRecipe(u32 mode)
{
    // Not the element's registration: a layout only places its children.
    if ((mode & 0x3u) != 0)
        Relayout();
}

void UILayout::Relayout()
{
    BeginCommand(&UILayout::_OnRenderCommand, kUILayoutCommand, 0);
}

void UILayout::_OnRenderCommand(u32 kind, RenderTaskReader& reader)
{
    auto* layout = static_cast<UILayout*>(reader.ReadPointer<UIElement>());
    if (layout != nullptr && kind == kUILayoutCommand)
        layout->_Arrange();
}

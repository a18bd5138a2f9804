#include "ui/elements/UILayout.h"

UILayout::UILayout()
{
    SetLuaClassName("UILayout");
}

UILayout::~UILayout() = default;

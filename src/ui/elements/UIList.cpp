#include "ui/elements/UIList.h"

UIList::UIList()
{
    SetLuaClassName("UIList");
}

UIList::~UIList() = default;

UIRoundList::UIRoundList() = default;

UIRoundList::~UIRoundList() = default;

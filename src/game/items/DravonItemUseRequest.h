#pragma once
#include "core/math/Matrix.h"
#include "platform/Types.h"

class DravonItemEntity;
class VCDravonItemAction;

// The payload of DRAVON_EVENT_USEITEM: the player orders the focused
// character to use `Action` of `Item` (its index in the item's action
// list). `Immediate` asks for the action at once (a double click, the
// second mouse button, or an action that runs where the user stands);
// `Position` is where the ordered character has to stand
// (VCDravonItemAction::GetActionPosition for him). The dweller controller
// answers it.
struct DravonItemUseRequest
{
    DravonItemEntity* Item = nullptr;
    VCDravonItemAction* Action = nullptr;
    i32 ActionIndex = -1;
    bool Immediate = false;
    Matrix Position;
    i32 UseValue = 0;
    bool StartByEvent = false;
    bool StartImmediately = false;
};

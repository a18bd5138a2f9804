// Calling the item action's script hooks.
#include "game/items/VCDravonItemAction.h"

bool VCDravonItemAction::CallHook(const char*, i32, i32)
{
    return false;
}

bool VCDravonItemAction::IsEnabled(const DravonGameEntity*)
{
    return false;
}

Vector VCDravonItemAction::GetLocalPosition(const DravonGameEntity*)
{
    return Vector(0.0f, 0.0f, 0.0f, 0.0f);
}

float VCDravonItemAction::GetAnimRotation(const DravonGameEntity*)
{
    return kNoRotation;
}

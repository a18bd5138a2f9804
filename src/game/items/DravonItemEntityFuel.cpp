// A device's fuel, in game hours of burning.
#include "game/items/DravonItemEntity.h"

bool DravonItemEntity::RefillFuel(float)
{
    return false;
}
float DravonItemEntity::UseFuel(float)
{
    return 0.0f;
}
void DravonItemEntity::BreakFuelUse() {}
float DravonItemEntity::GetFuelProgress() const
{
    return 0.0f;
}
bool DravonItemEntity::NeedsFuel() const
{
    return false;
}

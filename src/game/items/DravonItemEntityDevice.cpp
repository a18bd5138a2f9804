// Device work: the running parameter modifiers of a device, its workers,
// and the recovery notes and used devices of the characters.
#include "game/items/DravonItemEntity.h"

void DravonItemEntity::BeginWork(DravonGameEntity*) {}
void DravonItemEntity::EndWork(DravonGameEntity*, bool) {}
bool DravonItemEntity::TickModifiers(float, bool)
{
    return false;
}
bool DravonItemEntity::AreParamModifiersFullfilled(DravonGameEntity*, bool)
{
    return true;
}
float DravonItemEntity::CountTimeToFullfillParamModifiers(DravonGameEntity*)
{
    return 0.0f;
}
float DravonItemEntity::GetTimeToFulfilModifier(DravonItemEntity*, const DravonItemParameterModifierEntry&)
{
    return 0.0f;
}
void DravonItemEntity::TurnOn(bool on)
{
    m_turnedOn = on;
}
void DravonItemEntity::AddRecoveryInfo(const NameString&, const NameString&, bool) {}
void DravonItemEntity::RemoveRecoveryInfo(const NameString&, const NameString&) {}
void DravonItemEntity::RememberUsedDevice(DravonItemEntity*) {}
bool DravonItemEntity::HasUsedDevice(const DravonItemEntity*) const
{
    return false;
}

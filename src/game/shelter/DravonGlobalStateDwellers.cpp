// Dwellers carried between scenes and shelters, and the campaign's part of
// a dweller's death.
#include "game/flow/GameSystemCallLog.h"
#include "game/shelter/DravonGlobalState.h"

void DravonGlobalState::CaptureDwellers()
{
    RecordGameSystemCall("DravonGlobalState::CaptureDwellers");
}

void DravonGlobalState::RestoreDwellers()
{
    RecordGameSystemCall("DravonGlobalState::RestoreDwellers");
}

void DravonGlobalState::BringDwellersToEntrance()
{
    RecordGameSystemCall("DravonGlobalState::BringDwellersToEntrance");
}

void DravonGlobalState::BringSpecialCharacterToEntrance()
{
    RecordGameSystemCall("DravonGlobalState::BringSpecialCharacterToEntrance");
}

void DravonGlobalState::ForgetDeadDweller(DravonGameEntity* dweller)
{
    (void)dweller;
    RecordGameSystemCall("DravonGlobalState::ForgetDeadDweller");
}

bool DravonGlobalState::IsDwellerInBadState(const DravonGameEntity* dweller)
{
    (void)dweller;
    return false;
}

/*
 * Each of the three methods here only records its own name in the game system call log and does
 * nothing else.
 */
#include "game/flow/GameSystemCallLog.h"
#include "game/shelter/DravonGlobalState.h"

void DravonGlobalState::RestoreDwellers()
{
    RecordGameSystemCall("DravonGlobalState::RestoreDwellers");
}

void DravonGlobalState::ReapplyDwellerRecords()
{
    RecordGameSystemCall("DravonGlobalState::ReapplyDwellerRecords");
}

void DravonGlobalState::StoreRoomBits()
{
    RecordGameSystemCall("DravonGlobalState::StoreRoomBits");
}

#include "game/story/visits/DravonVisitsSystem.h"

#include "game/flow/GameSystemCallLog.h"

void DravonVisitsSystem::SaveToGameBuffer(Dynarray<u8>& buffer) const
{
    RecordGameSystemCall("DravonVisitsSystem::SaveToGameBuffer");
    buffer.Free();
}

bool DravonVisitsSystem::LoadFromGameBuffer(const u8* data, u32 size)
{
    RecordGameSystemCall("DravonVisitsSystem::LoadFromGameBuffer");
    (void)data;
    return size == 0;
}

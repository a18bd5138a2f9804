#include "game/story/DravonVisitsSystem.h"

#include "game/flow/GameSystemCallLog.h"

namespace
{
DravonVisitsSystem g_visitsSystem;
} // namespace

DravonVisitsSystem& GetDravonVisitsSystem()
{
    return g_visitsSystem;
}

void DravonVisitsSystem::Clear()
{
    RecordGameSystemCall("DravonVisitsSystem::Clear");
    SetTodaysVisit(false, 0, false);
}

void DravonVisitsSystem::Init(const DravonVisitsSystemConfig& config)
{
    (void)config;
    RecordGameSystemCall("DravonVisitsSystem::Init");
}

void DravonVisitsSystem::SaveToGameBuffer(Dynarray<u8>& buffer) const
{
    RecordGameSystemCall("DravonVisitsSystem::SaveToGameBuffer");
    buffer.Free();
}

bool DravonVisitsSystem::LoadFromGameBuffer(const u8* data, u32 size)
{
    RecordGameSystemCall("DravonVisitsSystem::LoadFromGameBuffer");
    (void)data;
    // Nothing is kept, so only the empty form reads whole.
    return size == 0;
}

i32 DravonVisitsSystem::GetDwellersAwayCount() const
{
    RecordGameSystemCall("DravonVisitsSystem::GetDwellersAwayCount");
    return 0;
}

void DravonVisitsSystem::OnGameFinished()
{
    RecordGameSystemCall("DravonVisitsSystem::OnGameFinished");
}

// ---- Morning ----

void DravonVisitsSystem::OnDayBegin()
{
    RecordGameSystemCall("DravonVisitsSystem::OnDayBegin");
}

void DravonVisitsSystem::OnFirstDay()
{
    RecordGameSystemCall("DravonVisitsSystem::OnFirstDay");
}

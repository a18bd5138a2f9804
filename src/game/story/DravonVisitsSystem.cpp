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
    m_dwellersAway.Clear();
}

bool DravonVisitsSystem::IsDwellerAwayOnVisit(const SimpleGUID& guid) const
{
    return !guid.IsNull() && m_dwellersAway.Find(guid) >= 0;
}

void DravonVisitsSystem::SetDwellerAwayOnVisit(const SimpleGUID& guid, bool away)
{
    if (guid.IsNull())
        return;
    const i32 index = m_dwellersAway.Find(guid);
    if (away && index < 0)
        m_dwellersAway.Add(guid);
    else if (!away && index >= 0)
        m_dwellersAway.RemoveAt(index);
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

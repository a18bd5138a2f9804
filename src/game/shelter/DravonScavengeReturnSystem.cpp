#include "game/shelter/DravonScavengeReturnSystem.h"

#include "game/entities/DravonGameEntity.h"
#include "game/flow/GameSystemCallLog.h"

namespace
{
DravonScavengeReturnSystem g_scavengeReturnSystem;
} // namespace

DravonScavengeReturnSystem& GetDravonScavengeReturnSystem()
{
    return g_scavengeReturnSystem;
}

void DravonScavengeReturnSystem::AddDwellerOnTheWay(DravonGameEntity* dweller)
{
    (void)dweller;
    RecordGameSystemCall("DravonScavengeReturnSystem::AddDwellerOnTheWay");
}

bool DravonScavengeReturnSystem::RecordReturn(bool timeRanOut)
{
    RecordGameSystemCall("DravonScavengeReturnSystem::RecordReturn");
    return timeRanOut;
}

void DravonScavengeReturnSystem::AddDwellerOnTheWay(DravonGameEntity* dweller, float returnProgress)
{
    DravonScavengeReturnRecord record;
    record.dweller = dweller;
    record.returnProgress = returnProgress;
    m_records.Add(record);
}

DravonGameEntity* DravonScavengeReturnSystem::GetReturningDweller(float progress) const
{
    for (const DravonScavengeReturnRecord& record : m_records)
    {
        DravonGameEntity* dweller = record.dweller.Get();
        if (dweller != nullptr && record.returnProgress <= progress)
            return dweller;
    }
    return nullptr;
}

float DravonScavengeReturnSystem::GetFirstReturnProgress() const
{
    float first = 0.0f;
    for (i32 i = 0; i < m_records.Size(); ++i)
    {
        if (i == 0 || m_records[i].returnProgress < first)
            first = m_records[i].returnProgress;
    }
    return first;
}

void DravonScavengeReturnSystem::SettleReturns()
{
    RecordGameSystemCall("DravonScavengeReturnSystem::SettleReturns");
}

DravonGameEntity* DravonScavengeReturnSystem::TakeReturningDweller(float progress)
{
    for (i32 i = 0; i < m_records.Size(); ++i)
    {
        DravonGameEntity* dweller = m_records[i].dweller.Get();
        if (dweller != nullptr && m_records[i].returnProgress <= progress)
        {
            m_records.RemoveAt(i);
            return dweller;
        }
    }
    return nullptr;
}

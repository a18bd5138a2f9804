#include "game/shelter/DravonScavengerData.h"

#include "game/entities/DravonGameEntity.h"
#include "game/flow/GameSystemCallLog.h"

namespace
{
DravonScavengerData g_scavengerData;
} // namespace

DravonScavengerData& GetDravonScavengerData()
{
    return g_scavengerData;
}

void DravonScavengerData::Clear()
{
    RecordGameSystemCall("DravonScavengerData::Clear");
    m_scavengers.Clear();
    m_lateScavengers.Clear();
}

void DravonScavengerData::AddLateScavenger(const SimpleGUID& guid)
{
    if (!guid.IsNull() && !IsLateFromScavenge(guid))
        m_lateScavengers.Add(guid);
}

bool DravonScavengerData::IsLateFromScavenge(const SimpleGUID& guid) const
{
    return !guid.IsNull() && m_lateScavengers.Find(guid) >= 0;
}

void DravonScavengerData::AddScavenger(DravonGameEntity* scavenger)
{
    if (scavenger != nullptr)
        m_scavengers.Add(SafePointer<DravonGameEntity>(scavenger));
}

DravonGameEntity* DravonScavengerData::BringBackFirstScavenger()
{
    while (m_scavengers.Size() > 0)
    {
        DravonGameEntity* scavenger = m_scavengers[0].Get();
        m_scavengers.RemoveAt(0);
        if (scavenger != nullptr && !scavenger->IsDead())
            return scavenger;
    }
    return nullptr;
}

void DravonScavengerData::RemoveScavenger(const DravonGameEntity* scavenger)
{
    if (scavenger == nullptr)
        return;
    for (i32 i = 0; i < m_scavengers.Size(); ++i)
    {
        if (m_scavengers[i].Get() == scavenger)
        {
            m_scavengers.RemoveAt(i);
            return;
        }
    }
}

void DravonScavengerData::ReturnScavengers()
{
    RecordGameSystemCall("DravonScavengerData::ReturnScavengers");
    m_scavengers.Clear();
}

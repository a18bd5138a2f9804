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
}

void DravonScavengerData::AddScavenger(DravonGameEntity* scavenger)
{
    if (scavenger != nullptr)
        m_scavengers.Add(SafePointer<DravonGameEntity>(scavenger));
}

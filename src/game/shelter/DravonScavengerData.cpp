#include "game/shelter/DravonScavengerData.h"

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
}

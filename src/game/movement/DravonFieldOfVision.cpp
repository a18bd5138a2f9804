#include "game/movement/DravonFieldOfVision.h"

#include "game/flow/GameSystemCallLog.h"

namespace
{
DravonFieldOfVision g_fieldOfVision;
} // namespace

DravonFieldOfVision& GetDravonFieldOfVision()
{
    return g_fieldOfVision;
}

void DravonFieldOfVision::SetUp()
{
    RecordGameSystemCall("DravonFieldOfVision::SetUp");
}

void DravonFieldOfVision::ClearRendering()
{
    RecordGameSystemCall("DravonFieldOfVision::ClearRendering");
}

void DravonFieldOfVision::ShutDown()
{
    RecordGameSystemCall("DravonFieldOfVision::ShutDown");
}

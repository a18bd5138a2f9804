#include "game/flow/DravonGameCamera.h"

#include "game/flow/GameSystemCallLog.h"

namespace
{
DravonGameCamera g_gameCamera;
} // namespace

DravonGameCamera& GetDravonGameCamera()
{
    return g_gameCamera;
}

void DravonGameCamera::SetUp()
{
    RecordGameSystemCall("DravonGameCamera::SetUp");
}

void DravonGameCamera::Update()
{
    RecordGameSystemCall("DravonGameCamera::Update");
}

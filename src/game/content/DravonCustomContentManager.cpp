#include "game/content/DravonCustomContentManager.h"

#include "game/flow/GameSystemCallLog.h"

namespace
{
DravonCustomContentManager g_customContentManager;
} // namespace

DravonCustomContentManager& GetDravonCustomContentManager()
{
    return g_customContentManager;
}

void DravonCustomContentManager::Clear()
{
    RecordGameSystemCall("DravonCustomContentManager::Clear");
}

void DravonCustomContentManager::ReleasePendingResources()
{
    RecordGameSystemCall("DravonCustomContentManager::ReleasePendingResources");
}

#include "game/content/DravonModsManager.h"

#include "game/flow/GameSystemCallLog.h"

namespace
{
DravonModsManager g_modsManager;
} // namespace

DravonModsManager& GetDravonModsManager()
{
    return g_modsManager;
}

void DravonModsManager::Refresh()
{
    RecordGameSystemCall("DravonModsManager::Refresh");
}

void DravonModsManager::Clear()
{
    RecordGameSystemCall("DravonModsManager::Clear");
}

#include "game/story/DravonHeritageManager.h"

#include "game/flow/GameSystemCallLog.h"

namespace
{
DravonHeritageManager g_heritageManager;
} // namespace

DravonHeritageManager& GetDravonHeritageManager()
{
    return g_heritageManager;
}

void DravonHeritageManager::Clear()
{
    RecordGameSystemCall("DravonHeritageManager::Clear");
}

#include "game/flow/DravonAchievementList.h"

#include "game/flow/GameSystemCallLog.h"

namespace
{
DravonAchievementList g_achievementList;
} // namespace

DravonAchievementList& GetDravonAchievementList()
{
    return g_achievementList;
}

void DravonAchievementList::SetUp()
{
    RecordGameSystemCall("DravonAchievementList::SetUp");
}

void DravonAchievementList::Clear()
{
    RecordGameSystemCall("DravonAchievementList::Clear");
}

/*
 * Fetches a target list by variable name through the blackboard's typed `GetObject`.
 */
#include "game/bt/DravonEntityListVariable.h"

DravonTargetEntryList* GetEntityList(AIBlackboard& blackboard, const char* name)
{
    return blackboard.GetObject<DravonTargetEntryList>(name);
}

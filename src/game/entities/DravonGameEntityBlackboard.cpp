/*
 * Pairs the fixed blackboard names with their value types, one GetObject call per accessor, so
 * callers need not repeat the type. The pointers lead into the blackboard itself: writing through
 * them changes the variable, and clearing the blackboard ends them.
 */
#include "game/entities/DravonGameEntityBlackboard.h"

#include "game/characters/DravonHearingTarget.h"
#include "game/characters/DravonSightTarget.h"

DravonCarriedItem* GetCarriedItemVariable(AIBlackboard& blackboard)
{
    return blackboard.GetObject<DravonCarriedItem>(kBlackboardCarriedItem);
}

DravonShooters* GetShootersVariable(AIBlackboard& blackboard)
{
    return blackboard.GetObject<DravonShooters>(kBlackboardShooters);
}

DravonRememberedEntities* GetRememberedEnemiesVariable(AIBlackboard& blackboard)
{
    return blackboard.GetObject<DravonRememberedEntities>(kBlackboardRememberedEnemies);
}

DravonSightTargets* GetSightTargetsVariable(AIBlackboard& blackboard)
{
    return blackboard.GetObject<DravonSightTargets>(kBlackboardSightTargets);
}

DravonHearingTargets* GetHearingTargetsVariable(AIBlackboard& blackboard)
{
    return blackboard.GetObject<DravonHearingTargets>(kBlackboardHearingTargets);
}

DravonItemTree* GetItemTreeVariable(AIBlackboard& blackboard)
{
    return blackboard.GetObject<DravonItemTree>(kBlackboardItemTree);
}

DravonNPCRequestState* GetNPCRequestStateVariable(AIBlackboard& blackboard)
{
    return blackboard.GetObject<DravonNPCRequestState>(kBlackboardLastNPCRequestState);
}

// Goes through GetObject like the structured values, so the code is read and written through the
// pointer.
i32* GetNPCRequestResultVariable(AIBlackboard& blackboard)
{
    return blackboard.GetObject<i32>(kBlackboardLastNPCRequestResult);
}

DravonHPReducers* GetHPReducersVariable(AIBlackboard& blackboard)
{
    return blackboard.GetObject<DravonHPReducers>(kBlackboardHPReducers);
}

DravonBlackboardEntity* GetEntityVariable(AIBlackboard& blackboard, const char* name)
{
    return blackboard.GetObject<DravonBlackboardEntity>(name);
}

// The caller chooses the name, so it can collide with a fixed one: once "Shooters" holds its list,
// asking for it as text gives null.
DravonBlackboardText* GetTextVariable(AIBlackboard& blackboard, const char* name)
{
    return blackboard.GetObject<DravonBlackboardText>(name);
}

#include "game/characters/DravonDwellerOrderVariables.h"

#include "game/movement/DravonMoveRequest.h"

DravonMoveRequest* GetForcedDestinationVariable(AIBlackboard& blackboard)
{
    return blackboard.GetObject<DravonMoveRequest>(kBlackboardForcedDestination);
}

DravonTargetOrder* GetForcedTargetVariable(AIBlackboard& blackboard)
{
    return blackboard.GetObject<DravonTargetOrder>(kBlackboardForcedTarget);
}

DravonTargetOrder* GetForcedCloseCombatTargetVariable(AIBlackboard& blackboard)
{
    return blackboard.GetObject<DravonTargetOrder>(kBlackboardForcedCloseCombatTarget);
}

#include "game/bt/DravonTaskVariables.h"

DravonGoToDestination* GetGoToDestinationVariable(AIBlackboard& blackboard, const char* name)
{
    return blackboard.GetObject<DravonGoToDestination>(name);
}

DravonFoundItems* GetFoundItemsVariable(AIBlackboard& blackboard, const char* name)
{
    return blackboard.GetObject<DravonFoundItems>(name);
}

DravonEntityRequest* GetEntityRequestVariable(AIBlackboard& blackboard, const char* name)
{
    return blackboard.GetObject<DravonEntityRequest>(name);
}

DravonLevelData* GetLevelDataVariable(AIBlackboard& blackboard, const char* name)
{
    return blackboard.GetObject<DravonLevelData>(name);
}

DravonStopper* GetStopperVariable(AIBlackboard& blackboard, const char* name)
{
    return blackboard.GetObject<DravonStopper>(name);
}

i32* GetIntObjectVariable(AIBlackboard& blackboard, const char* name)
{
    DravonFourByteValue* value = blackboard.GetObject<DravonFourByteValue>(name);
    return value != nullptr ? &value->asInt : nullptr;
}

float* GetFloatObjectVariable(AIBlackboard& blackboard, const char* name)
{
    DravonFourByteValue* value = blackboard.GetObject<DravonFourByteValue>(name);
    return value != nullptr ? &value->asFloat : nullptr;
}

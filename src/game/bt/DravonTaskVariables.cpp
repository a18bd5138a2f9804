/*
 * Gives tasks typed access to the objects they share through the blackboard. The accessors fix the
 * object type for a variable name and return a pointer to the stored object, so a write through it
 * changes the variable itself.
 */
#include "game/bt/DravonTaskVariables.h"

void DravonGoToDestination::PointAt(const Vector& position, bool clearAnimation)
{
    // The action and item of an earlier use have to go along with the old place, or the
    // destination would still name them beside the new point.
    transform.LoadTranslation(position.x, position.y, position.z);
    action = SafePointer<VCDravonItemAction>();
    item = SafePointer<DravonGameEntity>();
    if (clearAnimation)
        overrideAnimation = NameString();
}

void PointGoToDestinationAt(AIBlackboard& blackboard, const char* name, const Vector& position,
                            bool clearAnimation)
{
    if (DravonGoToDestination* destination = GetGoToDestinationVariable(blackboard, name))
        destination->PointAt(position, clearAnimation);
}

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
    // The integer and float accessors ask for the same union type, which is why neither rejects
    // the other's variable. The bits are not converted: the integer 1065353216 reads as 1.0f.
    DravonFourByteValue* value = blackboard.GetObject<DravonFourByteValue>(name);
    return value != nullptr ? &value->asInt : nullptr;
}

float* GetFloatObjectVariable(AIBlackboard& blackboard, const char* name)
{
    DravonFourByteValue* value = blackboard.GetObject<DravonFourByteValue>(name);
    return value != nullptr ? &value->asFloat : nullptr;
}

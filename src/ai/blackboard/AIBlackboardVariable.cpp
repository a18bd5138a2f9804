/*
 * Ends a variable's life: an owned object goes through its release function before the name is
 * freed.
 */
#include "ai/blackboard/AIBlackboardVariable.h"

#include "core/memory/Memory.h"

AIBlackboardVariable::~AIBlackboardVariable()
{
    if (type == kAIBlackboardObject && value.object != nullptr && release != nullptr)
        release(value.object);
    value.raw = 0;
    MemFree(name);
    name = nullptr;
}

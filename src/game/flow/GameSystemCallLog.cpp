#include "game/flow/GameSystemCallLog.h"

namespace
{
Dynarray<const char*>& Calls()
{
    static Dynarray<const char*> calls;
    return calls;
}
} // namespace

void RecordGameSystemCall(const char* call)
{
    Calls().Add(call);
}

const Dynarray<const char*>& GetGameSystemCalls()
{
    return Calls();
}

void ClearGameSystemCalls()
{
    Calls().Clear();
}

/*
 * Keeps one list of call names behind a switch; turning the switch off stops additions but leaves
 * earlier entries until they are cleared.
 */
#include "game/flow/GameSystemCallLog.h"

namespace
{
bool g_recordingGameSystemCalls = false;

// Built on first use, so it is ready even for a call made during static initialisation.
Dynarray<const char*>& Calls()
{
    static Dynarray<const char*> calls;
    return calls;
}
} // namespace

void SetGameSystemCallRecording(bool on)
{
    g_recordingGameSystemCalls = on;
}

void RecordGameSystemCall(const char* call)
{
    if (g_recordingGameSystemCalls)
    {
        Calls().Add(call);
    }
}

const Dynarray<const char*>& GetGameSystemCalls()
{
    return Calls();
}

void ClearGameSystemCalls()
{
    Calls().Clear();
}

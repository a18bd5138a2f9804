// The sequence system's rows (gSequenceSystem): starting and stopping, and
// the sequence editor's queries by index (sequence, track, action and
// property, each counted from 0). The queries answer 0, false, an empty name
// or nil, with a warning, for an index outside its list.
#include "bindings/core/CoreBindings.h"
#include "core/names/NameString.h"
#include "script/binding/LuaBinder.h"
#include "sequences/SequenceSystem.h"

namespace
{
// Scripts always hear of a missing sequence and get no result.
void StartSequence(SequenceSystem& system, const char* name, bool useGameplayClock)
{
    system.StartSequence(name, useGameplayClock, true);
}

// Now, not at the next update, and the semaphores go too.
void StopAllSequences(SequenceSystem& system)
{
    system.StopAllSequences(true, false, false);
}

i32 GetSequenceIndex(const SequenceSystem& system, const char* name)
{
    return name ? system.GetSequenceIndex(NameString(name)) : -1;
}
} // namespace

void BindSequenceSystemClass(LuaModuleScope& module)
{
    LuaClassBinding<SequenceSystem> system(module, "SequenceSystem", nullptr, nullptr);
    system.Method<&SequenceSystem::Enable>("Enable", luabind::Defaults<bool>{{true}});
    system.Method<&StartSequence>("StartSequence");
    system.Method<&StopAllSequences>("StopAllSequences");
    system.Method<&SequenceSystem::IsSkippableSequenceRunning>("IsSkippableSequenceRunning");
    system.Method<&SequenceSystem::Log>("Log");
    system.Method<&SequenceSystem::GetSequenceCount>("GetSequenceCount");
    system.Method<&GetSequenceIndex>("GetSequenceIndex");
    system.Method<&SequenceSystem::GetSequenceName>("GetSequenceName");
    system.Method<&SequenceSystem::IsSequenceRepeatingAllowed>("IsSequenceRepeatingAllowed");
    system.Method<&SequenceSystem::GetTracksCount>("GetTracksCount");
    system.Method<&SequenceSystem::GetActionsCount>("GetActionsCount");
    system.Method<&SequenceSystem::GetActionName>("GetActionName");
    system.Method<&SequenceSystem::GetParamCount>("GetParamCount");
    system.Method<&SequenceSystem::GetParamName>("GetParamName");
    system.Method<&SequenceSystem::GetParamType>("GetParamType");
    system.Method<&SequenceSystem::GetBoolParamValue>("GetBoolParamValue");
    system.Method<&SequenceSystem::GetIntParamValue>("GetIntParamValue");
    system.Method<&SequenceSystem::GetFloatParamValue>("GetFloatParamValue");
    system.Method<&SequenceSystem::GetStringParamValue>("GetStringParamValue");
    system.Method<&SequenceSystem::IsSequenceDisabled>("IsSequenceDisabled");
    system.Method<&SequenceSystem::IsActionDisabled>("IsActionDisabled");
}

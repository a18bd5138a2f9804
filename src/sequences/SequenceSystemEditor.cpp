/*
 * Prints the running sequences and raised semaphores as text, and answers the editor's questions
 * about sequences, tracks, actions and action parameters by position. A query narrows step by
 * step: GetSequence resolves the sequence, FindAction the track and action, FindParam the
 * property, and ValueOf reads the property's value out of the action object. A step that fails
 * passes null on, and the query turns it into a neutral answer, so a caller can probe positions
 * without checking first. The methods are const and hold no state between calls, so a position
 * means something only until the lists change.
 */
#include "sequences/SequenceSystem.h"

#include "core/log/GameConsole.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"
#include "reflection/properties/TypedProperty.h"

#include <cstring>

namespace
{
// The text in `what` becomes the middle of the logged line: "track" with index 7 gives
// "SequenceSystem: no track 7".
void WarnOutside(const char* what, i32 index)
{
    GameConsole::PrintWarningMessage(kChannelScriptConsole, "SequenceSystem: no %s %d", what, index);
}

// Reads a property as type V, or answers null when it is of another type. dynamic_cast of a null
// property gives null, so callers pass FindParam's result in unchecked. The action is not touched
// in that case; a property that was found implies an action that was found, because both lookups
// use the same indices.
template <class V> const V* ValueOf(const RTTIProperty* property, const SequenceAction* action)
{
    const auto* typed = dynamic_cast<const RTTITypedProperty<V>*>(property);
    return typed != nullptr ? typed->GetValuePointer(RTTIObjectAddress(action)) : nullptr;
}
} // namespace

void SequenceSystem::Log(u8 severity, u8 channel) const
{
    GameConsole::PrintMessage(severity, channel, "//===== Active Sequences Begin ======//");
    // Walks the running list, not the loaded one. Empty slots are passed over because
    // UpdatePlaying nulls a finished sequence's slot and compacts the list after its pass, so a
    // log written during that pass can meet one.
    for (const Sequence* sequence : m_running)
    {
        if (sequence == nullptr)
        {
            continue;
        }
        const char* name = sequence->GetName().c_str();
        GameConsole::PrintMessage(severity, channel, "\t\t//===== Sequence: %s Begin", name);
        GameConsole::PrintMessage(severity, channel, "\t\t\t//===== Active Semaphores Begin");
        for (const NameString& semaphore : sequence->GetActiveSemaphores())
        {
            GameConsole::PrintMessage(severity, channel, "\t\t\tSemaphore: %s", semaphore.c_str());
        }
        GameConsole::PrintMessage(severity, channel, "\t\t\t//===== Active Semaphores End");
        for (i32 t = 0; t < sequence->GetTrackCount(); ++t)
        {
            const SequenceTrack* track = sequence->GetTrack(t);
            GameConsole::PrintMessage(severity, channel, "\t\t\t\t//===== Track Begin");
            // Despite its label this prints the track's current action index: -1 before the
            // track's first update, and the action count once the last action has finished.
            GameConsole::PrintMessage(severity, channel, "\t\t\t\t\t\tActiveSequenceIndex: %d",
                                      track->GetCurrentIndex());
            for (i32 a = 0; a < track->GetActionCount(); ++a)
            {
                track->GetAction(a)->LogState(severity, channel, a);
            }
            GameConsole::PrintMessage(severity, channel, "\t\t\t\t//===== Track End");
        }
        GameConsole::PrintMessage(severity, channel, "\t\t//===== Sequence: %s End", name);
    }
    GameConsole::PrintMessage(severity, channel, "//===== Active Sequences End ======//");
    GameConsole::PrintMessage(severity, channel, "//===== Raised Global Semaphores Begin ======//");
    for (const NameString& semaphore : m_globalSemaphores)
    {
        GameConsole::PrintMessage(severity, channel, "Semaphore: %s", semaphore.c_str());
    }
    GameConsole::PrintMessage(severity, channel, "//===== Raised Global Semaphores End ======//");
    GameConsole::PrintMessage(severity, channel, "//=====================================//");
}

const char* SequenceSystem::GetSequenceName(i32 s) const
{
    const Sequence* sequence = GetSequence(s);
    return sequence != nullptr ? sequence->GetName().c_str() : "";
}

i32 SequenceSystem::GetTracksCount(i32 s) const
{
    const Sequence* sequence = GetSequence(s);
    return sequence != nullptr ? sequence->GetTrackCount() : 0;
}

i32 SequenceSystem::GetActionsCount(i32 s, i32 t) const
{
    // The sequence must be resolved before `t` is tested, because the valid range of `t` is that
    // sequence's own track count.
    const Sequence* sequence = GetSequence(s);
    if (sequence == nullptr)
    {
        return 0;
    }
    if (t < 0 || t >= sequence->GetTrackCount())
    {
        WarnOutside("track", t);
        return 0;
    }
    return sequence->GetTrack(t)->GetActionCount();
}

// Resolves the three indices from the outside in, since each range depends on the object found
// before it. With 2 tracks, `t` = 2 is warned about and `a` is not looked at. The action still
// belongs to its track.
SequenceAction* SequenceSystem::FindAction(i32 s, i32 t, i32 a) const
{
    const Sequence* sequence = GetSequence(s);
    if (sequence == nullptr)
    {
        return nullptr;
    }
    if (t < 0 || t >= sequence->GetTrackCount())
    {
        WarnOutside("track", t);
        return nullptr;
    }
    const SequenceTrack* track = sequence->GetTrack(t);
    if (a < 0 || a >= track->GetActionCount())
    {
        WarnOutside("action", a);
        return nullptr;
    }
    return track->GetAction(a);
}

// Answers the class name, so two actions of one class in a track are told apart by index, not by
// this text.
const char* SequenceSystem::GetActionName(i32 s, i32 t, i32 a) const
{
    const SequenceAction* action = FindAction(s, t, a);
    return action != nullptr ? action->GetClassName() : "";
}

bool SequenceSystem::IsActionDisabled(i32 s, i32 t, i32 a) const
{
    const SequenceAction* action = FindAction(s, t, a);
    return action != nullptr && action->IsDisabled();
}

// False also stands for a sequence that was not found, so it does not prove that `s` is valid.
bool SequenceSystem::IsSequenceDisabled(i32 s) const
{
    const Sequence* sequence = GetSequence(s);
    return sequence != nullptr && sequence->IsDisabledInEditor();
}

bool SequenceSystem::IsSequenceRepeatingAllowed(i32 s) const
{
    const Sequence* sequence = GetSequence(s);
    return sequence != nullptr && sequence->IsRepeatingAllowed();
}

// Adds up the property counts along the base class chain. This walk and the one in FindParam must
// stop at the same record, or the editor would count parameters that it cannot fetch, or miss some
// that it can.
i32 SequenceSystem::GetParamCount(i32 s, i32 t, i32 a) const
{
    const SequenceAction* action = FindAction(s, t, a);
    if (action == nullptr)
    {
        return 0;
    }
    i32 count = 0;
    for (const RTTIClass* record = action->GetRTTIClass(); record != nullptr; record = record->GetBaseClass())
    {
        count += record->GetProperties().Size();
        // Tested after the count is added, so the properties of "SequenceAction" itself are
        // included and those of its bases are left out. Records are compared by class name, not by
        // address.
        if (std::strcmp(record->GetClassName(), SequenceAction::kRTTIClassName) == 0)
        {
            break;
        }
    }
    return count;
}

const RTTIProperty* SequenceSystem::FindParam(i32 s, i32 t, i32 a, i32 p) const
{
    const SequenceAction* action = FindAction(s, t, a);
    if (action == nullptr)
    {
        return nullptr;
    }
    // Number of properties in the records already passed, which is also the flat index of the
    // current record's first property.
    i32 before = 0;
    for (const RTTIClass* record = action->GetRTTIClass(); record != nullptr && p >= 0;
         record = record->GetBaseClass())
    {
        const i32 count = record->GetProperties().Size();
        // With 2 properties in the most derived record and 3 in its base, `p` = 3 fails 3 < 2,
        // `before` becomes 2, then 3 < 5 holds and the base's property 3 - 2 = 1 is answered.
        if (p < before + count)
        {
            return record->GetProperties()[p - before];
        }
        before += count;
        if (std::strcmp(record->GetClassName(), SequenceAction::kRTTIClassName) == 0)
        {
            break;
        }
    }
    // Reached by a negative `p`, which keeps the loop from starting, and by a `p` beyond the last
    // record walked.
    WarnOutside("parameter", p);
    return nullptr;
}

const char* SequenceSystem::GetParamName(i32 s, i32 t, i32 a, i32 p) const
{
    const RTTIProperty* property = FindParam(s, t, a, p);
    return property != nullptr ? property->GetName() : "";
}

// A result of 0 also covers a parameter that was not found.
u32 SequenceSystem::GetParamType(i32 s, i32 t, i32 a, i32 p) const
{
    const RTTIProperty* property = FindParam(s, t, a, p);
    return property != nullptr ? property->GetTypeCode() : 0;
}

// FindParam resolves the action as well, so a bad track or action index is warned about twice in
// one call. A parameter that exists but is not a bool answers false without a warning.
bool SequenceSystem::GetBoolParamValue(i32 s, i32 t, i32 a, i32 p) const
{
    const bool* value = ValueOf<bool>(FindParam(s, t, a, p), FindAction(s, t, a));
    return value != nullptr && *value;
}

i32 SequenceSystem::GetIntParamValue(i32 s, i32 t, i32 a, i32 p) const
{
    const RTTIProperty* property = FindParam(s, t, a, p);
    const SequenceAction* action = FindAction(s, t, a);
    if (const i32* value = ValueOf<i32>(property, action))
    {
        return *value;
    }
    // Unsigned parameters are answered through the same signed result, keeping their bits:
    // 4294967295 comes back as -1. A caller that needs the unsigned value has to cast it back.
    const u32* value = ValueOf<u32>(property, action);
    return value != nullptr ? static_cast<i32>(*value) : 0;
}

// Integer parameters are not converted: asking for one here gives 0.0f, so the caller should
// choose the getter by the parameter's type.
float SequenceSystem::GetFloatParamValue(i32 s, i32 t, i32 a, i32 p) const
{
    const float* value = ValueOf<float>(FindParam(s, t, a, p), FindAction(s, t, a));
    return value != nullptr ? *value : 0.0f;
}

// Accepts both plain text and name properties. Unlike GetParamName it answers null, not an empty
// text, when the parameter is missing or of another type, so the caller must test the result.
const char* SequenceSystem::GetStringParamValue(i32 s, i32 t, i32 a, i32 p) const
{
    const RTTIProperty* property = FindParam(s, t, a, p);
    const SequenceAction* action = FindAction(s, t, a);
    if (const RTTIText* value = ValueOf<RTTIText>(property, action))
    {
        return *value;
    }
    const NameString* name = ValueOf<NameString>(property, action);
    return name != nullptr ? name->GetText() : nullptr;
}

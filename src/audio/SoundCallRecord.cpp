/*
 * Keeps recorded sound calls, defined entries and the emitter to hand out in one process-wide
 * state that every method reaches through State(). Add appends calls in order and trims the
 * oldest, while the entry lookups share one case-insensitive search. Nothing here locks, so all
 * use must stay on one thread.
 */
#include "audio/SoundCallRecord.h"

#include <strings.h>
#include <utility>

namespace
{
struct DefinedEntry
{
    std::string Name;
    SoundEntryLevels Levels;
    SoundEntryRepeat Repeat;
};

struct RecordState
{
    std::vector<SoundCall> Calls;
    std::vector<DefinedEntry> Entries;
    SoundSource* EmitterToHandOut = nullptr;
};

// Built on first use, so it is ready even for a caller running during static initialisation.
RecordState& State()
{
    static RecordState state;
    return state;
}
} // namespace

const std::vector<SoundCall>& SoundCallRecord::GetCalls()
{
    return State().Calls;
}

std::vector<SoundCall> SoundCallRecord::GetCalls(SoundCallKind kind)
{
    std::vector<SoundCall> matching;
    for (const SoundCall& call : State().Calls)
    {
        if (call.Kind == kind)
            matching.push_back(call);
    }
    return matching;
}

u32 SoundCallRecord::CountCalls(SoundCallKind kind)
{
    u32 count = 0;
    for (const SoundCall& call : State().Calls)
    {
        if (call.Kind == kind)
            ++count;
    }
    return count;
}

void SoundCallRecord::Clear()
{
    // Assigning a fresh state resets all three members together; references and pointers handed
    // out earlier into the lists become invalid.
    State() = RecordState();
}

void SoundCallRecord::SetEmitterToHandOut(SoundSource* emitter)
{
    State().EmitterToHandOut = emitter;
}

SoundSource* SoundCallRecord::GetEmitterToHandOut()
{
    return State().EmitterToHandOut;
}

void SoundCallRecord::DefineEntry(const char* name, const SoundEntryLevels& levels,
                                  const SoundEntryRepeat& repeat)
{
    if (name == nullptr || name[0] == '\0')
        return;
    // Redefining a name in another letter case updates the existing entry and keeps its first
    // spelling, so names stay unique.
    for (DefinedEntry& entry : State().Entries)
    {
        if (strcasecmp(entry.Name.c_str(), name) == 0)
        {
            entry.Levels = levels;
            entry.Repeat = repeat;
            return;
        }
    }
    State().Entries.push_back({name, levels, repeat});
}

namespace
{
const DefinedEntry* FindDefined(const char* name)
{
    if (name == nullptr)
        return nullptr;
    // Entry names compare without regard to letter case, as the loaded
    // entries will.
    for (const DefinedEntry& entry : State().Entries)
    {
        if (strcasecmp(entry.Name.c_str(), name) == 0)
            return &entry;
    }
    return nullptr;
}
} // namespace

// The pointer leads into the entry list: a later DefineEntry that adds a name, or Clear, can leave
// it dangling.
const SoundEntryLevels* SoundCallRecord::FindEntry(const char* name)
{
    const DefinedEntry* entry = FindDefined(name);
    return entry != nullptr ? &entry->Levels : nullptr;
}

const SoundEntryRepeat* SoundCallRecord::FindEntryRepeat(const char* name)
{
    const DefinedEntry* entry = FindDefined(name);
    return entry != nullptr ? &entry->Repeat : nullptr;
}

void SoundCallRecord::Add(SoundCall call)
{
    std::vector<SoundCall>& calls = State().Calls;
    // With 8192 calls kept, the oldest 4096 go and the new one makes 4097. Dropping half at once
    // avoids shifting the whole list on every later call.
    if (calls.size() >= kMaxKeptCalls)
        calls.erase(calls.begin(), calls.begin() + kMaxKeptCalls / 2);
    calls.push_back(std::move(call));
}

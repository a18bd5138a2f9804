#include "audio/SoundEntriesContainer.h"
#include "bindings/sound/SoundBindings.h"
#include "scene/entities/Entity.h"
#include "script/binding/LuaBinder.h"
#include "script/binding/LuaNilOr.h"

// SoundEntriesContainer rows (gSoundEntriesContainer). No "new", "delete" or
// collector: the engine owns the one table. Every row works under the
// table's lock (the table's own operations take it).
namespace
{
// A description is needed; nil raises rather than adding an empty entry.
bool AddSoundEntry(SoundEntriesContainer&, const char* name, const SoundEntryParams& params)
{
    return SoundEntriesContainer::AddSoundEntry(name, params);
}

// The entity hears of the play first and plays it at its sound source; a
// positional entry needs one. Scripts play only entries of the table, so a
// missing name is logged.
u32 PlaySoundEntry(SoundEntriesContainer&, const char* name, LuaNilOr<Entity> entity, i32 channel,
                   float startDelay, float volume)
{
    SoundSource* source = SoundEntriesContainer::TakeSoundSource(name, entity.object);
    return SoundEntriesContainer::_PlaySoundEntry(name, source, channel, startDelay, volume, nullptr, 0);
}

void LoadEntrySounds(SoundEntriesContainer&, const char* name)
{
    SoundEntriesContainer::LoadEntrySounds(name);
}

void RemoveAllSoundEntries(SoundEntriesContainer&)
{
    SoundEntriesContainer::RemoveAllSoundEntries();
}

void SetSoundEntriesNameSuffix(SoundEntriesContainer&, const char* suffix)
{
    SoundEntriesContainer::SetSoundEntriesNameSuffix(suffix);
}

const char* GetSoundEntriesNameSuffix(SoundEntriesContainer&)
{
    return SoundEntriesContainer::GetSoundEntriesNameSuffix();
}

void EnableSoundsPlay(SoundEntriesContainer&, bool enable)
{
    SoundEntriesContainer::EnableSoundsPlay(enable);
}

void SetSoundEntriesDefaultRanges(SoundEntriesContainer&, float rangeMin, float rangeMax)
{
    SoundEntriesContainer::SetSoundEntriesDefaultRanges(rangeMin, rangeMax);
}

bool IsSoundEntryLooped(SoundEntriesContainer&, const char* name)
{
    return SoundEntriesContainer::IsSoundEntryLooped(name);
}

// Three results: found, then the delay and its variation, which are the
// numbers passed in (0 when not given) for a missing entry.
bool GetSoundEntryRandomTimeValues(SoundEntriesContainer&, const char* name, float& delay, float& variation)
{
    return SoundEntriesContainer::GetSoundEntryRandomTimeValues(name, &delay, &variation);
}
} // namespace

void BindSoundEntriesContainerClass(LuaModuleScope& module)
{
    LuaClassBinding<SoundEntriesContainer> rows(module, "SoundEntriesContainer", nullptr, nullptr);
    rows.Method<&AddSoundEntry>("AddSoundEntry");
    rows.Method<&PlaySoundEntry>("PlaySoundEntry", luabind::Defaults<float>{{1.0f}});
    rows.Method<&LoadEntrySounds>("LoadEntrySounds");
    rows.Method<&RemoveAllSoundEntries>("RemoveAllSoundEntries");
    rows.Method<&SetSoundEntriesNameSuffix>("SetSoundEntriesNameSuffix");
    rows.Method<&GetSoundEntriesNameSuffix>("GetSoundEntriesNameSuffix");
    rows.Method<&EnableSoundsPlay>("EnableSoundsPlay");
    rows.Method<&SetSoundEntriesDefaultRanges>("SetSoundEntriesDefaultRanges");
    rows.Method<&IsSoundEntryLooped>("IsSoundEntryLooped");
    rows.Method<&GetSoundEntryRandomTimeValues>("GetSoundEntryRandomTimeValues");
}

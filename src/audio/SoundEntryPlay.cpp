/*
 * Starts plays of named sound entries and reads their settings out of the table behind
 * GetSoundEntryTable. The query methods look the entry up and copy its values out under the
 * table's mutex, so no pointer to an entry outlives the lock. A play first gets a sound source
 * from its owner and then hands everything to _PlaySoundEntry, while a preload copies the sound
 * names and sends each to the sound engine as a load-only request.
 */
#include "audio/SoundEngine.h"
#include "audio/SoundEntriesContainer.h"
#include "audio/SoundEntryTable.h"
#include "audio/SoundSourceOwner.h"

#include <mutex>
#include <string>
#include <vector>

SoundSource* SoundEntriesContainer::TakeSoundSource(const char* name, SoundSourceOwner* owner)
{
    if (name == nullptr || owner == nullptr)
        return nullptr;
    owner->OnSoundEntryPlay(name);
    return owner->GetSoundSource();
}

u32 SoundEntriesContainer::PlaySoundEntry(const char* name, SoundSourceOwner* owner, i32 channel,
                                          float startDelay, float volume,
                                          const DynarraySafe<NameString>* tags, u32 extraFlags,
                                          float* outVolume)
{
    if (name == nullptr)
        return 0;
    // Before the entry is looked up, so a play at an entity gives it a source
    // even when the entry is unknown.
    SoundSource* source = TakeSoundSource(name, owner);

    // A null owner leaves `source` null, and the play is still passed on.
    return _PlaySoundEntry(name, source, channel, startDelay, volume, tags, extraFlags, outVolume);
}

SoundEntryLevels SoundEntriesContainer::GetSoundEntryParams(const char* name)
{
    std::lock_guard lock(GetSoundEntryTable().Mutex);
    if (const SoundEntry* entry = FindEntry(name))
        return SoundEntryLevels{entry->Volume, entry->RangeMin, entry->RangeMax, entry->Pitch};
    // An unknown entry reads as four zeros, which a caller cannot tell from an entry whose levels
    // are all zero.
    return SoundEntryLevels();
}

bool SoundEntriesContainer::GetSoundEntryRandomTimeValues(const char* name, float* outDelay,
                                                          float* outDelayVar)
{
    std::lock_guard lock(GetSoundEntryTable().Mutex);
    const SoundEntry* entry = FindEntry(name);
    if (entry == nullptr)
        return false;
    // Either output may be null when only the other value is wanted; on a false return neither has
    // been written.
    if (outDelay != nullptr)
        *outDelay = entry->RandomDelay;
    if (outDelayVar != nullptr)
        *outDelayVar = entry->RandomDelayVar;
    return true;
}

bool SoundEntriesContainer::IsSoundEntryLooped(const char* name)
{
    std::lock_guard lock(GetSoundEntryTable().Mutex);
    const SoundEntry* entry = FindEntry(name);
    return entry != nullptr && entry->Loop;
}

void SoundEntriesContainer::LoadEntrySounds(const char* name)
{
    if (name == nullptr)
        return;
    // The names are gathered under the lock and requested after it.
    std::vector<std::string> sounds;
    {
        std::lock_guard lock(GetSoundEntryTable().Mutex);
        const SoundEntry* entry = FindEntry(name);
        if (entry == nullptr || entry->Streaming)
            return;
        for (const SoundEntrySoundList& list : entry->Lists)
        {
            for (const NameString& sound : list.Sounds)
                sounds.emplace_back(sound.c_str());
        }
    }
    // One block serves every request, since only the file name changes from sound to sound.
    SoundParamWrapper block;
    block.Flags |= SoundParamWrapper::kFlagJustLoad;
    for (const std::string& sound : sounds)
        GetSoundEngine().PlaySystemSound(sound.c_str(), &block, name);
}

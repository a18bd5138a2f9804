#include "audio/SoundEngine.h"
#include "audio/SoundEntriesContainer.h"
#include "audio/SoundSourceOwner.h"

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

// Plays at owners, the read-back of an entry's numbers and preloading.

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
    return _PlaySoundEntry(name, source, channel, startDelay, volume, tags, extraFlags, outVolume);
}

SoundEntryLevels SoundEntriesContainer::GetSoundEntryParams(const char* name)
{
    SoundEntriesContainer& container = GetSoundEntriesContainer();
    std::lock_guard lock(container.GetLock());
    const SoundEntry* entry = container.Find(name);
    if (entry == nullptr)
        return SoundEntryLevels();
    return SoundEntryLevels{entry->Volume, entry->RangeMin, entry->RangeMax, entry->Pitch};
}

bool SoundEntriesContainer::GetSoundEntryRandomTimeValues(const char* name, float* outDelay,
                                                          float* outDelayVar)
{
    SoundEntriesContainer& container = GetSoundEntriesContainer();
    std::lock_guard lock(container.GetLock());
    const SoundEntry* entry = container.Find(name);
    if (entry == nullptr)
        return false;
    if (outDelay != nullptr)
        *outDelay = entry->RandomDelay;
    if (outDelayVar != nullptr)
        *outDelayVar = entry->RandomDelayVar;
    return true;
}

bool SoundEntriesContainer::IsSoundEntryLooped(const char* name)
{
    SoundEntriesContainer& container = GetSoundEntriesContainer();
    std::lock_guard lock(container.GetLock());
    const SoundEntry* entry = container.Find(name);
    return entry != nullptr && entry->Loop;
}

void SoundEntriesContainer::LoadEntrySounds(const char* name, DynarraySafe<NameString>* outStreamed)
{
    if (name == nullptr)
        return;
    // The names are gathered under the lock and requested after it.
    std::vector<std::string> sounds;
    {
        SoundEntriesContainer& container = GetSoundEntriesContainer();
        std::lock_guard lock(container.GetLock());
        const SoundEntry* entry = container.Find(name);
        if (entry == nullptr)
            return;
        for (const SoundEntrySoundList& list : entry->Lists)
        {
            for (const NameString& sound : list.Sounds)
            {
                if (!entry->Streaming)
                    sounds.emplace_back(sound.c_str());
                else if (outStreamed != nullptr)
                    outStreamed->Add(sound);
            }
        }
    }
    SoundParamWrapper block = SoundParamWrapper::Defaults();
    block.Flags |= SoundParamWrapper::kFlagJustLoad;
    for (const std::string& sound : sounds)
        GetSoundEngine().PlaySystemSound(sound.c_str(), &block, name);
}

void SoundEntriesContainer::LoadEntrySoundsWithPrefix(const char* prefix,
                                                      DynarraySafe<NameString>* outStreamed)
{
    if (prefix == nullptr)
        return;
    // The names first: the per-entry preload requests sounds after leaving
    // the lock, which the entry pointers must not outlive.
    std::vector<std::string> names;
    {
        SoundEntriesContainer& container = GetSoundEntriesContainer();
        std::lock_guard lock(container.GetLock());
        const size_t length = std::strlen(prefix);
        for (const SoundEntry* entry : container.m_entries)
        {
            if (std::strncmp(entry->Name.c_str(), prefix, length) == 0)
                names.emplace_back(entry->Name.c_str());
        }
    }
    for (const std::string& name : names)
        LoadEntrySounds(name.c_str(), outStreamed);
}

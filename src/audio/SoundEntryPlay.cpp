#include "audio/SoundCallRecord.h"
#include "audio/SoundEngine.h"
#include "audio/SoundEntriesContainer.h"
#include "audio/SoundEntryTable.h"
#include "audio/SoundSourceOwner.h"

#include <mutex>
#include <string>
#include <utility>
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

    SoundCall call;
    call.Kind = SoundCallKind::PlaySoundEntry;
    call.Name = name;
    call.Source = source;
    call.Channel = channel;
    call.StartDelay = startDelay;
    call.Volume = volume;
    call.Flags = extraFlags;
    if (tags != nullptr)
    {
        for (i32 i = 0; i < tags->Size(); ++i)
            call.Tags.push_back((*tags)[i]);
    }

    // Entries of the table play for real; otherwise only entries defined on
    // the record play, and an unknown name answers 0 quietly.
    const SoundEntryLevels* levels = nullptr;
    if (FindEntry(name) != nullptr)
        call.Id = _PlaySoundEntry(name, source, channel, startDelay, volume, tags, extraFlags, outVolume);
    else if (IsSoundsPlayEnabled())
        levels = SoundCallRecord::FindEntry(name);
    if (levels != nullptr)
    {
        // Such an entry knows only its levels: the caller's flags decide
        // whether it is positional, and an owner is place enough while no
        // emitters are made.
        const bool positioned = (extraFlags & SoundParamWrapper::kFlagNoPosition) == 0;
        if (positioned && owner == nullptr)
        {
            LogPositionalEntryWithoutEntity(name);
        }
        else
        {
            if (outVolume != nullptr)
                *outVolume = levels->Volume;
            SoundEntry entry;
            entry.Volume = levels->Volume;
            entry.RangeMin = levels->RangeMin;
            entry.RangeMax = levels->RangeMax;
            entry.Pitch = levels->Pitch;
            entry.True3D = true;
            SoundEntryTable& table = GetSoundEntryTable();
            std::lock_guard lock(table.Mutex);
            call.Params = MakeEntryPlayBlock(table, entry, channel, startDelay, volume, extraFlags);
            call.Id = GetSoundEngine().TakePlayId();
        }
    }
    const u32 id = call.Id;
    SoundCallRecord::Add(std::move(call));
    return id;
}

SoundEntryLevels SoundEntriesContainer::GetSoundEntryParams(const char* name)
{
    {
        std::lock_guard lock(GetSoundEntryTable().Mutex);
        if (const SoundEntry* entry = FindEntry(name))
            return SoundEntryLevels{entry->Volume, entry->RangeMin, entry->RangeMax, entry->Pitch};
    }
    const SoundEntryLevels* levels = SoundCallRecord::FindEntry(name);
    return levels != nullptr ? *levels : SoundEntryLevels();
}

bool SoundEntriesContainer::GetSoundEntryRandomTimeValues(const char* name, float* outDelay,
                                                          float* outDelayVar)
{
    {
        std::lock_guard lock(GetSoundEntryTable().Mutex);
        if (const SoundEntry* entry = FindEntry(name))
        {
            if (outDelay != nullptr)
                *outDelay = entry->RandomDelay;
            if (outDelayVar != nullptr)
                *outDelayVar = entry->RandomDelayVar;
            return true;
        }
    }
    const SoundEntryRepeat* repeat = SoundCallRecord::FindEntryRepeat(name);
    if (repeat == nullptr)
        return false;
    if (outDelay != nullptr)
        *outDelay = repeat->RandomDelay;
    if (outDelayVar != nullptr)
        *outDelayVar = repeat->RandomDelayVar;
    return true;
}

bool SoundEntriesContainer::IsSoundEntryLooped(const char* name)
{
    {
        std::lock_guard lock(GetSoundEntryTable().Mutex);
        if (const SoundEntry* entry = FindEntry(name))
            return entry->Loop;
    }
    const SoundEntryRepeat* repeat = SoundCallRecord::FindEntryRepeat(name);
    return repeat != nullptr && repeat->Loop;
}

void SoundEntriesContainer::LoadEntrySounds(const char* name)
{
    if (name == nullptr)
        return;
    SoundCall call;
    call.Kind = SoundCallKind::LoadEntrySounds;
    call.Name = name;
    SoundCallRecord::Add(std::move(call));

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
    SoundParamWrapper block;
    block.Flags |= SoundParamWrapper::kFlagJustLoad;
    for (const std::string& sound : sounds)
        GetSoundEngine().PlaySystemSound(sound.c_str(), &block, name);
}

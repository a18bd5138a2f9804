#include "audio/SoundEngine.h"
#include "audio/SoundEntriesContainer.h"
#include "audio/sources/SoundSource.h"
#include "core/log/GameConsole.h"
#include "core/random/Rand.h"

#include <cmath>
#include <mutex>
#include <string>

// How a play of an entry is put together: which list, which sound, which
// play block, and where it goes.
namespace
{
bool HasTag(const DynarraySafe<NameString>& tags, const NameString& tag)
{
    for (const NameString& candidate : tags)
    {
        if (candidate == tag)
            return true;
    }
    return false;
}

// A list without tags, or one whose every tag is in the set.
bool IsEligible(const SoundEntrySoundList& list, const DynarraySafe<NameString>& tags)
{
    for (const NameString& tag : list.Tags)
    {
        if (!HasTag(tags, tag))
            return false;
    }
    return true;
}

// The first eligible list for the tag set, or the first list without one;
// -1 when none.
i32 ChooseListIndex(const SoundEntry& entry, const DynarraySafe<NameString>* tags)
{
    if (entry.Lists.IsEmpty())
        return -1;
    if (tags == nullptr)
        return 0;
    for (i32 i = 0; i < entry.Lists.Size(); ++i)
    {
        if (IsEligible(entry.Lists[i], *tags))
            return i;
    }
    return -1;
}

// A range of the entry, the container's default when negative; scene sounds
// hear it from the listener's altitude, so it widens to the slant distance.
float EntryRange(float range, float fallback, bool sceneSound, float altitude)
{
    const float value = range < 0.0f ? fallback : range;
    return sceneSound ? std::sqrt(value * value + altitude * altitude) : value;
}

} // namespace

SoundParamWrapper SoundEntriesContainer::MakePlayBlock(const SoundEntry& entry, i32 channel, float startDelay,
                                                       float volume, u32 extraFlags) const
{
    SoundParamWrapper block = SoundParamWrapper::Defaults();
    block.PlayedSoundsLimit = entry.PlayedSoundsLimit;
    block.EmitterSoundsLimit = entry.EmitterSoundsLimit;
    block.LoopCount = entry.Loop ? 0 : 1;
    block.Volume = volume * entry.Volume;
    block.FrequencyRatio = entry.Pitch;
    block.Channel = channel;
    block.StartDelay = startDelay;
    if (entry.Is2D)
        block.Flags |= SoundParamWrapper::kFlagNoPosition;
    if (entry.Important)
        block.Flags |= SoundParamWrapper::kFlagImportant;
    if (!entry.True3D)
        block.Flags |= SoundParamWrapper::kFlagSceneSound;
    block.Flags |= extraFlags;
    if (entry.Streaming)
        block.Flags |= SoundParamWrapper::kFlagStreamed;

    if ((block.Flags & SoundParamWrapper::kFlagNoPosition) != 0)
    {
        block.FullVolumeRange = 0.0f;
        block.ZeroVolumeRange = 0.0f;
        return block;
    }
    std::lock_guard lock(m_lock);
    const float altitude = GetListenerAltitude();
    block.FullVolumeRange = EntryRange(entry.RangeMin, m_defaultRangeMin, !entry.True3D, altitude);
    block.ZeroVolumeRange = EntryRange(entry.RangeMax, m_defaultRangeMax, !entry.True3D, altitude);
    return block;
}

void SoundEntriesContainer::FindSoundListForTags(const char* name, const DynarraySafe<NameString>& tags,
                                                 NameString* outGroup, i32* outIndex)
{
    SoundEntriesContainer& container = GetSoundEntriesContainer();
    std::lock_guard lock(container.GetLock());
    const SoundEntry* entry = container.Find(name);
    const i32 index = entry != nullptr ? ChooseListIndex(*entry, &tags) : -1;
    if (outGroup != nullptr)
        *outGroup = index >= 0 ? entry->Lists[index].Group : NameString();
    if (outIndex != nullptr)
        *outIndex = index;
}

u32 SoundEntriesContainer::_PlaySoundEntry(const char* name, SoundSource* source, i32 channel,
                                           float startDelay, float volume,
                                           const DynarraySafe<NameString>* tags, u32 extraFlags,
                                           float* outVolume)
{
    if (name == nullptr)
        return 0;
    SoundEntriesContainer& container = GetSoundEntriesContainer();
    std::unique_lock lock(container.GetLock());
    if (!container.m_playEnabled)
        return 0;
    const SoundEntry* entry = container.Find(name);
    if (entry == nullptr)
    {
        GameConsole::PrintErrorMessage(
            kChannelSound, "SoundEntriesContainer: Attempt to play nonexistent sound entry %s !!!", name);
        return 0;
    }
    if (!entry->Is2D && source == nullptr)
    {
        GameConsole::PrintErrorMessage(
            kChannelSound,
            "SoundEntriesContainer: Attempt to play 3d sound entry %s without entity specified!!!", name);
        return 0;
    }
    const i32 listIndex = ChooseListIndex(*entry, tags);
    if (listIndex < 0)
        return 0;
    const SoundEntrySoundList& list = entry->Lists[listIndex];
    const u32 soundCount = static_cast<u32>(list.Sounds.Size());
    if (soundCount == 0)
        return 0;
    if (outVolume != nullptr)
        *outVolume = entry->Volume;

    // At a source the choice leaves out what the source played lately; the
    // source chooses under the lock, as the list is the container's.
    u32 soundIndex = source != nullptr
                         ? source->ChooseSound(name, listIndex, soundCount, list.RememberLastPlayed)
                         : static_cast<u32>(Rand()) % soundCount;
    if (soundIndex >= soundCount)
        soundIndex = 0;
    const SoundParamWrapper block = container.MakePlayBlock(*entry, channel, startDelay, volume, extraFlags);
    const std::string fileName = list.Sounds[static_cast<i32>(soundIndex)].c_str();
    const u32 rememberCount = list.RememberLastPlayed;
    lock.unlock();

    if (source != nullptr)
    {
        source->RecordPlayed(name, listIndex, soundIndex, soundCount, rememberCount);
        return SoundSource::Play(source, fileName.c_str(), &block, name);
    }
    return GetSoundEngine().PlaySystemSound(fileName.c_str(), &block, name);
}

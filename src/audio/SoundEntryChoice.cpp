/*
 * Turns an entry name into a playing sound. _PlaySoundEntry finds the entry, picks a list by tags
 * and a sound within it, and has MakeEntryPlayBlock combine the entry's settings with the caller's
 * and the table's defaults. This happens under the table's mutex; the results are copied to
 * locals, the mutex is released, and only then is the sound handed to the source or, without one,
 * to the sound engine.
 */
#include "audio/SoundEngine.h"
#include "audio/SoundEntriesContainer.h"
#include "audio/SoundEntryTable.h"
#include "audio/sources/SoundSource.h"
#include "core/log/GameConsole.h"

#include <cmath>
#include <cstdlib>
#include <mutex>
#include <string>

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

// Without a tag set the first list; with one, the first list whose tags are
// all in the set (a list without tags always is). Null when none.
const SoundEntrySoundList* ChooseList(const SoundEntry& entry, const DynarraySafe<NameString>* tags)
{
    if (entry.Lists.empty())
        return nullptr;
    // Without a tag set the first list is taken even if it has tags of its own.
    if (tags == nullptr)
        return &entry.Lists.front();
    for (const SoundEntrySoundList& list : entry.Lists)
    {
        // Starts true so that a list without tags passes. List order decides: for the set "day",
        // "rain" and lists tagged "night", "day" and none, the second is chosen, but an untagged
        // list placed first would hide all those after it.
        bool eligible = true;
        for (const NameString& tag : list.Tags)
            eligible = eligible && HasTag(*tags, tag);
        if (eligible)
            return &list;
    }
    return nullptr;
}

// A range of the entry, the table's default when negative; scene sounds hear
// it from the listener's altitude, so it widens to the slant distance.
float EntryRange(float range, float fallback, bool sceneSound, float altitude)
{
    // Only a negative range takes the default; 0 stays 0. For range -1, default 30 and altitude
    // 40, a scene sound gets the square root of 900 + 1600, which is 50, and any other sound gets
    // 30.
    const float value = range < 0.0f ? fallback : range;
    return sceneSound ? std::sqrt(value * value + altitude * altitude) : value;
}

} // namespace

SoundParamWrapper MakeEntryPlayBlock(const SoundEntryTable& table, const SoundEntry& entry, i32 channel,
                                     float startDelay, float volume, u32 extraFlags)
{
    SoundParamWrapper block;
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
    // Set for 2D entries too, though their ranges stay 0 below.
    if (!entry.True3D)
        block.Flags |= SoundParamWrapper::kFlagSceneSound;
    block.Flags |= extraFlags;
    if (entry.Streaming)
        block.Flags |= SoundParamWrapper::kFlagStreamed;

    // Tests the finished flags instead of Is2D, so a no-position bit in extraFlags also clears the
    // ranges. The extra flags must therefore be merged before this point.
    if ((block.Flags & SoundParamWrapper::kFlagNoPosition) != 0)
    {
        block.FullVolumeRange = 0.0f;
        block.ZeroVolumeRange = 0.0f;
    }
    else
    {
        // Asked once so that both ranges widen by the same altitude. Without a source it is 0,
        // which leaves the ranges at their own length.
        const float altitude = table.AltitudeSource != nullptr ? table.AltitudeSource() : 0.0f;
        block.FullVolumeRange = EntryRange(entry.RangeMin, table.DefaultRangeMin, !entry.True3D, altitude);
        block.ZeroVolumeRange = EntryRange(entry.RangeMax, table.DefaultRangeMax, !entry.True3D, altitude);
    }
    return block;
}

void LogPositionalEntryWithoutEntity(const char* name)
{
    GameConsole::PrintErrorMessage(
        kChannelSound, "SoundEntriesContainer: Attempt to play 3d sound entry %s without entity specified!!!",
        name);
}

u32 SoundEntriesContainer::_PlaySoundEntry(const char* name, SoundSource* source, i32 channel,
                                           float startDelay, float volume,
                                           const DynarraySafe<NameString>* tags, u32 extraFlags,
                                           float* outVolume)
{
    if (name == nullptr)
        return 0;
    SoundEntryTable& table = GetSoundEntryTable();
    std::unique_lock lock(table.Mutex);
    if (!table.PlayEnabled)
        return 0;
    const SoundEntry* entry = FindEntry(name);
    if (entry == nullptr)
    {
        GameConsole::PrintErrorMessage(
            kChannelSound, "SoundEntriesContainer: Attempt to play nonexistent sound entry %s !!!", name);
        return 0;
    }
    // Only the entry's own 2D mark counts here; a no-position bit in extraFlags does not lift the
    // need for a source.
    if (!entry->Is2D && source == nullptr)
    {
        LogPositionalEntryWithoutEntity(name);
        return 0;
    }
    const SoundEntrySoundList* list = ChooseList(*entry, tags);
    // An empty list must stop here, since the random choice below divides by the number of sounds.
    if (list == nullptr || list->Sounds.empty())
        return 0;
    // The entry's own volume, not multiplied by the volume argument. The returns above leave the
    // output untouched.
    if (outVolume != nullptr)
        *outVolume = entry->Volume;

    // At a source the choice leaves out what that source played lately.
    const u32 soundCount = static_cast<u32>(list->Sounds.size());
    // The list's position within the entry, which together with the entry name tells the source
    // which list its memory of played sounds concerns.
    const i32 listIndex = static_cast<i32>(list - entry->Lists.data());
    const u32 index = source != nullptr
                          ? source->ChooseSound(name, listIndex, soundCount, list->RememberLastPlayed)
                          : static_cast<u32>(std::rand()) % soundCount;
    const u32 rememberCount = list->RememberLastPlayed;
    const SoundParamWrapper block =
        MakeEntryPlayBlock(table, *entry, channel, startDelay, volume, extraFlags);
    // Copied, like the remember count and the block, because the entry and its list are not read
    // again once the mutex is released.
    const std::string fileName = list->Sounds[index].c_str();
    lock.unlock();

    if (source != nullptr)
    {
        // Recorded before the play is attempted, with the same name and list index that
        // ChooseSound was given, so the choice counts as played whatever id Play returns.
        source->RecordPlayed(name, listIndex, index, soundCount, rememberCount);
        return SoundSource::Play(source, fileName.c_str(), &block, name);
    }
    return GetSoundEngine().PlaySystemSound(fileName.c_str(), &block, name);
}

#pragma once
#include "audio/SoundEntriesContainer.h"
#include "audio/SoundEntry.h"
#include "audio/SoundParamWrapper.h"
#include "platform/Types.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The state behind SoundEntriesContainer; only the container's own files
// read it, under Mutex.
struct SoundEntryTable
{
    std::recursive_mutex Mutex;
    // Sorted by name without regard to case.
    std::vector<std::unique_ptr<SoundEntry>> Entries;
    std::string Suffix;
    bool HasSuffix = false;
    bool PlayEnabled = true;
    float DefaultRangeMin = 50.0f;
    float DefaultRangeMax = 0.0f;
    SoundEntriesContainer::ListenerAltitudeSource AltitudeSource = nullptr;
};

SoundEntryTable& GetSoundEntryTable();

// The play block of one sound of `entry`: the defaults, then the entry's
// levels, loop, flags and ranges (negative ranges take the table's defaults;
// scene sounds widen them by the listener's altitude). Under the lock.
SoundParamWrapper MakeEntryPlayBlock(const SoundEntryTable& table, const SoundEntry& entry, i32 channel,
                                     float startDelay, float volume, u32 extraFlags);

// The error of a positional entry played with nowhere to be heard from.
void LogPositionalEntryWithoutEntity(const char* name);

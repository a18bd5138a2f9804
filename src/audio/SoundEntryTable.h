#pragma once
#include "audio/SoundEntriesContainer.h"
#include "audio/SoundEntry.h"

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

#include "audio/SoundEntriesContainer.h"
#include "script/DistributionFileList.h"

#include <cstring>
#include <mutex>

// What the sound table contributes to a distribution package.

void SoundEntriesContainer::ReportEntrySoundsWithPrefix(const char* prefix, DistributionFileList& files) const
{
    if (prefix == nullptr)
        return;
    const size_t length = std::strlen(prefix);
    // The file list only copies names, so it is filled under the lock.
    std::lock_guard lock(m_lock);
    for (const SoundEntry* entry : m_entries)
    {
        if (entry == nullptr || std::strncmp(entry->Name.c_str(), prefix, length) != 0)
            continue;
        for (const SoundEntrySoundList& list : entry->Lists)
        {
            for (const NameString& sound : list.Sounds)
                files.AddUnique(sound.c_str());
        }
    }
}

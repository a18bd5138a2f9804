#include "audio/SoundEntriesContainer.h"
#include "core/log/GameConsole.h"
#include "filesystem/stream/FileWriter.h"
#include "game/characters/DravonDialogueSystem.h"
#include "game/config/DravonConfigBase.h"
#include "game/flow/DravonGameDelegate.h"

#include <cstdio>
#include <cstring>
#include <mutex>

// The data-export hooks: every game data file a distribution build writes in
// its binary form, counted, named and written by kind and index.
//  - kind 1: index 0 the dialogues, 1 to 29 the configurations in table order;
//  - kind 2: the location records the scene reports collected, in table
//    order;
//  - kind 3: the sound table.

namespace
{
constexpr const char* kSoundTableFileName = "SoundTable";
// Every location record's file carries this name; the scene's name makes
// the rest of its path.
constexpr const char* kLocationFileName = "bin";
// The binary form the exported files use: no layout value, no checksum.
constexpr u32 kExportMode = 0;
constexpr u32 kConfigurationFileCount = kConfigurationCount + 1;
} // namespace

u32 DravonGameDelegate::GetDataFileCount(u32 kind) const
{
    switch (kind)
    {
    case kDataFilesConfigurations:
        return kConfigurationFileCount;
    case kDataFilesLocations:
        return static_cast<u32>(m_locationConfigTable.GetCount());
    case kDataFilesSoundTable:
        return 1;
    default:
        return 0;
    }
}

const char* DravonGameDelegate::GetDataFileName(u32 kind, u32 index, const char* name)
{
    // An index outside the kind's count has no file: it would otherwise read
    // past the configuration table or the description list.
    if (index >= GetDataFileCount(kind))
        return nullptr;
    char* buffer = m_dataFileNames[kind - 1];
    switch (kind)
    {
    case kDataFilesConfigurations:
        if (index == 0)
            std::snprintf(buffer, kDataFileNameSize, "%s", DravonDialogueSystem::GetFileName());
        else
            std::snprintf(buffer, kDataFileNameSize, "%s.bin",
                          GetConfigurationTable()[index - 1]->GetFileName());
        return buffer;
    case kDataFilesLocations:
        if (name == nullptr ||
            std::strcmp(m_locationConfigTable.GetSceneName(static_cast<i32>(index)), name) != 0)
            return nullptr;
        std::snprintf(buffer, kDataFileNameSize, "%s", kLocationFileName);
        return buffer;
    case kDataFilesSoundTable:
        std::snprintf(buffer, kDataFileNameSize, "%s.bin", kSoundTableFileName);
        return buffer;
    default:
        return nullptr;
    }
}

void DravonGameDelegate::WriteDataFile(u32 kind, u32 index, FileWriter* writer, const char* name)
{
    if (writer == nullptr || index >= GetDataFileCount(kind))
        return;
    switch (kind)
    {
    case kDataFilesConfigurations:
        if (index == 0)
        {
            if (writer->IsOpen() && !GetDravonDialogueSystem().SaveToWriter(*writer))
                GameConsole::PrintErrorMessage(kChannelGeneral, "Could not export %s",
                                               DravonDialogueSystem::GetFileName());
        }
        else if (!GetConfigurationTable()[index - 1]->SolidSerializeToWriter(*writer, kExportMode))
        {
            GameConsole::PrintErrorMessage(kChannelGeneral, "Could not export %s.bin",
                                           GetConfigurationTable()[index - 1]->GetFileName());
        }
        break;
    case kDataFilesLocations:
    {
        const i32 entry = static_cast<i32>(index);
        const char* sceneName = m_locationConfigTable.GetSceneName(entry);
        if (name != nullptr && std::strcmp(sceneName, name) == 0 && !m_locationConfigTable.SaveEntry(entry, *writer))
            GameConsole::PrintErrorMessage(kChannelGeneral, "Could not export the location record %s", sceneName);
        break;
    }
    case kDataFilesSoundTable:
    {
        // Playback reads the table from other threads' calls; the lock keeps
        // it whole while it is written.
        SoundEntriesContainer& sounds = GetSoundEntriesContainer();
        std::lock_guard lock(sounds.GetLock());
        if (!sounds.SolidSerializeToWriter(*writer, kExportMode))
            GameConsole::PrintErrorMessage(kChannelSound, "Could not export %s.bin", kSoundTableFileName);
        break;
    }
    default:
        break;
    }
}

/*
 * Opens the sound table file and deserializes it straight into the program's shared sound entries
 * container. The outcome is reported on the sound channel, and the result tells the caller whether
 * the entries came from the file.
 */
#include "game/config/SoundTableLoading.h"

#include "audio/SoundEntriesContainer.h"
#include "core/log/GameConsole.h"
#include "filesystem/stream/FileReader.h"
#include "filesystem/stream/FileStreams.h"

namespace
{
constexpr const char* kSoundTableName = "SoundTable";
constexpr const char* kSoundTableExtension = "bin";
constexpr const char* kSoundTableFolder = "Sounds";
} // namespace

bool LoadSoundTable()
{
    FileReader reader(kSoundTableName, kSoundTableExtension, kSoundTableFolder, kFileFlagNone);
    // This check comes before the container is fetched, which is why a missing file cannot disturb
    // entries loaded earlier.
    if (!reader.IsOpen())
    {
        GameConsole::PrintErrorMessage(kChannelSound,
                                       "Sound table %s/%s.%s not found: no sound entries loaded",
                                       kSoundTableFolder, kSoundTableName, kSoundTableExtension);
        return false;
    }
    SoundEntriesContainer& container = GetSoundEntriesContainer();
    if (!container.SolidDeserializeFromReader(reader, 0))
    {
        // The reader fills the live container in place, so a failure midway can leave some entries
        // behind; emptying it drops them.
        container.RemoveAll();
        GameConsole::PrintErrorMessage(kChannelSound,
                                       "Sound table %s/%s.%s is damaged: no sound entries loaded",
                                       kSoundTableFolder, kSoundTableName, kSoundTableExtension);
        return false;
    }
    GameConsole::PrintMessage(1, kChannelSound, "Sound table loaded: %d sound entries", container.GetCount());
    return true;
}

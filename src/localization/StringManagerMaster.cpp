/*
 * Loads the binary master collection that path lookups prefer to the tree, and moves legacy source
 * files into the present folder. The two jobs are independent and share little more than the
 * target directory. LoadMasterBinary ends with either a fully read collection or, when the
 * contents are refused, none. MigrateL10nFolder sends each file through MoveLegacyFile and lets
 * the combined result decide what happens to the old folder.
 */
#include "filesystem/FileSystem.h"
#include "filesystem/FileSystemIterator.h"
#include "filesystem/stream/FileReader.h"
#include "localization/GameStringCollection.h"
#include "localization/StringManager.h"
#include "text/TextLog.h"

#include <string>
#include <vector>

namespace
{
constexpr const char* kStringTablesDirectory = "localizations";
constexpr const char* kMasterName = "L10n_QRB";
constexpr const char* kMasterExtension = "bin";
constexpr const char* kLegacyDirectory = "Common/L10n";

// Moves one legacy file into "localizations" under the same name; a file
// already there is left alone and the conflict logged.
bool MoveLegacyFile(const char* name, const char* extension)
{
    FileSystem& files = FileSystem::Get();
    // A null extension means that `name` already carries its own, so the dot is left out as well.
    // "L10n" with "xml" is shown as "Common/L10n/L10n.xml", "English.lang" with null as
    // "Common/L10n/English.lang".
    const char* dot = extension != nullptr ? "." : "";
    const char* shownExtension = extension != nullptr ? extension : "";
    if (files.FileExists(name, extension, kStringTablesDirectory))
    {
        GameConsole::PrintWarningMessage(
            kChannelStrings, "Legacy localization file %s/%s%s%s not moved: %s/%s%s%s already exists",
            kLegacyDirectory, name, dot, shownExtension, kStringTablesDirectory, name, dot, shownExtension);
        return false;
    }
    if (!files.MoveFile(name, extension, kLegacyDirectory, name, extension, kStringTablesDirectory))
    {
        GameConsole::PrintWarningMessage(kChannelStrings,
                                         "Legacy localization file %s/%s%s%s could not be moved",
                                         kLegacyDirectory, name, dot, shownExtension);
        return false;
    }
    return true;
}
} // namespace

bool StringManager::LoadMasterBinary()
{
    FileReader reader(kMasterName, kMasterExtension, kStringTablesDirectory, 0);
    if (!reader.IsOpen())
    {
        GameConsole::PrintErrorMessage(kChannelStrings,
                                       "Could not load localization binary file from %s/%s.%s",
                                       kStringTablesDirectory, kMasterName, kMasterExtension);
        return false;
    }
    ResetSafePointers(false);
    // The old collection goes only once the new file is open.
    delete m_master;
    m_master = new GameStringCollection();
    if (m_master == nullptr)
        return false;
    // Both tests are needed: a read can run to its end and still leave contents that IsValid
    // refuses.
    if (!m_master->SolidDeserializeFromReader(reader, 0) || !m_master->IsValid())
    {
        // Lookups then go to the tree rather than to half-read arrays.
        GameConsole::PrintErrorMessage(kChannelStrings,
                                       "Localization binary file %s/%s.%s could not be read; it is not used",
                                       kStringTablesDirectory, kMasterName, kMasterExtension);
        delete m_master;
        m_master = nullptr;
        return false;
    }
    return true;
}

// The legacy folder goes only when everything in it reached its new place,
// so no source is ever lost to a name clash.
void StringManager::MigrateL10nFolder()
{
    FileSystem& files = FileSystem::Get();
    // This file marks a folder to migrate; without it nothing is touched.
    if (!files.FileExists("L10n", "xml", kLegacyDirectory))
        return;
    bool allMoved = MoveLegacyFile("L10n", "xml");
    // The template is optional, so its absence does not count as a failed move.
    if (files.FileExists("LocalizationTemplate", "xml", kLegacyDirectory))
        allMoved = MoveLegacyFile("LocalizationTemplate", "xml") && allMoved;

    std::vector<std::string> languageFiles;
    FileSystemIterator iterator;
    // The names are gathered before the first move, so the listing is not changed while it is
    // being read.
    if (iterator.Open(kLegacyDirectory, "*.lang"))
    {
        while (const char* name = iterator.Next())
        {
            if (!iterator.IsDirectory())
                languageFiles.emplace_back(name);
        }
    }
    // The move stands to the left of && so that it runs even after an earlier failure. With
    // allMoved first, one conflict would leave all the remaining files unmoved and their own
    // conflicts unlogged.
    for (const std::string& name : languageFiles)
        allMoved = MoveLegacyFile(name.c_str(), nullptr) && allMoved;

    if (allMoved)
        files.Delete(kLegacyDirectory, nullptr, nullptr, true);
    else
        GameConsole::PrintWarningMessage(kChannelStrings,
                                         "Legacy localization folder %s kept: not every file could be moved",
                                         kLegacyDirectory);
}

/*
 * Turns language pack files into registered entries. The start-up scan prepares the user's
 * folders, copies shipped packs, registers the usable local ones and leaves the remaining ids to
 * the language table; AddLanguagePack handles a single file later on. Both read the pack's header
 * first, because it holds the id that decides on registration. The caller must delete the header
 * until NewPackEntry has put it into an entry, and must leave it alone after that.
 */
#include "filesystem/FileSystem.h"
#include "filesystem/FileSystemIterator.h"
#include "localization/LanguageEntry.h"
#include "localization/StringManager.h"
#include "localization/fonts/LanguagePack.h"
#include "reflection/config/CoreConfig.h"
#include "text/TextLog.h"

#include <string>
#include <vector>

namespace
{
constexpr const char* kLocalsMount = "locals";
constexpr const char* kPacksFolder = "LocalizationPacks";
constexpr const char* kBinFontsFolder = "LocalizationBinFonts";
constexpr const char* kLocalPacksPath = "locals/LocalizationPacks";
constexpr const char* kShippedPacksPath = "programDir/LocalizationPacks";

// The file names (not folders) of a listing, taken before anything in the
// folder changes.
std::vector<std::string> ListFiles(const char* folder, const char* pattern)
{
    std::vector<std::string> names;
    FileSystemIterator iterator;
    // A folder that cannot be opened gives an empty list, so the callers' loops simply do nothing.
    if (!iterator.Open(folder, pattern))
        return names;
    while (const char* name = iterator.Next())
    {
        if (!iterator.IsDirectory() && std::string(name) != "." && std::string(name) != "..")
            names.emplace_back(name);
    }
    return names;
}

LanguageEntry* NewPackEntry(const char* path, LanguagePack* header, bool loadAddOnFiles)
{
    auto* entry = new LanguageEntry();
    if (entry == nullptr)
        return nullptr;
    entry->FileName.Set(path);
    entry->LanguageName = header->GetLanguageName();
    entry->Header = header;
    entry->LoadAddOnFiles = loadAddOnFiles ? 1 : 0;
    return entry;
}

bool BuildPackPath(char (&path)[kMaxPathLength], const char* fileName)
{
    return FileSystem::BuildLogicalPath(path, sizeof(path), fileName, nullptr, kLocalPacksPath);
}
} // namespace

void StringManager::DetectLocalizations()
{
    GameConsole::PrintMessage(kLogLoadingProgress, kChannelStrings, "Detect available localitazions");
    FileSystem& files = FileSystem::Get();
    if (!files.DirectoryExists(kBinFontsFolder, kLocalsMount))
        files.MakeDir(kBinFontsFolder, kLocalsMount);
    if (!files.DirectoryExists(kPacksFolder, kLocalsMount))
        files.MakeDir(kPacksFolder, kLocalsMount);
    // Asked again because the creation above may have failed; there is then nowhere to copy to,
    // and the listing below comes back empty.
    if (files.DirectoryExists(kPacksFolder, kLocalsMount))
        CopyShippedPacks();

    for (const std::string& name : ListFiles(kLocalPacksPath, "*.lngp"))
    {
        char path[kMaxPathLength];
        if (!BuildPackPath(path, name.c_str()))
            continue;
        auto* header = new LanguagePack();
        if (header == nullptr)
            continue;
        // A final build takes every readable header; the first registered
        // entry of an id stays, so a later pack of the same id is released.
        const bool accepted =
            header->ReadHeader(path) && (m_finalBuild || FindEntry(header->GetGUID()) == nullptr);
        // Of two packs with the same id, the first one listed is registered and the second has its
        // header deleted here. The id is compared only after a successful ReadHeader.
        if (!accepted || FindEntry(header->GetGUID()) != nullptr)
        {
            delete header;
            continue;
        }
        const LanguageID guid = header->GetGUID();
        LanguageEntry* entry = NewPackEntry(path, header, m_finalBuild);
        if (entry == nullptr)
        {
            delete header;
            continue;
        }
        // On false, Register has already deleted the entry, so there is nothing left to free.
        if (Register(guid, entry))
        {
            GameConsole::PrintMessage(
                kLogSuccess, kChannelStrings, "Language pack {%s} (language: %s) detected",
                LanguageIDText(guid).c_str(), entry->LanguageName != nullptr ? entry->LanguageName : "");
        }
    }
    // Has to follow the pack loop: the table skips ids that are taken, so running it first would
    // make the table languages win over the packs.
    RegisterTableLanguages();
}

// Packs shipped with the program become the user's own copies; a copy the
// user already has is never overwritten.
void StringManager::CopyShippedPacks()
{
    FileSystem& files = FileSystem::Get();
    // Every shipped file is copied, whatever its extension, while the scan afterwards picks up
    // only "*.lngp".
    for (const std::string& name : ListFiles(kShippedPacksPath, "*.*"))
    {
        if (files.FileExists(name.c_str(), nullptr, kLocalPacksPath))
            continue;
        files.CopyFile(name.c_str(), nullptr, kShippedPacksPath, name.c_str(), nullptr, kLocalPacksPath,
                       false);
    }
}

void StringManager::AddLanguagePack(const char* path)
{
    auto* header = new LanguagePack();
    if (header == nullptr)
        return;
    if (path == nullptr || !header->ReadHeader(path))
    {
        delete header;
        return;
    }
    // A copy, because the header is deleted before LoadLanguage uses the id.
    const LanguageID guid = header->GetGUID();
    if (FindEntry(guid) != nullptr)
    {
        delete header;
        LoadLanguage(guid);
        return;
    }
    const CoreConfig* config = CoreConfig::GetCoreConfig();
    // Add-on files are governed here by the configuration's standalone flag, not by m_finalBuild;
    // without a configuration they are left out.
    LanguageEntry* entry = NewPackEntry(path, header, config != nullptr && config->IsStandaloneBuild());
    if (entry == nullptr)
    {
        delete header;
        return;
    }
    if (!Register(guid, entry))
        return;
    // The language stays registered whatever Load answers; the message below reports the
    // registration.
    entry->Load();
    GameConsole::PrintMessage(kLogSuccess, kChannelStrings, "Language pack {%s} (language: %s)",
                              LanguageIDText(guid).c_str(),
                              entry->LanguageName != nullptr ? entry->LanguageName : "");
}

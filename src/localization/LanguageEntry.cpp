/*
 * Loads one language's strings, either from a binary pack that brings its fonts or from a text
 * file, and then merges add-on files over them. Load picks the source, LoadPack prepares the
 * fonts, and MergeAddOnFiles changes the finished table in place. A non-null StringTable is the
 * mark of a loaded entry. Whether LoadedPack is set decides who frees the table.
 */
#include "localization/LanguageEntry.h"

#include "filesystem/FileSystem.h"
#include "filesystem/stream/FileReader.h"
#include "localization/LocalizationMods.h"
#include "localization/PlainPathComponent.h"
#include "localization/UsedCharacters.h"
#include "localization/fonts/LanguagePack.h"
#include "localization/fonts/LanguagePackFont.h"
#include "text/LocalizedStringTable.h"
#include "text/StringTableBinary.h"
#include "text/StringTableText.h"
#include "text/TextLog.h"
#include "text/UsedCharacterTable.h"

#include <cstdio>
#include <memory>

namespace
{
constexpr const char* kLocalizationsDirectory = "localizations";
constexpr const char* kLanguageFileExtension = "lang";

// Merges one add-on file into `table` when it exists. `name` must already be
// a plain path component.
void MergeFile(LocalizedStringTable& table, const char* name)
{
    // Add-on files are optional, so a missing one is passed over without a log line.
    if (!FileSystem::Get().FileExists(name, kLanguageFileExtension, kLocalizationsDirectory))
        return;
    FileReader reader(name, kLanguageFileExtension, kLocalizationsDirectory, 0);
    if (reader.IsOpen())
        RefillFromBinary(table, reader, true);
}

void WarnSkipped(const char* languageName, const char* modId)
{
    // Null names are replaced by empty text, because "%s" must not receive null. With language "X"
    // and mod "y" the middle reads: "X" (mod "y") skipped; without a mod the bracketed part
    // vanishes.
    GameConsole::PrintWarningMessage(kChannelStrings,
                                     "Add-on strings of language \"%s\"%s%s%s skipped: the name is not a "
                                     "plain file name",
                                     languageName != nullptr ? languageName : "",
                                     modId != nullptr ? " (mod \"" : "", modId != nullptr ? modId : "",
                                     modId != nullptr ? "\")" : "");
}
} // namespace

LanguageEntry::~LanguageEntry()
{
    // Unload leaves Header alone, so that an unloaded pack language takes the binary path again on
    // its next Load. The header is therefore freed separately here.
    Unload();
    delete Header;
}

void LanguageEntry::Unload()
{
    // The pack owns its table, so deleting both would free the table twice. StringTable is deleted
    // directly when it came from a text file.
    if (LoadedPack != nullptr)
        delete LoadedPack;
    else
        delete StringTable;
    LoadedPack = nullptr;
    StringTable = nullptr;
}

bool LanguageEntry::Load()
{
    if (StringTable != nullptr)
        return true;
    GameConsole::PrintMessage(kLogLoadingProgress, kChannelStrings, "Loading language - %s (%s)",
                              LanguageName != nullptr ? LanguageName : "", FileName.c_str());
    // A discovered header or the force flag selects the binary path. There is no fallback from
    // there to the text file: a pack that yields no table fails the load.
    if (Header != nullptr || ForceBinary != 0)
    {
        GameConsole::PrintMessage(kLogLoadingProgress, kChannelStrings,
                                  "Header found or binary load forced...");
        LoadPack();
    }
    else
    {
        GameConsole::PrintMessage(kLogLoadingProgress, kChannelStrings,
                                  "Header not found and binary load not forced...");
        StringTable = LoadStringTableTextFile(FileName.GetText(), nullptr, nullptr);
    }
    // Can run before the result is checked, since it returns at once when there is no table.
    MergeAddOnFiles();
    if (StringTable != nullptr)
        return true;
    GameConsole::PrintErrorMessage(kChannelStrings, "Could not load localization \"%s\"", FileName.c_str());
    // LoadPack may leave a pack behind that gave no table, for example one without fonts. Dropping
    // it here returns the entry to its unloaded state, so Load can be tried again.
    delete LoadedPack;
    LoadedPack = nullptr;
    return false;
}

// A pack without fonts (a headerless load reads none) gives no table: the
// language cannot be drawn without them.
void LanguageEntry::LoadPack()
{
    delete LoadedPack;
    // The second argument is true just for a forced load, where discovery left no header.
    LoadedPack = LanguagePack::Load(FileName.GetText(), Header == nullptr);
    if (LoadedPack == nullptr || LoadedPack->GetFontCount() <= 0)
        return;
    GameConsole::PrintMessage(kLogLoadingProgress, kChannelStrings, "Language pack loaded from binary file");
    // 0x6000 bytes: kept off the stack of the caller's callers.
    auto used = std::make_unique<UsedCharacterTable>();
    used->Reset();
    // Borrowed from the pack, which must outlive this pointer.
    StringTable = LoadedPack->GetStringTable();
    // The used characters have to be gathered before the loop, because Prepare receives them for
    // each font.
    if (StringTable != nullptr)
        BuildUsedCharacterTable(*StringTable, *used);
    for (i32 i = 0; i < LoadedPack->GetFontCount(); ++i)
    {
        LanguagePackFont* font = LoadedPack->GetPackFont(i);
        if (font == nullptr)
            continue;
        // A font that fails is logged and left inactive, while the others are still prepared and
        // the strings stay loaded.
        if (font->Prepare(*used))
            font->Activate();
        else
            GameConsole::PrintErrorMessage(kChannelStrings, "Could not load font %s", font->GetFontName());
    }
}

// The language's own add-on file, then one per mod that brought strings, in
// mounting order: later files override earlier ones key by key. Names that
// come from packs and mods become file names only as plain components.
void LanguageEntry::MergeAddOnFiles()
{
    if (LoadAddOnFiles == 0 || StringTable == nullptr)
        return;
    // An unsuitable language name rules out the mod files as well, because their names begin with
    // it.
    if (!IsPlainPathComponent(LanguageName))
    {
        WarnSkipped(LanguageName, nullptr);
        return;
    }
    MergeFile(*StringTable, LanguageName);
    LocalizationModsProvider* mods = GetLocalizationModsProvider();
    if (mods == nullptr)
        return;
    DynarraySafe<NameString> ids;
    mods->CollectLocalizationModIds(ids);
    for (const NameString& id : ids)
    {
        // A bad id costs that mod its strings, but the loop goes on with the next one.
        if (!IsPlainPathComponent(id.GetText()))
        {
            WarnSkipped(LanguageName, id.c_str());
            continue;
        }
        char name[512];
        const int length = std::snprintf(name, sizeof(name), "%s_%s", LanguageName, id.GetText());
        // snprintf returns the length it needed, so 512 or more means the name was cut. A cut name
        // could match a different file and is skipped. Language "English" with id "foo" gives
        // "English_foo", and up to 511 characters fit.
        if (length <= 0 || static_cast<size_t>(length) >= sizeof(name))
        {
            WarnSkipped(LanguageName, id.c_str());
            continue;
        }
        MergeFile(*StringTable, name);
    }
}

#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"

class LanguagePack;
class LocalizedStringTable;

// One registered language of the string manager: where its strings come
// from and, once loaded, the strings. Owned by the manager. Main thread only.
struct LanguageEntry
{
    LanguageEntry() = default;
    ~LanguageEntry();
    LanguageEntry(const LanguageEntry&) = delete;
    LanguageEntry& operator=(const LanguageEntry&) = delete;

    // Logical path of the file to load: the pack file for a pack, else
    // "localizations/<English name>.lang".
    NameString FileName;
    // The pack header's "Language name" or the table's English name; not
    // owned (it lives in the header pack or the language table).
    const char* LanguageName = nullptr;
    // The loaded strings, null until loaded. Owned here unless LoadedPack is
    // set, which then owns them.
    LocalizedStringTable* StringTable = nullptr;
    // The pack the header was read into at discovery (owned); null for a
    // table language.
    LanguagePack* Header = nullptr;
    // The fully loaded pack (owned); null while not loaded and for text-form
    // languages.
    LanguagePack* LoadedPack = nullptr;
    u8 IsBuiltIn = 0;
    // Load the file as a headerless binary pack even without a header.
    u8 ForceBinary = 0;
    // After a load, merge the add-on string files into the table.
    u8 LoadAddOnFiles = 0;

    // Loads the strings unless they are loaded (see the .cpp for the order
    // of sources). False, logged, when no table results; the entry may be
    // loaded again later.
    bool Load();
    // Drops the loaded pack with its table, or else the table.
    void Unload();
    // Merges the add-on string files into the loaded table when the entry
    // takes them (LoadAddOnFiles): the language's own file, then one per mod
    // that brought strings, in mounting order. Key by key, so merging again
    // gives the same table. Nothing while the entry is not loaded.
    void MergeAddOnFiles();

private:
    void LoadPack();
};

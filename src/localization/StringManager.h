#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"
#include "text/HashMap.h"
#include "text/HashMapKeys.h"
#include "text/LanguageService.h"

class GameStringCollection;
class GameStringDescription;
class GameStringGroup;
class ResourceFont;
struct FontPlacement;
struct LanguageEntry;
struct LanguageInfo;

// The one object through which every visible text is looked up. It knows
// which languages exist (the 14 table languages plus the language packs
// found on disk, a pack replacing the table language of the same id), loads
// a language's strings on demand, resolves form tags, falls back to English
// and then Polish, answers questions about the master string tree (or its
// compact collection) and, per loaded pack, which characters its fonts need.
//
// Reflected: its one property is the tree's root ("RootGroup"), which the
// editor loads and saves. While it lives it is the language service of the
// libraries below it. Every text returned is owned by the manager's tables
// and stays valid until its language is unloaded or the key's text changes.
// Main thread only.
class StringManager : public RTTIReflected<StringManager, RTTIPolyBaseClass>, public LanguageService
{
public:
    static constexpr const char* kRTTIClassName = "StringManager";
    static void RegisterRTTI(RTTIClassBuilder<StringManager>& builder);

    // A record of GetAvailableLanguages.
    struct AvailableLanguage
    {
        LanguageID GUID;
        const char* Name;
    };

    // A final build's manager (the class record's factory uses this).
    StringManager();
    // Discovers the languages (creating the user folders for packs and
    // copying the shipped packs there) and chooses the default language.
    // `finalBuild`: the shipped game, which loads table languages as
    // headerless packs and merges add-on files.
    explicit StringManager(bool finalBuild);
    ~StringManager() override;

    bool IsFinalBuild() const { return m_finalBuild; }

    // The main lookup: `key`'s text in `language` (empty: the current
    // language) with its form tags resolved for the two selectors (both
    // kFormNone: the raw text). Never loads a language. With `fallback`, a
    // missing text is looked up in English, then in Polish. `speakerName`,
    // when given, receives the key's speaker from its description (null when
    // none). Null, logged when `logMissing`, when the key is missing or its
    // text was set empty.
    const unichar* GetGenderedString(const char* key, u32 primary, u32 secondary, const LanguageID& language,
                                     const char** speakerName, bool fallback, bool logMissing);
    // The raw text, tags unresolved.
    const unichar* GetString(const char* key, const LanguageID& language, const char** speakerName,
                             bool fallback, bool logMissing);
    const unichar* GetString(const char* key, const LanguageID& language, bool fallback,
                             bool logMissing) override;
    // One already loaded language, no fallback.
    const unichar* GetLocalizedString(const char* key, u32 primary, u32 secondary, const LanguageID& language,
                                      bool logMissing);
    // Loads the language and answers the address of the key's stored text
    // pointer; the address of a null pointer when the key is missing or the
    // language cannot be loaded.
    const unichar* const* GetStringText(const char* key, const LanguageID& language);
    // Sets (copies; an empty text is kept as a null text) or, with null,
    // removes the key's text. A language that cannot be loaded is given an
    // empty table first, so an editor can fill it.
    void SetString(const char* key, const LanguageID& language, const unichar* text);

    // The description of the string at `path` (the master collection when
    // one was read, else the tree); null when there is none. A path segment
    // of 512 characters or more is never found.
    const GameStringDescription* GetStringDescription(const char* path);
    // Appends the key paths at or below `path`: with the master collection
    // every stored path beginning with it; with the tree the path itself
    // when it names a string, else every string below the group it names.
    void CollectStringNames(const char* path, DynarraySafe<NameString>& out);

    // LanguageService.
    LanguageID GetCurrentLanguage() const override;
    LanguageID FindLanguageByName(const char* name) const override;
    const char* GetLanguageName(const LanguageID& language) const override;
    // Chooses the default language from the project configuration's
    // "Default language" and language mask; false when the mask refuses
    // every table language and English was taken regardless.
    bool UpdateDefaultLanguage() override;

    const LanguageID& GetDefaultLanguage() const { return m_defaultLanguage; }
    // Every registered language, in registration order.
    void GetAvailableLanguages(Dynarray<AvailableLanguage>& out) const;
    bool IsBuiltInLanguage(const LanguageID& language) const;
    bool LoadLanguage(const LanguageID& language);
    // Merges the add-on string files into every loaded language that takes
    // them (LanguageEntry::MergeAddOnFiles): the engine loads the current
    // language before the game mounts its mods, whose string files then
    // join it here.
    void MergeAddOnFilesIntoLoadedLanguages();
    // Loads the language and asks its pack for a font (see LanguagePack::GetFont:
    // the caller releases the reference it gets); null when the language has
    // no loaded pack.
    ResourceFont* GetLanguageFont(const LanguageID& language, const NameString& fontId, float size,
                                  FontPlacement& placement);
    // Registers and loads the pack file at the logical path `path` (a
    // downloaded translation), or loads the registered language of its id.
    void AddLanguagePack(const char* path);

    // Reads the master collection ("localizations/L10n_QRB.bin"). False,
    // logged, when the file is missing or its contents are refused; the
    // collection is then dropped and path lookups use the tree.
    bool LoadMasterBinary();
    // Development builds: moves the legacy sources of "Common/L10n" into
    // "localizations" without overwriting; the legacy folder is deleted only
    // when every file moved, otherwise it is kept and each conflict logged.
    void MigrateL10nFolder();

    // The tree's root, created empty on first use.
    GameStringGroup* GetRootGroup();
    GameStringCollection* GetMasterCollection() const { return m_master; }
    // Deletes the tree, the master collection and every language.
    void Clear();

private:
    using LanguageMap = HashMap<HashMapEntry<LanguageID, LanguageEntry*>, LanguageIDKeys>;

    void DetectLocalizations();
    void CopyShippedPacks();
    void RegisterTableLanguages();
    LanguageEntry* FindEntry(const LanguageID& language) const;
    // Takes ownership of `entry`; false (entry deleted) when the id is taken.
    bool Register(const LanguageID& language, LanguageEntry* entry);
    // The empty id stands for the current language.
    LanguageID Resolve(const LanguageID& language) const;
    const GameStringDescription* FindTreeDescription(const char* path) const;

    GameStringGroup* m_rootGroup = nullptr;
    GameStringCollection* m_master = nullptr;
    LanguageMap m_languages;
    LanguageID m_defaultLanguage;
    bool m_finalBuild = true;
};

// The engine's string manager: created and deleted by the engine's start and
// close (scripts know it as "gStringManager"); null outside them. The string
// tree's texts are read and written through it.
extern StringManager* g_stringManager;

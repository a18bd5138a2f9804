/*
 * Owns the registry of languages and decides which one is current. Construction fills the map from
 * pack files and the language table, then picks a default; later calls find entries by id or by
 * name. Entries get into the map through Register and are deleted by Clear. A registered language
 * need not have its strings in memory: LoadLanguage asks the entry to load them.
 */
#include "localization/StringManager.h"

#include "filesystem/FileSystem.h"
#include "localization/GameStringCollection.h"
#include "localization/LanguageEntry.h"
#include "localization/tree/GameStringGroup.h"
#include "reflection/SerializationMode.h"
#include "reflection/config/CoreConfig.h"
#include "reflection/config/EngineConfig.h"
#include "reflection/config/ProjectConfig.h"
#include "text/LanguageTable.h"
#include "text/TextLog.h"

#include <cstring>

StringManager* g_stringManager = nullptr;

static const RTTIRegistration<StringManager> s_stringManagerRegistration;

void StringManager::RegisterRTTI(RTTIClassBuilder<StringManager>& builder)
{
    builder.Add("RootGroup", &StringManager::m_rootGroup);
}

StringManager::StringManager() : StringManager(true) {}

StringManager::StringManager(bool finalBuild) : m_finalBuild(finalBuild)
{
    SetLanguageService(this);
    DetectLocalizations();
    UpdateDefaultLanguage();
}

StringManager::~StringManager()
{
    Clear();
    // The global pointers are withdrawn only while they still point here, so a service or manager
    // installed later by someone else survives this destructor.
    if (GetLanguageService() == this)
        SetLanguageService(nullptr);
    if (g_stringManager == this)
        g_stringManager = nullptr;
}

// Pointers are nulled and the map emptied, so Clear may run twice, as it does when the destructor
// follows an explicit call. m_defaultLanguage keeps its value although no entry answers to it
// afterwards.
void StringManager::Clear()
{
    delete m_rootGroup;
    m_rootGroup = nullptr;
    delete m_master;
    m_master = nullptr;
    for (auto& language : m_languages)
        delete language.Value;
    m_languages.Clear();
}

GameStringGroup* StringManager::GetRootGroup()
{
    if (m_rootGroup == nullptr)
        m_rootGroup = new GameStringGroup();
    return m_rootGroup;
}

LanguageEntry* StringManager::FindEntry(const LanguageID& language) const
{
    const i32 index = m_languages.Find(language);
    return index >= 0 ? m_languages[index].Value : nullptr;
}

bool StringManager::Register(const LanguageID& language, LanguageEntry* entry)
{
    HashMapEntry<LanguageID, LanguageEntry*> mapEntry;
    mapEntry.Key = language;
    mapEntry.Value = entry;
    // Null entries are refused as well, so every value in the map is non-null and the loops over
    // it need no check. Callers must not touch the entry after a false answer.
    if (entry != nullptr && m_languages.Insert(mapEntry))
        return true;
    delete entry;
    return false;
}

void StringManager::RegisterTableLanguages()
{
    for (u32 i = 0; i < LanguageTable::kLanguageCount; ++i)
    {
        const LanguageInfo& info = LanguageTable::Get(i);
        // A pack registered earlier under this id takes the place of the table row.
        if (FindEntry(info.GUID) != nullptr)
            continue;
        char path[kMaxPathLength];
        if (!FileSystem::BuildLogicalPath(path, sizeof(path), info.Name, "lang", "localizations"))
            continue;
        auto* entry = new LanguageEntry();
        if (entry == nullptr)
            continue;
        entry->FileName.Set(path);
        entry->LanguageName = info.Name;
        entry->IsBuiltIn = 1;
        entry->ForceBinary = m_finalBuild ? 1 : 0;
        entry->LoadAddOnFiles = m_finalBuild ? 1 : 0;
        Register(info.GUID, entry);
    }
}

LanguageID StringManager::Resolve(const LanguageID& language) const
{
    return language.IsEmpty() ? GetCurrentLanguage() : language;
}

LanguageID StringManager::GetCurrentLanguage() const
{
    // The configuration's "Text language" when it names a registered
    // language ("Default", empty or unknown names do not).
    const auto* config = dynamic_cast<const EngineConfig*>(CoreConfig::GetCoreConfig());
    // The cast yields null when there is no core configuration or it is of another class; the
    // empty id then leads to the default below. The name is looked up on each call, so a changed
    // setting takes effect at once.
    const LanguageID configured =
        config != nullptr ? FindLanguageByName(config->m_textLanguage.GetText()) : LanguageID{};
    return configured.IsEmpty() ? m_defaultLanguage : configured;
}

LanguageID StringManager::FindLanguageByName(const char* name) const
{
    if (name == nullptr)
        return LanguageID{};
    // A case-sensitive scan in map order: when two languages share a name, the first one answers.
    // Entries without a name are skipped because strcmp cannot take null.
    for (const auto& language : m_languages)
    {
        const char* registered = language.Value->LanguageName;
        if (registered != nullptr && std::strcmp(registered, name) == 0)
            return language.Key;
    }
    return LanguageID{};
}

const char* StringManager::GetLanguageName(const LanguageID& language) const
{
    const LanguageEntry* entry = FindEntry(language);
    return entry != nullptr ? entry->LanguageName : nullptr;
}

// Appends to `out` without emptying it. The names are borrowed pointers and may be null, so do not
// keep the list past Clear.
void StringManager::GetAvailableLanguages(Dynarray<AvailableLanguage>& out) const
{
    for (const auto& language : m_languages)
        out.Add(AvailableLanguage{language.Key, language.Value->LanguageName});
}

bool StringManager::IsBuiltInLanguage(const LanguageID& language) const
{
    const LanguageEntry* entry = FindEntry(language);
    return entry != nullptr && entry->IsBuiltIn != 0;
}

bool StringManager::LoadLanguage(const LanguageID& language)
{
    // The id is taken literally; unlike the text lookups, an empty one is not replaced by the
    // current language.
    LanguageEntry* entry = FindEntry(language);
    if (entry == nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelStrings, "Attempt to load non-existing localization {%s}",
                                       LanguageIDText(language).c_str());
        return false;
    }
    return entry->Load();
}

void StringManager::MergeAddOnFilesIntoLoadedLanguages()
{
    for (auto& language : m_languages)
        language.Value->MergeAddOnFiles();
}

// Table rows only: a name that is "Default", empty or unknown means English;
// a refused one the first allowed row; when every row is refused, English
// all the same.
bool StringManager::UpdateDefaultLanguage()
{
    const LanguageInfo& english = LanguageTable::Get(LanguageTable::kEnglish);
    const LanguageInfo* candidate =
        LanguageTable::FindLanguageInfoByName(g_projectConfig.m_defaultLanguage.GetText());
    if (candidate == nullptr)
        candidate = &english;
    bool allowed = g_projectConfig.IsLanguageAllowed(candidate);
    // Skipped when the first candidate is allowed. Otherwise the rows are tried from 0 upward,
    // each overwriting the candidate, until the mask accepts one.
    for (u32 i = 0; !allowed && i < LanguageTable::kLanguageCount; ++i)
    {
        candidate = &LanguageTable::Get(i);
        allowed = g_projectConfig.IsLanguageAllowed(candidate);
    }
    // After a fruitless loop the candidate is the last row tried, so English has to be put back.
    if (!allowed)
        candidate = &english;
    m_defaultLanguage = candidate->GUID;
    return allowed;
}

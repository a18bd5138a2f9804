/*
 * Keeps a loaded flag per language and the current language, and answers language queries from the
 * rows of LanguageTable. While it lives, an object is reachable through GetLanguageService()
 * unless another service replaces it. The localisation and font loaders here only set flags, and
 * GetString gives null for every key.
 */
#include "text/StringManager.h"

#include "text/TextLog.h"

StringManager* g_stringManager = nullptr;

StringManager::StringManager(bool standalone)
    : m_standalone(standalone), m_current(&LanguageTable::Get(LanguageTable::kEnglish))
{
    SetLanguageService(this);
}

StringManager::~StringManager()
{
    // Another service may have been installed since construction; that one must stay in place.
    if (GetLanguageService() == this)
        SetLanguageService(nullptr);
}

bool StringManager::LoadLanguage(const LanguageInfo* info, const char* name)
{
    const i32 index = info != nullptr ? LanguageTable::IndexOf(*info) : -1;
    if (index < 0)
    {
        GameConsole::PrintErrorMessage(kChannelStrings, "Attempt to load non-existing localization {%s}",
                                       name != nullptr ? name : "");
        return false;
    }
    m_loaded[index] = true;
    return true;
}

bool StringManager::IsLanguageLoaded(const LanguageInfo& info) const
{
    const i32 index = LanguageTable::IndexOf(info);
    // The range test must come first, as -1 would index before the array.
    return index >= 0 && m_loaded[index];
}

void StringManager::SetCurrentLanguage(const LanguageInfo& info)
{
    // The address of `info` itself is kept, not a copy, so the row must outlive its time as the
    // current language.
    m_current = LanguageTable::IndexOf(info) >= 0 ? &info : &LanguageTable::Get(LanguageTable::kEnglish);
}

const char* StringManager::GetLanguageName(const LanguageID& language) const
{
    const LanguageInfo* info = LanguageTable::FindLanguageInfo(language);
    return info != nullptr ? info->Name : nullptr;
}

LanguageID StringManager::FindLanguageByName(const char* name) const
{
    const LanguageInfo* info = LanguageTable::FindLanguageInfoByName(name);
    return info != nullptr ? info->GUID : LanguageID{};
}

const unichar* StringManager::GetString(const char* key, const LanguageID& /*language*/, bool /*fallback*/,
                                        bool logMissing)
{
    if (key != nullptr && logMissing)
        GameConsole::PrintErrorMessage(kChannelStrings, "Unable to find string, or string is empty: %s", key);
    return nullptr;
}

bool StringManager::LoadBinaryLocalization()
{
    m_localizationLoaded = true;
    return true;
}

bool StringManager::LoadXMLLocalization()
{
    m_localizationLoaded = true;
    return true;
}

bool StringManager::InitFonts(const char* directory, const char* fileName)
{
    (void)directory;
    (void)fileName;
    m_fontsInitialised = true;
    return true;
}

void StringManager::Shutdown()
{
    // The current language stays as it was, and this object remains the language service until it
    // is destroyed.
    for (bool& loaded : m_loaded)
        loaded = false;
    m_localizationLoaded = false;
    m_fontsInitialised = false;
}

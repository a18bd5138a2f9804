#include "text/StringManager.h"

#include "core/log/GameConsole.h"

StringManager* g_stringManager = nullptr;

namespace
{
i32 IndexOf(const LanguageRecord& record)
{
    for (u32 i = 0; i < LanguageTable::kLanguageCount; ++i)
    {
        if (&LanguageTable::Get(i) == &record)
        {
            return static_cast<i32>(i);
        }
    }
    return -1;
}
} // namespace

StringManager::StringManager(bool standalone)
    : m_standalone(standalone), m_current(&LanguageTable::Get(LanguageTable::kEnglish))
{
}

bool StringManager::LoadLanguage(const LanguageRecord* record, const char* name)
{
    const i32 index = record != nullptr ? IndexOf(*record) : -1;
    if (index < 0)
    {
        GameConsole::PrintErrorMessage(kChannelLocalisation, "Attempt to load non-existing localization {%s}",
                                       name != nullptr ? name : "");
        return false;
    }
    m_loaded[index] = true;
    return true;
}

const char* StringManager::GetLanguageName(const LanguageRecord& record) const
{
    const i32 index = IndexOf(record);
    return index >= 0 && m_loaded[index] ? record.Name : nullptr;
}

void StringManager::SetCurrentLanguage(const LanguageRecord& record)
{
    m_current = IndexOf(record) >= 0 ? &record : &LanguageTable::Get(LanguageTable::kEnglish);
}

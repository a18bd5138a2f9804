#pragma once
#include "text/LanguageService.h"
#include "text/LanguageTable.h"

#include <cstring>

// A string manager stand-in for the configurations' tests: it registers one
// language under a name of its own choosing (as a language pack would) and
// counts default-language updates. Installed while it lives.
class FakeLanguageService final : public LanguageService
{
public:
    FakeLanguageService(const LanguageInfo& language, const char* registeredName)
        : m_language(language.GUID), m_name(registeredName)
    {
        SetLanguageService(this);
    }
    ~FakeLanguageService() override { SetLanguageService(nullptr); }
    FakeLanguageService(const FakeLanguageService&) = delete;
    FakeLanguageService& operator=(const FakeLanguageService&) = delete;

    const char* GetLanguageName(const LanguageID& language) const override
    {
        return language == m_language ? m_name : nullptr;
    }
    LanguageID FindLanguageByName(const char* name) const override
    {
        return name != nullptr && std::strcmp(name, m_name) == 0 ? m_language : LanguageID{};
    }
    LanguageID GetCurrentLanguage() const override { return m_language; }
    bool UpdateDefaultLanguage() override
    {
        ++defaultLanguageUpdates;
        return true;
    }
    const unichar* GetString(const char*, const LanguageID&, bool, bool) override { return nullptr; }

    int defaultLanguageUpdates = 0;

private:
    LanguageID m_language;
    const char* m_name;
};

#pragma once
#include "platform/Types.h"
#include "text/LanguageTable.h"

// The string manager's language bookkeeping: which languages have their
// string collection loaded and which one is current. The string tables
// themselves, fonts and language packs belong here too once the text
// subsystem reads them; this holds only what the configurations ask of it.
// Main thread only.
class StringManager
{
public:
    // `standalone`: the shipped build, which reads binary localisation.
    explicit StringManager(bool standalone);

    bool IsStandalone() const { return m_standalone; }

    // Marks the language's collection as loaded. A null record is no language:
    // logged as "Attempt to load non-existing localization {%s}" with `name`.
    bool LoadLanguage(const LanguageRecord* record, const char* name = nullptr);
    // The name under which the language's collection is loaded, or null when
    // it is not loaded.
    const char* GetLanguageName(const LanguageRecord& record) const;

    // English (the fallback) until a language is chosen.
    const LanguageRecord& GetCurrentLanguage() const { return *m_current; }
    // Makes `record` current; the default-language record means English.
    void SetCurrentLanguage(const LanguageRecord& record);

private:
    bool m_standalone;
    bool m_loaded[LanguageTable::kLanguageCount] = {};
    const LanguageRecord* m_current;
};

// The engine's string manager: created and deleted by the engine's start and
// close; null outside them.
extern StringManager* g_stringManager;

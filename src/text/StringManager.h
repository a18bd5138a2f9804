#pragma once
#include "platform/Types.h"
#include "text/LanguageService.h"
#include "text/LanguageTable.h"

// The string manager's language bookkeeping: the 14 table languages are
// registered, which of them have their strings loaded, which one is current.
// It answers the language service for the configurations; it holds no string
// tables yet, so every key lookup finds nothing. Main thread only.
class StringManager : public LanguageService
{
public:
    // `standalone`: the shipped build, which reads binary localisation.
    // Installs itself as the language service while it lives.
    explicit StringManager(bool standalone);
    ~StringManager() override;
    StringManager(const StringManager&) = delete;
    StringManager& operator=(const StringManager&) = delete;

    bool IsStandalone() const { return m_standalone; }

    // The language list of a standalone build (binary localisation files).
    bool LoadBinaryLocalization();
    // The language list of a development build ("Common/L10n/L10n.xml").
    bool LoadXMLLocalization();
    // The font definitions `fileName` in `directory` ("Localizations",
    // "Fonts.Config"); destroyed again by Shutdown.
    bool InitFonts(const char* directory, const char* fileName);
    bool HasLocalization() const { return m_localizationLoaded; }
    bool HasFonts() const { return m_fontsInitialised; }
    // Engine close: drops the string tables and the fonts; the language
    // bookkeeping goes with the object.
    void Shutdown();

    // Marks the language's strings as loaded. A null row is no language:
    // logged as "Attempt to load non-existing localization {%s}" with `name`.
    bool LoadLanguage(const LanguageInfo* info, const char* name = nullptr);
    bool IsLanguageLoaded(const LanguageInfo& info) const;

    // English until a language is chosen.
    const LanguageInfo& GetCurrentLanguageInfo() const { return *m_current; }
    // Makes `info` current; the default-language row means English.
    void SetCurrentLanguage(const LanguageInfo& info);

    // LanguageService.
    const char* GetLanguageName(const LanguageID& language) const override;
    LanguageID FindLanguageByName(const char* name) const override;
    LanguageID GetCurrentLanguage() const override { return m_current->GUID; }
    // The engine's start-up chooses the default language for now.
    bool UpdateDefaultLanguage() override { return true; }
    const unichar* GetString(const char* key, const LanguageID& language, bool fallback,
                             bool logMissing) override;

private:
    bool m_standalone;
    bool m_localizationLoaded = false;
    bool m_fontsInitialised = false;
    bool m_loaded[LanguageTable::kLanguageCount] = {};
    const LanguageInfo* m_current;
};

// The engine's string manager: created and deleted by the engine's start and
// close; null outside them.
extern StringManager* g_stringManager;

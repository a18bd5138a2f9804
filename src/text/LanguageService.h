#pragma once
#include "platform/Types.h"
#include "text/LanguageID.h"

// What the libraries below the string manager ask of it: the configurations
// (the text language's name and lookup, the project's default language) and
// the replacement containers (a key's text). The string manager implements
// it and installs itself while it exists; callers treat a missing service as
// "no languages registered". Main thread only.
class LanguageService
{
public:
    virtual ~LanguageService() = default;

    // The name a registered language is known by (the table's English name,
    // or a language pack's own name); null when `language` is not registered.
    virtual const char* GetLanguageName(const LanguageID& language) const = 0;
    // The first registered language whose name equals `name` exactly
    // (case-sensitive); the empty id for a null name or when none does.
    virtual LanguageID FindLanguageByName(const char* name) const = 0;
    // The language texts are shown in: the configured text language when it
    // is registered, else the default language.
    virtual LanguageID GetCurrentLanguage() const = 0;
    // Chooses the default language again from the project configuration.
    // False when no table language passes the project's language mask and
    // English was taken regardless.
    virtual bool UpdateDefaultLanguage() = 0;
    // The raw text of `key` (form tags unresolved) in `language` (the empty
    // id: the current language), falling back to English and then Polish
    // when `fallback` is set; null when missing, with the missing key logged
    // when `logMissing` is set. The text stays valid until the language is
    // unloaded or the key's text changes.
    virtual const unichar* GetString(const char* key, const LanguageID& language, bool fallback,
                                     bool logMissing) = 0;
};

// The service in force; null while no string manager exists.
LanguageService* GetLanguageService();
// Installs `service` (null removes it).
void SetLanguageService(LanguageService* service);

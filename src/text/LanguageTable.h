#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "platform/Types.h"

// A language's 16-byte identifier, byte for byte as the engine's GUIDs store
// it. All zero is the default language.
struct LanguageId
{
    u8 Bytes[16] = {};

    bool IsNull() const;
    bool operator==(const LanguageId& other) const;
};

// One language the game can show: identifier, English name (the name the
// configuration files use), two-letter code, native name and whether it is
// written in Chinese, Japanese or Korean characters.
struct LanguageRecord
{
    LanguageId Id;
    const char* Name;
    const char* Code;
    const unichar* NativeName;
    u8 IsCJK;
};

// The fixed table of the 14 built-in languages, in table order (Polish,
// English, German, French, Italian, Spanish, Japanese, Chinese, Russian,
// Portuguese, Korean, Ancient, Brazilian, Turkish). Constant data: any thread
// may read it at any time, also during static initialisation.
class LanguageTable
{
public:
    static constexpr u32 kLanguageCount = 14;
    static constexpr u32 kPolish = 0;
    static constexpr u32 kEnglish = 1;
    static constexpr u32 kAncient = 11;

    static const LanguageRecord& Get(u32 index);
    // The record standing for "no choice": null identifier, name "Default".
    static const LanguageRecord& GetDefaultLanguage();

    // Null for null, for exactly "Default" and for a name of no language;
    // otherwise the first record whose English name equals `name` exactly
    // (case-sensitive). Callers treat null as the default language.
    static const LanguageRecord* FindByName(const char* name);
    // Null for the null identifier and for an identifier of no language.
    static const LanguageRecord* FindById(const LanguageId& id);
    // FindByName, or the default-language record when that gives null.
    static const LanguageRecord& ResolveName(const char* name);

    // Appends "Default" and the 14 English names, the 14 sorted by name
    // (byte-wise): the editor's choices for the language properties.
    static void GetLanguageNameChoices(DynarraySafe<NameString>& choices);
};

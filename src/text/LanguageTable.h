#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "text/LanguageID.h"

// One language of the fixed table: its id, English name (the name the
// configuration files, file names and editor properties use), two-letter
// code, native name and whether it is written in Chinese, Japanese or Korean
// characters.
struct LanguageInfo
{
    LanguageID GUID;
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

    // The row at `index` in table order; English for an index beyond the table.
    static const LanguageInfo& Get(u32 index);
    // The row standing for "no choice": the empty id, name "Default".
    static const LanguageInfo& GetDefaultLanguage();
    // Table order of `info` when it is one of the table's rows, else -1.
    static i32 IndexOf(const LanguageInfo& info);

    // Null for the empty id; otherwise the first row with that id, null when none.
    static const LanguageInfo* FindLanguageInfo(const LanguageID& id);
    // Null for a null name and for exactly "Default"; otherwise the first row
    // whose English name equals `name` exactly (case-sensitive).
    static const LanguageInfo* FindLanguageInfoByName(const char* name);
    // FindLanguageInfoByName, or the default-language row when that gives null.
    static const LanguageInfo& ResolveName(const char* name);

    // Appends "Default" and the 14 English names, the 14 sorted byte-wise:
    // the editor's choices for the language properties.
    static void GetLanguageNameChoices(DynarraySafe<NameString>& choices);
};

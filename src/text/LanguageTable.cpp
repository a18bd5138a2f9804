/*
 * Answers lookups over a constant array of language rows, by index, id or exact English name. The
 * searches are linear scans that hand out references or pointers to static data, so callers free
 * nothing and can identify a row by its address. A separate default row outside the array stands
 * for no choice: the finders report it as null, and ResolveName turns that null back into the row.
 */
#include "text/LanguageTable.h"

#include <algorithm>
#include <cstring>

namespace
{
// Row order matters: kPolish, kEnglish and kAncient are indices into this array, and the id's last
// group counts up with the row, so row 10 ends in 0a.
constexpr LanguageInfo kLanguages[LanguageTable::kLanguageCount] = {
    {LanguageID::FromString("00000000-0000-0000-0000-000007800000"), "Polish", "PL", u"Polski", 0},
    {LanguageID::FromString("00000000-0000-0000-0000-000007800001"), "English", "EN", u"English", 0},
    {LanguageID::FromString("00000000-0000-0000-0000-000007800002"), "German", "DE", u"Deutsch", 0},
    {LanguageID::FromString("00000000-0000-0000-0000-000007800003"), "French", "FR", u"Fran\u00E7ais", 0},
    {LanguageID::FromString("00000000-0000-0000-0000-000007800004"), "Italian", "IT", u"Italiano", 0},
    {LanguageID::FromString("00000000-0000-0000-0000-000007800005"), "Spanish", "SP", u"Espa\u00F1ol", 0},
    {LanguageID::FromString("00000000-0000-0000-0000-000007800006"), "Japanese", "JA", u"\u65E5\u672C\u8A9E",
     1},
    {LanguageID::FromString("00000000-0000-0000-0000-000007800007"), "Chinese", "CH", u"\u6F22\u8A9E", 1},
    {LanguageID::FromString("00000000-0000-0000-0000-000007800008"), "Russian", "RU",
     u"\u0420\u0443\u0301\u0441\u0441\u043A\u0438\u0439", 0},
    {LanguageID::FromString("00000000-0000-0000-0000-000007800009"), "Portuguese", "PO", u"Portugu\u00EAs",
     0},
    {LanguageID::FromString("00000000-0000-0000-0000-00000780000a"), "Korean", "KO", u"\uD55C\uAD6D\uC5B4",
     1},
    {LanguageID::FromString("00000000-0000-0000-0000-00000780000b"), "Ancient", "CH", u"Ancient", 0},
    {LanguageID::FromString("00000000-0000-0000-0000-00000780000c"), "Brazilian", "BR",
     u"Portugu\u00EAs do Brasil", 0},
    {LanguageID::FromString("00000000-0000-0000-0000-00000780000d"), "Turkish", "TR", u"T\u00FCrk\u00E7e", 0},
};

// A typo in the texts above would silently give the empty id.
constexpr bool AllIdsParsed()
{
    for (const LanguageInfo& info : kLanguages)
    {
        // LanguageID::IsEmpty is not constexpr, so the bytes are tested here in a form that
        // static_assert can evaluate.
        bool empty = true;
        for (u8 b : info.GUID.GUID)
            empty = empty && b == 0;
        if (empty)
            return false;
    }
    return true;
}
static_assert(AllIdsParsed(), "every table language has a non-empty id");

constexpr LanguageInfo kDefaultLanguage = {LanguageID{}, "Default", "", u"", 0};
} // namespace

const LanguageInfo& LanguageTable::Get(u32 index)
{
    // The index is unsigned, so a -1 from IndexOf arrives as 0xFFFFFFFF and also gives English.
    return kLanguages[index < kLanguageCount ? index : kEnglish];
}

const LanguageInfo& LanguageTable::GetDefaultLanguage()
{
    return kDefaultLanguage;
}

i32 LanguageTable::IndexOf(const LanguageInfo& info)
{
    for (u32 i = 0; i < kLanguageCount; ++i)
    {
        // Compares addresses, not contents: a copy of a row gives -1, and so does the default row.
        if (&kLanguages[i] == &info)
            return static_cast<i32>(i);
    }
    return -1;
}

const LanguageInfo* LanguageTable::FindLanguageInfo(const LanguageID& id)
{
    if (id.IsEmpty())
        return nullptr;
    for (const LanguageInfo& info : kLanguages)
    {
        if (info.GUID == id)
            return &info;
    }
    return nullptr;
}

const LanguageInfo* LanguageTable::FindLanguageInfoByName(const char* name)
{
    // The null test has to come first, because strcmp needs a real string.
    if (name == nullptr || std::strcmp(name, "Default") == 0)
        return nullptr;
    for (const LanguageInfo& info : kLanguages)
    {
        if (std::strcmp(info.Name, name) == 0)
            return &info;
    }
    return nullptr;
}

const LanguageInfo& LanguageTable::ResolveName(const char* name)
{
    const LanguageInfo* info = FindLanguageInfoByName(name);
    return info != nullptr ? *info : kDefaultLanguage;
}

void LanguageTable::GetLanguageNameChoices(DynarraySafe<NameString>& choices)
{
    const char* names[kLanguageCount];
    for (u32 i = 0; i < kLanguageCount; ++i)
        names[i] = kLanguages[i].Name;
    // Sorts a local array of pointers, so the table keeps its order; the result runs from Ancient
    // and Brazilian to Turkish.
    std::sort(names, names + kLanguageCount,
              [](const char* a, const char* b) { return std::strcmp(a, b) < 0; });
    // Room for all 15 names is obtained before the first Add, so a failure here appends nothing
    // rather than part of the list.
    if (!choices.SetCapacity(choices.CurrentSize + static_cast<i32>(kLanguageCount) + 1))
        return;
    NameString name;
    name.Set("Default");
    choices.Add(name);
    for (const char* languageName : names)
    {
        name.Set(languageName);
        choices.Add(name);
    }
}

#include "text/LanguageTable.h"

#include <algorithm>
#include <cstring>

namespace
{
// Identifiers "00000000-0000-0000-0000-0000078000NN": bytes 10..15 hold
// 00 00 07 80 00 NN.
constexpr LanguageId MakeId(u8 index)
{
    LanguageId id;
    id.Bytes[12] = 0x07;
    id.Bytes[13] = 0x80;
    id.Bytes[15] = index;
    return id;
}

const LanguageRecord kLanguages[LanguageTable::kLanguageCount] = {
    {MakeId(0x00), "Polish", "PL", u"Polski", 0},
    {MakeId(0x01), "English", "EN", u"English", 0},
    {MakeId(0x02), "German", "DE", u"Deutsch", 0},
    {MakeId(0x03), "French", "FR", u"Fran\u00E7ais", 0},
    {MakeId(0x04), "Italian", "IT", u"Italiano", 0},
    {MakeId(0x05), "Spanish", "SP", u"Espa\u00F1ol", 0},
    {MakeId(0x06), "Japanese", "JA", u"\u65E5\u672C\u8A9E", 1},
    {MakeId(0x07), "Chinese", "CH", u"\u6F22\u8A9E", 1},
    {MakeId(0x08), "Russian", "RU", u"\u0420\u0443\u0301\u0441\u0441\u043A\u0438\u0439", 0},
    {MakeId(0x09), "Portuguese", "PO", u"Portugu\u00EAs", 0},
    {MakeId(0x0A), "Korean", "KO", u"\uD55C\uAD6D\uC5B4", 1},
    {MakeId(0x0B), "Ancient", "CH", u"Ancient", 0},
    {MakeId(0x0C), "Brazilian", "BR", u"Portugu\u00EAs do Brasil", 0},
    {MakeId(0x0D), "Turkish", "TR", u"T\u00FCrk\u00E7e", 0},
};

const LanguageRecord kDefaultLanguage = {LanguageId{}, "Default", "", u"", 0};
} // namespace

bool LanguageId::IsNull() const
{
    return *this == LanguageId{};
}

bool LanguageId::operator==(const LanguageId& other) const
{
    return std::memcmp(Bytes, other.Bytes, sizeof(Bytes)) == 0;
}

const LanguageRecord& LanguageTable::Get(u32 index)
{
    return kLanguages[index < kLanguageCount ? index : kEnglish];
}

const LanguageRecord& LanguageTable::GetDefaultLanguage()
{
    return kDefaultLanguage;
}

const LanguageRecord* LanguageTable::FindByName(const char* name)
{
    if (name == nullptr || std::strcmp(name, "Default") == 0)
    {
        return nullptr;
    }
    for (const LanguageRecord& record : kLanguages)
    {
        if (std::strcmp(record.Name, name) == 0)
        {
            return &record;
        }
    }
    return nullptr;
}

const LanguageRecord* LanguageTable::FindById(const LanguageId& id)
{
    if (id.IsNull())
    {
        return nullptr;
    }
    for (const LanguageRecord& record : kLanguages)
    {
        if (record.Id == id)
        {
            return &record;
        }
    }
    return nullptr;
}

const LanguageRecord& LanguageTable::ResolveName(const char* name)
{
    const LanguageRecord* record = FindByName(name);
    return record != nullptr ? *record : kDefaultLanguage;
}

void LanguageTable::GetLanguageNameChoices(DynarraySafe<NameString>& choices)
{
    const char* names[kLanguageCount];
    for (u32 i = 0; i < kLanguageCount; ++i)
    {
        names[i] = kLanguages[i].Name;
    }
    std::sort(names, names + kLanguageCount,
              [](const char* a, const char* b) { return std::strcmp(a, b) < 0; });
    if (!choices.SetCapacity(choices.CurrentSize + static_cast<i32>(kLanguageCount) + 1))
    {
        return;
    }
    NameString name;
    name.Set("Default");
    choices.Add(name);
    for (const char* languageName : names)
    {
        name.Set(languageName);
        choices.Add(name);
    }
}

#include "text/LanguageTable.h"
#include "text/LanguageID.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(LanguageTable, RowsAreTheFixedTableInTableOrder)
{
    struct Row
    {
        const char* guid;
        const char* name;
        const char* code;
        std::u16string nativeName;
        u8 isCJK;
    };
    const Row expected[] = {
        {"00000000-0000-0000-0000-000007800000", "Polish", "PL", u"Polski", 0},
        {"00000000-0000-0000-0000-000007800001", "English", "EN", u"English", 0},
        {"00000000-0000-0000-0000-000007800002", "German", "DE", u"Deutsch", 0},
        {"00000000-0000-0000-0000-000007800003", "French", "FR", u"Français", 0},
        {"00000000-0000-0000-0000-000007800004", "Italian", "IT", u"Italiano", 0},
        {"00000000-0000-0000-0000-000007800005", "Spanish", "SP", u"Español", 0},
        {"00000000-0000-0000-0000-000007800006", "Japanese", "JA", u"日本語", 1},
        {"00000000-0000-0000-0000-000007800007", "Chinese", "CH", u"漢語", 1},
        {"00000000-0000-0000-0000-000007800008", "Russian", "RU", u"Ру\u0301сский", 0},
        {"00000000-0000-0000-0000-000007800009", "Portuguese", "PO", u"Português", 0},
        {"00000000-0000-0000-0000-00000780000A", "Korean", "KO", u"한국어", 1},
        {"00000000-0000-0000-0000-00000780000B", "Ancient", "CH", u"Ancient", 0},
        {"00000000-0000-0000-0000-00000780000C", "Brazilian", "BR", u"Português do Brasil", 0},
        {"00000000-0000-0000-0000-00000780000D", "Turkish", "TR", u"Türkçe", 0},
    };
    ASSERT_EQ(std::size(expected), LanguageTable::kLanguageCount);
    for (u32 i = 0; i < LanguageTable::kLanguageCount; ++i)
    {
        const LanguageInfo& info = LanguageTable::Get(i);
        const Row& row = expected[i];
        EXPECT_STREQ(LanguageIDText(info.GUID).c_str(), row.guid) << row.name;
        EXPECT_STREQ(info.Name, row.name);
        EXPECT_STREQ(info.Code, row.code);
        EXPECT_EQ(std::u16string(info.NativeName), row.nativeName) << row.name;
        EXPECT_EQ(info.IsCJK, row.isCJK) << row.name;
        EXPECT_EQ(LanguageTable::IndexOf(info), static_cast<i32>(i));
        EXPECT_EQ(LanguageTable::FindLanguageInfo(info.GUID), &info);
        EXPECT_EQ(LanguageTable::FindLanguageInfoByName(row.name), &info);
    }
    // The text form shows the stored bytes from the last to the first.
    EXPECT_EQ(LanguageTable::Get(LanguageTable::kEnglish).GUID.GUID[0], 0x01);
    EXPECT_EQ(LanguageTable::Get(LanguageTable::kEnglish).GUID.GUID[2], 0x80);
    EXPECT_EQ(LanguageTable::Get(LanguageTable::kEnglish).GUID.GUID[3], 0x07);
    EXPECT_STREQ(LanguageTable::Get(LanguageTable::kPolish).Name, "Polish");
    EXPECT_STREQ(LanguageTable::Get(LanguageTable::kAncient).Name, "Ancient");
}

TEST(LanguageTable, LookupsRefuseTheDefaultNameCaseAndTheEmptyId)
{
    EXPECT_EQ(LanguageTable::FindLanguageInfoByName("english"), nullptr);
    EXPECT_EQ(LanguageTable::FindLanguageInfoByName("Default"), nullptr);
    EXPECT_EQ(LanguageTable::FindLanguageInfoByName(nullptr), nullptr);
    EXPECT_EQ(LanguageTable::FindLanguageInfoByName("Klingon"), nullptr);
    EXPECT_EQ(LanguageTable::FindLanguageInfo(LanguageID{}), nullptr);
    EXPECT_EQ(LanguageTable::FindLanguageInfo(LanguageID::FromString("00000000-0000-0000-0000-00000780000E")),
              nullptr);
    EXPECT_TRUE(LanguageTable::ResolveName("Klingon").GUID.IsEmpty());
    EXPECT_STREQ(LanguageTable::ResolveName("Default").Name, "Default");
    EXPECT_EQ(LanguageTable::IndexOf(LanguageTable::GetDefaultLanguage()), -1);
}

TEST(LanguageTable, ChoiceListStartsWithDefaultThenSortedNames)
{
    DynarraySafe<NameString> choices;
    LanguageTable::GetLanguageNameChoices(choices);
    std::vector<std::string> names;
    for (const NameString& name : choices)
        names.push_back(name.c_str());
    const std::vector<std::string> expected = {"Default", "Ancient",    "Brazilian", "Chinese",  "English",
                                               "French",  "German",     "Italian",   "Japanese", "Korean",
                                               "Polish",  "Portuguese", "Russian",   "Spanish",  "Turkish"};
    EXPECT_EQ(names, expected);
}

TEST(LanguageID, ParsesFormatsAndOrdersLikeGuids)
{
    const LanguageID id = LanguageID::FromString("0a0B0c0D-1-2-3-4-5");
    EXPECT_TRUE(id.IsEmpty()) << "a text that is not a GUID gives the empty id";
    const LanguageID a = LanguageID::FromString("01000000-0000-0000-0000-0000000000FF");
    const LanguageID b = LanguageID::FromString("00000000-0000-0000-0000-0000000001FE");
    EXPECT_STREQ(LanguageIDText(a).c_str(), "01000000-0000-0000-0000-0000000000FF");
    // The last stored byte decides first (the leftmost digits of the text).
    EXPECT_GT(LanguageID::Compare(a, b), 0);
    EXPECT_LT(LanguageID::Compare(b, a), 0);
    EXPECT_TRUE(a == a);
    EXPECT_TRUE(a != b);
    EXPECT_EQ(a.GUID[15], 0x01);
    EXPECT_EQ(a.GUID[0], 0xFF);
}

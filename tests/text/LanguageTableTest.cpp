#include "text/LanguageTable.h"
#include "text/StringManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(LanguageTable, LooksUpByExactNameOnly)
{
    ASSERT_NE(LanguageTable::FindByName("English"), nullptr);
    EXPECT_STREQ(LanguageTable::FindByName("English")->Code, "EN");
    EXPECT_EQ(LanguageTable::FindByName("english"), nullptr);
    EXPECT_EQ(LanguageTable::FindByName("Default"), nullptr);
    EXPECT_EQ(LanguageTable::FindByName(nullptr), nullptr);
    EXPECT_EQ(LanguageTable::FindByName("Klingon"), nullptr);
    EXPECT_TRUE(LanguageTable::ResolveName("Klingon").Id.IsNull());
}

TEST(LanguageTable, IdentifiersFollowTableOrder)
{
    for (u32 i = 0; i < LanguageTable::kLanguageCount; ++i)
    {
        const LanguageRecord& record = LanguageTable::Get(i);
        EXPECT_EQ(record.Id.Bytes[12], 0x07);
        EXPECT_EQ(record.Id.Bytes[13], 0x80);
        EXPECT_EQ(record.Id.Bytes[15], i);
        EXPECT_EQ(LanguageTable::FindById(record.Id), &record);
    }
    EXPECT_EQ(LanguageTable::FindById(LanguageId{}), nullptr);
    EXPECT_STREQ(LanguageTable::Get(LanguageTable::kAncient).Code, "CH");
    EXPECT_EQ(LanguageTable::Get(7).IsCJK, 1);
}

TEST(LanguageTable, ChoiceListStartsWithDefaultThenSortedNames)
{
    DynarraySafe<NameString> choices;
    LanguageTable::GetLanguageNameChoices(choices);
    std::vector<std::string> names;
    for (const NameString& name : choices)
    {
        names.push_back(name.c_str());
    }
    const std::vector<std::string> expected = {"Default", "Ancient",    "Brazilian", "Chinese",  "English",
                                               "French",  "German",     "Italian",   "Japanese", "Korean",
                                               "Polish",  "Portuguese", "Russian",   "Spanish",  "Turkish"};
    EXPECT_EQ(names, expected);
}

TEST(StringManager, NamesOnlyLoadedLanguages)
{
    StringManager manager(true);
    const LanguageRecord& german = *LanguageTable::FindByName("German");
    EXPECT_EQ(manager.GetLanguageName(german), nullptr);
    EXPECT_TRUE(manager.LoadLanguage(&german));
    EXPECT_STREQ(manager.GetLanguageName(german), "German");
    EXPECT_FALSE(manager.LoadLanguage(nullptr, "Klingon"));
    EXPECT_STREQ(manager.GetCurrentLanguage().Name, "English");
    manager.SetCurrentLanguage(LanguageTable::GetDefaultLanguage());
    EXPECT_STREQ(manager.GetCurrentLanguage().Name, "English");
}

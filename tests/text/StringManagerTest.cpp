#include "text/StringManager.h"
#include "support/LogCapture.h"
#include "text/LanguageService.h"
#include "text/LanguageTable.h"

#include <gtest/gtest.h>

TEST(StringManager, ServesTheTableLanguagesWhileItLives)
{
    EXPECT_EQ(GetLanguageService(), nullptr);
    {
        StringManager manager(true);
        ASSERT_EQ(GetLanguageService(), &manager);
        const LanguageInfo& german = *LanguageTable::FindLanguageInfoByName("German");
        EXPECT_STREQ(manager.GetLanguageName(german.GUID), "German");
        EXPECT_EQ(manager.GetLanguageName(LanguageID{}), nullptr);
        EXPECT_TRUE(manager.FindLanguageByName("German") == german.GUID);
        EXPECT_TRUE(manager.FindLanguageByName("Default").IsEmpty());

        EXPECT_TRUE(manager.GetCurrentLanguage() == LanguageTable::Get(LanguageTable::kEnglish).GUID);
        manager.SetCurrentLanguage(german);
        EXPECT_TRUE(manager.GetCurrentLanguage() == german.GUID);
        manager.SetCurrentLanguage(LanguageTable::GetDefaultLanguage());
        EXPECT_STREQ(manager.GetCurrentLanguageInfo().Name, "English");

        EXPECT_FALSE(manager.IsLanguageLoaded(german));
        EXPECT_TRUE(manager.LoadLanguage(&german));
        EXPECT_TRUE(manager.IsLanguageLoaded(german));
        LogCapture log;
        EXPECT_FALSE(manager.LoadLanguage(nullptr, "Klingon"));
        EXPECT_TRUE(log.Contains("Attempt to load non-existing localization {Klingon}"));
        EXPECT_EQ(manager.GetString("Menu/Title", LanguageID{}, true, true), nullptr);
        EXPECT_TRUE(log.Contains("Unable to find string, or string is empty: Menu/Title"));
    }
    EXPECT_EQ(GetLanguageService(), nullptr);
}

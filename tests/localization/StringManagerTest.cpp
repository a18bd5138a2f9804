/*
 * Checks how the string manager discovers languages, picks the default one, looks texts up and
 * edits them, using language files written into a temporary data folder. A test puts its files in
 * place first, then calls MakeManager, and works from there on the manager it returns or on
 * m_manager. Settings are changed directly in g_projectConfig, and the manager takes them up when
 * it is built, through UpdateDefaultLanguage or through the project's change notice. LookupTest
 * adds three loaded languages to the base fixture, while the used-character test needs neither
 * folder nor manager.
 */
#include "LocalizationTestFixture.h"
#include "localization/SpeakerNames.h"
#include "localization/UsedCharacters.h"
#include "localization/tree/GameString.h"
#include "localization/tree/GameStringGroup.h"
#include "reflection/config/ProjectConfig.h"
#include "support/LogCapture.h"
#include "text/FormTags.h"
#include "text/LocalizedStringTable.h"
#include "text/UsedCharacterTable.h"

using l10ntest::Language;
using l10ntest::TextFormFile;
using l10ntest::Wide;

TEST_F(LocalizationTest, DiscoveryMakesThePackFoldersCopiesShippedPacksAndRegistersTheTable)
{
    // The packs have to exist before MakeManager, because the checks after it expect discovery to
    // be finished without a further call. Kept.lngp lies in both mounts with different bytes, so
    // an overwrite would show in its content.
    WriteFile("programDir", "LocalizationPacks/Shipped.lngp", "shipped");
    WriteFile("programDir", "LocalizationPacks/Kept.lngp", "shipped");
    WriteFile("locals", "LocalizationPacks/Kept.lngp", "the user's own");

    StringManager& manager = MakeManager(false);

    EXPECT_TRUE(Exists("locals", "LocalizationBinFonts"));
    EXPECT_EQ(testsupport::ReadFileBytes(HostPath("locals", "LocalizationPacks/Shipped.lngp")), "shipped");
    EXPECT_EQ(testsupport::ReadFileBytes(HostPath("locals", "LocalizationPacks/Kept.lngp")), "the user's own")
        << "a pack the user has is never overwritten";

    // No pack header reads yet, so the table languages stand, in table order.
    Dynarray<StringManager::AvailableLanguage> languages;
    manager.GetAvailableLanguages(languages);
    ASSERT_EQ(languages.CurrentSize, static_cast<i32>(LanguageTable::kLanguageCount));
    // Both sides of the comparison come from LanguageTable, so a new or moved table row needs no
    // edit here, but a list in another order fails.
    for (u32 i = 0; i < LanguageTable::kLanguageCount; ++i)
    {
        EXPECT_TRUE(languages[static_cast<i32>(i)].GUID == LanguageTable::Get(i).GUID);
        EXPECT_STREQ(languages[static_cast<i32>(i)].Name, LanguageTable::Get(i).Name);
    }
    EXPECT_TRUE(manager.IsBuiltInLanguage(Language("Turkish")));
    EXPECT_FALSE(manager.IsBuiltInLanguage(LanguageID{}));
    // Names match with their exact case: "Korean" finds the language, "korean" gives the empty ID.
    EXPECT_TRUE(manager.FindLanguageByName("Korean") == Language("Korean"));
    EXPECT_TRUE(manager.FindLanguageByName("korean").IsEmpty());
    EXPECT_STREQ(manager.GetLanguageName(Language("German")), "German");
}

TEST_F(LocalizationTest, DefaultLanguageFollowsTheProjectAndItsMask)
{
    // One row of project settings with the outcome. The result field is what UpdateDefaultLanguage
    // returns, and it is separate from the language chosen: in the last row no language passes the
    // empty require mask, so the call returns false and English is still set.
    struct Case
    {
        const char* defaultLanguage;
        std::vector<const char*> mask;
        u32 mode;
        const char* expected;
        bool result;
    };
    // An unknown name such as "Klingon" acts like "Default" and gives English. When a mask rules
    // German out, the choice is another permitted language, not automatically English. The require
    // row lists Turkish before French and expects French, so the order of the mask does not
    // decide.
    const Case cases[] = {
        {"Default", {}, ProjectConfig::kMaskModeExclude, "English", true},
        {"Klingon", {}, ProjectConfig::kMaskModeExclude, "English", true},
        {"German", {}, ProjectConfig::kMaskModeExclude, "German", true},
        {"German", {"German"}, ProjectConfig::kMaskModeExclude, "Polish", true},
        {"German", {"Turkish", "French"}, ProjectConfig::kMaskModeRequire, "French", true},
        {"German", {}, ProjectConfig::kMaskModeRequire, "English", false},
    };
    StringManager& manager = MakeManager(false);
    for (const Case& c : cases)
    {
        g_projectConfig.m_defaultLanguage.Set(c.defaultLanguage);
        g_projectConfig.m_languageMaskMode = c.mode;
        // One manager and one configuration serve all rows, and Add appends. Without Free, the
        // "German" of the fourth row would still be in the mask of the fifth, where it would count
        // as a required language.
        g_projectConfig.m_languageMask.Free();
        for (const char* name : c.mask)
            g_projectConfig.m_languageMask.Add(NameString(name));
        EXPECT_EQ(manager.UpdateDefaultLanguage(), c.result) << c.defaultLanguage;
        EXPECT_TRUE(manager.GetDefaultLanguage() == Language(c.expected))
            << c.defaultLanguage << " " << c.expected;
        // With no configuration naming a language, the default is current.
        EXPECT_TRUE(manager.GetCurrentLanguage() == Language(c.expected));
    }
    // The project's change notice reaches the manager through the service.
    g_projectConfig.m_languageMask.Free();
    // The last row left the require mode behind. With an empty mask that mode lets no language
    // through, so "Italian" could not become the default.
    g_projectConfig.m_languageMaskMode = ProjectConfig::kMaskModeExclude;
    g_projectConfig.m_defaultLanguage.Set("Italian");
    // UpdateDefaultLanguage is not called here, so the new default can reach the manager only
    // through this notice.
    g_projectConfig.OnPropertyChanged("Default language");
    EXPECT_TRUE(manager.GetDefaultLanguage() == Language("Italian"));
}

// Loads three languages whose keys overlap on purpose: Menu/Title has a different text in each,
// while Only/English and Only/Polish exist in one file each. The text a lookup returns therefore
// tells which table it came from.
class LookupTest : public LocalizationTest
{
protected:
    void SetUp() override
    {
        LocalizationTest::SetUp();
        WriteFile("localizations", "English.lang",
                  TextFormFile(l10ntest::EnglishSource() + "Only/English|English only\n"));
        WriteFile("localizations", "Polish.lang",
                  TextFormFile("Only/Polish|Tylko po polsku\nMenu/Title|Schron\n"));
        WriteFile("localizations", "German.lang",
                  TextFormFile("Menu/Title|Unterschlupf\n"
                               "Game/Scavenger/Leaves|{ms|Er}{fs|Sie} geht.\n"));
        // Set before the manager is built, so German is the default from the start. It is also the
        // current language, as no configuration names another.
        g_projectConfig.m_defaultLanguage.Set("German");
        StringManager& manager = MakeManager(false);
        for (const char* name : {"English", "Polish", "German"})
            ASSERT_TRUE(manager.LoadLanguage(Language(name))) << name;
    }
};

TEST_F(LookupTest, TextsComeFromTheCurrentLanguageThenEnglishThenPolish)
{
    // An empty LanguageID asks for the current language, here German. Of the two flags at the end,
    // the first allows the fallback to other languages and the second logs a miss.
    StringManager& manager = *m_manager;
    EXPECT_EQ(Wide(manager.GetString("Menu/Title", LanguageID{}, true, false)), u"Unterschlupf");
    EXPECT_EQ(Wide(manager.GetString("Menu/Title", Language("English"), true, false)), u"Shelter")
        << "read from the project's English source";
    EXPECT_EQ(Wide(manager.GetString("Only/English", LanguageID{}, true, false)), u"English only");
    EXPECT_EQ(Wide(manager.GetString("Only/Polish", LanguageID{}, true, false)), u"Tylko po polsku");

    LogCapture log;
    EXPECT_EQ(manager.GetString("Only/English", LanguageID{}, false, true), nullptr);
    EXPECT_TRUE(log.Contains("Unable to find string, or string is empty: Only/English"));
    log.Clear();
    EXPECT_EQ(manager.GetString("Nowhere", LanguageID{}, true, true), nullptr);
    // The count is 1 although the fallback goes through several languages: a miss is reported once
    // per lookup, not once per table.
    EXPECT_EQ(log.Count("Unable to find string, or string is empty: Nowhere"), 1);
    EXPECT_EQ(manager.GetString("Menu/Title", Language("Spanish"), false, false), nullptr)
        << "lookups never load a language";
    log.Clear();
    // A well-formed ID that belongs to no language. It gets its own message, so the log tells an
    // unknown language from a missing key.
    LanguageID unknown = LanguageID::FromString("00000000-0000-0000-0000-0000DEADBEEF");
    EXPECT_EQ(manager.GetString("Menu/Title", unknown, false, true), nullptr);
    EXPECT_TRUE(log.Contains("Attempt to get string from non-existing localization"));
}

TEST_F(LookupTest, FormTagsResolveOnlyInTheGenderedLookup)
{
    StringManager& manager = *m_manager;
    EXPECT_EQ(Wide(manager.GetString("Game/Scavenger/Leaves", LanguageID{}, true, false)),
              u"{ms|Er}{fs|Sie} geht.");
    // In "{ms|Er}{fs|Sie} geht." the argument 1 keeps the fs text and drops the ms text, which
    // leaves "Sie geht.". The English call below passes 0 and gets the "He" form.
    EXPECT_EQ(Wide(manager.GetGenderedString("Game/Scavenger/Leaves", 1, kFormNone, LanguageID{}, nullptr,
                                             true, false)),
              u"Sie geht.");
    EXPECT_EQ(Wide(manager.GetGenderedString("Game/Scavenger/Leaves", 0, 0, Language("English"), nullptr,
                                             true, false)),
              u"He leaves for the night.");
}

TEST_F(LookupTest, SetStringCopiesRemovesAndKeepsAnEmptyTextAsMissing)
{
    StringManager& manager = *m_manager;
    const LanguageID german = Language("German");
    manager.SetString("Menu/Quit", german, u"Beenden");
    EXPECT_EQ(Wide(manager.GetString("Menu/Quit", german, false, false)), u"Beenden");
    manager.SetString("Menu/Quit", german, u"");
    EXPECT_EQ(manager.GetString("Menu/Quit", german, false, false), nullptr);
    EXPECT_EQ(Wide(manager.GetString("Menu/Quit", german, true, false)), u"Quit")
        << "an empty text falls back";
    EXPECT_NE(manager.GetStringText("Menu/Quit", german), nullptr);
    manager.SetString("Menu/Title", german, nullptr);
    // With the German text gone the lookup gives the English "Shelter", not the Polish "Schron",
    // so this also holds the order of the fallback.
    EXPECT_EQ(Wide(manager.GetString("Menu/Title", german, true, false)), u"Shelter");
    // GetStringText returns the address of a text pointer, hence the dereference. For a removed
    // text that address is still valid and the pointer behind it is null.
    EXPECT_EQ(*manager.GetStringText("Menu/Title", german), nullptr);

    // A language without a file gets an empty table to edit.
    const LanguageID french = Language("French");
    manager.SetString("Menu/Title", french, u"Abri");
    EXPECT_EQ(Wide(*manager.GetStringText("Menu/Title", french)), u"Abri");

    LogCapture log;
    manager.SetString("Menu/Title", LanguageID::FromString("00000000-0000-0000-0000-0000DEADBEEF"), u"x");
    EXPECT_TRUE(log.Contains("Attempt to set string for non-existing localization {"));
}

TEST_F(LookupTest, SpeakerNamesComeFromTheKeysDescription)
{
    StringManager& manager = *m_manager;
    GameStringGroup* game = manager.GetRootGroup()->AddGroup("Game");
    GameStringGroup* scavenger = game->AddGroup("Scavenger");
    GameString* leaves = scavenger->AddString("Leaves");
    // This string has a description but is given no text here, which separates "no text" from "no
    // description" in the checks below.
    GameString* silent = scavenger->AddString("Silent");
    ASSERT_NE(leaves, nullptr);
    ASSERT_NE(silent, nullptr);
    leaves->GetDescription().Speaker = 7;

    // A null entry follows the last name, so kSpeakerNameCount is the first index that names no
    // speaker.
    EXPECT_EQ(kSpeakerNames[kSpeakerNameCount], nullptr);
    EXPECT_STREQ(kSpeakerNames[0], "none");
    // A marker that no lookup returns. It is set again before most calls, so a lookup that leaves
    // the out parameter alone fails the check instead of passing on an old value.
    const char* speaker = "unset";
    manager.GetString("Game/Scavenger/Leaves", LanguageID{}, &speaker, true, false);
    EXPECT_STREQ(speaker, kSpeakerNames[7]);
    speaker = "unset";
    manager.GetString("Game/Scavenger/Silent", LanguageID{}, &speaker, true, false);
    EXPECT_STREQ(speaker, "none") << "found or not, the speaker is given";
    silent->GetDescription().Speaker = kSpeakerNameCount;
    manager.GetString("Game/Scavenger/Silent", LanguageID{}, &speaker, true, false);
    EXPECT_EQ(speaker, nullptr) << "outside the table";
    speaker = "unset";
    manager.GetString("Game/Nobody", LanguageID{}, &speaker, true, false);
    EXPECT_EQ(speaker, nullptr) << "no description";
}

TEST(UsedCharacters, MarksSurrogatePairsAndUpperCasePartnersButNothingFromU30000)
{
    LocalizedStringTable strings;
    // U+0436 (lower-case zhe), U+1F600 as a pair, U+30000 as a pair.
    strings.SetString("a", u"\u0436\U0001F600");
    strings.SetString("b", u"\U00030000x");
    auto used = std::make_unique<UsedCharacterTable>();
    BuildUsedCharacterTable(strings, *used);
    EXPECT_TRUE(used->IsMarked(0x00) && used->IsMarked(0xFF)) << "Latin-1 is always present";
    EXPECT_TRUE(used->IsMarked(0xFFFD)) << "so is the replacement character";
    EXPECT_TRUE(used->IsMarked(0x0436));
    EXPECT_TRUE(used->IsMarked(0x0416)) << "the upper-case partner";
    EXPECT_TRUE(used->IsMarked(0x1F600));
    // U+1F600 less 0x10000 is 0xF600; its top ten bits, 0x3D, give the first half 0xD83D. Marking
    // the text unit by unit would set that entry.
    EXPECT_FALSE(used->IsMarked(0xD83D)) << "a pair is one character";
    // The first code after Latin-1, so the range that is present without any text must end at
    // 0xFF.
    EXPECT_FALSE(used->IsMarked(0x0100));
    EXPECT_FALSE(used->IsMarked(0x30000));
}

TEST_F(LocalizationTest, AFinalBuildCannotLoadATableLanguageWithoutItsPack)
{
    // The language file is there, so the failure below does not come from a missing file.
    WriteFile("localizations", "Turkish.lang", TextFormFile("Menu/Title|Sığınak\n"));
    StringManager& manager = MakeManager(true);
    LogCapture log;
    EXPECT_FALSE(manager.LoadLanguage(Language("Turkish")));
    EXPECT_TRUE(log.Contains("Could not load localization \"localizations/Turkish.lang\""));
    // Lookups read an empty ID as the current language, but LoadLanguage takes it as a language
    // that does not exist.
    EXPECT_FALSE(manager.LoadLanguage(LanguageID{}));
    EXPECT_TRUE(log.Contains("Attempt to load non-existing localization {"));
}

/*
 * Loads a language while the provider names no mods, then names two and merges their files into
 * the table already in memory. The merge takes the ids from the provider anew, so the test can
 * change the list after the load. Two further entries show when a merge leaves an entry alone.
 */
#include "LocalizationTestFixture.h"
#include "localization/LanguageEntry.h"
#include "localization/LocalizationMods.h"
#include "text/LocalizedStringTable.h"

#include <string>
#include <vector>

// Mods are mounted after the engine loaded the current language: their
// string files join the loaded table afterwards, in mounting order.
namespace addonmergeafterloadtest
{
class LateMods final : public LocalizationModsProvider
{
public:
    void CollectLocalizationModIds(DynarraySafe<NameString>& ids) const override
    {
        for (const char* id : m_ids)
            ids.Add(NameString(id));
    }
    // Public so that the test can fill it after Load; the order of the ids decides which file
    // wins.
    std::vector<const char*> m_ids;
};
} // namespace addonmergeafterloadtest

using l10ntest::Wide;

TEST_F(LocalizationTest, ModsMountedAfterTheLoadMergeTheirStringsIntoTheLoadedLanguage)
{
    WriteFile("localizations", "Base.lang", l10ntest::TextFormFile("a|base a\nb|base b\n"));
    WriteFile("localizations", "Late_first.lang",
              l10ntest::WholeStreamFile({{"a", u"first a"}, {"b", u"first b"}}));
    // Both files define b and only the first defines a, so the merged table shows the order: a
    // from first, b from second.
    WriteFile("localizations", "Late_second.lang", l10ntest::WholeStreamFile({{"b", u"second b"}}));
    addonmergeafterloadtest::LateMods mods;
    SetLocalizationModsProvider(&mods);

    LanguageEntry entry;
    entry.FileName.Set("localizations/Base.lang");
    entry.LanguageName = "Late";
    entry.LoadAddOnFiles = 1;
    ASSERT_TRUE(entry.Load());
    EXPECT_EQ(Wide(entry.StringTable->GetVariant("b", 2, 2)), u"base b");

    mods.m_ids = {"first", "second"};
    // The second round merges the same files into a table that already holds them and must end
    // with the same strings.
    for (int merge = 0; merge < 2; ++merge)
    {
        SCOPED_TRACE(merge == 0 ? "merged once" : "merged again");
        entry.MergeAddOnFiles();
        EXPECT_EQ(Wide(entry.StringTable->GetVariant("a", 2, 2)), u"first a");
        EXPECT_EQ(Wide(entry.StringTable->GetVariant("b", 2, 2)), u"second b") << "the later mod wins";
    }

    // A language that is not loaded stays so, and one that takes no add-on
    // files keeps its own strings.
    LanguageEntry unloaded;
    unloaded.FileName.Set("localizations/Base.lang");
    unloaded.LanguageName = "Late";
    unloaded.LoadAddOnFiles = 1;
    unloaded.MergeAddOnFiles();
    EXPECT_EQ(unloaded.StringTable, nullptr);
    LanguageEntry own;
    own.FileName.Set("localizations/Base.lang");
    own.LanguageName = "Late";
    // own leaves LoadAddOnFiles at its default while both mods are still registered, so the flag
    // alone keeps their strings out.
    ASSERT_TRUE(own.Load());
    own.MergeAddOnFiles();
    EXPECT_EQ(Wide(own.StringTable->GetVariant("b", 2, 2)), u"base b");
    SetLocalizationModsProvider(nullptr);
}

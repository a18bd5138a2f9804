/*
 * Checks how localization handles bad names, broken or truncated master collections, migration
 * conflicts and overlong paths. The collection tests build XML text, deserialize it into a
 * GameStringCollection and write its binary image to the file that LoadMasterBinary reads. An
 * accepted collection replaces the string tree for lookups, while a refused one leaves the tree in
 * use. The add-on test needs its mod provider registered before the entry is loaded.
 */
#include "LocalizationTestFixture.h"
#include "localization/GameStringCollection.h"
#include "localization/LanguageEntry.h"
#include "localization/LocalizationMods.h"
#include "localization/PlainPathComponent.h"
#include "localization/tree/GameString.h"
#include "localization/tree/GameStringGroup.h"
#include "reflection/xml/XMLObjectText.h"
#include "support/LogCapture.h"
#include "text/LocalizedStringTable.h"

#include <filesystem>
#include <fstream>

using l10ntest::Language;
using l10ntest::TextFormFile;
using l10ntest::Wide;

TEST(PlainPathComponent, RefusesNamesThatCouldLeaveTheirFolder)
{
    for (const char* good : {"English", "Português do Brasil", "mod-1.2", "a b"})
        EXPECT_TRUE(IsPlainPathComponent(good)) << good;
    for (const char* bad : {"", ".", "..", "a/b", "a\\b", "c:x", "tab\there", "../evil"})
        EXPECT_FALSE(IsPlainPathComponent(bad)) << bad;
    EXPECT_FALSE(IsPlainPathComponent(nullptr));
}

namespace
{
// Registers itself as the provider for its own lifetime, so a test that leaves early through a
// failed ASSERT still unregisters it. Only one may live at a time, since the destructor sets the
// provider to null.
class FixedMods final : public LocalizationModsProvider
{
public:
    explicit FixedMods(std::vector<const char*> ids) : m_ids(std::move(ids))
    {
        SetLocalizationModsProvider(this);
    }
    ~FixedMods() override { SetLocalizationModsProvider(nullptr); }
    void CollectLocalizationModIds(DynarraySafe<NameString>& ids) const override
    {
        for (const char* id : m_ids)
            ids.Add(NameString(id));
    }

private:
    std::vector<const char*> m_ids;
};
} // namespace

TEST_F(LocalizationTest, AddOnFilesMergeOnlyUnderPlainNames)
{
    WriteFile("localizations", "Base.lang", TextFormFile("a|base a\nb|base b\nc|base c\n"));
    WriteFile("localizations", "Extra.lang", l10ntest::WholeStreamFile({{"a", u"own a"}, {"b", u"own b"}}));
    WriteFile("localizations", "Extra_mymod.lang", l10ntest::WholeStreamFile({{"b", u"mod b"}}));
    // Only mymod leads to a merged file; the other two ids hold separators and account for the two
    // skip messages below.
    FixedMods mods({"mymod", "../Base", "bad/id"});

    LanguageEntry entry;
    entry.FileName.Set("localizations/Base.lang");
    entry.LanguageName = "Extra";
    entry.LoadAddOnFiles = 1;
    LogCapture log;
    ASSERT_TRUE(entry.Load());
    EXPECT_EQ(l10ntest::Wide(entry.StringTable->GetVariant("a", 2, 2)), u"own a");
    EXPECT_EQ(l10ntest::Wide(entry.StringTable->GetVariant("b", 2, 2)), u"mod b") << "later files win";
    EXPECT_EQ(l10ntest::Wide(entry.StringTable->GetVariant("c", 2, 2)), u"base c");
    EXPECT_EQ(log.Count("skipped: the name is not a plain file name"), 2);

    LanguageEntry hostile;
    hostile.FileName.Set("localizations/Base.lang");
    // This path would lead back to the existing Extra.lang, so reading the base text proves that
    // the name was refused, not that the file was absent. The single message shows that the bad
    // mod ids are not reported as well.
    hostile.LanguageName = "../localizations/Extra";
    hostile.LoadAddOnFiles = 1;
    log.Clear();
    ASSERT_TRUE(hostile.Load());
    EXPECT_EQ(l10ntest::Wide(hostile.StringTable->GetVariant("a", 2, 2)), u"base a");
    EXPECT_EQ(log.Count("skipped: the name is not a plain file name"), 1);
}

namespace
{
// A collection's XML with the given paths block (bytes, zero-terminated
// paths) and entries {string index, path offset}, and `stringCount`
// descriptions.
std::string CollectionXML(const std::string& paths, const std::vector<std::pair<int, int>>& entries,
                          int stringCount)
{
    std::string xml =
        "<GameStringCollection><Properties ClassName=\"GameStringCollection\"><Prop Name=\"Paths\">";
    // Each byte becomes one numeric entry, so the zero terminators survive; XML text could not
    // hold them.
    for (char c : paths)
        xml += "<Entry Value=\"" + std::to_string(static_cast<int>(c)) + "\"/>";
    xml += "</Prop><Prop Name=\"Entries\">";
    for (const auto& [index, offset] : entries)
    {
        xml +=
            "<Entry><Properties ClassName=\"GameStringCollectionEntry\"><Prop Name=\"StringIndex\" Value=\"" +
            std::to_string(index) + "\"/><Prop Name=\"PathStartOffset\" Value=\"" + std::to_string(offset) +
            "\"/></Properties></Entry>";
    }
    xml += "</Prop><Prop Name=\"Strings\">";
    // Speaker is the index plus one, so a lookup shows which description it reached: index 1 gives
    // 2.
    for (int i = 0; i < stringCount; ++i)
        xml += "<Entry><Properties ClassName=\"GameStringDescription\"><Prop Name=\"Speaker\" Value=\"" +
               std::to_string(i + 1) + "\"/></Properties></Entry>";
    return xml + "</Prop></Properties></GameStringCollection>";
}

// Returns the image as a string so that WriteFile can store it. It checks with EXPECT because
// ASSERT works only in functions that return void.
std::string SolidImage(GameStringCollection& collection)
{
    Dynarray<u8> image;
    EXPECT_TRUE(collection.SolidSerializeToImage(image, 0));
    return std::string(reinterpret_cast<const char*>(image.Data), static_cast<size_t>(image.CurrentSize));
}
} // namespace

TEST_F(LocalizationTest, TheMasterCollectionAnswersPathLookupsWhenItsIndexesHold)
{
    // Menu/Options/Title takes 18 bytes and its terminator one, so Menu/Quit starts at offset 19.
    // The entries follow the order of the paths but point to the descriptions crosswise: the first
    // one names index 1, whose Speaker is 2.
    const std::string paths = std::string("Menu/Options/Title") + '\0' + "Menu/Quit" + '\0';
    GameStringCollection good;
    ASSERT_TRUE(XMLDeserializeFromText(good, CollectionXML(paths, {{1, 0}, {0, 19}}, 2).c_str(), "good"));
    ASSERT_TRUE(good.IsValid());
    WriteFile("localizations", "L10n_QRB.bin", SolidImage(good));

    StringManager& manager = MakeManager(true);
    manager.GetRootGroup()->AddGroup("Tree")->AddString("Only");
    ASSERT_TRUE(manager.LoadMasterBinary());
    const GameStringDescription* title = manager.GetStringDescription("Menu/Options/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Speaker, 2u);
    EXPECT_EQ(manager.GetStringDescription("Tree/Only"), nullptr)
        << "the collection answers instead of the tree";
    DynarraySafe<NameString> found;
    // The prefix ends inside a segment and still matches Options; Menu/Quit stays out.
    manager.CollectStringNames("Menu/Opt", found);
    ASSERT_EQ(found.CurrentSize, 1) << "a plain prefix";
    EXPECT_STREQ(found[0].GetText(), "Menu/Options/Title");
}

TEST_F(LocalizationTest, AMasterCollectionThatLiesAboutItsArraysIsDropped)
{
    // The block is A, 0, B, 0: four bytes with paths at 0 and 2. The cases break one rule at a
    // time: offsets lie inside the block, string indexes lie below the description count, and
    // entries are sorted by path.
    const std::string paths = std::string("A") + '\0' + "B" + '\0';
    struct Case
    {
        const char* what;
        std::vector<std::pair<int, int>> entries;
        int strings;
    };
    const Case cases[] = {
        {"offset past the block", {{0, 0}, {1, 40}}, 2},
        {"negative offset", {{0, -1}}, 1},
        {"string index past the descriptions", {{0, 0}, {5, 2}}, 2},
        {"negative string index", {{-1, 0}}, 1},
        {"paths out of order", {{0, 2}, {1, 0}}, 2},
    };
    for (const Case& c : cases)
    {
        GameStringCollection bad;
        // Deserializing succeeds; the contents are judged by IsValid. A refused collection answers
        // no lookup, not even through an entry for A that is intact, as in the first case.
        ASSERT_TRUE(XMLDeserializeFromText(bad, CollectionXML(paths, c.entries, c.strings).c_str(), c.what));
        EXPECT_FALSE(bad.IsValid()) << c.what;
        EXPECT_EQ(bad.FindDescription("A"), nullptr) << c.what;
        WriteFile("localizations", "L10n_QRB.bin", SolidImage(bad));
        StringManager& manager = MakeManager(true);
        // The same path in the tree lets the last check tell the fallback from a plain miss.
        manager.GetRootGroup()->AddString("A");
        LogCapture log;
        EXPECT_FALSE(manager.LoadMasterBinary()) << c.what;
        EXPECT_EQ(manager.GetMasterCollection(), nullptr) << c.what;
        EXPECT_TRUE(log.Contains("could not be read; it is not used")) << c.what;
        EXPECT_NE(manager.GetStringDescription("A"), nullptr) << "lookups use the tree: " << c.what;
    }
}

TEST_F(LocalizationTest, AMissingOrTruncatedMasterCollectionIsReported)
{
    StringManager& manager = MakeManager(true);
    LogCapture log;
    EXPECT_FALSE(manager.LoadMasterBinary());
    EXPECT_TRUE(log.Contains("Could not load localization binary file from localizations/L10n_QRB.bin"));

    GameStringCollection good;
    ASSERT_TRUE(
        XMLDeserializeFromText(good, CollectionXML(std::string("A") + '\0', {{0, 0}}, 1).c_str(), "g"));
    std::string image = SolidImage(good);
    // Losing the last three bytes fails the whole load; no partly read collection is kept.
    WriteFile("localizations", "L10n_QRB.bin", image.substr(0, image.size() - 3));
    EXPECT_FALSE(manager.LoadMasterBinary());
    EXPECT_EQ(manager.GetMasterCollection(), nullptr);
}

TEST_F(LocalizationTest, MigrationDeletesTheLegacyFolderOnlyWhenEveryFileMoved)
{
    WriteFile("Common", "L10n/L10n.xml", "tree");
    WriteFile("Common", "L10n/LocalizationTemplate.xml", "template");
    WriteFile("Common", "L10n/German.lang", "german");
    StringManager& manager = MakeManager(false);
    // The target now has its own German.lang, so the first run must neither overwrite it nor
    // delete the source; L10n.xml has no such conflict and moves.
    WriteFile("localizations", "German.lang", "the newer german");
    LogCapture log;
    manager.MigrateL10nFolder();
    EXPECT_EQ(testsupport::ReadFileBytes(HostPath("localizations", "L10n.xml")), "tree");
    EXPECT_EQ(testsupport::ReadFileBytes(HostPath("localizations", "German.lang")), "the newer german");
    EXPECT_TRUE(Exists("Common", "L10n/German.lang")) << "the conflicting source is kept";
    EXPECT_TRUE(log.Contains("German.lang not moved"));
    EXPECT_TRUE(log.Contains("kept"));

    // Removes the conflict so that the second run can move everything. The L10n.xml moved earlier
    // is deleted too, or it would clash with the fresh one.
    std::filesystem::remove(HostPath("localizations", "German.lang"));
    WriteFile("Common", "L10n/L10n.xml", "tree again");
    std::filesystem::remove(HostPath("localizations", "L10n.xml"));
    manager.MigrateL10nFolder();
    EXPECT_EQ(testsupport::ReadFileBytes(HostPath("localizations", "German.lang")), "german");
    EXPECT_FALSE(Exists("Common", "L10n")) << "everything moved: the legacy folder goes";
    // The legacy folder is gone by now, so this call covers a run with nothing to migrate.
    manager.MigrateL10nFolder();
}

TEST_F(LocalizationTest, APathSegmentOf512CharactersIsNotFound)
{
    StringManager& manager = MakeManager(false);
    // A segment may hold up to 511 characters. Nodes with the 512-character name exist as well, so
    // the null results below come from the length limit and not from missing nodes.
    const std::string fits(511, 'g');
    const std::string tooLong(512, 'g');
    manager.GetRootGroup()->AddGroup(fits.c_str())->AddString("s");
    manager.GetRootGroup()->AddGroup(tooLong.c_str())->AddString("s");
    manager.GetRootGroup()->AddString(tooLong.c_str());
    EXPECT_NE(manager.GetStringDescription((fits + "/s").c_str()), nullptr);
    EXPECT_EQ(manager.GetStringDescription((tooLong + "/s").c_str()), nullptr);
    EXPECT_EQ(manager.GetStringDescription(tooLong.c_str()), nullptr);
    DynarraySafe<NameString> found;
    manager.CollectStringNames(tooLong.c_str(), found);
    EXPECT_EQ(found.CurrentSize, 0);
}

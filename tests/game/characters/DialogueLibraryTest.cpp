/*
 * Checks how a string tree's dialogue groups become a searchable library, and how that library is
 * written to and read from its file. Each test starts with a fresh four-dialogue library built
 * from the Meet and Cheer strings; tests that need other shapes fill a tree or library of their
 * own. Structure is compared as flattened text and name lists, whole libraries as their serialized
 * bytes. Tests that touch the disk call MountCommon before they open a writer or load, and the
 * fixture undoes the mount afterwards.
 */
#include "game/characters/DialogueStringTree.h"

#include "filesystem/FileSystem.h"
#include "filesystem/reader/PhysicalFileReader.h"
#include "filesystem/stream/FileStreams.h"
#include "filesystem/stream/FileWriter.h"
#include "game/characters/DravonDialogueSystem.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// The dialogue library: built from the string tree's "Dialogues" group,
// searched by conversations, kept in "Dialogues.bin".
namespace
{
// Serializes in the mode used for the file, so the result can be compared both with another
// library's image and with the bytes on disk. A failed serialization is recorded without ending
// the test.
std::string LibraryTestImage(DravonDialogueSystem& library)
{
    Dynarray<u8> bytes;
    EXPECT_TRUE(library.SolidSerializeToImage(bytes, DravonDialogueSystem::kFileMode));
    // The explicit length keeps zero bytes, at which construction from a bare pointer would stop.
    return std::string(reinterpret_cast<const char*>(bytes.Data), static_cast<size_t>(bytes.CurrentSize));
}

// Names are copied out in library order, so an expected list checks order and count as well as
// spelling.
std::vector<std::string> LibraryTestNames(const DravonDialogueSystem& library)
{
    std::vector<std::string> names;
    for (const DravonDialogue& dialogue : library.m_dialogues)
        names.emplace_back(dialogue.m_name.c_str());
    return names;
}

// "key role" per line, then "| role role" for the collapsed roles.
std::string LibraryTestVariantText(const DravonDialogueVariant& variant)
{
    std::string text;
    for (const DravonDialogueVariantLine& line : variant.m_lines)
        text += std::string(line.m_line.c_str()) + " " + line.m_role.c_str() + "; ";
    // The bar is written even when there are no roles, so a variant without lines gives just "|".
    text += "|";
    for (const NameString& role : variant.m_roles)
        text += std::string(" ") + role.c_str();
    return text;
}

// Tags are added in the order given, repeats included, because the search is also tried with
// unordered and repeated tags.
DynarraySafe<NameString> LibraryTestTags(std::initializer_list<const char*> texts)
{
    DynarraySafe<NameString> tags;
    for (const char* text : texts)
        tags.Add(NameString(text));
    return tags;
}

// Owns a tree and the library built from it, plus a temporary home for the tests that need a real
// file. The mount is optional: most behaviour here is checked in memory.
class DialogueLibrary : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AddMeetAndCheer(m_tree);
        m_library.BuildFromGroup(&m_tree);
    }
    void TearDown() override
    {
        // The file system and the reader are reached through Get() and so outlive the fixture; a
        // mount left behind would reach into the next test. Tests that never mounted leave both
        // alone.
        if (m_mounted)
        {
            FileSystem::Get().UnmountAll();
            PhysicalFileReader::Get().Stop();
        }
    }

    // A private "Common" mount for the library's file.
    void MountCommon()
    {
        PhysicalFileReader::Get().Start();
        // The folder has to be there before it is mounted; the library's file itself is not
        // created, so a test can start from a missing one.
        std::filesystem::create_directories(CommonFolder());
        ASSERT_TRUE(FileSystem::Get().MountDirectory("common", CommonFolder().c_str()));
        // Reached only when the mount succeeded, since the assertion above returns from this
        // helper on failure.
        m_mounted = true;
    }
    std::string CommonFolder() const { return m_home.Path() + "/common"; }
    std::string FilePath() const { return CommonFolder() + "/" + DravonDialogueSystem::GetFileName(); }

    // The reference points into m_library, so it must not be used after a rebuild, load or clear.
    // An unknown name records a failure and yields the first dialogue, just to have something to
    // return; this needs a library that is not empty.
    const DravonDialogue& Dialogue(const char* name) const
    {
        for (const DravonDialogue& dialogue : m_library.m_dialogues)
        {
            if (dialogue.m_name.Equals(name))
                return dialogue;
        }
        ADD_FAILURE() << "no dialogue " << name;
        return m_library.m_dialogues[0];
    }

    testsupport::TempHome m_home;
    GameStringGroup m_tree;
    DravonDialogueSystem m_library;
    bool m_mounted = false;
};
} // namespace

TEST_F(DialogueLibrary, GroupsBecomeDialoguesAfterTheirChildGroupsWithRolesFromTheKeys)
{
    // Post-order: a group's dialogue follows those of its child groups.
    EXPECT_EQ(LibraryTestNames(m_library),
              (std::vector<std::string>{"Meet", "Cheer/Sad_00", "Cheer/Sad_01", "Cheer"}));

    const DravonDialogue& meet = Dialogue("Meet");
    // Meet has no child groups, so its own three strings form its single, unnamed variant. Its
    // roles stay A B A: the two As are not neighbours, so they do not collapse.
    ASSERT_EQ(meet.m_variants.Size(), 1);
    EXPECT_TRUE(meet.m_variants[0].m_variantName.IsEmpty());
    EXPECT_EQ(LibraryTestVariantText(meet.m_variants[0]),
              "Dialogues/Meet/A_1 A; Dialogues/Meet/B_1 B; Dialogues/Meet/A_2 A; | A B A");

    // A child group with strings: the unnamed variant of its own dialogue and
    // a variant of its parent's, with the same keys; equal neighbouring roles
    // collapse.
    const std::string sad00 =
        "Dialogues/Cheer/Sad_00/Mother_01 Mother; Dialogues/Cheer/Sad_00/Mother_02 Mother; "
        "Dialogues/Cheer/Sad_00/Kid_01 Kid; | Mother Kid";
    const std::string sad01 =
        "Dialogues/Cheer/Sad_01/Kid_01 Kid; Dialogues/Cheer/Sad_01/Mother_01 Mother; | Kid Mother";
    const DravonDialogue& own = Dialogue("Cheer/Sad_00");
    ASSERT_EQ(own.m_variants.Size(), 1);
    EXPECT_TRUE(own.m_variants[0].m_variantName.IsEmpty());
    EXPECT_EQ(LibraryTestVariantText(own.m_variants[0]), sad00);
    const DravonDialogue& cheer = Dialogue("Cheer");
    // Cheer holds no strings of its own, so there is no third, unnamed variant after the two from
    // its children.
    ASSERT_EQ(cheer.m_variants.Size(), 2);
    EXPECT_STREQ(cheer.m_variants[0].m_variantName.c_str(), "Sad_00");
    EXPECT_EQ(LibraryTestVariantText(cheer.m_variants[0]), sad00);
    EXPECT_STREQ(cheer.m_variants[1].m_variantName.c_str(), "Sad_01");
    EXPECT_EQ(LibraryTestVariantText(cheer.m_variants[1]), sad01);
}

TEST_F(DialogueLibrary, NestedGroupsAreNamedByTheirPathAndTheirOwnStringsComeLast)
{
    GameStringGroup tree;
    AddTreeStrings(tree,
                   {"Menu/Title", "Dialogues/Shelter/Cheer/Sad_00/Kid_01", "Dialogues/Shelter/Cheer/Mother",
                    "Dialogues/Empty/Nothing/Deeper/Solo_1", "Dialogues/Lone"});
    DravonDialogueSystem library;
    library.BuildFromGroup(&tree);

    // "Shelter" holds no strings itself but its child "Cheer" does: a
    // dialogue with the one variant "Cheer". "Empty" has no child with
    // strings: no dialogue. The string "Lone" directly below "Dialogues"
    // belongs to no dialogue.
    EXPECT_EQ(LibraryTestNames(library),
              (std::vector<std::string>{"Shelter/Cheer/Sad_00", "Shelter/Cheer", "Shelter",
                                        "Empty/Nothing/Deeper", "Empty/Nothing"}));
    // Index 2 is Shelter in the order checked above. Its variant holds only the line directly in
    // Cheer; Kid_01 lies one level deeper and reaches Cheer's variants but not Shelter's.
    ASSERT_EQ(library.m_dialogues[2].m_variants.Size(), 1);
    EXPECT_STREQ(library.m_dialogues[2].m_variants[0].m_variantName.c_str(), "Cheer");
    EXPECT_EQ(LibraryTestVariantText(library.m_dialogues[2].m_variants[0]),
              "Dialogues/Shelter/Cheer/Mother Mother; | Mother");
    const DravonDialogue& cheer = library.m_dialogues[1];
    ASSERT_EQ(cheer.m_variants.Size(), 2);
    EXPECT_STREQ(cheer.m_variants[0].m_variantName.c_str(), "Sad_00");
    EXPECT_EQ(LibraryTestVariantText(cheer.m_variants[0]),
              "Dialogues/Shelter/Cheer/Sad_00/Kid_01 Kid; | Kid");
    EXPECT_TRUE(cheer.m_variants[1].m_variantName.IsEmpty())
        << "the group's own strings make the last variant";
    EXPECT_EQ(LibraryTestVariantText(cheer.m_variants[1]), "Dialogues/Shelter/Cheer/Mother Mother; | Mother")
        << "a key without \"_\" is its own role";
}

TEST_F(DialogueLibrary, FindsVariantsByNameAndByTag)
{
    // The expected results are addresses inside m_library, so the search must return the library's
    // own variants rather than copies, and the library must stay unchanged while the table is in
    // use.
    const DravonDialogue& cheer = Dialogue("Cheer");
    const DravonDialogue& meet = Dialogue("Meet");
    // Without tags every variant of the named dialogue matches, unnamed ones included. A tag that
    // fits no variant, such as "Other", is simply ignored. The last two rows show that names match
    // whole and by case: neither "Cheer/Sad" nor "cheer" finds anything.
    const struct
    {
        const char* name;
        std::initializer_list<const char*> tags;
        std::vector<const DravonDialogueVariant*> expected;
    } cases[] = {
        {"Cheer", {}, {&cheer.m_variants[0], &cheer.m_variants[1]}},
        {"Cheer", {"Sad_01", "Other"}, {&cheer.m_variants[1]}},
        // Each variant once, in variant order, however the tags are listed.
        {"Cheer", {"Sad_01", "Sad_00", "Sad_01"}, {&cheer.m_variants[0], &cheer.m_variants[1]}},
        {"Meet", {}, {&meet.m_variants[0]}},
        // Tags select named variants only: an unnamed-only dialogue has none.
        {"Cheer/Sad_00", {"Sad_00"}, {}},
        {"Meet", {"Meet"}, {}},
        {"Cheer/Sad", {}, {}},
        {"cheer", {}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Dynarray<const DravonDialogueVariant*> found;
        found.Add(nullptr); // emptied first
        m_library.FindVariants(NameString(c.name), LibraryTestTags(c.tags), found);
        EXPECT_EQ(std::vector<const DravonDialogueVariant*>(found.begin(), found.end()), c.expected);
    }
}

TEST_F(DialogueLibrary, LaterDialoguesOfANameAddTheirMatchesUntilOneWithoutVariants)
{
    // A library as a file may hold it: "Cheer" three times, the third empty,
    // a fourth after it.
    DravonDialogueSystem library;
    // One row per dialogue, with nullptr for an unused slot. Searching for Sad_00 takes variant 0
    // of the first dialogue and variant 1 of the second, then stops at the third, so the fourth
    // dialogue's match is not reached.
    const char* variantNames[4][2] = {
        {"Sad_00", nullptr}, {"Sad_01", "Sad_00"}, {nullptr, nullptr}, {"Sad_00", nullptr}};
    ASSERT_TRUE(library.m_dialogues.SetSize(4));
    for (i32 d = 0; d < 4; ++d)
    {
        library.m_dialogues[d].m_name = NameString("Cheer");
        for (const char* variantName : variantNames[d])
        {
            if (variantName == nullptr)
                continue;
            // Grows the list by one and names the new last element, so a row of two nulls leaves
            // its dialogue with no variants.
            ASSERT_TRUE(
                library.m_dialogues[d].m_variants.SetSize(library.m_dialogues[d].m_variants.Size() + 1));
            library.m_dialogues[d].m_variants.Last().m_variantName = NameString(variantName);
        }
    }
    Dynarray<const DravonDialogueVariant*> found;
    library.FindVariants(NameString("Cheer"), LibraryTestTags({"Sad_00"}), found);
    ASSERT_EQ(found.Size(), 2) << "the empty third dialogue ends the search";
    EXPECT_EQ(found[0], &library.m_dialogues[0].m_variants[0]);
    EXPECT_EQ(found[1], &library.m_dialogues[1].m_variants[1]);

    // A first dialogue without variants finds nothing, even with later ones.
    library.m_dialogues[0].m_variants.Free();
    library.FindVariants(NameString("Cheer"), LibraryTestTags({}), found);
    EXPECT_EQ(found.Size(), 0);
}

// Building replaces the old content instead of adding to it: the second build still gives four
// dialogues, not eight.
TEST_F(DialogueLibrary, BuildingAgainGivesTheSameLibraryAndATreeWithoutDialoguesGivesNone)
{
    const std::string first = LibraryTestImage(m_library);
    m_library.BuildFromGroup(&m_tree);
    EXPECT_EQ(LibraryTestImage(m_library), first);
    EXPECT_EQ(m_library.m_dialogues.Size(), 4);

    GameStringGroup noDialogues;
    AddTreeStrings(noDialogues, {"Menu/Title", "Dialogue/Meet/A_1", "Other/Dialogues/Meet/A_1"});
    m_library.BuildFromGroup(&noDialogues);
    EXPECT_EQ(m_library.m_dialogues.Size(), 0) << "only a child of the root named \"Dialogues\" counts";
    // The library is filled again before the null group and before Clear, so that a size of zero
    // shows it was emptied and not that it was empty already.
    m_library.BuildFromGroup(&m_tree);
    m_library.BuildFromGroup(nullptr);
    EXPECT_EQ(m_library.m_dialogues.Size(), 0);
    m_library.BuildFromGroup(&m_tree);
    m_library.Clear();
    EXPECT_EQ(m_library.m_dialogues.Size(), 0);
}

// The limit applies to the full key, not to the group or string name alone. Only the lines that do
// not fit are dropped; the build goes on with the other groups.
TEST_F(DialogueLibrary, AKeyLongerThanItsBufferIsLeftOutWithAWarningNamingItsGroup)
{
    // "Dialogues/" + group + "/" + key: 1,023 characters fit, 1,024 do not.
    const std::string longGroup(1023 - std::string("Dialogues//A_1").size(), 'G');
    const std::string tooLongGroup = longGroup + "G";
    // A parent whose own keys fit while its child group's do not.
    const std::string parent(1006, 'P');
    GameStringGroup tree;
    AddTreeStrings(
        tree, {("Dialogues/" + longGroup + "/A_1").c_str(), ("Dialogues/" + tooLongGroup + "/A_1").c_str(),
               ("Dialogues/" + tooLongGroup + "/B_12").c_str(), "Dialogues/Meet/A_1",
               ("Dialogues/" + parent + "/Sad/K_1").c_str(), ("Dialogues/" + parent + "/P_1").c_str()});

    LogCapture log;
    DravonDialogueSystem library;
    library.BuildFromGroup(&tree);
    // Every line of the longer group and of the parent's child group was
    // left out: no dialogues for them, and no variant "Sad" of the parent.
    EXPECT_EQ(LibraryTestNames(library), (std::vector<std::string>{longGroup, "Meet", parent}));
    EXPECT_EQ(std::string(library.m_dialogues[0].m_variants[0].m_lines[0].m_line.c_str()).size(), 1023u);
    ASSERT_EQ(library.m_dialogues[2].m_variants.Size(), 1);
    EXPECT_TRUE(library.m_dialogues[2].m_variants[0].m_variantName.IsEmpty());
    EXPECT_EQ(library.m_dialogues[2].m_variants[0].m_lines.Size(), 1);

    // Four warnings from three dropped strings: A_1 and B_12 once each, K_1 twice.
    EXPECT_EQ(log.Count("longer than 1023 characters"), 4) << log.All();
    EXPECT_TRUE(log.Contains("Dialogue line A_1 of group Dialogues/" + tooLongGroup + ":")) << log.All();
    EXPECT_TRUE(log.Contains("Dialogue line B_12 of group Dialogues/" + tooLongGroup + ":")) << log.All();
    EXPECT_EQ(log.Count("Dialogue line K_1 of group Dialogues/" + parent + "/Sad:"), 2)
        << "once for its own dialogue, once as its parent's variant";
}

TEST_F(DialogueLibrary, SavedToItsFileAndLoadedBackItIsTheSame)
{
    MountCommon();
    const std::string built = LibraryTestImage(m_library);
    {
        // The block ends the writer's life before the file is read back. Commit comes after the
        // save has succeeded, as the last step on the writer.
        FileWriter writer(DravonDialogueSystem::GetFileName(), nullptr, DravonDialogueSystem::kMount,
                          kFileFlagNone);
        ASSERT_TRUE(writer.IsOpen());
        ASSERT_TRUE(m_library.SaveToWriter(writer));
        ASSERT_TRUE(writer.Commit());
    }
    // The file is exactly the library's plain solid form.
    EXPECT_EQ(testsupport::ReadFileBytes(FilePath()), built);

    DravonDialogueSystem loaded;
    ASSERT_TRUE(loaded.Load());
    EXPECT_EQ(LibraryTestImage(loaded), built);
    Dynarray<const DravonDialogueVariant*> found;
    loaded.FindVariants(NameString("Cheer"), LibraryTestTags({"Sad_01"}), found);
    ASSERT_EQ(found.Size(), 1);
    // Child groups come first, so Cheer is the last of the four dialogues, at index 3, and Sad_01
    // is its second variant. The pointer check shows that the search works on the loaded data.
    EXPECT_EQ(found[0], &loaded.m_dialogues[3].m_variants[1]);

    // An empty library's file loads as the empty library.
    DravonDialogueSystem empty;
    ASSERT_TRUE(testsupport::WriteFileBytes(FilePath(), LibraryTestImage(empty)));
    // The library still holds four dialogues here, so a size of zero shows that loading replaces
    // what was there.
    ASSERT_TRUE(loaded.Load());
    EXPECT_EQ(loaded.m_dialogues.Size(), 0);
}

// A missing file is an ordinary case: Load reports false, but the log does not mention the file,
// unlike for a file that is there and cannot be read whole.
TEST_F(DialogueLibrary, AMissingFileKeepsTheBuiltLibrarySilently)
{
    MountCommon();
    const std::string built = LibraryTestImage(m_library);
    LogCapture log;
    EXPECT_FALSE(m_library.Load());
    EXPECT_EQ(LibraryTestImage(m_library), built);
    EXPECT_FALSE(log.Contains(DravonDialogueSystem::GetFileName())) << log.All();
}

TEST_F(DialogueLibrary, AFileThatDoesNotReadWholeKeepsTheLibraryAndNamesTheFile)
{
    MountCommon();
    // The file's library differs from the fixture's, so even a partly applied load would change
    // the image compared below.
    DravonDialogueSystem other;
    GameStringGroup otherTree;
    AddTreeStrings(otherTree, {"Dialogues/Other/X_1"});
    other.BuildFromGroup(&otherTree);
    const std::string good = LibraryTestImage(other);
    // Guards the edits below, which write at byte 4 and cut three bytes off the end.
    ASSERT_GT(good.size(), 12u);
    std::string countTooLarge = good;
    countTooLarge[4] = '\x7F'; // the dialogue count, far above what follows
    std::string sizeTooSmall = good;
    sizeTooSmall[0] = static_cast<char>(sizeTooSmall[0] - 1);
    // Damage of each kind: too few bytes, too many, and numbers that disagree with the data. The
    // left-over zeros need their explicit length, since a plain literal of them would make an
    // empty string.
    const struct
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"short header", good.substr(0, 2)},
        {"short payload", good.substr(0, good.size() - 3)},
        {"bytes left over", good + std::string("\0\0\0\0", 4)},
        {"payload size smaller than its content", sizeTooSmall},
        {"count larger than the data", countTooLarge},
    };
    const std::string built = LibraryTestImage(m_library);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(testsupport::WriteFileBytes(FilePath(), c.bytes));
        // Each case has its own capture, so the message is looked for in that case's output.
        LogCapture log;
        EXPECT_FALSE(m_library.Load());
        // The same library goes through all cases, so each failed load must leave it exactly as
        // built, with nothing read halfway into it.
        EXPECT_EQ(LibraryTestImage(m_library), built);
        EXPECT_TRUE(log.Contains("Dialogues.bin does not read whole")) << log.All();
    }
    // The good file still loads afterwards.
    ASSERT_TRUE(testsupport::WriteFileBytes(FilePath(), good));
    EXPECT_TRUE(m_library.Load());
    EXPECT_EQ(LibraryTestNames(m_library), std::vector<std::string>{"Other"});
}

// The writer is open at first, so the failed save comes from Discard. Neither the discard nor the
// refused save may leave a file behind.
TEST_F(DialogueLibrary, AWriterWithoutAFileGetsNothing)
{
    MountCommon();
    FileWriter writer(DravonDialogueSystem::GetFileName(), nullptr, DravonDialogueSystem::kMount,
                      kFileFlagNone);
    ASSERT_TRUE(writer.IsOpen());
    writer.Discard();
    EXPECT_FALSE(m_library.SaveToWriter(writer));
    EXPECT_FALSE(testsupport::FileExists(FilePath()));
}

// "Mods.list" read and written through the mods manager on a real user
// folder, and the panels' edits of the list.
#include "ModsFolderFixture.h"
#include "script/sandbox/ScriptFileAccess.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ModsListTest
{
class ModsListFileTest : public ModsFolderFixture
{
protected:
    // The keys are copied in list order, so a result can still be compared after the manager's
    // entries have changed.
    static std::vector<std::string> Keys()
    {
        std::vector<std::string> keys;
        for (const DravonModEntry* mod : Manager().GetMods())
            keys.push_back(mod->m_key.c_str());
        return keys;
    }
};

using KeyList = std::vector<std::string>;
// Each case is one line of the list with the line expected after saving and the fields expected in
// memory. Lines are read with CR LF endings and written with LF. A line break inside a description
// is stored as the bell character, since a real one would end the entry: "one\atwo" in the file is
// "one\ntwo" in memory.
TEST_F(ModsListFileTest, LinesReadAndSaveAsTheFormatGivesThem)
{
    struct Case
    {
        const char* line; // as read, without its line ending
        const char* saved; // the line written back; null: no mod
        const char* title;
        const char* description;
        bool enabled;
        bool workshop;
    };
    // A line needs a key and a title; a missing description, state or origin gets a default. In
    // "Gap||Words|enabled" the empty field is skipped and three are left, so "enabled" becomes the
    // description and, with no fourth field, the mod is disabled.
    const std::vector<Case> cases = {
        {"Two|Two fields", "Two|Two fields|No description|disabled|local", "Two fields", "No description", false,
         false},
        {"Three|T|Some words", "Three|T|Some words|disabled|local", "T", "Some words", false, false},
        {"Four|T|D|enabled", "Four|T|D|enabled|local", "T", "D", true, false},
        {"Five|T|one\atwo|enabled|local", "Five|T|one\atwo|enabled|local", "T", "one\ntwo", true, false},
        {"Off|T|D|disabled|local", "Off|T|D|disabled|local", "T", "D", false, false},
        // Any fourth field but "disabled" enables.
        {"Odd|T|D|yes|local", "Odd|T|D|enabled|local", "T", "D", true, false},
        // Empty fields are skipped: the description becomes the title.
        {"Gap||Words|enabled", "Gap|Words|enabled|disabled|local", "Words", "enabled", false, false},
        {"|Lead|T|D|enabled|local", "Lead|T|D|enabled|local", "T", "D", true, false},
        {"Extra|T|D|enabled|local|more|fields", "Extra|T|D|enabled|local", "T", "D", true, false},
        {"Shop|T|D|enabled|other", "Shop|T|D|enabled|local", "T", "D", true, false},
        {"/store/item|T|D|enabled|workshop", "/store/item|T|D|enabled|workshop", "T", "D", true, true},
        {"Lonely", nullptr, nullptr, nullptr, false, false},
        {"|||", nullptr, nullptr, nullptr, false, false},
        {"", nullptr, nullptr, nullptr, false, false},
    };
    std::string list;
    std::string expected;
    for (const Case& c : cases)
    {
        list += std::string(c.line) + "\r\n";
        if (c.saved != nullptr)
            expected += std::string(c.saved) + "\n";
    }
    WriteList(list);
    Manager().LoadModsList();

    // Fourteen lines less the three that give no mod. The count is checked before the loop below
    // indexes the entries.
    ASSERT_EQ(Manager().GetMods().Size(), 11);
    i32 index = 0;
    for (const Case& c : cases)
    {
        // Lines without a mod are passed over before the index moves on, which keeps cases and
        // entries in step.
        if (c.saved == nullptr)
            continue;
        SCOPED_TRACE(c.line);
        const DravonModEntry& mod = *Manager().GetMods()[index++];
        EXPECT_STREQ(mod.m_title.c_str(), c.title);
        EXPECT_STREQ(mod.m_description.c_str(), c.description);
        EXPECT_EQ(mod.m_enabled, c.enabled);
        EXPECT_EQ(mod.m_fromWorkshop, c.workshop);
        EXPECT_EQ(mod.m_workshopFolder.IsEmpty(), !c.workshop);
        // Loading reads the list and mounts nothing; that is left to InitMods.
        EXPECT_FALSE(mod.m_mounted);
    }

    // Capture starts after the load, so the counts below cover the save alone.
    LogCapture log;
    Manager().SaveModsList();
    EXPECT_EQ(ReadList(), expected);
    EXPECT_EQ(log.Count("Saving mods list to 'locals/Mods/Mods.list'"), 1) << log.All();
    EXPECT_EQ(log.Count("File writer created. Writing..."), 1);
    EXPECT_EQ(log.Count("----- "), 11);
    EXPECT_EQ(log.Count("----- Five|T|one\atwo|enabled|local"), 1);
    EXPECT_EQ(log.Count("Done saving mods list (11)"), 1);

    // What was written reads back as the same list.
    Manager().LoadModsList();
    // The second load replaces the entries of the first. Local keys may repeat, so a load that
    // added to them would save 22 lines here instead of 11.
    Manager().SaveModsList();
    EXPECT_EQ(ReadList(), expected);
}

TEST_F(ModsListFileTest, KeysThatAreNoPlainFileNameAndOverlongLinesAreDroppedWithAWarningEach)
{
    // With the four characters of "|T|D" this line is exactly 16383 long, the most that is
    // accepted. The line of x below is one longer and is dropped. The key itself has no smaller
    // limit.
    const std::string longest(16383 - 4, 'k');
    const std::vector<std::string> refused = {"../Up", "..", ".hidden", "a/b", "a\\b", "/abs"};
    std::string list = "Keep|Kept|D|enabled|local\n";
    for (const std::string& key : refused)
        list += key + "|T|D|enabled|local\n";
    list += longest + "|T|D\n";
    list += std::string(16384 - 4, 'x') + "|T|D\n";
    WriteList(list);

    LogCapture log;
    Manager().LoadModsList();
    EXPECT_EQ(Keys(), (KeyList{"Keep", longest}));
    EXPECT_EQ(log.Count("is not one plain file name: dropped"), static_cast<int>(refused.size())) << log.All();
    // The quotes are part of the search text, so that ".." is not also found in the warning about
    // "../Up".
    for (const std::string& key : refused)
        EXPECT_EQ(log.Count("\"" + key + "\""), 1) << key;
    EXPECT_EQ(log.Count("holds 16384 characters (at most 16383): dropped"), 1) << log.All();
}

// A workshop line's key is its folder, which can be listed once, and the first line wins. Local
// lines with the same key both stay, in their order.
TEST_F(ModsListFileTest, ASecondWorkshopLineOfAKeyIsDroppedButLocalKeysMayRepeat)
{
    WriteList("/w/one|First|D|enabled|workshop\n"
              "/w/one|Second|D|enabled|workshop\n"
              "Local|A|D|enabled|local\n"
              "Local|B|D|enabled|local\n");
    Manager().LoadModsList();
    ASSERT_EQ(Keys(), (KeyList{"/w/one", "Local", "Local"}));
    EXPECT_STREQ(Manager().GetMods()[0]->m_title.c_str(), "First");
}

// A list is loaded and its folder deleted before InitMods runs, which shows that entries from an
// earlier load do not survive when there is no list to read.
TEST_F(ModsListFileTest, WithoutAListThereAreNoModsAndInitMakesTheFolder)
{
    WriteList("Old|T|D|enabled|local\n");
    Manager().LoadModsList();
    ASSERT_EQ(Manager().GetMods().Size(), 1);
    std::filesystem::remove_all(ModsFolder());

    LogCapture log;
    Manager().InitMods();
    EXPECT_TRUE(Manager().GetMods().IsEmpty());
    EXPECT_TRUE(std::filesystem::is_directory(ModsFolder()));
    EXPECT_FALSE(log.Contains("Couldn't create mods directory")) << log.All();
    EXPECT_FALSE(Manager().IsModsInUse());
}

TEST_F(ModsListFileTest, AFolderThatCannotBeMadeIsLoggedAndTheRestGoesOn)
{
    // A file where the folder should be.
    ASSERT_TRUE(testsupport::WriteFileBytes(ModsFolder(), "in the way"));
    LogCapture log;
    Manager().InitMods();
    EXPECT_EQ(log.Count("CUSTOM CONTENT: Couldn't create mods directory locals/Mods"), 1) << log.All();
    EXPECT_TRUE(Manager().GetMods().IsEmpty());

    // Saving then only lacks the writer's lines.
    log.Clear();
    // No writer can be opened below a plain file, yet the save runs to its last message, here with
    // a count of 0.
    Manager().SaveModsList();
    EXPECT_EQ(log.Count("Saving mods list to"), 1) << log.All();
    EXPECT_FALSE(log.Contains("File writer created"));
    EXPECT_EQ(log.Count("Done saving mods list (0)"), 1);
}

// The moves run on one list, so each starts from the order the one before it left. A move past
// either end changes nothing and answers the index the mod already has. An unknown key answers 0,
// the same as a mod at the top, so the index alone does not tell the two apart.
TEST_F(ModsListFileTest, MovesSwapNeighboursAndAnswerTheNewIndex)
{
    WriteList("A|A|D|enabled\nB|B|D|enabled\nC|C|D|enabled\n");
    Manager().LoadModsList();
    struct Move
    {
        const char* key;
        bool up;
        i32 index;
        KeyList order;
    };
    const std::vector<Move> moves = {
        {"A", true, 0, {"A", "B", "C"}},  {"C", true, 1, {"A", "C", "B"}},   {"C", true, 0, {"C", "A", "B"}},
        {"B", false, 2, {"C", "A", "B"}}, {"C", false, 1, {"A", "C", "B"}},  {"Nobody", true, 0, {"A", "C", "B"}},
        {"Nobody", false, 0, {"A", "C", "B"}},
    };
    for (const Move& move : moves)
    {
        SCOPED_TRACE(std::string(move.key) + (move.up ? " up" : " down"));
        const NameString key(move.key);
        EXPECT_EQ(move.up ? Manager().MoveModUp(key) : Manager().MoveModDown(key), move.index);
        EXPECT_EQ(Keys(), move.order);
    }
}

TEST_F(ModsListFileTest, RemovingAndDisablingChangeOnlyWhatTheySay)
{
    WriteList("A|A|D|enabled\nB|B|D|enabled\n/w/x|W|D|enabled|workshop\n");
    Manager().LoadModsList();
    const std::string before = ReadList();

    DravonModEntry* mod = Manager().GetMods()[0];
    // RemoveMod takes the pointer by reference and sets it to null, so the caller is not left with
    // the address of a removed entry.
    Manager().RemoveMod(mod);
    EXPECT_EQ(mod, nullptr);
    EXPECT_EQ(Keys(), (KeyList{"B", "/w/x"}));
    EXPECT_EQ(ReadList(), before) << "removing saves nothing";

    // A removed workshop mod is gone from the workshop's mods too: the
    // workshop can add it again.
    DravonModEntry* workshop = Manager().GetMods()[1];
    Manager().RemoveMod(workshop);
    Manager().RemoveWorkshopMod("/w/x");
    EXPECT_EQ(Keys(), (KeyList{"B"}));

    // DisableAllMods writes the list itself, unlike RemoveMod: the file compared below changes
    // without a call to SaveModsList.
    Manager().DisableAllMods();
    EXPECT_FALSE(Manager().GetMods()[0]->m_enabled);
    EXPECT_EQ(ReadList(), "B|B|D|disabled|local\n");
}

TEST_F(ModsListFileTest, TheModsFolderIsClosedToScripts)
{
    Manager().InitMods();
    // The second path spells the folder in lower case, so the refusal must not depend on case. The
    // files in this folder decide what gets mounted, which is why scripts may not write there. A
    // null refusal, as for the path under Saves, means that the write is allowed.
    for (const char* path : {"locals/Mods/Mods.list", "locals/mods/Evil_common.dat"})
    {
        SCOPED_TRACE(path);
        EXPECT_NE(ResolveScriptPath(path, ScriptFileMode::Write).refusal, nullptr);
    }
    EXPECT_EQ(ResolveScriptPath("locals/Saves/slot.txt", ScriptFileMode::Write).refusal, nullptr);
}
} // namespace ModsListTest

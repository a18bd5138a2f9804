// Mods mounted over the game's own containers, their item lists, their
// string files and the workshop's mods.
#include "ModsFolderFixture.h"
#include "game/content/BaseWorkshopHelper.h"
#include "localization/LocalizationMods.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace ModsMountTest
{
using NameList = std::vector<std::string>;

// Copies the names into plain strings, so gtest can compare them with a list and print them when
// they differ.
NameList Texts(const DynarraySafe<NameString>& names)
{
    NameList texts;
    for (const NameString& name : names)
        texts.push_back(name.c_str());
    return texts;
}

// Answers the titles, not the keys, of the mods that override this one, because titles are what
// GetOverridingMods gives.
NameList OverridingTitles(const DravonModEntry* mod)
{
    DynarraySafe<NameString> titles;
    GetDravonModsManager().GetOverridingMods(*mod, titles);
    return Texts(titles);
}

class ModsMount : public ModsFolderFixture
{
protected:
    // The game's "common" and "localizations" containers, and three local
    // mods in list order: Alpha and Beta both replace "scripts/main.lua",
    // Gamma is disabled and would replace "readme.txt".
    void MakeGameAndThreeMods()
    {
        // The numbers are container kinds. A mod's file index is grouped by the same numbers, as
        // the lookups with 1 and 3 further down show.
        MountGameContainer("common", 1, {{"scripts/main.lua", "game"}, {"readme.txt", "game readme"}});
        MountGameContainer("localizations", 11, {{"English.lang", "game strings"}});
        Pack(ModsFolder() + "/Alpha_common.dat", {{"scripts/main.lua", "alpha"}, {"alpha.txt", "a"}});
        Pack(ModsFolder() + "/Alpha_localizations.dat", {{"English_Alpha.lang", "alpha strings"}});
        Pack(ModsFolder() + "/Beta_common.dat", {{"scripts/main.lua", "beta"}});
        Pack(ModsFolder() + "/Gamma_common.dat", {{"readme.txt", "gamma"}, {"alpha.txt", "g"}});
        WriteList("Alpha|Alpha title|D|enabled|local\n"
                  "Beta|Beta title|D|enabled|local\n"
                  "Gamma|Gamma title|D|disabled|local\n");
    }
};

// The workshop item has fixed character arrays. Callers pass sizeof of the array, because inside
// this function the field is a plain pointer and its size is lost. Longer text is cut to capacity
// less one and still ends in a null, and the "%s" keeps percent signs in the text as they are.
void FillText(char* field, size_t capacity, const std::string& text)
{
    std::snprintf(field, capacity, "%s", text.c_str());
}
// Alpha and Beta both bring "scripts/main.lua", and Beta, later in the list, wins. Files that a
// mod does not bring still come from the game.
TEST_F(ModsMount, EnabledModsMountInListOrderOverTheGamesContainers)
{
    MakeGameAndThreeMods();
    LogCapture log;
    Manager().InitMods();

    EXPECT_EQ(ReadMounted("common/scripts/main.lua"), "beta");
    EXPECT_EQ(ReadMounted("common/alpha.txt"), "a");
    EXPECT_EQ(ReadMounted("common/readme.txt"), "game readme");
    EXPECT_EQ(ReadMounted("localizations/English_Alpha.lang"), "alpha strings");
    EXPECT_EQ(ReadMounted("localizations/English.lang"), "game strings");

    EXPECT_EQ(log.Count("CUSTOM CONTENT: Monting mod \"Alpha title\":"), 1) << log.All();
    EXPECT_EQ(log.Count("CUSTOM CONTENT: Monting mod \"Beta title\":"), 1);
    EXPECT_EQ(log.Count("CUSTOM CONTENT: mod \"Gamma title\" is disabled."), 1);
    // Two containers of Alpha and one of Beta; the disabled Gamma adds none.
    EXPECT_EQ(log.Count("Adding extra files to mounted container"), 3);
    EXPECT_FALSE(log.Contains("Gamma_common.dat"));

    const DravonModEntry* alpha = ModWithKey("Alpha");
    const DravonModEntry* beta = ModWithKey("Beta");
    const DravonModEntry* gamma = ModWithKey("Gamma");
    ASSERT_TRUE(alpha && beta && gamma);
    EXPECT_TRUE(alpha->m_mounted && alpha->m_hasLocalizations && alpha->m_indexRead);
    EXPECT_TRUE(beta->m_mounted && !beta->m_hasLocalizations);
    EXPECT_FALSE(gamma->m_mounted);
    // A disabled mod's index is still read, so the panel can compare it.
    EXPECT_TRUE(gamma->m_indexRead);
    EXPECT_TRUE(Manager().IsModsInUse());

    // Later enabled mods sharing a file override; disabled ones do not.
    EXPECT_EQ(OverridingTitles(alpha), (NameList{"Beta title"}));
    EXPECT_EQ(OverridingTitles(beta), NameList{});
    EXPECT_EQ(OverridingTitles(gamma), NameList{});

    // The string manager learns the mods with strings from the manager.
    ASSERT_EQ(GetLocalizationModsProvider(), &Manager());
    DynarraySafe<NameString> ids;
    GetLocalizationModsProvider()->CollectLocalizationModIds(ids);
    EXPECT_EQ(Texts(ids), (NameList{"Alpha"}));

    // The disabled mod's line is kept.
    Manager().SaveModsList();
    // The save goes through the entries in memory, so a disabled mod has to stay in the list after
    // InitMods or its line would be lost here.
    EXPECT_NE(ReadList().find("Gamma|Gamma title|D|disabled|local\n"), std::string::npos);
}

// InitMods reads the list anew and goes through the enabled mods again, so both are logged as
// mounting. Containers that are already mounted are recognised and not added a second time, while
// the new entries still get their mounted and localization flags.
TEST_F(ModsMount, ASecondInitAddsNoContainerOrItemFileTwice)
{
    MakeGameAndThreeMods();
    WriteModFile("Alpha", "common.dat_items.dat", "items/lamp.item\n");
    Manager().InitMods();

    // The log begins after the first InitMods, so what it holds comes from the second.
    LogCapture log;
    Manager().InitMods();
    EXPECT_EQ(log.Count("Monting mod"), 2) << log.All();
    EXPECT_FALSE(log.Contains("Adding extra files")) << log.All();
    EXPECT_EQ(ReadMounted("common/scripts/main.lua"), "beta");
    EXPECT_EQ(Texts(Manager().GetExtraItemFiles()), (NameList{"items/lamp.item"}));
    const DravonModEntry* alpha = ModWithKey("Alpha");
    ASSERT_NE(alpha, nullptr);
    EXPECT_TRUE(alpha->m_mounted && alpha->m_hasLocalizations);
    EXPECT_EQ(Manager().GetLocalizationMods().Size(), 1);

    // Reordered, the list mounts nothing new either: what is mounted stays
    // until the program ends.
    WriteList("Beta|Beta title|D|enabled|local\nAlpha|Alpha title|D|enabled|local\n");
    log.Clear();
    Manager().InitMods();
    EXPECT_FALSE(log.Contains("Adding extra files")) << log.All();
}

// Mounting and indexing are separate steps: the containers of a mod are mounted, but one of them
// fills its index. Overrides are worked out from the indexes, so the titles reported can be fewer
// than the mods that really replace a file.
TEST_F(ModsMount, OnlyTheFirstReadableIndexIsRecordedAndOverridesCompareOneKind)
{
    MountGameContainer("common", 1, {{"x.txt", "game"}});
    MountGameContainer("sounds", 3, {{"shot.wav", "game"}});
    // One has no common container, so its sounds are what it indexes; Two
    // indexes its common container only; Three shares a sound with One.
    Pack(ModsFolder() + "/One_sounds.dat", {{"shot.wav", "one"}});
    Pack(ModsFolder() + "/Two_common.dat", {{"y.txt", "two"}});
    Pack(ModsFolder() + "/Two_sounds.dat", {{"shot.wav", "two"}});
    Pack(ModsFolder() + "/Three_sounds.dat", {{"shot.wav", "three"}, {"boom.wav", "three"}});
    WriteList("One|One|D|enabled\nTwo|Two|D|enabled\nThree|Three|D|enabled\n");
    Manager().InitMods();

    // The last mod in the list wins although Two's sounds are mounted as well.
    EXPECT_EQ(ReadMounted("sounds/shot.wav"), "three");
    const DravonModEntry* one = ModWithKey("One");
    const DravonModEntry* two = ModWithKey("Two");
    ASSERT_TRUE(one && two);
    ASSERT_NE(one->m_fileIndex.Find(3), nullptr);
    EXPECT_EQ(one->m_fileIndex.Find(3)->GetSize(), 1u);
    // Two has a common and a sounds container, yet one kind is recorded, the common one.
    EXPECT_EQ(two->m_fileIndex.GetKindCount(), 1u);
    ASSERT_NE(two->m_fileIndex.Find(1), nullptr);
    EXPECT_EQ(two->m_fileIndex.Find(3), nullptr);
    // Two's sounds replace One's too, but Two never indexed them.
    EXPECT_EQ(OverridingTitles(one), (NameList{"Three"}));
}

// One list mixes good lines, refused lines and repeats, so a bad line must not stop the lines
// after it. The refused paths climb with "..", start at a root or a drive, or have an empty part,
// as in "items//twice.item" and "items/".
TEST_F(ModsMount, ItemListLinesOutsideCommonAreRefusedWithAWarningEach)
{
    // A line of 16384 bytes is the longest accepted; the line of x below has one more and is
    // refused with its own message.
    const std::string exact(16384, 'y');
    const NameList refused = {"../up.item", "items/../../up.item", "..\\up.item", "/abs.item",
                              "\\root.item", "C:/drive.item", "C:drive.item", "items//twice.item", "items/"};
    std::string list = "a.item\r\n\nsub\\b.item\n" + std::string(16385, 'x') + "\n" + exact + "\n";
    for (const std::string& line : refused)
        list += line + "\n";
    // "a.item" comes a second time and must not be listed twice. "last" has no line ending and
    // still counts. Other repeats "last" in its own file, so repeats are dropped across mods too.
    list += "a.item\nlast";
    WriteModFile("Kit", "common.dat_items.dat", list);
    WriteModFile("Other", "common.dat_items.dat", "last\nother.item\n");
    WriteModFile("Off", "common.dat_items.dat", "off.item\n");
    WriteList("Kit|Kit|D|enabled\nOther|Other|D|enabled\nOff|Off|D|disabled\n");

    LogCapture log;
    Manager().InitMods();
    EXPECT_EQ(Texts(Manager().GetExtraItemFiles()),
              (NameList{"a.item", "sub\\b.item", exact, "last", "other.item"}));
    EXPECT_EQ(log.Count("lists an item file line of 16385 bytes"), 1) << log.All();
    EXPECT_EQ(log.Count("which is not inside \"common\": refused"), static_cast<int>(refused.size()));
    // Searching with the quotes matches the whole line: "items/" would otherwise be found in other
    // warnings as well.
    for (const std::string& line : refused)
        EXPECT_EQ(log.Count("\"" + line + "\""), 1) << line;
    // A mod with item files but no container is still a mod in use.
    EXPECT_TRUE(Manager().IsModsInUse());
}

// A workshop mod is keyed by its folder and its containers carry no key prefix, so the file is
// "common.dat". Adding, updating and removing each write the list at once, without a call to
// SaveModsList.
TEST_F(ModsMount, WorkshopModsAreAddedUpdatedAndRemovedInsideTheItemRootOnly)
{
    const std::string root = m_home.Path() + "/locals/store/workshop";
    const std::string folder = root + "/1001";
    MountGameContainer("common", 1, {{"scripts/main.lua", "game"}});
    Pack(folder + "/common.dat", {{"scripts/main.lua", "workshop"}});
    // The root has to be set before an item is added, since folders are accepted only inside it.
    // The fixture clears it again afterwards.
    Manager().SetWorkshopItemRoot(root.c_str());
    Manager().InitMods();

    WorkshopItem item;
    FillText(item.DirectoryPath, sizeof(item.DirectoryPath), folder);
    FillText(item.Title, sizeof(item.Title), "Shop mod");
    FillText(item.Description, sizeof(item.Description), "first\nsecond");
    LogCapture log;
    Manager().AddOrUpdateWorkshopMod(item);
    ASSERT_EQ(Manager().GetMods().Size(), 1);
    const DravonModEntry* mod = Manager().GetMods()[0];
    EXPECT_TRUE(mod->m_fromWorkshop && mod->m_mounted);
    EXPECT_STREQ(mod->m_workshopFolder.c_str(), folder.c_str());
    EXPECT_EQ(ReadMounted("common/scripts/main.lua"), "workshop");
    EXPECT_EQ(log.Count("CUSTOM CONTENT: Monting mod \"Shop mod\":"), 1) << log.All();
    // The new mod is enabled from the start, and the line break in its description is written as a
    // bell character to keep the entry on one line.
    EXPECT_EQ(ReadList(), folder + "|Shop mod|first\asecond|enabled|workshop\n");

    // The same folder again updates the one entry.
    FillText(item.Title, sizeof(item.Title), "Shop mod 2");
    Manager().AddOrUpdateWorkshopMod(item);
    ASSERT_EQ(Manager().GetMods().Size(), 1);
    EXPECT_EQ(ReadList(), folder + "|Shop mod 2|first\asecond|enabled|workshop\n");

    // Folders outside the item root, and ones the list cannot hold, are
    // refused before anything is read.
    std::filesystem::create_directories(m_home.Path() + "/elsewhere");
    // The link's own path lies inside the root but its target does not, so comparing the text of
    // the two paths would not be enough to refuse it.
    std::filesystem::create_symlink(m_home.Path() + "/elsewhere", root + "/link");
    for (const std::string& outside : {m_home.Path() + "/elsewhere", root + "/../../elsewhere", root + "/link",
                                       root, root + "/a|b", std::string("/")})
    {
        SCOPED_TRACE(outside);
        FillText(item.DirectoryPath, sizeof(item.DirectoryPath), outside);
        // The log is cleared on each pass, so the one refusal counted belongs to the folder being
        // tried.
        log.Clear();
        Manager().AddOrUpdateWorkshopMod(item);
        EXPECT_EQ(log.Count("is not inside the workshop's items: refused"), 1) << log.All();
        EXPECT_EQ(Manager().GetMods().Size(), 1);
    }
    // An empty path has a message of its own and is not reported as a folder outside the root.
    item.DirectoryPath[0] = '\0';
    log.Clear();
    Manager().AddOrUpdateWorkshopMod(item);
    EXPECT_EQ(log.Count("[DravonModsManager]: item->DirectoryPath == \"\""), 1) << log.All();

    // Removing a folder that is not listed leaves the other entries alone.
    Manager().RemoveWorkshopMod("/not/listed");
    EXPECT_EQ(Manager().GetMods().Size(), 1);
    Manager().RemoveWorkshopMod(folder.c_str());
    EXPECT_TRUE(Manager().GetMods().IsEmpty());
    EXPECT_EQ(ReadList(), "");
}

TEST_F(ModsMount, AListedWorkshopFolderOutsideTheRootIsKeptButNotMounted)
{
    MountGameContainer("common", 1, {{"scripts/main.lua", "game"}});
    const std::string outside = m_home.Path() + "/elsewhere";
    // The container is real, so if the folder were used the script would read "outside" and not
    // "game".
    Pack(outside + "/common.dat", {{"scripts/main.lua", "outside"}});
    const std::string line = outside + "|Stray|D|enabled|workshop\n";
    WriteList(line);
    // No root given: no workshop folder is used.
    LogCapture log;
    Manager().InitMods();
    EXPECT_EQ(log.Count("is not inside the workshop's items: not mounted"), 1) << log.All();
    EXPECT_EQ(ReadMounted("common/scripts/main.lua"), "game");
    ASSERT_EQ(Manager().GetMods().Size(), 1);
    EXPECT_FALSE(Manager().GetMods()[0]->m_mounted);
    Manager().SaveModsList();
    // The line is written back unchanged, still enabled: failing to mount does not switch a mod
    // off in the player's list.
    EXPECT_EQ(ReadList(), line);
}
} // namespace ModsMountTest

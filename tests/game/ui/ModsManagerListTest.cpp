/*
 * Writes a small mod list to the user folder, drives the panel through clicks, row selection and
 * keys, and compares three views of the same mods: the rows on screen, the manager's list and the
 * file. The rows run opposite to the file, so row 0 is the last line and the highest priority.
 * Edits change the manager's list at once but reach the file only when the panel is left, and a
 * close asked for by a button is carried out by the Frame that follows. Mods count as loaded only
 * after they are mounted, which the tests needing it do before opening the panel.
 */
#include "ModsManagerFixture.h"

#include "DataBuild.h"
#include "game/content/ModFileKeys.h"
#include "support/SourcePaths.h"

// The modding centre over a fixture "Mods.list": what the list shows, the
// toggles, the priority moves at both ends, deleting, the conflicts, and the
// list file written on close and read back.
using namespace modsmanagertest;

TEST_F(ModsManagerTest, TheListShowsTheHighestPriorityFirstSelectedWithItsDetails)
{
    // The workshop mod is appended last, which gives it the highest priority and so the top row.
    UseList(kThreeMods + std::string("shared|From the Ruins|Rubble.|enabled|workshop\n"));
    Open();

    EXPECT_EQ(Active(), kPanel);
    // The "(Workshop)" mark belongs to the row alone; the details show the bare title.
    EXPECT_EQ(ListShown(), "From the Ruins (Workshop):on*,The Warehouse:on,The River:off,The Square:on");
    EXPECT_EQ(Shown(Element("ITEM_TITLE")), "From the Ruins");
    EXPECT_EQ(Shown(Element("ITEM_DESCRIPTION")), "Rubble.");
    // Enabled in the list is not the same as loaded: no mod has been mounted here.
    EXPECT_EQ(Shown(Element("MOD_STATUS")), "Not loaded");
    EXPECT_EQ(Shown(Element("CONFLICTED_MODS")), "No conflicts detected");
    // The label names what a press will do and not the present state, so an enabled mod offers
    // Disable.
    EXPECT_EQ(ButtonLabelKey("BUTTON_ENABLEDISABLE"), "UI/Modding/Disable");
    EXPECT_EQ(TextKey("TITLE"), "UI/Modding/ModdingCentre");
    EXPECT_FALSE(IsShown(Element("NO_MODS")));
    EXPECT_FALSE(IsShown(Element("ITEM_RESTART"))) << "nothing changed yet";

    // Counted from the top of four rows, so this is index 1 of the list, "river".
    SelectRow(2);
    EXPECT_EQ(SelectedKey(), "river");
    EXPECT_EQ(ListShown(), "From the Ruins (Workshop):on,The Warehouse:on,The River:off*,The Square:on");
    EXPECT_EQ(Shown(Element("ITEM_TITLE")), "The River");
    EXPECT_EQ(ButtonLabelKey("BUTTON_ENABLEDISABLE"), "UI/Modding/Enable");
    // The flag on each row must agree with the panel's own selection, so a row left highlighted
    // from before would be caught.
    for (UIElement* row : Rows())
        EXPECT_EQ(row->IsSelectedFlag(), row == Panel().GetSelectedButton());
}

TEST_F(ModsManagerTest, TogglingFlipsTheModAndItsMarkAndBackWritesTheListThatReadsBackAsShown)
{
    UseList(kThreeMods);
    Open();
    // The middle row is the river, the one mod that starts disabled, so this toggle switches on
    // and the next one switches off.
    SelectRow(1);
    Click("BUTTON_ENABLEDISABLE");
    EXPECT_EQ(ListShown(), "The Warehouse:on,The River:on*,The Square:on");
    EXPECT_EQ(ButtonLabelKey("BUTTON_ENABLEDISABLE"), "UI/Modding/Disable");
    EXPECT_TRUE(IsShown(Element("ITEM_RESTART")));
    SelectRow(0);
    Click("BUTTON_ENABLEDISABLE");
    EXPECT_EQ(ListShown(), "The Warehouse:off*,The River:on,The Square:on");
    EXPECT_EQ(ButtonLabelKey("BUTTON_ENABLEDISABLE"), "UI/Modding/Enable");
    EXPECT_EQ(ReadList(), kThreeMods) << "nothing is written before the panel closes";

    Click("BUTTON_BACK");
    // The click only asks for the close; the panel is left, and the file written, in this frame's
    // update.
    Frame();
    EXPECT_NE(Active(), kPanel);
    // Only the flags of the last two lines differ from the input; order, titles, descriptions and
    // sources come back unchanged.
    const std::string written = "square|The Square|Cobbles and a well.|enabled|local\n"
                                "river|The River|Boats at night.|enabled|local\n"
                                "warehouse|The Warehouse|Crates to the roof.|disabled|local\n";
    EXPECT_EQ(ReadList(), written);
    // Read again from the file, so the reopened panel shows what was saved and not what memory
    // still held.
    Mods().LoadModsList();
    Open();
    EXPECT_EQ(ListShown(), "The Warehouse:off*,The River:on,The Square:on");
    EXPECT_TRUE(IsShown(Element("ITEM_RESTART"))) << "the changes still wait for the next start";
}

// Each move keeps the moved mod selected; at either end nothing moves.
TEST_F(ModsManagerTest, PriorityMovesKeepTheSelectionAndStopAtBothEnds)
{
    // The row counts from the top of the panel, while the order lists the manager's mods from
    // index 0, so it reads in reverse of the rows shown.
    struct Case
    {
        size_t row;
        const char* button;
        const char* order;
        const char* shown;
    };
    // In the first case the warehouse at index 2 trades places with the river at index 1, giving
    // square, warehouse, river, and the selection follows it to row 1. Up on row 0 and down on row
    // 2 are the two ends, where order and rows stay as they were.
    const Case cases[] = {
        {0, "BUTTON_PRIORITY_DOWN", "square,warehouse,river",
         "The River:off,The Warehouse:on*,The Square:on"},
        {0, "BUTTON_PRIORITY_UP", "square,river,warehouse", "The Warehouse:on*,The River:off,The Square:on"},
        {2, "BUTTON_PRIORITY_DOWN", "square,river,warehouse",
         "The Warehouse:on,The River:off,The Square:on*"},
        {2, "BUTTON_PRIORITY_UP", "river,square,warehouse", "The Warehouse:on,The Square:on*,The River:off"},
        {1, "BUTTON_PRIORITY_UP", "square,warehouse,river", "The River:off*,The Warehouse:on,The Square:on"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.button) + " on row " + std::to_string(c.row));
        // Every case starts from the same list again, as the close of the one before has written
        // its own order to the file.
        UseList(kThreeMods);
        Open();
        SelectRow(c.row);
        Click(c.button);
        EXPECT_EQ(Order(), c.order);
        EXPECT_EQ(ListShown(), c.shown);
        // This holds for the two end cases too: the first case really moved a mod, and the hint
        // outlives closing the panel and reading the list again.
        EXPECT_TRUE(IsShown(Element("ITEM_RESTART")));
        Click("BUTTON_BACK");
        Frame();
    }
}

TEST_F(ModsManagerTest, DeleteAsksFirstAndDeletingTheLastModLeavesNoModsAndEveryButtonDisabled)
{
    UseList("square|The Square|Cobbles.|enabled|local\nriver|The River|Boats.|enabled|local\n");
    Open();
    // Plays one round from the delete button through the question and back to the panel. A failed
    // ASSERT leaves only this lambda, so the test goes on with its later checks.
    const auto answer = [this](const char* button)
    {
        Click("BUTTON_DELETE");
        ASSERT_EQ(Active(), "MessageBox");
        EXPECT_EQ(MessageKey(), "UI/MessageBox/ConfirmDelete");
        EXPECT_TRUE(IsShown(Panel().GetRootElement())) << "the list stays under the question";
        // Looked up in the message box's own tree, because Click with a name searches the mods
        // panel.
        UIElement* root = Screen().GetPanelController("MessageBox")->GetRootElement();
        Click(root->FindElementByName(button));
        Frame();
        ASSERT_EQ(Active(), kPanel);
    };
    answer("BUTTON_NO");
    EXPECT_EQ(Order(), "square,river") << "no keeps the mod";

    // The river is last in the list and so selected on opening; once it is gone the selection
    // moves to the mod that is left.
    answer("BUTTON_YES");
    EXPECT_EQ(Order(), "square");
    EXPECT_EQ(ListShown(), "The Square:on*");
    EXPECT_TRUE(IsShown(Element("ITEM_RESTART")));

    answer("BUTTON_YES");
    EXPECT_EQ(Order(), "");
    EXPECT_EQ(ListShown(), "");
    EXPECT_EQ(Panel().GetSelectedMod(), nullptr);
    EXPECT_TRUE(IsShown(Element("NO_MODS")));
    EXPECT_EQ(TextKey("NO_MODS"), "UI/Modding/NoModdingItems");
    for (const char* name : {"BUTTON_ENABLEDISABLE", "BUTTON_PRIORITY_UP", "BUTTON_PRIORITY_DOWN",
                             "BUTTON_DELETE", "BUTTON_UPLOAD_TO_WORKSHOP"})
        EXPECT_FALSE(IsEnabled(Element(name))) << name;
    for (const char* name :
         {"ITEM_TITLE", "ITEM_DESCRIPTION", "MOD_STATUS", "CONFLICTED_MODS", "STATUS", "CONFLICT", "Line"})
        EXPECT_FALSE(IsShown(Element(name))) << name;
    // The selection's buttons do nothing without a mod.
    for (const char* name :
         {"BUTTON_ENABLEDISABLE", "BUTTON_PRIORITY_UP", "BUTTON_PRIORITY_DOWN", "BUTTON_DELETE"})
        Click(name);
    // Click runs an element's callbacks directly, even on a disabled button, so the handlers
    // themselves have to cope with having no mod. Delete in particular must not bring up its
    // question.
    EXPECT_EQ(Active(), kPanel);
    Click("BUTTON_BACK");
    Frame();
    // The file held two lines from UseList, so an empty text means that the emptied list was
    // written too.
    EXPECT_EQ(ReadList(), "");
}

// A mod's conflicts are the enabled mods after it that share one of its
// files: one name a line.
TEST_F(ModsManagerTest, ConflictsListTheLaterEnabledModsSharingAFileOneALine)
{
    UseList("base|Base|b|enabled|local\nlamps|Lamps|l|enabled|local\n"
            "dark|Dark|d|disabled|local\nwells|Wells|w|enabled|local\n");
    constexpr u32 kCommon = 1;
    // One row of file keys per mod in list order. Base shares 10 with Lamps and 20 with both Dark
    // and Wells; 30, 40 and 50 belong to one mod each.
    const u32 files[][2] = {{10, 20}, {10, 30}, {20, 40}, {20, 50}};
    for (i32 i = 0; i < Mods().GetMods().Size(); ++i)
    {
        // The file indices are filled by hand in place of mounting, and before the panel opens, so
        // that the conflicts it shows are worked out from them.
        for (u32 key : files[i])
            Mods().GetMods()[i]->m_fileIndex.GetOrAdd(kCommon)->Insert(key);
    }
    Open();
    // The bottom row is Base at index 0, with every other mod after it. Dark shares file 20 but is
    // disabled, which leaves Lamps and Wells.
    SelectRow(3);
    EXPECT_EQ(Shown(Element("CONFLICTED_MODS")), "Lamps\nWells") << "the disabled mod overrides nothing";
    // Lamps shares file 10 only with Base, which comes before it, and a conflict is listed only on
    // the earlier mod.
    SelectRow(2);
    EXPECT_EQ(Shown(Element("CONFLICTED_MODS")), "No conflicts detected");
    SelectRow(0);
    EXPECT_EQ(Shown(Element("CONFLICTED_MODS")), "No conflicts detected")
        << "the last mod overrides the rest";
}

// The sample mods mounted by the mods manager: both bring the house's story
// script, so the earlier is overridden by the later, and both read as loaded.
TEST_F(ModsManagerTest, TheMountedSampleModsShowLoadedAndTheEarlierOneOverriddenByTheLater)
{
    const std::filesystem::path built = testsupport::BesideThisProgram("SampleMods");
    // Stops here when the samples have not been built, as walking a missing folder would throw.
    ASSERT_TRUE(std::filesystem::is_regular_file(built / "Mods.list")) << built;
    std::filesystem::create_directories(ModsFolder());
    // A flat copy under the bare file names, which brings the built "Mods.list" along as well.
    for (const auto& file : std::filesystem::directory_iterator(built))
        std::filesystem::copy_file(file.path(), ModsFolder() + "/" + file.path().filename().string());
    // Comes after the copy on purpose: it replaces the copied list file with one whose order is
    // known, Lantern Row below The Quiet Cellar.
    UseList("LanternRow|Lantern Row|Lamps.|enabled|local\nQuietCellar|The Quiet Cellar|A "
            "whisper.|enabled|local\n");
    // Mounted before the panel opens, which is what turns the status to "Loaded" and gives each
    // mod the files to compare.
    for (DravonModEntry* mod : Mods().GetMods())
        Mods().MountMod(*mod);

    Open();
    EXPECT_EQ(ListShown(), "The Quiet Cellar:on*,Lantern Row:on");
    EXPECT_EQ(Shown(Element("MOD_STATUS")), "Loaded");
    EXPECT_EQ(Shown(Element("CONFLICTED_MODS")), "No conflicts detected");
    SelectRow(1);
    EXPECT_EQ(Shown(Element("CONFLICTED_MODS")), "The Quiet Cellar");
}

// Titles and descriptions are UTF-8 in the list file and show as typed.
TEST_F(ModsManagerTest, NonLatinTitlesShowAsWritten)
{
    // Spelled as bytes so that the result does not hang on the encoding of the source. The title's
    // eight bytes must show as four characters, and the description's first three as one.
    UseList("kyiv|\xD0\x9A\xD0\xB8\xD1\x97\xD0\xB2|\xE6\xB2\xB3 river|enabled|local\n");
    Open();
    EXPECT_EQ(ShownWide(Element("ITEM_TITLE")), u"\u041A\u0438\u0457\u0432");
    EXPECT_EQ(ShownWide(Element("ITEM_DESCRIPTION")), u"\u6CB3 river");
    // The row is checked apart from the details, as it is a separate text filled from the same
    // title.
    EXPECT_EQ(ShownWide(Rows()[0]->FindElementByName("TITLE")), u"\u041A\u0438\u0457\u0432");
}

TEST_F(ModsManagerTest, EscapeClosesAndWritesTheList)
{
    UseList(kThreeMods);
    Open();
    SelectRow(2);
    Click("BUTTON_ENABLEDISABLE");
    // Set after the click and just before the frame, since Frame lifts the key again at its end:
    // this is a single press.
    m_input.keyDown = DravonUIPanelController::kBackKey;
    Frame();
    // Runs with the key already up and gives a close asked for by the press another update in
    // which to be carried out.
    Frame();
    EXPECT_NE(Active(), kPanel);
    EXPECT_EQ(ReadList(), "square|The Square|Cobbles and a well.|disabled|local\n"
                          "river|The River|Boats at night.|disabled|local\n"
                          "warehouse|The Warehouse|Crates to the roof.|enabled|local\n");
}

// The strip's sections replace the panel without closing it: the changes
// are written all the same.
TEST_F(ModsManagerTest, LeavingForAnotherSectionOfTheStripWritesTheList)
{
    UseList(kThreeMods);
    // Starts in another section so that the mods panel is reached through the strip and not by
    // Open.
    GetDravonGameDelegate().OpenUIPanel("ScenarioEditor", nullptr, true);
    Click(
        Screen().GetPanelController("ScenarioEditor")->GetRootElement()->FindElementByName("MODDING CENTRE"));
    ASSERT_EQ(Active(), kPanel);
    SelectRow(2);
    Click("BUTTON_ENABLEDISABLE");
    // No frame follows this click: the switch of panels and the writing of the file must both be
    // done when it returns.
    Click("MY STORY");
    EXPECT_EQ(Active(), "ScenarioEditor");
    EXPECT_EQ(ReadList(), "square|The Square|Cobbles and a well.|disabled|local\n"
                          "river|The River|Boats at night.|disabled|local\n"
                          "warehouse|The Warehouse|Crates to the roof.|enabled|local\n");
}

// The project's sample mod, built by the data build into a player's "Mods"
// folder, is listed loaded under its own title; switched off, the list file
// says so.
TEST_F(ModsManagerTest, TheSampleModIsListedLoadedAndSwitchedOffInTheListFile)
{
    std::string error;
    ASSERT_TRUE(
        databuild::BuildMods(std::string(testsupport::DataSourceDir()) + "/mods", ModsFolder(), error))
        << error;
    // UseList is not used here, as the list to be read is the one the build has put into the
    // folder.
    Mods().LoadModsList();
    for (DravonModEntry* mod : Mods().GetMods())
        Mods().MountMod(*mod);
    Open();
    EXPECT_EQ(ListShown(), "River Lights:on*");
    EXPECT_EQ(Shown(Element("MOD_STATUS")), "Loaded");

    Click("BUTTON_ENABLEDISABLE");
    Click("BUTTON_BACK");
    Frame();
    // Only the flag is changed by the toggle; the title and description the build wrote pass
    // through reading and writing intact.
    EXPECT_EQ(ReadList(),
              "RiverLights|River Lights|Lamps along the river bank, and a kinder line in the diary on a "
              "quiet day.|disabled|local\n");
}

// The pad's buttons reach the panel's buttons, and the scroll hints name
// the pad's sticks and bumpers in gamepad mode.
TEST_F(ModsManagerTest, GamepadButtonsAndHintsFollowTheInputMode)
{
    UseList(kThreeMods);
    Open();
    const std::pair<u32, const char*> bound[] = {
        {GAMEPAD_ACTION_BACK, "BUTTON_BACK"},
        {GAMEPAD_ACTION_SECOND_ACCEPT, "BUTTON_ENABLEDISABLE"},
        {27, "BUTTON_PRIORITY_UP"},
        {28, "BUTTON_PRIORITY_DOWN"},
        {25, "BUTTON_DELETE"},
    };
    for (const auto& [action, name] : bound)
    {
        // NavigationTarget gives null for an unbound action, so a missing element would compare
        // equal to a missing binding without this check.
        ASSERT_NE(Element(name), nullptr) << name;
        EXPECT_EQ(NavigationTarget(action), Element(name)) << name;
    }
    // Both hints are named "WhoShould", so each is looked up below its own parent and not from the
    // panel's root.
    const auto hint = [this](const char* parent)
    {
        auto* text = dynamic_cast<UITextBase*>(Element(parent)->FindElementByName("WhoShould"));
        return text != nullptr ? std::string(text->GetTextKey().c_str()) : std::string("<none>");
    };
    EXPECT_EQ(hint("PANEL_LEFT"), "UI/DragForMore");
    EXPECT_EQ(hint("MORE_2"), "UI/DragForMore");
    // The scripted input is switched and the panel is told directly, because no frame runs here to
    // pass the change on.
    m_input.inputMode = kInputModeGamepad;
    Panel().OnInputModeChanged(kInputModeGamepad);
    EXPECT_EQ(hint("PANEL_LEFT"), "UI/LStickForMore");
    EXPECT_EQ(hint("MORE_2"), "UI/BumpersForMore");
}

// The load dialog over scenarios stored by the real custom content manager
// in the test's user folder: choosing and loading, the back key and button
// cancelling, the delete question reporting nothing to the opener, and
// deletes that re-point the remaining entries to the records that moved.
#include "CustomContentDialogFixture.h"

#include "game/ui/panels/GamepadActionButtons.h"
#include "input/InputKeys.h"

namespace customcontentdialogtest
{
using CustomContentDialogLoad = CustomContentDialogTest;

TEST_F(CustomContentDialogLoad, ListsTheContentsAndLoadsTheChosenOne)
{
    OpenLoad();
    ASSERT_EQ(Active(), kLoadPanel);
    EXPECT_EQ(ListedTitles(), "Square,River,Warehouse");
    EXPECT_EQ(Load().GetRootElement()->IsModalFlag(), 2u);
    // The first is chosen from the start.
    ASSERT_EQ(ListButtons().size(), 3u);
    EXPECT_TRUE(ListButtons()[0]->IsSelectedFlag());
    EXPECT_EQ(NameOf(Load().GetSelectedContent()), u"Square");
    EXPECT_TRUE(IsEnabled(Element(kLoadPanel, "BUTTON_LOAD")));
    EXPECT_TRUE(IsEnabled(Element(kLoadPanel, "BUTTON_DELETE")));

    ListButtons()[1]->SetSelect(true);
    EXPECT_FALSE(ListButtons()[0]->IsSelectedFlag()) << "one entry is chosen at a time";
    Click(kLoadPanel, "BUTTON_LOAD");
    Frame();

    ASSERT_EQ(m_opener.loads.size(), 1u);
    EXPECT_EQ(m_opener.loads[0], m_manager->GetContent(DravonCustomContentScenario::kFileTag, 1));
    EXPECT_EQ(Load().GetRootElement()->IsModalFlag(), 0u) << "a closed dialog holds the pointer no more";
}

TEST_F(CustomContentDialogLoad, TheBackKeyAndTheBackButtonLoadNothing)
{
    for (const bool key : {true, false})
    {
        SCOPED_TRACE(key ? "back key" : "BUTTON_BACK");
        m_opener.loads.clear();
        OpenLoad();
        ASSERT_NE(Load().GetSelectedContent(), nullptr);
        if (key)
            m_input.keyDown = DravonUIPanelController::kBackKey;
        else
            Click(kLoadPanel, "BUTTON_BACK");
        Frame();
        ASSERT_EQ(m_opener.loads.size(), 1u);
        EXPECT_EQ(m_opener.loads[0], nullptr);
    }
}

TEST_F(CustomContentDialogLoad, TheOpenerHearsNothingWhileTheDeleteQuestionIsOpen)
{
    OpenLoad();
    ListButtons()[2]->SetSelect(true);
    Click(kLoadPanel, "BUTTON_DELETE");

    ASSERT_EQ(Active(), "MessageBox");
    EXPECT_EQ(MessageKey(), kDeleteQuestion);
    ASSERT_EQ(m_opener.loads.size(), 1u) << "the opener hears from the dialog as the question opens over it";
    EXPECT_EQ(m_opener.loads[0], nullptr);
    EXPECT_TRUE(Load().GetRootElement()->IsVisibleFlag()) << "the list stays under the question";

    Click("MessageBox", "BUTTON_NO");
    Frame();
    ASSERT_EQ(Active(), kLoadPanel);
    EXPECT_EQ(ListedTitles(), "Square,River,Warehouse");
    EXPECT_EQ(m_manager->GetScenarios().Size(), 3);
    EXPECT_EQ(Load().GetRootElement()->IsModalFlag(), 2u);
    EXPECT_EQ(m_opener.loads.size(), 1u);

    Click(kLoadPanel, "BUTTON_LOAD");
    Frame();
    ASSERT_EQ(m_opener.loads.size(), 2u);
    EXPECT_EQ(NameOf(m_opener.loads[1]), u"Warehouse") << "the choice outlived the question";
}

TEST_F(CustomContentDialogLoad, ADeleteRepointsTheEntriesToTheRecordsThatMoved)
{
    struct Case
    {
        std::vector<i32> listed; // indexes into the stored scenarios
        i32 deleted;             // index into the list
        const char* deletedFile;
        const char* titlesAfter;
    };
    const Case cases[] = {
        {{0, 1, 2}, 1, "River.scn", "Square,Warehouse"},
        {{0, 1, 2}, 0, "Square.scn", "River,Warehouse"},
        // A list of some of the stored records: each entry keeps its own.
        {{1, 2}, 0, "River.scn", "Warehouse"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.titlesAfter);
        while (m_manager->GetScenarios().Size() > 0)
            m_manager->DeleteContent(m_manager->GetScenarios()[0]);
        for (const char16_t* name : {u"Square", u"River", u"Warehouse"})
            StoreScenario(name);
        ASSERT_TRUE(ScenarioFileExists(c.deletedFile));
        m_opener.loads.clear();
        std::vector<DravonCustomContentBase*> contents;
        for (i32 index : c.listed)
            contents.push_back(m_manager->GetContent(DravonCustomContentScenario::kFileTag, index));
        OpenLoad(contents);
        ListButtons()[static_cast<size_t>(c.deleted)]->SetSelect(true);
        Click(kLoadPanel, "BUTTON_DELETE");
        Click("MessageBox", "BUTTON_YES");
        Frame();

        ASSERT_EQ(Active(), kLoadPanel);
        EXPECT_FALSE(ScenarioFileExists(c.deletedFile));
        EXPECT_EQ(m_manager->GetScenarios().Size(), 2);
        EXPECT_EQ(ListedTitles(), c.titlesAfter);
        EXPECT_EQ(ButtonContents(), c.titlesAfter);
        // The first remaining entry is the choice; the deleted one never
        // reached the opener.
        EXPECT_TRUE(ListButtons()[0]->IsSelectedFlag());
        EXPECT_EQ(Load().GetSelectedContent(),
                  reinterpret_cast<DravonCustomContentBase*>(ListButtons()[0]->GetUserValue()));
        EXPECT_TRUE(IsEnabled(Element(kLoadPanel, "BUTTON_LOAD")));
        EXPECT_EQ(m_opener.loads, std::vector<DravonCustomContentBase*>{nullptr});

        Click(kLoadPanel, "BUTTON_LOAD");
        Frame();
        ASSERT_EQ(m_opener.loads.size(), 2u);
        EXPECT_EQ(m_opener.loads[1], Load().GetSelectedContent());
    }
}

TEST_F(CustomContentDialogLoad, DeletingTheLastEntryLeavesNothingToLoad)
{
    OpenLoad({m_manager->GetContent(DravonCustomContentScenario::kFileTag, 1)});
    Click(kLoadPanel, "BUTTON_DELETE");
    Click("MessageBox", "BUTTON_YES");
    Frame();

    ASSERT_EQ(Active(), kLoadPanel);
    EXPECT_TRUE(ListButtons().empty());
    EXPECT_EQ(Load().GetSelectedContent(), nullptr);
    EXPECT_EQ(Load().GetResult(), 0);
    EXPECT_FALSE(IsEnabled(Element(kLoadPanel, "BUTTON_LOAD")));
    EXPECT_FALSE(IsEnabled(Element(kLoadPanel, "BUTTON_DELETE")));

    // Loading with nothing chosen asks for a choice.
    Load().OnLoad();
    ASSERT_EQ(Active(), "MessageBox");
    EXPECT_EQ(MessageKey(), "UI/ScenarioEditor/SelectLocations");
    EXPECT_EQ(m_opener.loads, std::vector<DravonCustomContentBase*>(2, nullptr));
}

TEST_F(CustomContentDialogLoad, TheScrollHintShowsOnlyWithoutAPad)
{
    OpenLoad();
    UIElement* hint = Element(kLoadPanel, "WhoShould");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->IsVisibleFlag());
    EXPECT_STREQ(static_cast<UITextBase*>(hint)->GetTextKey().c_str(), "UI/DragForMore");
    m_input.inputMode = static_cast<u32>(kInputModeGamepad);
    Load().OnInputModeChanged(m_input.inputMode);
    EXPECT_FALSE(hint->IsVisibleFlag());
}
} // namespace customcontentdialogtest

namespace customcontentdialogtest
{
TEST_F(CustomContentDialogLoad, WithAPadTheFocusedFirstEntryLoadsWithA)
{
    m_input.inputMode = static_cast<u32>(kInputModeGamepad);
    OpenLoad();
    EXPECT_EQ(GetGame().GetUIScreenStack().GetFocusedElement(), ListButtons()[0]);
    EXPECT_EQ(NameOf(Load().GetSelectedContent()), u"Square");
    EXPECT_TRUE(IsEnabled(Element(kLoadPanel, "BUTTON_LOAD")));
    EXPECT_TRUE(IsEnabled(Element(kLoadPanel, "BUTTON_DELETE")));
    m_input.padButtonDown = GetGamepadActionButton(GAMEPAD_ACTION_ACCEPT);
    Frame();
    ASSERT_EQ(m_opener.loads.size(), 1u);
    EXPECT_EQ(NameOf(m_opener.loads[0]), u"Square");
}
} // namespace customcontentdialogtest

namespace customcontentdialogtest
{
// A record read from a damaged or hand-made file may hold a name without its
// zero: the entry shows the counted units and reads nothing past them.
TEST_F(CustomContentDialogLoad, ANameWithoutItsZeroShowsOnlyItsUnits)
{
    DravonCustomContentScenario unterminated;
    unterminated.m_name.SetCapacity(8);
    for (const char16_t unit : u"NoZZ")
        unterminated.m_name.Add(static_cast<u16>(unit));
    unterminated.m_name.CurrentSize = 2;
    OpenLoad({&unterminated});
    EXPECT_EQ(ListedTitles(), "No");
}
} // namespace customcontentdialogtest

namespace customcontentdialogtest
{
// An entry whose record the manager does not list (an opener's own copy, or
// one gone since) is not deleted: neither its file nor any listed record.
TEST_F(CustomContentDialogLoad, ARecordTheManagerDoesNotListIsNotDeleted)
{
    DravonCustomContentScenario copy(m_manager->GetScenarios()[0]);
    const i32 stored = m_manager->GetScenarios().Size();
    OpenLoad({&copy});
    Click(kLoadPanel, "BUTTON_DELETE");
    Click("MessageBox", "BUTTON_YES");
    Frame();

    ASSERT_EQ(Active(), kLoadPanel);
    EXPECT_EQ(m_manager->GetScenarios().Size(), stored);
    EXPECT_EQ(ListedTitles(), "Square");
    EXPECT_EQ(Load().GetSelectedContent(), &copy) << "the choice stands";
}
} // namespace customcontentdialogtest

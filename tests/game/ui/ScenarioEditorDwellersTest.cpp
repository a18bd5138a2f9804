// The editor's dweller list over the sample's built-in dwellers and custom
// dwellers stored through the real content manager: the selection rules,
// paging by mouse and by gamepad, deleting a custom dweller, and what the
// character editor's return does.
#include "ScenarioEditorFixture.h"

#include <vector>

namespace scenarioeditortest
{
namespace ScenarioEditorDwellersTest
{
// Checks the editor's selection, focus and scroll position after actions on its cards, buttons and
// return callback. A dweller is named by one combined index, built-in ones first, so with the
// sample's three built-ins the first custom dweller is 3. A card's position equals that index only
// while the list is unscrolled; once it scrolls, the card's user value tells whom it stands for.
// Tests store their dwellers first and open the editor second, then read the selection back in
// picking order. Checks on content files flush the resource manager beforehand, because its worker
// writes them.
class ScenarioEditorDwellers : public ScenarioEditorTest
{
protected:
    // `count` custom dwellers "C0", "C1", ... after the three built-in ones.
    DravonUIPanelScenarioEditor& OpenWithCustomDwellers(i32 count)
    {
        // Stored before the editor opens, so that its first fill of the cards already includes
        // them.
        for (i32 i = 0; i < count; ++i)
            AddCustomDweller(("C" + std::to_string(i)).c_str());
        return OpenEditor();
    }
    std::vector<i32> Selected() const
    {
        // Copied in the order of picking, not sorted, so expectations also pin the order in which
        // dwellers were chosen.
        const Dynarray<i32>& selected = Editor()->GetSelectedDwellers();
        return std::vector<i32>(selected.begin(), selected.end());
    }
    // The names the five cards show, left to right.
    std::vector<std::string> CardNames() const
    {
        std::vector<std::string> names;
        for (i32 j = 0; j < 5; ++j)
            names.push_back(Shown(CharacterButton(j)->FindElementByName("CHARACTER_NAME")));
        return names;
    }
};
} // namespace ScenarioEditorDwellersTest
using ScenarioEditorDwellersTest::ScenarioEditorDwellers;

TEST_F(ScenarioEditorDwellers, TheCardsShowTheBuiltInDwellersThenTheCustomOnes)
{
    OpenWithCustomDwellers(1);
    EXPECT_EQ(CardNames(), (std::vector<std::string>{"Bruno", "Liesel", "Pip&Bruno", "C0", ""}))
        << "the fifth card has nobody to show";
    // The value 0 is also Bruno's index, so it cannot mark a card as unused; only the disabled
    // flag below keeps this card from standing for him.
    EXPECT_EQ(static_cast<i32>(CharacterButton(4)->GetUserValue()), 0) << "and keeps its old content";
    EXPECT_FALSE(CharacterButton(4)->IsEnabledFlag()) << "a card that never showed anyone cannot be chosen";
    EXPECT_FALSE(CharacterButton(4)->FindElementByName("PORTRAIT")->IsVisibleFlag());
    EXPECT_TRUE(CharacterButton(2)->FindElementByName("PORTRAIT")->IsVisibleFlag());
    EXPECT_FALSE(CharacterButton(2)->FindElementByName("EDIT_CHARACTER_SLOT")->IsVisibleFlag());
    EXPECT_TRUE(CharacterButton(3)->FindElementByName("EDIT_CHARACTER_SLOT")->IsVisibleFlag());
}

TEST_F(ScenarioEditorDwellers, SelectionRulesRefuseTooManyPeopleAndASecondChild)
{
    // Index 3: the sample's plain child (no personality, so its card is
    // given its index by hand); 4: a custom dweller.
    GetDravonCustomContentConfig().m_availableDwellerTemplates.Add(NameString("Characters/ChildEntity"));
    // One attempt to add `chosen` to the selection `before`. A null `message` means the pick is
    // accepted; otherwise it is the last part of the message box's text key. `count` is the
    // displayed number of people, not of selected cards: Pip alone shows 2, because Bruno comes
    // with him.
    struct Case
    {
        const char* what;
        std::vector<i32> before;
        i32 chosen;
        const char* message;
        std::vector<i32> after;
        const char* count;
    };
    // Pip costs two places even when Bruno is already selected: 3 + 2 = 5 exceeds 4, so the first
    // case is refused. In the second, Pip's 2 plus Liesel and C0 make exactly 4, which is allowed.
    // The second child would only make 3 people, so there the child rule alone refuses.
    const Case cases[] = {
        {"three people, then a child with Bruno",
         {kBruno, kLiesel, 4},
         kPip,
         "TooManyDwellers",
         {kBruno, kLiesel, 4},
         "3"},
        {"three people, then an adult", {kPip, kLiesel}, 4, nullptr, {kPip, kLiesel, 4}, "4"},
        {"four people, then anyone", {kPip, kLiesel, 4}, kBruno, "TooManyDwellers", {kPip, kLiesel, 4}, "4"},
        {"a second child below the maximum", {kPip}, 3, "NoMoreThanOneChild", {kPip}, "2"},
        {"a child with Bruno first", {}, kPip, nullptr, {kPip}, "2"},
    };
    DravonUIPanelScenarioEditor& editor = OpenWithCustomDwellers(1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Reopening starts each case from an empty selection; `after` lists everything selected,
        // so picks left from the previous case would fail it.
        editor.Open(nullptr);
        CharacterButton(3)->SetUserValue(3);
        CharacterButton(3)->SetEnable(true);
        for (i32 index : c.before)
            ToggleCharacter(index);
        // The preparatory picks must all have been accepted, or a message box found later could
        // not be blamed on `chosen`.
        ASSERT_EQ(Active(), kEditor);
        ToggleCharacter(c.chosen);
        EXPECT_EQ(Selected(), c.after);
        EXPECT_EQ(CharacterButton(c.chosen)->IsSelectedFlag(), c.message == nullptr)
            << "a refused card is unselected again";
        EXPECT_EQ(Shown(Element("CHARACTERS_COUNT")), c.count);
        if (c.message == nullptr)
        {
            EXPECT_EQ(Active(), kEditor);
            continue;
        }
        ASSERT_EQ(Active(), "MessageBox");
        EXPECT_EQ(MessageKey(), std::string("UI/ScenarioEditor/Messages/") + c.message);
        if (std::string(c.message) == "TooManyDwellers")
            EXPECT_EQ(Shown(Element("MESSAGE", "MessageBox")), "The house has room for 4 people at most.");
        // Only refused cases get here. A box left open would still be the active panel when the
        // next case expects the editor.
        CloseMessage();
    }
    // Unselecting the child allows another.
    editor.Open(nullptr);
    CharacterButton(3)->SetUserValue(3);
    CharacterButton(3)->SetEnable(true);
    // The first toggle selects Pip and the second unselects him, which must also clear the child
    // state that would block index 3.
    ToggleCharacter(kPip);
    ToggleCharacter(kPip);
    EXPECT_FALSE(editor.HasChild());
    ToggleCharacter(3);
    EXPECT_EQ(Selected(), (std::vector<i32>{3}));
}

TEST_F(ScenarioEditorDwellers, PagingWithTheMouseMovesFocusAndListTogether)
{
    DravonUIPanelScenarioEditor& editor = OpenWithCustomDwellers(4);
    // Seven dwellers on five cards: two steps to the end.
    struct Step
    {
        const char* button;
        i32 focus;
        i32 first;
    };
    // The last start position is 7 - 5 = 2. The repeated step at either end checks that focus and
    // list both stop there instead of running past or wrapping.
    for (const Step s : {Step{"right", 1, 1}, Step{"right", 2, 2}, Step{"right", 2, 2}, Step{"left", 1, 1},
                         Step{"left", 0, 0}, Step{"left", 0, 0}})
    {
        SCOPED_TRACE(s.button);
        if (std::string(s.button) == "right")
            editor.OnRightButton();
        else
            editor.OnLeftButton();
        EXPECT_EQ(editor.GetFocusedCharacter(), s.focus);
        EXPECT_EQ(editor.GetFirstVisibleCharacter(), s.first);
    }
    Click(Element("CHARACTER_SELECT")->FindElementByName("BUTTON_RIGHT"));
    Click(Element("CHARACTER_SELECT")->FindElementByName("BUTTON_RIGHT"));
    EXPECT_EQ(editor.GetFirstVisibleCharacter(), 2);
    EXPECT_EQ(CardNames(), (std::vector<std::string>{"Pip&Bruno", "C0", "C1", "C2", "C3"}));
    // The first card now carries index 2, its dweller's place in the whole list, although its own
    // position is 0.
    EXPECT_EQ(static_cast<i32>(CharacterButton(0)->GetUserValue()), kPip);
}

TEST_F(ScenarioEditorDwellers, PagingWithTheGamepadMovesTheFocusInsideTheCardsFirst)
{
    DravonUIPanelScenarioEditor& editor = OpenWithCustomDwellers(4);
    m_input.inputMode = 0;
    editor.SetFocusedRow(DravonUIPanelScenarioEditor::kFocusCharacterList);
    std::vector<std::pair<i32, i32>> seen;
    for (i32 i = 0; i < 7; ++i)
    {
        // Each pass scripts a fresh, unconsumed press, so seven passes are seven separate steps.
        m_input.padButtonDown = kPadRightShoulder;
        m_input.padButtonConsumed = false;
        editor.ProcessInput();
        seen.emplace_back(editor.GetFocusedCharacter(), editor.GetFirstVisibleCharacter());
    }
    // Focus walks cards 0 to 4 while the list stays put. Focus 5 needs the list to start at 1 and
    // focus 6 at 2; the seventh press finds no further dweller and changes nothing.
    EXPECT_EQ(seen,
              (std::vector<std::pair<i32, i32>>{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 1}, {6, 2}, {6, 2}}));
    // Highlighting goes by card position: focus 6 minus first visible 2 is card 4.
    EXPECT_TRUE(CharacterButton(4)->IsHighlightedFlag()) << "the focused card";
    EXPECT_FALSE(CharacterButton(3)->IsHighlightedFlag());
    // Left: the list follows only once the focus reaches its first card.
    for (i32 i = 0; i < 4; ++i)
        editor.OnLeftButton();
    // Four steps take the focus from 6 to 2, the first visible dweller, so the list has not moved
    // yet. The fifth goes to 1, outside the cards, and pulls the list along.
    EXPECT_EQ(editor.GetFocusedCharacter(), 2);
    EXPECT_EQ(editor.GetFirstVisibleCharacter(), 2);
    editor.OnLeftButton();
    EXPECT_EQ(editor.GetFocusedCharacter(), 1);
    EXPECT_EQ(editor.GetFirstVisibleCharacter(), 1);
    // A on the list toggles the focused dweller; X edits a focused custom one.
    m_input.padButtonDown = 0;
    editor.OnCharacterSelectAction();
    EXPECT_EQ(Selected(), (std::vector<i32>{kLiesel}));
}

TEST_F(ScenarioEditorDwellers, DeletingACustomDwellerRenumbersTheLaterSelections)
{
    DravonUIPanelScenarioEditor& editor = OpenWithCustomDwellers(2);
    // C0 is 3, C1 is 4.
    ToggleCharacter(4);
    ToggleCharacter(kBruno);
    ToggleCharacter(3);
    EXPECT_EQ(Selected(), (std::vector<i32>{4, kBruno, 3}));
    // Waits for the pending write, without which the file check could run before C0 is on disk.
    ResourceManager::Get().Flush();
    ASSERT_TRUE(std::filesystem::exists(ContentFolder() + "/C0.chr"));

    Click(CharacterButton(3)->FindElementByName("DELETE_CHARACTER"));
    ASSERT_EQ(Active(), "MessageBox");
    EXPECT_EQ(MessageKey(), "UI/ScenarioEditor/Messages/SureYouWantToDelete5");
    Answer("BUTTON_NO");
    Screen().UpdateActivePanel();
    EXPECT_EQ(m_manager->GetDwellers().Size(), 2);

    Click(CharacterButton(3)->FindElementByName("DELETE_CHARACTER"));
    Answer("BUTTON_YES");
    Screen().UpdateActivePanel();
    ResourceManager::Get().Flush();
    // Deleting index 3 drops that entry, lowers 4 to 3 and leaves Bruno's 0 alone, as it lies
    // below the deleted index. The picking order survives.
    EXPECT_EQ(Selected(), (std::vector<i32>{3, kBruno})) << "C1 is now 3";
    EXPECT_EQ(m_manager->GetDwellers().Size(), 1);
    EXPECT_FALSE(std::filesystem::exists(ContentFolder() + "/C0.chr"));
    EXPECT_EQ(Shown(Element("CHARACTERS_COUNT")), "2");
    EXPECT_EQ(Shown(CharacterButton(3)->FindElementByName("CHARACTER_NAME")), "C1");
    // The last card still shows C1 but names nobody now: picking it would
    // count a person the scenario cannot hold.
    EXPECT_FALSE(CharacterButton(4)->IsEnabledFlag());

    // "BUTTON_DELETE" asks for the focused dweller; a built-in one is no
    // custom dweller and nothing is deleted.
    editor.OnDeleteButton();
    Answer("BUTTON_YES");
    Screen().UpdateActivePanel();
    EXPECT_EQ(m_manager->GetDwellers().Size(), 1);
}

TEST_F(ScenarioEditorDwellers, TheCharacterEditorsReturnMovesToTheEndOrDropsTheSelection)
{
    DravonUIPanelScenarioEditor& editor = OpenWithCustomDwellers(1);
    ToggleCharacter(kBruno);
    // A new dweller stored while the editor was away; the list moves to it.
    AddCustomDweller("Nadia");
    editor.OnChildPanelDone(0, true);
    // Three built-ins, C0 and Nadia make five, so the newest dweller is index 4.
    EXPECT_EQ(editor.GetFocusedCharacter(), 4);
    EXPECT_EQ(editor.GetFirstVisibleCharacter(), 0) << "five dwellers fit on the cards";
    EXPECT_EQ(Shown(CharacterButton(4)->FindElementByName("CHARACTER_NAME")), "Nadia");
    EXPECT_EQ(Selected(), (std::vector<i32>{kBruno}));

    AddCustomDweller("Oskar");
    editor.OnChildPanelDone(0, true);
    // With six dwellers the newest is index 5, and the list must start at 6 - 5 = 1 to show it on
    // the last card.
    EXPECT_EQ(editor.GetFocusedCharacter(), 5);
    EXPECT_EQ(editor.GetFirstVisibleCharacter(), 1);

    // Any other result changes nothing.
    editor.OnChildPanelDone(1, true);
    EXPECT_EQ(editor.GetFirstVisibleCharacter(), 1);

    // The dweller edited was deleted there: the selection goes.
    m_manager->DeleteContent(DravonCustomContentDweller(m_manager->GetDwellers()[2]));
    CustomDwellerDeletedFlag() = true;
    editor.OnChildPanelDone(0, false);
    // The flag is shared program-wide, so the return has to use it up, or a later return would see
    // the same deletion again.
    EXPECT_FALSE(CustomDwellerDeletedFlag());
    // The whole selection is dropped, Bruno included, although he was not the one deleted.
    EXPECT_TRUE(Selected().empty());
    // Focus 5 no longer exists; it falls back to the last of the five remaining dwellers, and the
    // list to its start.
    EXPECT_EQ(editor.GetFocusedCharacter(), 4);
    EXPECT_EQ(editor.GetFirstVisibleCharacter(), 0);
    EXPECT_EQ(Shown(Element("CHARACTERS_COUNT")), "0");
}

TEST_F(ScenarioEditorDwellers, OnlyCustomDwellersOpenTheCharacterEditor)
{
    DravonUIPanelScenarioEditor& editor = OpenWithCustomDwellers(1);
    // Counts every recorded panel opening, including the editor's own, so the checks compare
    // against a baseline taken beforehand.
    auto openings = []
    {
        i32 count = 0;
        for (const std::string& call : delegatetest::CallsSince())
            count += call == "DravonGameDelegate::OpenUIPanel";
        return count;
    };
    const i32 before = openings();
    // Three ways to name no custom dweller: a built-in index, an index past the end, and the edit
    // button while the focus is still on Bruno.
    editor.OpenCharacterEditor(kBruno, true);
    editor.OpenCharacterEditor(99, false);
    editor.OnEditButton();
    EXPECT_EQ(openings(), before) << "no custom dweller, no character editor";
    Click(CharacterButton(3)->FindElementByName("VIEW_CHARACTER"));
    EXPECT_EQ(openings(), before + 1);
    // Creating needs no existing dweller, so it opens a panel whatever is focused.
    Click("BUTTON_CREATE_CHARACTER");
    EXPECT_EQ(openings(), before + 2);
}
} // namespace scenarioeditortest

// The save dialog's name entry: the default name, blank names refused and
// spaced names kept, the text filter for key presses, typed characters and
// pasted text, and the ways out without a name.
#include "CustomContentDialogFixture.h"

#include "platform/window/VirtualKeys.h"
#include "ui/elements/UIUniTextInput.h"

namespace customcontentdialogtest
{
namespace CustomContentDialogSaveTest
{
class CustomContentDialogSave : public CustomContentDialogTest
{
protected:
    // Dereferences without a check, so the dialog must have been opened first.
    UIUniTextInput& Input() const { return *Save().GetNameInput(); }
    std::u16string Text() const { return std::u16string(Input().GetInputStringUnicharPtr()); }
};
} // namespace CustomContentDialogSaveTest
using CustomContentDialogSaveTest::CustomContentDialogSave;

TEST_F(CustomContentDialogSave, TheFieldStartsWithTheDefaultNameAndTakesTheKeys)
{
    // The second pass reopens the same dialog with an empty name, so text left from the first pass
    // would show up as a mismatch.
    for (const std::u16string name : {std::u16string(u"The Grey Winter"), std::u16string()})
    {
        OpenSave(name);
        ASSERT_EQ(Active(), kSavePanel);
        ASSERT_NE(Save().GetNameInput(), nullptr);
        EXPECT_EQ(Text(), name);
        EXPECT_EQ(Screen().GetActiveTextInput(), Save().GetNameInput());
        EXPECT_TRUE(Input().IsInputActive()) << "the caret shows";
        EXPECT_EQ(Save().GetRootElement()->IsModalFlag(), 2u);
        EXPECT_STREQ(Save().GetTextBoxTitleKey().c_str(), "UI/ScenarioEditor/TextboxTitle");
        Click(kSavePanel, "BUTTON_CANCEL");
        Frame();
        EXPECT_EQ(Screen().GetActiveTextInput(), nullptr) << "a closed dialog takes no more text";
        EXPECT_FALSE(Input().IsInputActive());
    }
}

TEST_F(CustomContentDialogSave, BlankNamesAreRefusedAndSpacesKept)
{
    struct Case
    {
        std::u16string typed;
        bool accepted;
    };
    const Case cases[] = {
        {u"", false},
        {u"   ", false},
        {u" A", true},
        {u"The Grey Winter ", true},
    };
    for (const Case& c : cases)
    {
        // The closing bar makes trailing spaces visible in a failure trace: three spaces read as "
        // |".
        SCOPED_TRACE(std::string(c.typed.begin(), c.typed.end()) + "|");
        m_opener.saves.clear();
        OpenSave(u"");
        // Typing goes through the dialog's character filter instead of setting the text directly.
        // The check after the loop then shows that blanks do reach the field, so it is the save
        // button that refuses them.
        for (char16_t unit : c.typed)
            EXPECT_TRUE(Save().ProcessKeyCharEvent(unit));
        ASSERT_EQ(Text(), c.typed);
        Click(kSavePanel, "BUTTON_SAVE");
        if (c.accepted)
        {
            // An accepted name reaches the opener untrimmed: " A" arrives with its leading space.
            Frame();
            EXPECT_EQ(m_opener.saves, std::vector<std::u16string>{c.typed});
            continue;
        }
        // No frame runs between the click and this check: the message opens within the click
        // itself.
        ASSERT_EQ(Active(), "MessageBox");
        EXPECT_EQ(MessageKey(), "UI/ScenarioEditor/Messages/EmptyName");
        EXPECT_EQ(m_opener.saves, std::vector<std::u16string>{u"<none>"})
            << "the opener hears nothing as the message opens";
        // Unlike the load dialog's list under its delete question, this dialog hides and gives up
        // its modal flag while the message is open, and must regain both afterwards.
        EXPECT_FALSE(Save().GetRootElement()->IsVisibleFlag());
        EXPECT_EQ(Save().GetRootElement()->IsModalFlag(), 0u);

        Click("MessageBox", "BUTTON_OK");
        Frame();
        ASSERT_EQ(Active(), kSavePanel);
        EXPECT_TRUE(Save().GetRootElement()->IsVisibleFlag());
        EXPECT_EQ(Save().GetRootElement()->IsModalFlag(), 2u);
        EXPECT_EQ(Screen().GetActiveTextInput(), Save().GetNameInput()) << "the entry resumes";
        // The refused text is kept and typing continues at its end: three spaces become three
        // spaces and "x".
        Save().ProcessKeyCharEvent(u'x');
        EXPECT_EQ(Text(), c.typed + u"x");
        m_input.keyDown = DravonUIPanelController::kBackKey;
        Frame();
        EXPECT_EQ(m_opener.saves.back(), u"<none>") << "the back key saves nothing";
    }
}

TEST_F(CustomContentDialogSave, OnlyTheEditingKeysReachTheField)
{
    struct Case
    {
        u32 key;
        const char16_t* text;
        u32 caret;
    };
    // From "Abc" with the caret after "A".
    const Case cases[] = {
        {platform::kVkBack, u"bc", 0},    {platform::kVkDelete, u"Ac", 1}, {platform::kVkLeft, u"Abc", 0},
        {platform::kVkRight, u"Abc", 2},  {platform::kVkHome, u"Abc", 1},  {platform::kVkEnd, u"Abc", 1},
        {platform::kVkReturn, u"Abc", 1}, {platform::kVkA, u"Abc", 1},
    };
    OpenSave(u"Abc");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        // Back and Delete change the text, so each case starts afresh. The two Left presses go
        // straight to the field, past the dialog's key filter, and take the caret from 3 to 1.
        Input().SetInputText(u"Abc");
        Input().ProcessKeyPressEvent(platform::kVkLeft);
        Input().ProcessKeyPressEvent(platform::kVkLeft);
        ASSERT_EQ(Input().GetCaretIndex(), 1u);
        // The dialog reports every key as handled, including those it withholds. Home and End are
        // withheld, so the caret stays at 1 instead of moving to 0 or 3.
        EXPECT_TRUE(Save().ProcessKeyPressEvent(static_cast<i32>(c.key)));
        EXPECT_EQ(Text(), c.text);
        EXPECT_EQ(Input().GetCaretIndex(), c.caret);
    }
    // A field that is not the active input takes no key.
    Screen().SetActiveTextInput(nullptr);
    // The caret is still at 1, so a Back that got through would leave "bc".
    EXPECT_TRUE(Save().ProcessKeyPressEvent(platform::kVkBack));
    EXPECT_TRUE(Save().ProcessKeyCharEvent(u'z'));
    EXPECT_EQ(Text(), u"Abc");
}

TEST_F(CustomContentDialogSave, TypedAndPastedTextKeepsOnlyFileNameCharacters)
{
    OpenSave(u"");
    // The first eight are kept and the rest dropped, including the dot. Character 8 does not act
    // as a backspace, or the final "~" would be gone; 0x1F600 does not fit in one UTF-16 unit.
    const i32 typed[] = {'a', 'Z', ' ', '-', '7', '@',  '_', '~', '.', '/',  '\\',   '|',     '"',
                         '?', '*', ':', '<', '!', '\'', 8,   13,  127, 0xE9, 0x4E2D, 0x1F600, -1};
    for (const i32 character : typed)
        EXPECT_TRUE(Save().ProcessKeyCharEvent(character));
    EXPECT_EQ(Text(), u"aZ -7@_~");

    Input().SetInputText(u"");
    // Unwanted characters are dropped one by one; the paste as a whole is not refused.
    EXPECT_TRUE(Save().ProcessTextEvent(u"Grey/Winter: \"1944\"?\u00e9\n"));
    EXPECT_EQ(Text(), u"GreyWinter 1944");

    // Pasted text stops where the field is full (40 units).
    Input().SetInputText(u"");
    // The dropped comma does not count towards the 40: counting it would end the text at "and th".
    Save().ProcessTextEvent(u"Ruins by the river, the warehouse and the square");
    EXPECT_EQ(Text(), u"Ruins by the river the warehouse and the");
    EXPECT_TRUE(Save().ProcessTextEvent(nullptr));
}
} // namespace customcontentdialogtest

// The publish dialog over the offline workshop: what it opens with, the
// player's own items of its kinds, choosing one, the refusals and the
// result; the typing rules; and the texts' UTF-8 both ways.
#include "WorkshopUploadFixture.h"
#include "game/content/DravonCustomContentWorkshopDweller.h"
#include "platform/window/VirtualKeys.h"
#include "ui/elements/UIUniTextInput.h"

namespace workshopuploadcases
{
using namespace workshopuploadtest;
using UploadResult = DravonWorkshopUploadResult;

// "Night at the river" in Greek: bytes a low-byte narrowing would ruin.
constexpr const char* kRiverUtf8 = "\xce\x9d\xcf\x8d\xcf\x87\xcf\x84\xce\xb1 \xcf\x83\xcf\x84\xce\xbf "
                                   "\xcf\x80\xce\xbf\xcf\x84\xce\xac\xce\xbc\xce\xb9";
// The same sixteen characters as kRiverUtf8, where fourteen two-byte letters and two spaces make
// 30 bytes. The tests compare one against the other in both directions, so the two constants must
// be changed together.
constexpr const char16_t* kRiver = u"Νύχτα στο ποτάμι";

// Adds three store items to the base fixture. The one owned mod has a neighbour that fails on
// ownership alone and another that fails on kind alone, so a list that skipped either test would
// show an extra button.
class WorkshopUpload : public WorkshopUploadTest
{
protected:
    // The results that were more than "nothing".
    std::vector<std::string> Confirmed() const
    {
        // The opener also records "none" when a message box opens over the dialog and when the
        // player goes back. Tests that care about a real publish or update filter those out here,
        // so the order of the remaining results is kept.
        std::vector<std::string> confirmed;
        for (const std::string& result : m_opener.results)
        {
            if (result != "none")
                confirmed.push_back(result);
        }
        return confirmed;
    }
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(WorkshopUploadTest::SetUp());
        // The items must lie in the store's folder before StartManager, which reads them once
        // through Init and ProcessData. One made later would not be in the list that the tests
        // open.
        MakeItem("river", std::string("title=") + kRiverUtf8 +
                              "\ndescription=Lamps on the water\ntags=Mod\nowned=1\n");
        MakeItem("ruins", "title=Ruins lamp\ntags=Mod\nowned=0\n");
        MakeItem("warehouse", "title=Warehouse run\ntags=Character\nowned=1\n");
        ASSERT_NO_FATAL_FAILURE(StartManager());
    }
    // Looks an item up by the exact bytes of its stored title, so a title that was cut or damaged
    // on the way is not found.
    i32 ItemIndexOf(const char* title) const
    {
        BaseWorkshopHelper& helper = m_manager->GetWorkshopHelper();
        for (i32 i = 0; i < helper.GetItemCount(); ++i)
        {
            if (const WorkshopItem* item = helper.GetItem(i);
                item != nullptr && std::string(item->Title) == title)
                return i;
        }
        // A miss is -2 and not -1, because -1 is the index a result carries for a new item. A
        // failed lookup therefore cannot match such a result by accident.
        return -2;
    }
};

TEST_F(WorkshopUpload, OpensWithItsTextsAndOnlyThePlayersOwnItemsOfItsKinds)
{
    DravonUIPanelWorkshopUpload& upload = OpenUpload({"Mod"}, u"Lanterns", u"For the long nights");
    EXPECT_EQ(KeyOf(Element("MESSAGE", kModUpload)), "UI/Workshop/PublishTitle");
    EXPECT_EQ(InputText(upload.GetTitleInput()), u"Lanterns");
    EXPECT_EQ(InputText(upload.GetDescriptionInput()), u"For the long nights");
    EXPECT_EQ(Screen().GetActiveTextInput(), upload.GetTitleInput()) << "typing starts in the title";
    // With nothing chosen the visibility row starts at the first of its three values, and there is
    // no item for the update button to act on, so it starts disabled.
    EXPECT_EQ(upload.GetSettings().GetValue(DravonUIPanelWorkshopUpload::kVisibilityRow), 0);
    EXPECT_EQ(upload.GetSettings().GetValueCount(DravonUIPanelWorkshopUpload::kVisibilityRow), 3);
    ASSERT_NE(upload.GetUpdateButton(), nullptr);
    EXPECT_FALSE(upload.GetUpdateButton()->IsEnabledFlag());

    // Only the owned mod; its title decoded from UTF-8.
    const std::vector<UIElement*> buttons = ListButtons();
    ASSERT_EQ(buttons.size(), 1u);
    // The button's user value holds the item's index in the workshop helper, not its place in the
    // list. Choosing a button relies on that number to find the item again.
    EXPECT_EQ(static_cast<i32>(buttons[0]->GetUserValue()), ItemIndexOf(kRiverUtf8));
    EXPECT_EQ(ShownText(buttons[0]->FindElementByName("TITLE")), kRiver);

    // The same dialog for characters lists the other owned item; for no
    // kind, none.
    Click("BUTTON_BACK", kModUpload);
    // A click on back only asks for the close, and the frame carries it out. Without it the next
    // dialog would open while this one is still up.
    Frame();
    // The second dialog name is served by the same controller class, so the filter by kind has to
    // work for both panels.
    OpenUpload({"Character"}, u"", u"", kUpload);
    EXPECT_EQ(ListButtons(kUpload).size(), 1u);
    Click("BUTTON_BACK", kUpload);
    Frame();
    OpenUpload({}, u"", u"", kUpload);
    EXPECT_TRUE(ListButtons(kUpload).empty());
}

TEST_F(WorkshopUpload, EmptyTextsAreRefusedAndTheDialogKeepsThem)
{
    struct Case
    {
        std::u16string title;
        std::u16string description;
        const char* refusal; // null: accepted
    };
    // The title is checked before the description: with both empty the player is told about the
    // name. The last row shows that the same click goes through once both texts are there.
    const Case cases[] = {
        {u"", u"", "UI/Workshop/EmptyName"},
        {u"", u"Lamps", "UI/Workshop/EmptyName"},
        {u"Lanterns", u"", "UI/Workshop/EmptyDescription"},
        {u"Lanterns", u"Lamps", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.title.begin(), c.title.end()) + "|" +
                     std::string(c.description.begin(), c.description.end()));
        // One opener serves all the cases, so what an earlier case reported must be dropped before
        // this one counts its results.
        m_opener.results.clear();
        DravonUIPanelWorkshopUpload& upload = OpenUpload({"Mod"}, c.title, c.description);
        Click("BUTTON_PUBLISHNEW", kModUpload);
        if (c.refusal == nullptr)
        {
            Frame();
            // The result reads as index -1 for a new item, visibility 0 because the row was not
            // touched, then the two texts.
            EXPECT_EQ(Confirmed(), std::vector<std::string>{"-1 0 Lanterns | Lamps"});
            continue;
        }
        ASSERT_EQ(Active(), "MessageBox");
        EXPECT_EQ(MessageKey(), c.refusal);
        EXPECT_EQ(upload.GetResult(), 0);
        EXPECT_TRUE(upload.GetRootElement()->IsVisibleFlag()) << "the dialog stays behind the message";
        // Closes the message box, not the dialog. The dialog must then be active again with the
        // texts it was opened with, so the player can fill in what is missing.
        Screen().ClosePanel(true);
        ASSERT_EQ(Active(), kModUpload);
        EXPECT_EQ(InputText(upload.GetTitleInput()), c.title);
        EXPECT_EQ(InputText(upload.GetDescriptionInput()), c.description);
        // The opener hears "nothing" as the message opens over the dialog.
        EXPECT_TRUE(Confirmed().empty());
        // Leaves the dialog by its back button so that the next case opens a fresh one. The opener
        // must have been told something by then, but nothing that counts as a publish.
        Click("BUTTON_BACK", kModUpload);
        Frame();
        EXPECT_FALSE(m_opener.results.empty());
        EXPECT_TRUE(Confirmed().empty()) << "back returns nothing";
    }
}

TEST_F(WorkshopUpload, ChoosingAnOwnItemFillsTheDialogAndUpdatesIt)
{
    const i32 river = ItemIndexOf(kRiverUtf8);
    ASSERT_GE(river, 0);
    // Gives the item a visibility other than the row's starting value 0. Otherwise the check after
    // the choice would pass even if the dialog never copied the item's visibility.
    m_manager->GetWorkshopHelper().GetItem(river)->Visibility =
        static_cast<i32>(UploadResult::kVisibilityPrivate);
    DravonUIPanelWorkshopUpload& upload = OpenUpload({"Mod"}, u"Lanterns", u"For the long nights");
    const std::vector<UIElement*> buttons = ListButtons();
    ASSERT_EQ(buttons.size(), 1u);
    // Selecting the button is what chooses the item. That one step replaces both texts the dialog
    // was opened with, sets the visibility row, remembers the index and enables the update button.
    buttons[0]->SetSelect(true);
    EXPECT_EQ(upload.GetSelectedItemIndex(), river);
    EXPECT_EQ(InputText(upload.GetTitleInput()), kRiver);
    EXPECT_EQ(InputText(upload.GetDescriptionInput()), u"Lamps on the water");
    EXPECT_EQ(upload.GetSettings().GetValue(DravonUIPanelWorkshopUpload::kVisibilityRow),
              static_cast<i32>(UploadResult::kVisibilityPrivate));
    EXPECT_TRUE(upload.GetUpdateButton()->IsEnabledFlag());
    EXPECT_EQ(Screen().GetActiveTextInput(), nullptr) << "choosing ends the typing";

    // The update names the item; its texts go back as UTF-8.
    Click("BUTTON_UPDATEEXISTING", kModUpload);
    Frame();
    ASSERT_EQ(Confirmed().size(), 1u);
    // Here the index is the item's own and 2 is its private visibility. The title compares equal
    // to the bytes in the store, so decoding it for the dialog and encoding it again lost nothing.
    EXPECT_EQ(Confirmed()[0], std::to_string(river) + " 2 " + kRiverUtf8 + " | Lamps on the water");

    // Publishing as new after a choice is still a new item.
    OpenUpload({"Mod"});
    // The dialog was opened again, so its buttons are fetched anew instead of reusing the earlier
    // list.
    ListButtons()[0]->SetSelect(true);
    Click("BUTTON_PUBLISHNEW", kModUpload);
    Frame();
    ASSERT_EQ(Confirmed().size(), 2u);
    // The first five characters are "-1 2 ": the choice still supplies the visibility, but the
    // button pressed decides whether the result names the item or a new one.
    EXPECT_EQ(Confirmed()[1].substr(0, 5), "-1 2 ");
}

TEST_F(WorkshopUpload, AnItemTheServiceNoLongerReportsCannotBeUpdated)
{
    DravonUIPanelWorkshopUpload& upload = OpenUpload({"Mod"}, u"Lanterns", u"Lamps");
    const std::vector<UIElement*> buttons = ListButtons();
    ASSERT_EQ(buttons.size(), 1u);
    // Puts an index on the button that the helper has no item for, as if the list had gone stale.
    // Choosing it must leave the typed title alone and the update button disabled.
    buttons[0]->SetUserValue(999);
    buttons[0]->SetSelect(true);
    EXPECT_FALSE(upload.GetUpdateButton()->IsEnabledFlag());
    EXPECT_EQ(InputText(upload.GetTitleInput()), u"Lanterns");
}

// The texts typed in the dialog reach the offline workshop as UTF-8 and
// come back whole.
TEST_F(WorkshopUpload, TypedTextsReachTheWorkshopAsUtf8AndComeBackWhole)
{
    DravonUIPanelWorkshopUpload& upload = OpenUpload({"Character"}, kRiver, u"Ελένη");
    Click("BUTTON_PUBLISHNEW", kModUpload);
    // The result is read between the click and the frame that closes the dialog, and it is used
    // for the upload before that frame runs.
    const UploadResult* result = upload.GetConfirmedResult();
    ASSERT_NE(result, nullptr);
    DravonCustomContentWorkshopDweller dweller;
    dweller.m_dweller.m_name = Terminated(u"Eleni");
    m_manager->UploadWorkshopDweller(result->TitleUtf8(WorkshopItem::kTitleCapacity).c_str(),
                                     result->DescriptionUtf8(WorkshopItem::kDescriptionCapacity).c_str(),
                                     dweller, static_cast<i32>(result->Visibility), result->ItemIndex);
    // The offline store answers when its data is processed, not inside the upload call. An answer
    // of type 3 is a successful publish.
    m_store.ProcessData();
    EXPECT_EQ(m_manager->GetLastSubmissionAnswer().Type, 3u);
    Frame();

    OpenUpload({"Character"}, u"", u"", kUpload);
    bool found = false;
    // The list now also holds the character made in SetUp, so the new item is searched for by its
    // shown title and not taken by position.
    for (UIElement* button : ListButtons(kUpload))
    {
        if (ShownText(button->FindElementByName("TITLE")) == kRiver)
        {
            found = true;
            button->SetSelect(true);
        }
    }
    ASSERT_TRUE(found) << "the published item is the player's own";
    EXPECT_EQ(InputText(Upload(kUpload)->GetDescriptionInput()), u"Ελένη");
}

// A title longer than the workshop's field is cut where a character ends.
TEST_F(WorkshopUpload, ALongTitleIsCutWhereACharacterEnds)
{
    std::string title;
    // The character takes two bytes, so the title is 200 bytes long.
    for (int i = 0; i < 100; ++i)
        title += "\xcf\x8d";
    DravonCustomContentWorkshopDweller dweller;
    dweller.m_dweller.m_name = Terminated(u"Eleni");
    // Goes straight to the manager, past the dialog's own conversion, so the cut tested here is
    // the one made on the way into the workshop. Visibility is 0 and -1 asks for a new item.
    m_manager->UploadWorkshopDweller(title.c_str(), "Mends the roof", dweller, 0, -1);
    m_store.ProcessData();
    ASSERT_EQ(m_manager->GetLastSubmissionAnswer().Type, 3u);
    const i32 published = ItemIndexOf(title.substr(0, 126).c_str());
    ASSERT_GE(published, 0) << "63 whole characters, 126 bytes";
    // Decoding must give exactly 63 whole characters. Half a character left at the end would add a
    // replacement character and fail the comparison.
    EXPECT_EQ(Units(WorkshopTextFromUtf8(m_manager->GetWorkshopHelper().GetItem(published)->Title,
                                         WorkshopItem::kTitleCapacity)),
              std::u16string(63, u'ύ'));
}

TEST_F(WorkshopUpload, TypingGoesToTheHighlightedFieldAndControlCharactersAreDropped)
{
    DravonUIPanelWorkshopUpload& upload = OpenUpload({"Mod"});
    // The tab is swallowed, not refused: the dialog reports the key as handled, yet the field ends
    // up with "Abc".
    for (char16_t unit : std::u16string(u"Ab\tc"))
        EXPECT_TRUE(upload.ProcessKeyCharEvent(unit));
    EXPECT_EQ(InputText(upload.GetTitleInput()), u"Abc");

    Run(Element("DESCRIPTION_ELEM", kModUpload), UIEVENT_ONHIGHLIGHT);
    EXPECT_EQ(Screen().GetActiveTextInput(), upload.GetDescriptionInput());
    // A whole text event follows the same rule as single keys: the control character 1 in the
    // middle is dropped and the letters around it stay. The escape ends before the x, which is not
    // a hexadecimal digit.
    EXPECT_TRUE(upload.ProcessTextEvent(u"Ού\x01x"));
    EXPECT_EQ(InputText(upload.GetDescriptionInput()), u"Ούx");
    EXPECT_TRUE(upload.ProcessKeyPressEvent(platform::kVkBack));
    EXPECT_EQ(InputText(upload.GetDescriptionInput()), u"Ού");
    EXPECT_EQ(InputText(upload.GetTitleInput()), u"Abc");

    Run(Element("TITLE_ELEM", kModUpload), UIEVENT_ONHIGHLIGHT);
    EXPECT_EQ(Screen().GetActiveTextInput(), upload.GetTitleInput());
    // 7 is neither of the two fields, so typing is detached from both. Keys are still consumed by
    // the dialog and change no text.
    upload.OnFieldHighlighted(7);
    EXPECT_EQ(Screen().GetActiveTextInput(), nullptr);
    EXPECT_TRUE(upload.ProcessKeyCharEvent(u'z')) << "consumed, with no field to take it";
    EXPECT_EQ(InputText(upload.GetTitleInput()), u"Abc");

    // A mode change ends the typing.
    Run(Element("TITLE_ELEM", kModUpload), UIEVENT_ONHIGHLIGHT);
    upload.OnInputModeChanged(static_cast<u32>(kInputModeGamepad));
    EXPECT_EQ(Screen().GetActiveTextInput(), nullptr);
}

// Every panel hears an input-mode change, open or not: the closed dialogs
// leave another panel's typing alone.
TEST_F(WorkshopUpload, AModeChangeLeavesAnotherPanelsTypingAlone)
{
    GetDravonGameDelegate().OpenUIPanel("SaveCustomContent", nullptr, true);
    ASSERT_EQ(Active(), "SaveCustomContent");
    UIUniTextInput* typing = Screen().GetActiveTextInput();
    ASSERT_NE(typing, nullptr) << "the save dialog types into its name";
    m_input.inputMode = static_cast<u32>(kInputModeGamepad);
    // Sends the change through the screen, which passes it to its panels, instead of calling one
    // dialog directly. The upload dialogs must stop typing only in their own fields.
    Screen().OnInputDeviceChanged(static_cast<u32>(kInputModeGamepad));
    EXPECT_EQ(Screen().GetActiveTextInput(), typing);
}

TEST_F(WorkshopUpload, TheShouldersStepTheVisibility)
{
    DravonUIPanelWorkshopUpload& upload = OpenUpload({"Mod"}, u"Lanterns", u"Lamps");
    const i32 row = DravonUIPanelWorkshopUpload::kVisibilityRow;
    m_input.inputMode = static_cast<u32>(kInputModeGamepad);
    // Frame clears the pad buttons when it ends, so each press has to be set again. The presses
    // right, right, left take the row from 0 to 1 to 2 and back to 1.
    m_input.padButtonDown = kPadRightShoulder;
    Frame();
    EXPECT_EQ(upload.GetSettings().GetValue(row), 1);
    m_input.padButtonDown = kPadRightShoulder;
    Frame();
    m_input.padButtonDown = kPadLeftShoulder;
    Frame();
    EXPECT_EQ(upload.GetSettings().GetValue(row), 1);
    Click("BUTTON_PUBLISHNEW", kModUpload);
    Frame();
    EXPECT_EQ(Confirmed(), std::vector<std::string>{"-1 1 Lanterns | Lamps"});
}

TEST(WorkshopUploadText, Utf8BothWaysCutsOnlyWhereACharacterEnds)
{
    struct Case
    {
        std::u16string wide;
        u32 maxBytes;
        std::string utf8;
    };
    // The limit counts bytes and leaves out a terminator. Two two-byte letters with room for 3
    // keep one letter; the candle needs four bytes, so after "a" it fits in 5 but not in 4. A lone
    // surrogate becomes the three-byte replacement character and the text after it is kept.
    const Case cases[] = {
        {u"Lamp", 127, "Lamp"},
        {u"Lamp", 3, "Lam"},
        {u"ύύ", 3, "\xcf\x8d"},
        {u"ύύ", 4, "\xcf\x8d\xcf\x8d"},
        {u"a\U0001F56F", 4, "a"},
        {u"a\U0001F56F", 5, "a\xf0\x9f\x95\xaf"},
        {std::u16string(1, char16_t(0xD800)) + u"b", 10,
         "\xef\xbf\xbd"
         "b"},
        {u"", 10, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.utf8);
        const Dynarray<u16> wide = Terminated(c.wide);
        EXPECT_EQ(WorkshopTextToUtf8(wide.Data, c.maxBytes), c.utf8);
    }
    EXPECT_EQ(WorkshopTextToUtf8(nullptr, 10), "");

    EXPECT_EQ(Units(WorkshopTextFromUtf8(kRiverUtf8, 127)), kRiver);
    EXPECT_EQ(Units(WorkshopTextFromUtf8("Lamp", 2)), u"La");
    // A field cut inside a character shows a replacement, never its bytes.
    EXPECT_EQ(Units(WorkshopTextFromUtf8("a\xcf\x8d", 2)), u"a\xFFFD");
    EXPECT_EQ(Units(WorkshopTextFromUtf8(nullptr, 2)), u"");

    UploadResult result;
    result.Title = Terminated(u"ύύ");
    // The result's own conversion takes the field's full capacity and keeps one byte back.
    // Capacity 4 leaves 3 bytes for text, which holds one two-byte letter. The description was
    // never set and reads as empty.
    EXPECT_EQ(result.TitleUtf8(4), "\xcf\x8d") << "room for the field's terminator";
    EXPECT_EQ(result.DescriptionUtf8(4), "");
}
} // namespace workshopuploadcases

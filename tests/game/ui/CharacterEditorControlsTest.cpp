// The character editor's controls: portrait and model stepping over the
// genders, the configured faces and the player's photos; the pattern's bio;
// the name field's filter; read-only mode; the buttons without a workshop.
#include "CharacterEditorFixture.h"

#include "game/content/OfflineWorkshopHelper.h"
#include "game/ui/editors/DravonUIPanelWorkshopUpload.h"
#include "input/InputKeys.h"
#include "platform/store/OfflineStore.h"
#include "platform/window/VirtualKeys.h"

namespace charactereditortest
{
namespace CharacterEditorControlsTest
{
// Drives the character editor through its own methods, clicks, typed characters and gamepad
// presses, then checks what it selects, shows and refuses. Panels are opened by the fixture's
// OpenCharacterEditor, whose opener gathers the result codes, and elements are found by name. A
// close and the publish wait take effect in EditorFrame, so the checks on them come after it.
// Confirm and upload are also called directly where their button is disabled or absent, so the
// refusal does not rest on the button alone.
class CharacterEditorControls : public CharacterEditorTest
{
};
} // namespace CharacterEditorControlsTest
using CharacterEditorControlsTest::CharacterEditorControls;

TEST_F(CharacterEditorControls, PortraitsStepOverTheGenderAndAlwaysStopAtPhotos)
{
    struct Case
    {
        const char* label;
        u32 gender;
        i32 photos;
        i32 direction;
        // The face chosen by the gender, then after each step.
        std::vector<i32> faces;
    };
    // With faces 0 and 2 for men, 4 for anyone and 5 explaining photos, a man without photos goes
    // 0, 2, 4, 5 and wraps to 0. Photos are numbered from 6, so with two of them a step back from
    // 0 lands on 7. Files written for one case stay in the folder for the next, which is why the
    // cases without photos come first.
    const Case cases[] = {
        {"men forward", CharacterPanel::kGenderMale, 0, 1, {0, 2, 4, 5, 0}},
        {"men back", CharacterPanel::kGenderMale, 0, -1, {0, 5, 4, 2, 0}},
        {"women forward", CharacterPanel::kGenderFemale, 0, 1, {1, 3, 4, 5, 1}},
        {"women with photos", CharacterPanel::kGenderFemale, 2, 1, {1, 3, 4, 5, 6, 7, 1}},
        {"men back over photos", CharacterPanel::kGenderMale, 2, -1, {0, 7, 6, 5, 4, 2, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // UsePhotos replaces the manager the menu answers with, so it runs before the editor
        // opens. The two names must match the count of 2 in the cases.
        if (c.photos > 0)
            UsePhotos({"fox.jpg", "owl.jpg"});
        CharacterPanel& editor = OpenCharacterEditor();
        editor.SetGender(c.gender);
        // SetGender has already moved to a fitting face, which is the first expected entry; a row
        // of five faces therefore means four steps.
        std::vector<i32> faces{editor.GetPortraitIndex()};
        for (size_t step = 1; step < c.faces.size(); ++step)
        {
            editor.StepPortrait(c.direction);
            faces.push_back(editor.GetPortraitIndex());
        }
        EXPECT_EQ(faces, c.faces);
        // Close asks for the close and the frame carries it out, so the next case opens a fresh
        // editor.
        editor.Close(nullptr);
        EditorFrame();
    }
}

TEST_F(CharacterEditorControls, TheExplainingFaceCannotBeKeptAndShowsItsText)
{
    CharacterPanel& editor = OpenCharacterEditor();
    EXPECT_EQ(TextureOf(EditorElement(CharacterPanel::kPortrait)), "UI/Portraits/Guard");
    // From face 0 a man's steps go 2, 4, 5, so three of them reach the explaining face.
    for (i32 step = 0; step < 3; ++step)
        editor.StepPortrait(1);
    ASSERT_EQ(editor.GetPortraitIndex(), 5);
    EXPECT_FALSE(editor.IsPortraitValid());
    EXPECT_TRUE(EditorElement(CharacterPanel::kUploadText)->IsVisibleFlag());
    EXPECT_FALSE(IsEnabled(ShownButton(CharacterPanel::kConfirmButton)));
    // With a name typed, an empty name cannot be what stops the confirm. OnConfirm is called
    // directly because the button is disabled.
    Type(u"Ansel");
    editor.OnConfirm();
    EXPECT_EQ(Active(), kCharacterEditor);
    EXPECT_EQ(m_manager->GetDwellers().Size(), 0) << "nothing is stored with the explaining face";

    // There are no photos here, so this step wraps round to face 0 and everything the explaining
    // face blocked is open again.
    editor.StepPortrait(1);
    EXPECT_TRUE(editor.IsPortraitValid());
    EXPECT_FALSE(EditorElement(CharacterPanel::kUploadText)->IsVisibleFlag());
    EXPECT_TRUE(IsEnabled(ShownButton(CharacterPanel::kConfirmButton)));
}

TEST_F(CharacterEditorControls, ModelsFitTheGenderExactlyAndAnyOnlyWithoutOne)
{
    CharacterPanel& editor = OpenCharacterEditor();
    EXPECT_EQ(editor.GetModelIndex(), 0);
    // Look 2 is for anyone, yet it is not offered to a man: the step finds no other man's look and
    // stays at 0.
    editor.StepModel(1);
    EXPECT_EQ(editor.GetModelIndex(), 0) << "the only man's look";
    Click(EditorElement(CharacterPanel::kFemaleButton));
    EXPECT_EQ(editor.GetSelectedGender(), CharacterPanel::kGenderFemale);
    EXPECT_EQ(editor.GetModelIndex(), 1);
    editor.StepModel(-1);
    EXPECT_EQ(editor.GetModelIndex(), 1);

    // No woman's look: the model stays as it was.
    GetDravonCustomContentConfig().m_customDwellerTemplates.RemoveAt(1);
    // Removing entry 1 moved the child's body from 2 to 1. Choosing the man first brings the index
    // to 0, so the woman's click that follows has a known index to leave alone.
    Click(EditorElement(CharacterPanel::kMaleButton));
    EXPECT_EQ(editor.GetModelIndex(), 0);
    Click(EditorElement(CharacterPanel::kFemaleButton));
    EXPECT_EQ(editor.GetModelIndex(), 0);

    // With neither button selected the look for anyone is offered.
    EditorElement(CharacterPanel::kFemaleButton)->SetSelect(false);
    ASSERT_EQ(editor.GetSelectedGender(), CharacterPanel::kGenderNone);
    // Without a gender the step looks for a look meant for anyone, so it leaves the man's at 0 and
    // stops at 1.
    editor.StepModel(1);
    EXPECT_EQ(editor.GetModelIndex(), 1) << "the child's body, now second";
}

TEST_F(CharacterEditorControls, ThePatternRowShowsItsBioInTheChosenForm)
{
    CharacterPanel& editor = OpenCharacterEditor();
    auto* bio = dynamic_cast<UITextBase*>(EditorElement(CharacterPanel::kBio));
    ASSERT_NE(bio, nullptr);
    EXPECT_STREQ(bio->GetTextKey().c_str(), "CustomDweller/Pattern/Steady/Bio");
    EXPECT_EQ(bio->GetFormPrimary(), CharacterPanel::kGenderMale);
    ClickRowArrow(CharacterPanel::kRightButton);
    EXPECT_STREQ(bio->GetTextKey().c_str(), "CustomDweller/Pattern/Restless/Bio");
    Click(EditorElement(CharacterPanel::kFemaleButton));
    // The gender picks the form in which the bio is read: with a woman chosen, the Restless text
    // says "she paces".
    EXPECT_EQ(bio->GetFormPrimary(), CharacterPanel::kGenderFemale);
    EXPECT_NE(Shown(bio).find("she paces"), std::string::npos) << Shown(bio);
}

TEST_F(CharacterEditorControls, TheNameTakesOnlyFileNameCharactersTypedOrPasted)
{
    CharacterPanel& editor = OpenCharacterEditor();
    EXPECT_EQ(Screen().GetActiveTextInput(), editor.GetNameInput()) << "the name takes text at once";
    // Type expects true for each character, so the panel takes the dot even though the filter
    // drops it.
    Type(u"a.b");
    EXPECT_EQ(Name(), u"ab");
    // Pasted text goes through the same filter: the slash, colon, question mark and accented
    // letter are dropped, and c, d and e join "ab".
    EXPECT_TRUE(editor.ProcessTextEvent(u"/c:d?e\u00e9"));
    EXPECT_EQ(Name(), u"abcde");
    EXPECT_TRUE(editor.ProcessKeyPressEvent(platform::kVkBack));
    EXPECT_EQ(Name(), u"abcd");
    // The text of a letter comes with its character event. If the key press added it as well, the
    // letter would be written twice.
    EXPECT_TRUE(editor.ProcessKeyPressEvent('A')) << "a letter's key press is swallowed";
    EXPECT_EQ(Name(), u"abcd");

    // The pointer passing over another row leaves the keys with the name.
    m_input.inputMode = 1;
    editor.OnRowHighlighted(CharacterPanel::kRowPortrait);
    Type(u"x");
    EXPECT_EQ(Name(), u"abcdx");
    // With the gamepad the highlighted row takes the input: away from the
    // name nothing reaches it, though keys are still swallowed.
    m_input.inputMode = kInputModeGamepad;
    editor.OnRowHighlighted(CharacterPanel::kRowPortrait);
    EXPECT_EQ(Screen().GetActiveTextInput(), nullptr);
    // The two ways in answer differently here: typed characters still return true, pasted text
    // returns false, and neither changes the name.
    Type(u"y");
    EXPECT_FALSE(editor.ProcessTextEvent(u"y"));
    EXPECT_EQ(Name(), u"abcdx");
    editor.OnRowHighlighted(CharacterPanel::kRowName);
    Type(u"z");
    EXPECT_EQ(Name(), u"abcdxz");
}

TEST_F(CharacterEditorControls, TheShouldersStepTheHighlightedRow)
{
    m_input.inputMode = kInputModeGamepad;
    CharacterPanel& editor = OpenCharacterEditor();
    struct Case
    {
        const char* focused;
        i32 row;
        u32 button;
        i32 pattern;
        i32 portrait;
    };
    // One editor runs through all the rows, so the last two columns are the state after the
    // presses so far. The right shoulder takes the pattern to 1 and then the portrait from 0 to 2,
    // the left brings the portrait back to 0, the name row has nothing to step, and the last press
    // returns the pattern to 0.
    const Case cases[] = {
        {CharacterPanel::kPatternSetting, CharacterPanel::kRowPattern, kPadRightShoulder, 1, 0},
        {CharacterPanel::kPortraitSelect, CharacterPanel::kRowPortrait, kPadRightShoulder, 1, 2},
        {CharacterPanel::kPortraitSelect, CharacterPanel::kRowPortrait, kPadLeftShoulder, 1, 0},
        {CharacterPanel::kNameElement, CharacterPanel::kRowName, kPadRightShoulder, 1, 0},
        {CharacterPanel::kPatternSetting, CharacterPanel::kRowPattern, kPadLeftShoulder, 0, 0},
    };
    for (const Case& c : cases)
    {
        // The gamepad's focus highlights the row.
        GetGame().GetUIScreenStack().SetFocusedElement(EditorElement(c.focused));
        EXPECT_EQ(editor.GetHighlightedRow(), c.row) << c.focused;
        // Clearing the consumed mark makes this a new press, whatever the previous case did with
        // its own.
        m_input.padButtonDown = c.button;
        m_input.padButtonConsumed = false;
        Screen().ProcessActivePanelInput();
        RenderTaskStream::FlushTasks(true);
        EXPECT_EQ(editor.GetSettings().GetValue(CharacterPanel::kPatternSettingId), c.pattern) << c.row;
        EXPECT_EQ(editor.GetPortraitIndex(), c.portrait) << c.row;
        EXPECT_EQ(Active(), kCharacterEditor);
    }
    // Marks the last press as used, so that it is not read again after the loop.
    m_input.padButtonConsumed = true;
}

TEST_F(CharacterEditorControls, ReadOnlyDisablesEveryControlAndBackGivesThree)
{
    // The guid is copied, since StoreDweller returns a reference to the manager's own dweller.
    const SimpleGUID guid = StoreDweller("Ansel", CharacterPanel::kGenderMale).m_contentGUID;
    CharacterPanel& editor = OpenCharacterEditor(guid, false);
    EXPECT_EQ(Name(), u"Ansel");
    for (const char* name :
         {CharacterPanel::kNameElement, CharacterPanel::kMaleButton, CharacterPanel::kFemaleButton})
        EXPECT_FALSE(IsEnabled(EditorElement(name))) << name;
    for (const char* select : {CharacterPanel::kPortraitSelect, CharacterPanel::kModelSelect})
    {
        for (const char* arrow : {CharacterPanel::kLeftButton, CharacterPanel::kRightButton})
            EXPECT_FALSE(IsEnabled(EditorElement(select)->FindElementByName(arrow))) << select << arrow;
    }
    // The pattern row is locked in another way than the two selects above: its arrows are hidden,
    // while theirs are disabled.
    EXPECT_FALSE(EditorElement(CharacterPanel::kPatternSetting)
                     ->FindElementByName(CharacterPanel::kLeftButton)
                     ->IsVisibleFlag());
    EXPECT_FALSE(EditorElement(CharacterPanel::kPatternSetting)
                     ->FindElementByName(CharacterPanel::kRightButton)
                     ->IsVisibleFlag());
    EXPECT_FALSE(IsEnabled(ShownButton(CharacterPanel::kConfirmButton)));
    EXPECT_EQ(Screen().GetActiveTextInput(), nullptr);
    // Type still expects true, so keys are swallowed even though no input is active.
    Type(u"x");
    EXPECT_EQ(Name(), u"Ansel");
    editor.OnConfirm();
    EXPECT_EQ(Active(), kCharacterEditor) << "nothing to confirm";

    // After the frame has carried out the close, the opener must hold exactly one result, which
    // also shows that the OnConfirm above reported nothing.
    Click(ShownButton(CharacterPanel::kBackButton));
    EditorFrame();
    EXPECT_EQ(Active(), "");
    EXPECT_EQ(m_opener.results, std::vector<i64>{CharacterPanel::kResultOpen});
}

TEST_F(CharacterEditorControls, WithoutAWorkshopThereIsNoUploadButton)
{
    CharacterPanel& editor = OpenCharacterEditor();
    EXPECT_FALSE(editor.IsWorkshopShown());
    EXPECT_FALSE(EditorElement(CharacterPanel::kWorkshopButtons)->IsVisibleFlag());
    EXPECT_TRUE(EditorElement(CharacterPanel::kNoWorkshopButtons)->IsVisibleFlag());
    EXPECT_EQ(
        EditorElement(CharacterPanel::kNoWorkshopButtons)->FindElementByName(CharacterPanel::kUploadButton),
        nullptr);
    // The name is typed first, so an empty name is not what stops the upload; the handler is
    // called directly because there is no button to click.
    Type(u"Ansel");
    editor.OnUploadButton();
    EXPECT_EQ(Active(), kCharacterEditor) << "no upload dialog and no wait";
    EditorFrame();
    EXPECT_EQ(Active(), kCharacterEditor);
    EXPECT_FALSE(editor.IsPublishWaitPending());
}

TEST_F(CharacterEditorControls, WithTheOfflineWorkshopUploadOpensTheUploadDialog)
{
    // The store is local to this test while the manager belongs to the fixture, and the helper
    // works on the store's workshop by reference. The manager must therefore be gone before the
    // test ends.
    platform::OfflineStore store;
    platform::StoreInitOptions options;
    options.storageFolder = m_home.Path() + "/locals";
    ASSERT_TRUE(store.Init(options));
    ASSERT_NE(store.Workshop(), nullptr);
    m_manager = std::make_unique<DravonCustomContentManager>(
        std::make_unique<OfflineWorkshopHelper>(*store.Workshop()));
    m_manager->Init();
    // The assignment to m_manager destroyed the manager the menu pointed at, so the menu needs the
    // new one before the editor opens.
    m_menu->manager = m_manager.get();

    CharacterPanel& editor = OpenCharacterEditor();
    EXPECT_TRUE(editor.IsWorkshopShown());
    EXPECT_TRUE(EditorElement(CharacterPanel::kWorkshopButtons)->IsVisibleFlag());
    EXPECT_FALSE(EditorElement(CharacterPanel::kNoWorkshopButtons)->IsVisibleFlag());
    UIElement* upload = ShownButton(CharacterPanel::kUploadButton);
    EXPECT_TRUE(IsEnabled(upload));

    Click(upload);
    ASSERT_EQ(Active(), "MessageBox") << "a name first";
    EXPECT_EQ(MessageKey(), CharacterPanel::kEmptyNameKey);
    CloseMessage();
    Type(u"Ansel");
    Click(upload);
    EXPECT_EQ(Active(), "WorkshopUpload");
    // The dialog is closed unused; the choices below are made by hand and given straight to
    // UploadDweller.
    Screen().ClosePanel(true);
    ASSERT_EQ(Active(), kCharacterEditor);

    // The dialog's choices: the dweller goes up with its texts in UTF-8, and
    // the wait panel opens on the editor's next update.
    DravonWorkshopUploadResult choices;
    for (char16_t unit : std::u16string(u"\u0417\u0438\u043c\u0430 Ansel"))
        choices.Title.Add(static_cast<u16>(unit));
    // The texts are arrays of UTF-16 units, so the zero that ends the string has to be added
    // explicitly.
    choices.Title.Add(0);
    for (char16_t unit : std::u16string(u"By the river"))
        choices.Description.Add(static_cast<u16>(unit));
    choices.Description.Add(0);
    editor.UploadDweller(choices);
    EXPECT_TRUE(editor.IsPublishWaitPending());
    EditorFrame();
    EXPECT_EQ(Active(), "WorkshopWaitForPublish");
    store.ProcessData();
    BaseWorkshopHelper& workshop = m_manager->GetWorkshopHelper();
    ASSERT_EQ(workshop.GetItemCount(), 1);
    // U+0417 becomes the two bytes D0 97, so the four Cyrillic letters take eight bytes and "
    // Ansel" follows unchanged.
    EXPECT_STREQ(workshop.GetItemContent(0)->Title, "\xD0\x97\xD0\xB8\xD0\xBC\xD0\xB0 Ansel");
    EXPECT_STREQ(workshop.GetItemContent(0)->Description, "By the river");

    Screen().ClosePanel(true);
    // The order matters: the menu drops its pointer, the manager goes with its helper, and the
    // store they work on shuts down last.
    m_menu->manager = nullptr;
    m_manager.reset();
    store.Shutdown();
}
} // namespace charactereditortest

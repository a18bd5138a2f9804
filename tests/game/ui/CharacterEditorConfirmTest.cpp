// The character editor's confirm paths: a new dweller stored and listed by
// the scenario editor, names refused, the identity of an edited dweller
// (kept through edits and renames, so a saved scenario still lists it), the
// overwrite question only for another dweller's name, an unknown GUID and a
// gender without a fitting face.
#include "CharacterEditorFixture.h"

#include "platform/window/VirtualKeys.h"
#include "resources/ResourceManager.h"

#include <atomic>
#include <thread>

namespace charactereditortest
{
namespace CharacterEditorConfirmTest
{
class CharacterEditorConfirm : public CharacterEditorTest
{
protected:
    const DravonCustomContentDweller* Named(const char* name) const
    {
        return m_manager->FindDwellerByName(reinterpret_cast<const u16*>(Wide(name).c_str()));
    }
};
} // namespace CharacterEditorConfirmTest
using CharacterEditorConfirmTest::CharacterEditorConfirm;

TEST_F(CharacterEditorConfirm, ANewDwellerIsStoredAndJoinsTheEditorsList)
{
    DravonUIPanelScenarioEditor& scenarioEditor = OpenEditor();
    const i32 listed = scenarioEditor.GetBuiltInCount() + scenarioEditor.GetCustomCount();
    Click(Element(DravonUIPanelScenarioEditor::kCreateCharacterButton));
    ASSERT_EQ(Active(), kCharacterEditor);
    CharacterPanel& editor = CharEditor();
    EXPECT_EQ(editor.GetResult(), CharacterPanel::kResultOpen);
    Type(u"Mara");
    Click(EditorElement(CharacterPanel::kFemaleButton));
    ClickRowArrow(CharacterPanel::kRightButton);
    Click(EditorElement(CharacterPanel::kPortraitSelect)->FindElementByName(CharacterPanel::kRightButton));
    Click(ShownButton(CharacterPanel::kConfirmButton));
    EXPECT_EQ(editor.GetResult(), CharacterPanel::kResultStored);
    EditorFrame();
    ASSERT_EQ(Active(), "ScenarioEditor");

    const DravonCustomContentDweller* mara = Named("Mara");
    ASSERT_NE(mara, nullptr);
    EXPECT_EQ(mara->m_gender, CharacterPanel::kGenderFemale);
    EXPECT_STREQ(mara->m_patternName.c_str(), "Restless");
    EXPECT_STREQ(mara->m_portraitTextureData.m_textureName.c_str(), "UI/Portraits/Neighbour");
    EXPECT_STREQ(mara->m_templateName.c_str(), "Characters/DwellerEntity");
    EXPECT_TRUE(ContentFileExists("Mara.chr"));
    EXPECT_EQ(scenarioEditor.GetBuiltInCount() + scenarioEditor.GetCustomCount(), listed + 1);
    EXPECT_EQ(scenarioEditor.GetFocusedCharacter(), listed) << "the list moved to the new dweller";
    bool shown = false;
    for (const SafePointer<UIElement>& button : scenarioEditor.GetCharacterButtons())
        shown = shown || Shown(button->FindElementByName(DravonUIPanelScenarioEditor::kNameText)) == "Mara";
    EXPECT_TRUE(shown);
}

TEST_F(CharacterEditorConfirm, NamesWithoutAFileNameAreRefused)
{
    struct Case
    {
        std::u16string name;
        bool storable;
    };
    const Case cases[] = {
        // A name's dots become "_" in its file name.
        {u"", false},  {u"   ", false}, {u".", true},    {u"..", true},
        {u" A", true}, {u"A ", true},   {u"Mara", true}, {u"Ma|ra", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CharacterPanel::IsStorableName(reinterpret_cast<const u16*>(c.name.c_str())), c.storable)
            << std::string(c.name.begin(), c.name.end()) << "|";

    for (const std::u16string typed : {std::u16string(), std::u16string(u"  ")})
    {
        CharacterPanel& editor = OpenCharacterEditor();
        Type(typed);
        Click(ShownButton(CharacterPanel::kConfirmButton));
        ASSERT_EQ(Active(), "MessageBox");
        EXPECT_EQ(MessageKey(), CharacterPanel::kEmptyNameKey);
        CloseMessage();
        EXPECT_EQ(editor.GetResult(), CharacterPanel::kResultOpen);
        EXPECT_EQ(m_manager->GetDwellers().Size(), 0);
        editor.Close(nullptr);
        EditorFrame();
    }
}

TEST_F(CharacterEditorConfirm, EditingKeepsTheDwellersIdentitySoScenariosStillListIt)
{
    const SimpleGUID guid = StoreDweller("Ansel", CharacterPanel::kGenderMale).m_contentGUID;
    DravonCustomContentScenario scenario;
    scenario.SetName(reinterpret_cast<const u16*>(u"Winter on the square"));
    scenario.m_customDwellerGuids.Add(guid);

    CharacterPanel& editor = OpenCharacterEditor(guid, true);
    EXPECT_EQ(Name(), u"Ansel");
    EXPECT_EQ(editor.GetSettings().GetValue(CharacterPanel::kPatternSettingId), 1) << "Restless";
    EXPECT_EQ(editor.GetPortraitIndex(), 2) << "Bargeman";
    Click(EditorElement(CharacterPanel::kFemaleButton));
    Click(ShownButton(CharacterPanel::kConfirmButton));
    Settle();
    EXPECT_EQ(Active(), "") << "its own name asks nothing";
    EXPECT_EQ(m_opener.results, std::vector<i64>{CharacterPanel::kResultStored});
    ASSERT_EQ(m_manager->GetDwellers().Size(), 1);
    EXPECT_EQ(m_manager->GetDwellers()[0].m_contentGUID, guid);
    EXPECT_EQ(m_manager->GetDwellers()[0].m_gender, CharacterPanel::kGenderFemale);
    EXPECT_FALSE(CustomDwellerDeletedFlag());
    EXPECT_TRUE(ContentFileExists("Ansel.chr"));

    // Renamed: the new file is written and only the old one goes.
    StoreDweller("Brigid", CharacterPanel::kGenderFemale);
    OpenCharacterEditor(guid, true);
    for (i32 i = 0; i < 5; ++i)
        CharEditor().ProcessKeyPressEvent(platform::kVkBack);
    Type(u"Corin");
    Click(ShownButton(CharacterPanel::kConfirmButton));
    Settle();
    EXPECT_EQ(Active(), "");
    ASSERT_EQ(m_manager->GetDwellers().Size(), 2);
    EXPECT_EQ(Wide(m_manager->FindDwellerByGuid(guid)->m_name), u"Corin");
    EXPECT_TRUE(ContentFileExists("Corin.chr"));
    EXPECT_FALSE(ContentFileExists("Ansel.chr"));
    EXPECT_TRUE(ContentFileExists("Brigid.chr"));

    // What the player's next session reads lists it under the scenario's GUID.
    DravonCustomContentManager reread;
    reread.Init();
    reread.LoadAll();
    ASSERT_NE(reread.FindDwellerByGuid(guid), nullptr);
    EXPECT_EQ(Wide(reread.FindDwellerByGuid(guid)->m_name), u"Corin");
    DravonUIPanelScenarioEditor& scenarioEditor = OpenEditor();
    scenarioEditor.ReadScenario(scenario);
    EXPECT_EQ(scenarioEditor.GetSelectedDwellers().Size(), 1);
}

TEST_F(CharacterEditorConfirm, ARenameWhoseNewFileFailsKeepsTheOldFile)
{
    const SimpleGUID guid = StoreDweller("Ansel", CharacterPanel::kGenderMale).m_contentGUID;
    // A folder under the new file's name: the new file cannot be written.
    std::filesystem::create_directories(ContentFolder() + "/Corin.chr");
    OpenCharacterEditor(guid, true);
    for (i32 i = 0; i < 5; ++i)
        CharEditor().ProcessKeyPressEvent(platform::kVkBack);
    Type(u"Corin");
    Click(ShownButton(CharacterPanel::kConfirmButton));
    Settle();
    EXPECT_TRUE(ContentFileExists("Ansel.chr")) << "the only file of the dweller";

    DravonCustomContentManager reread;
    reread.Init();
    reread.LoadAll();
    EXPECT_NE(reread.FindDwellerByGuid(guid), nullptr);
}

TEST_F(CharacterEditorConfirm, ADwellerLeftWithTwoFilesIsListedOnce)
{
    // A rename stopped between writing the new file and deleting the old
    // one leaves both files with one ContentGUID.
    const SimpleGUID guid = StoreDweller("Ansel", CharacterPanel::kGenderMale).m_contentGUID;
    DravonCustomContentDweller& listed = *m_manager->FindDwellerByGuid(guid);
    listed.SetName(reinterpret_cast<const u16*>(u"Corin"));
    m_manager->StoreDweller(listed);
    ASSERT_TRUE(ContentFileExists("Ansel.chr"));
    ASSERT_TRUE(ContentFileExists("Corin.chr"));

    DravonCustomContentManager reread;
    reread.Init();
    reread.LoadAll();
    ASSERT_EQ(reread.GetDwellers().Size(), 1);
    EXPECT_EQ(reread.GetDwellers()[0].m_contentGUID, guid);
}

namespace CharacterEditorConfirmTest
{
std::atomic<bool> g_workerHeld{false};
// A job that keeps the worker until the test lets it go.
void HoldWorker(BaseThread*, u32, CommandBuffer&)
{
    while (g_workerHeld.load())
        std::this_thread::yield();
}
} // namespace CharacterEditorConfirmTest

TEST_F(CharacterEditorConfirm, ADeletedDwellersQueuedStoreDoesNotBringItBack)
{
    using namespace CharacterEditorConfirmTest;
    ResourceManager& worker = ResourceManager::Get();
    ASSERT_TRUE(worker.IsRunning());
    g_workerHeld = true;
    ASSERT_TRUE(worker.BeginCall(&HoldWorker, 0, 0));
    worker.EndCommand();
    // Stored while the worker is busy, deleted before it gets to the store.
    DravonCustomContentDweller dweller;
    dweller.SetName(reinterpret_cast<const u16*>(u"Ansel"));
    m_manager->StoreDweller(dweller);
    m_manager->DeleteContent(dweller);
    g_workerHeld = false;
    EXPECT_FALSE(ContentFileExists("Ansel.chr"));
}

TEST_F(CharacterEditorConfirm, AnotherDwellersNameIsAskedAbout)
{
    const SimpleGUID ansel = StoreDweller("Ansel", CharacterPanel::kGenderMale).m_contentGUID;
    const SimpleGUID brigid = StoreDweller("Brigid", CharacterPanel::kGenderFemale).m_contentGUID;

    // An edited dweller taking another's name: no leaves all as it was.
    CharacterPanel& editor = OpenCharacterEditor(ansel, true);
    for (i32 i = 0; i < 5; ++i)
        editor.ProcessKeyPressEvent(platform::kVkBack);
    Type(u"Brigid");
    Click(ShownButton(CharacterPanel::kConfirmButton));
    ASSERT_EQ(Active(), "MessageBox");
    EXPECT_EQ(MessageKey(), CharacterPanel::kOverwriteKey);
    Answer("BUTTON_NO");
    Screen().UpdateActivePanel();
    EXPECT_EQ(Active(), kCharacterEditor);
    EXPECT_EQ(m_manager->GetDwellers().Size(), 2);
    EXPECT_EQ(editor.GetResult(), CharacterPanel::kResultOpen);

    // Yes: the edited dweller keeps its identity and takes the name; the
    // other is deleted.
    Click(ShownButton(CharacterPanel::kConfirmButton));
    Answer("BUTTON_YES");
    Screen().UpdateActivePanel();
    EXPECT_TRUE(editor.IsClosePending()) << "the editor closes on its next update";
    Settle();
    EXPECT_EQ(Active(), "");
    ASSERT_EQ(m_manager->GetDwellers().Size(), 1);
    EXPECT_EQ(m_manager->GetDwellers()[0].m_contentGUID, ansel);
    EXPECT_EQ(Wide(m_manager->GetDwellers()[0].m_name), u"Brigid");
    EXPECT_EQ(m_manager->FindDwellerByGuid(brigid), nullptr);
    EXPECT_TRUE(CustomDwellerDeletedFlag());
    EXPECT_TRUE(ContentFileExists("Brigid.chr"));
    EXPECT_FALSE(ContentFileExists("Ansel.chr"));

    // A new dweller under a taken name takes that dweller's place.
    CustomDwellerDeletedFlag() = false;
    OpenCharacterEditor();
    Type(u"Brigid");
    Click(ShownButton(CharacterPanel::kConfirmButton));
    ASSERT_EQ(Active(), "MessageBox");
    Answer("BUTTON_YES");
    Settle();
    ASSERT_EQ(m_manager->GetDwellers().Size(), 1);
    EXPECT_EQ(m_manager->GetDwellers()[0].m_contentGUID, ansel);
    EXPECT_EQ(m_manager->GetDwellers()[0].m_gender, CharacterPanel::kGenderMale);
    EXPECT_STREQ(m_manager->GetDwellers()[0].m_patternName.c_str(), "Steady");
    EXPECT_FALSE(CustomDwellerDeletedFlag());
}

TEST_F(CharacterEditorConfirm, TheScenarioEditorListsTheDwellerThatTookAnothersName)
{
    StoreDweller("Ansel", CharacterPanel::kGenderMale);
    const SimpleGUID brigid = StoreDweller("Brigid", CharacterPanel::kGenderFemale).m_contentGUID;
    DravonUIPanelScenarioEditor& scenarioEditor = OpenEditor();
    const i32 builtIn = scenarioEditor.GetBuiltInCount();
    ASSERT_EQ(scenarioEditor.GetCustomCount(), 2);

    scenarioEditor.OpenCharacterEditor(builtIn, true);
    ASSERT_EQ(Active(), kCharacterEditor);
    for (i32 i = 0; i < 5; ++i)
        CharEditor().ProcessKeyPressEvent(platform::kVkBack);
    Type(u"Brigid");
    Click(ShownButton(CharacterPanel::kConfirmButton));
    ASSERT_EQ(Active(), "MessageBox");
    Answer("BUTTON_YES");
    Settle();
    ASSERT_EQ(Active(), "ScenarioEditor");
    EXPECT_FALSE(CustomDwellerDeletedFlag()) << "the scenario editor has taken the news";
    EXPECT_EQ(scenarioEditor.GetCustomCount(), 1);
    EXPECT_EQ(m_manager->FindDwellerByGuid(brigid), nullptr);
    // The card past the list's end still shows what it showed, unpickable.
    i32 named = 0;
    for (const SafePointer<UIElement>& button : scenarioEditor.GetCharacterButtons())
    {
        if (button.Get() != nullptr && button->IsEnabledFlag())
            named += Shown(button->FindElementByName(DravonUIPanelScenarioEditor::kNameText)) == "Brigid";
    }
    EXPECT_EQ(named, 1);
}

TEST_F(CharacterEditorConfirm, AWorkshopDwellersNameIsNoOtherDwellersFile)
{
    // A downloaded dweller lives in the workshop's storage, not in a file
    // of the player's content folder.
    const SimpleGUID wren = StoreDweller("Wren", CharacterPanel::kGenderMale).m_contentGUID;
    std::filesystem::remove(ContentFolder() + "/Wren.chr");
    m_manager->FindDwellerByGuid(wren)->m_fromWorkshop = true;
    const SimpleGUID ansel = StoreDweller("Ansel", CharacterPanel::kGenderMale).m_contentGUID;

    // A new dweller, then an edited one, named as the download.
    for (const SimpleGUID& edited : {SimpleGUID(), ansel})
    {
        OpenCharacterEditor(edited, true);
        for (i32 i = 0; i < 5; ++i)
            CharEditor().ProcessKeyPressEvent(platform::kVkBack);
        Type(u"Wren");
        Click(EditorElement(CharacterPanel::kFemaleButton));
        Click(ShownButton(CharacterPanel::kConfirmButton));
        Settle();
        EXPECT_EQ(Active(), "") << "nothing to overwrite";
        const DravonCustomContentDweller* downloaded = m_manager->FindDwellerByGuid(wren);
        ASSERT_NE(downloaded, nullptr);
        EXPECT_TRUE(downloaded->m_fromWorkshop);
        EXPECT_EQ(downloaded->m_gender, CharacterPanel::kGenderMale) << "the download is left as it came";
        EXPECT_FALSE(CustomDwellerDeletedFlag());
        EXPECT_TRUE(ContentFileExists("Wren.chr"));
        const DravonCustomContentDweller* own = nullptr;
        for (const DravonCustomContentDweller& listed : m_manager->GetDwellers())
            own = !listed.m_fromWorkshop && Wide(listed.m_name) == u"Wren" ? &listed : own;
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->m_contentGUID == ansel, !edited.IsNull()) << "an edited dweller keeps its identity";
        EXPECT_EQ(m_manager->GetDwellers().Size(), edited.IsNull() ? 3 : 2);
        if (edited.IsNull())
        {
            // The new Wren goes again for the edited case.
            const DravonCustomContentDweller doomed = *own;
            m_manager->DeleteContent(doomed);
        }
    }
}

TEST_F(CharacterEditorConfirm, AnUnknownGuidOpensAnEmptyNewDweller)
{
    SimpleGUID unknown;
    unknown.Generate();
    CharacterPanel& editor = OpenCharacterEditor(unknown, true);
    EXPECT_EQ(Name(), u"");
    EXPECT_TRUE(editor.GetEditedGuid().IsNull());
    Type(u"Dara");
    Click(ShownButton(CharacterPanel::kConfirmButton));
    ASSERT_EQ(m_manager->GetDwellers().Size(), 1);
    EXPECT_FALSE(m_manager->GetDwellers()[0].m_contentGUID == unknown);
}

TEST_F(CharacterEditorConfirm, NoFittingFaceStoresAnEmptyPortrait)
{
    DynarraySafe<DravonCustomDwellerPortraitDef>& faces =
        GetDravonCustomContentConfig().m_customDwellerPortraits;
    for (i32 i = faces.Size() - 1; i >= 0; --i)
    {
        if (faces[i].m_gender != kCustomDwellerMale)
            faces.RemoveAt(i);
    }
    CharacterPanel& editor = OpenCharacterEditor();
    Click(EditorElement(CharacterPanel::kFemaleButton));
    EXPECT_EQ(editor.GetPortraitIndex(), -1);
    Type(u"Elke");
    Click(ShownButton(CharacterPanel::kConfirmButton));
    ASSERT_EQ(m_manager->GetDwellers().Size(), 1);
    EXPECT_TRUE(m_manager->GetDwellers()[0].m_portraitTextureData.m_textureName.IsEmpty());
    EXPECT_TRUE(m_manager->GetDwellers()[0].m_portraitEyesClosedTextureData.m_textureName.IsEmpty());
}
} // namespace charactereditortest

// The editor's scenario: its rules one at a time, a scenario stored through
// the real content manager into the test's user folder and read back, the
// overwrite question, a start reaching a recording generator, and leaving.
#include "ScenarioEditorFixture.h"
#include "game/characters/DravonChildComponent.h"
#include "game/content/BaseWorkshopHelper.h"
#include "game/content/DravonCustomContentScenario.h"
#include "game/content/DravonGameSetup.h"
#include "game/entities/DravonGameEntityTemplate.h"
#include "resources/templates/EntityTemplateStub.h"
#include "resources/templates/TemplateFolder.h"
#include "resources/templates/TemplateManager.h"
#include "support/LogCapture.h"

#include <tinyxml.h>

#include <vector>

namespace scenarioeditortest
{
namespace ScenarioEditorScenarioTest
{
// A dweller template a test names itself.
struct NamedDwellerTemplate : DravonGameEntityTemplate
{
    using Resource::SetResourceName;
};

// Adds to the editor fixture a way to list a dweller template made by the test, together with the
// storage that keeps such templates alive until the manager is done with them.
class ScenarioEditorScenario : public ScenarioEditorTest
{
protected:
    void TearDown() override
    {
        // The template manager lets go of listed templates first.
        ScenarioEditorTest::TearDown();
        m_templates.clear();
    }
    // A built-in dweller template "ExpectingEntity" listed in
    // the template manager, carrying the tag "Pregnant" and nothing else:
    // the tag is written into the template's stored form and read back.
    void ListExpectingTemplate()
    {
        // The tag is set through the class's reflected properties: a plain template is written to
        // XML, the tag entry is added there, and a second template is read from the result.
        const RTTIClass* record = GetRTTIClassOf<DravonGameEntityTemplate>();
        // The ASSERT macros return from the function they stand in, which is why this helper
        // returns void. A failure ends the helper and not the test that called it.
        ASSERT_NE(record, nullptr);
        DravonGameEntityTemplate plain;
        TiXmlElement element("Object");
        record->XMLSerializeProperties(&plain, element, 0);
        TiXmlElement* tags = nullptr;
        // Walks the places where the property may stand: first the direct children of the element
        // itself, then those of its "Properties" child and of the siblings after it. The walk ends
        // as soon as a group held "AdditionalTags", or when no group is left.
        for (TiXmlElement* group = &element; group != nullptr && tags == nullptr;)
        {
            for (TiXmlElement* prop = group->FirstChildElement(); prop != nullptr;
                 prop = prop->NextSiblingElement())
            {
                // Attribute returns null for an element without a "Name", and building a
                // std::string from null is undefined, so the null test has to come first.
                const char* name = prop->Attribute("Name");
                if (name != nullptr && std::string(name) == "AdditionalTags")
                    tags = prop;
            }
            // The first step goes down from the root element into "Properties", and later steps go
            // sideways. A null from either one ends the loop.
            group = group == &element ? element.FirstChildElement("Properties") : group->NextSiblingElement();
        }
        ASSERT_NE(tags, nullptr);
        TiXmlElement entry("Entry");
        entry.SetAttribute("Tag", "Pregnant");
        // TinyXML inserts a copy of the entry, so the local one may go out of scope. The tag has
        // to be set on it before this call.
        tags->InsertEndChild(entry);
        auto made = std::make_unique<NamedDwellerTemplate>();
        record->XMLDeserializeProperties(made.get(), element, 0);
        // Proves that the tag survived the trip through XML. Without it the tests would go on with
        // an ordinary dweller.
        ASSERT_EQ(made->GetAdditionalTags().Size(), 1);
        const char* name = "ExpectingEntity";
        // One GUID and one name go to both the template and its stub, so that the two describe the
        // same resource.
        SimpleGUID guid;
        guid.Generate();
        made->SetResourceName(name);
        made->SetGUID(guid);
        auto* stub = new EntityTemplateStub();
        stub->SetFileName(name);
        stub->SetGUID(guid);
        stub->SetTypeId(made->GetTypeId());
        // The unique_ptr still owns the template here, so a reference is added before the stub is
        // given the raw pointer.
        made->AddRef();
        stub->AdoptTemplate(made.get());
        ASSERT_TRUE(GetTemplateManager().GetRootFolder()->AddStub(stub));
        ASSERT_TRUE(GetTemplateManager().RegisterStub(stub));
        // The lookup by name must give back this very object, so that later changes and tag checks
        // concern the template built above.
        EntityTemplate* listed = GetTemplateManager().GetTemplate(name, true);
        EXPECT_EQ(listed, made.get());
        // Moved last, after the final use of made. The template's address stays the same when the
        // vector grows, because the vector holds pointers.
        m_templates.push_back(std::move(made));
        // Appended behind the sample's three built-in dwellers, which makes its index 3. Tests
        // call the helper before the editor is opened.
        GetDravonCustomContentConfig().m_availableDwellerTemplates.Add(NameString(name));
    }

    // Owns the listed templates for the length of a test. TearDown empties it only after the base
    // class has finished, because the manager knows these objects by raw pointer.
    std::vector<std::unique_ptr<NamedDwellerTemplate>> m_templates;
};

// What the recording generator saw.
struct Generated
{
    i32 calls = 0;
    u32 days = 0;
    u32 difficulty = 0;
    u32 winterStart = 0;
    std::vector<i32> dwellers;
    size_t customDwellers = 0;
    size_t locations = 0;
    // The one field that goes the other way: RecordingGenerator returns it to the editor, so a
    // test sets it to false to play a refusal.
    bool answer = true;
};
// The generator is a free function with no object of its own, so what it saw lives in a static.
// That outlasts a single test, and each test using it assigns a fresh value first.
Generated& Recorded()
{
    static Generated s_generated;
    return s_generated;
}
// Stands in for the real generator: it copies what the editor handed over and leaves the setup
// untouched. For custom dwellers and locations it keeps just the number.
bool RecordingGenerator(const DravonCustomContentScenario& scenario, DravonGameSetup& setup)
{
    (void)setup;
    Generated& seen = Recorded();
    ++seen.calls;
    seen.days = scenario.m_warDurationInDays;
    seen.difficulty = scenario.m_difficulty;
    seen.winterStart = scenario.m_winterStartEnum;
    // assign replaces the earlier contents, so after several calls the list is that of the last
    // one, while calls keeps adding up.
    seen.dwellers.assign(scenario.m_dwellerIndexes.begin(), scenario.m_dwellerIndexes.end());
    seen.customDwellers = static_cast<size_t>(scenario.m_customDwellerGuids.Size());
    seen.locations = static_cast<size_t>(scenario.m_locationList.Size());
    return seen.answer;
}

// Widens plain ASCII to the zero-terminated form in which the editor and the content manager take
// names. Callers pass .Data of the returned temporary, which is valid until the end of the call it
// is passed to.
Dynarray<u16> Name(const char* ascii)
{
    Dynarray<u16> name;
    for (; *ascii != 0; ++ascii)
        name.Add(static_cast<u16>(*ascii));
    name.Add(0);
    return name;
}
} // namespace ScenarioEditorScenarioTest
using ScenarioEditorScenarioTest::Name;
using ScenarioEditorScenarioTest::ScenarioEditorScenario;

// Each case gives places and dwellers and names the one message expected. The order of the rules
// matters: the first case breaks both the places rule and the dweller rule, and the places message
// must be the one shown.
TEST_F(ScenarioEditorScenario, ValidationShowsTheFirstBrokenRuleOnly)
{
    // Index 3: the sample's plain child, here without its protector.
    GetDravonCustomContentConfig().m_availableDwellerTemplates.Add(NameString("Characters/ChildEntity"));
    DravonChildComponentConfig* plainChild = nullptr;
    if (DravonGameEntityTemplate* child =
            DravonGameEntityTemplate::Of(GetTemplateManager().GetTemplate("Characters/ChildEntity", true)))
    {
        // Takes the first child component of the template. The null test inside the loop keeps a
        // later component from replacing it.
        for (DravonComponentConfig* component : child->GetComponents())
        {
            if (plainChild == nullptr)
                plainChild = dynamic_cast<DravonChildComponentConfig*>(component);
        }
    }
    ASSERT_NE(plainChild, nullptr);
    // The template belongs to the manager and is shared, so the protector's name is kept here and
    // put back at the end of the test.
    const NameString protector = plainChild->m_initialProtectorTemplateName;
    plainChild->m_initialProtectorTemplateName = NameString();
    struct Case
    {
        // A null message means a valid scenario. A null shownPart means that the key is checked
        // but the displayed text is not.
        const char* what;
        i32 locations;
        std::vector<i32> dwellers;
        const char* message;
        const char* shownPart;
    };
    // Pip passes alone because he brings Bruno, who counts as the grown-up. The plain child has
    // lost its protector and needs Liesel chosen beside it.
    const Case cases[] = {
        {"too few places, nobody",
         2,
         {},
         "UI/ScenarioEditor/Messages/NotEnoughLocations",
         "at least 3 places"},
        {"nobody", 3, {}, "UI/ScenarioEditor/Messages/SelectDweller", nullptr},
        {"a child alone", 3, {3}, "UI/ScenarioEditor/Messages/AtLeastOneAdult", nullptr},
        {"a child with a grown-up", 3, {3, kLiesel}, nullptr, nullptr},
        {"a child who comes with Bruno", 3, {kPip}, nullptr, nullptr},
        {"one grown-up", 3, {kBruno}, nullptr, nullptr},
    };
    DravonUIPanelScenarioEditor& editor = OpenEditor();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Opening again drops the selection of the previous case, so the toggles below start from
        // nothing. On a leftover selection they would switch a dweller off.
        editor.Open(nullptr);
        GiveLocations(editor, c.locations);
        // The sample's plain child has no personality, so its card is never
        // filled: it is given its index by hand.
        CharacterButton(3)->SetUserValue(3);
        // An unfilled card has to be enabled as well before it can be toggled like the others.
        CharacterButton(3)->SetEnable(true);
        for (i32 index : c.dwellers)
        {
            // Through the card that shows the dweller.
            ASSERT_LT(index, editor.GetCharacterButtons().Size());
            ToggleCharacter(index);
        }
        // Confirms that every toggle selected its dweller. Otherwise a case could end in the right
        // message for the wrong reason.
        ASSERT_EQ(editor.GetSelectedDwellers().Size(), static_cast<i32>(c.dwellers.size()));
        const bool valid = editor.ValidateScenario();
        EXPECT_EQ(valid, c.message == nullptr);
        if (c.message != nullptr)
        {
            ASSERT_EQ(Active(), "MessageBox");
            EXPECT_EQ(MessageKey(), c.message);
            // The key alone does not show that the number was put into the text. At the default 40
            // days the requirement is 3, and the sentence must say so.
            if (c.shownPart != nullptr)
                EXPECT_NE(Shown(Element("MESSAGE", "MessageBox")).find(c.shownPart), std::string::npos)
                    << Shown(Element("MESSAGE", "MessageBox"));
            CloseMessage();
        }
        // Holds for both outcomes: a valid scenario opens nothing, and a closed message gives the
        // editor back.
        EXPECT_EQ(Active(), kEditor);
    }
    plainChild->m_initialProtectorTemplateName = protector;
}

TEST_F(ScenarioEditorScenario, AnExpectingMotherNeedsSomeoneBesideHerWhoIsNotAChild)
{
    // Index 3: the expecting mother (no personality, so her card is given
    // its index by hand).
    ListExpectingTemplate();
    struct Case
    {
        const char* what;
        std::vector<i32> dwellers;
        bool valid;
    };
    // Three places are given in all the cases, so only the rule about the mother can fail. Pip is
    // a child himself, yet his case is valid because Bruno comes with him.
    const Case cases[] = {
        {"alone", {3}, false},
        {"with Liesel", {3, kLiesel}, true},
        {"with Pip, who brings Bruno", {3, kPip}, true},
    };
    DravonUIPanelScenarioEditor& editor = OpenEditor();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        editor.Open(nullptr);
        GiveLocations(editor, 3);
        CharacterButton(3)->SetUserValue(3);
        CharacterButton(3)->SetEnable(true);
        for (i32 index : c.dwellers)
            ToggleCharacter(index);
        ASSERT_EQ(editor.GetSelectedDwellers().Size(), static_cast<i32>(c.dwellers.size()));
        // One in every case: neither the others chosen nor Bruno, who comes along with Pip,
        // carries the tag.
        EXPECT_EQ(editor.CountSelectedDwellers("Pregnant"), 1);
        EXPECT_EQ(editor.ValidateScenario(), c.valid);
        if (c.valid)
            continue;
        ASSERT_EQ(Active(), "MessageBox");
        EXPECT_EQ(MessageKey(), "UI/ScenarioEditor/Messages/PregnantNeedsHelp");
        CloseMessage();
    }
}

TEST_F(ScenarioEditorScenario, TaggedCountsSeeOnlyBuiltInDwellersCarryingTheTag)
{
    DravonUIPanelScenarioEditor& editor = OpenEditor();
    AddCustomDweller("Marta");
    editor.OnChildPanelDone(0, false);
    // With three built-in dwellers in the sample, Marta's card is the fourth, index 3.
    for (i32 j : {kBruno, kPip, 3})
        ToggleCharacter(j);
    EXPECT_EQ(editor.CountSelectedDwellers(""), 4) << "Bruno, Pip with Bruno, and Marta";
    // Bruno is here twice, chosen himself and brought by Pip, and he still counts once. Tags are
    // looked for on the chosen dwellers, while the total above also includes the companion.
    EXPECT_EQ(editor.CountSelectedDwellers("CanScavenge"), 1) << "only Bruno's template scavenges";
    EXPECT_EQ(editor.CountSelectedDwellers("Pregnant"), 0);
    // The shown number is the total of people, 4, and not the number of cards chosen, which is 3.
    EXPECT_EQ(Shown(Element("CHARACTERS_COUNT")), "4");
}

TEST_F(ScenarioEditorScenario, AStoredScenarioComesBackFromTheUserFolder)
{
    DravonUIPanelScenarioEditor& editor = OpenEditor();
    const DravonCustomContentDweller& marta = AddCustomDweller("Marta");
    // The GUID is copied now and compared later with what the file holds. It is the GUID, not the
    // list position, that ties a stored scenario to a custom dweller.
    const SimpleGUID martaGuid = marta.m_contentGUID;
    editor.OnChildPanelDone(0, false);
    // War length and winter start are moved off their defaults, to 35 and 2, so that reading them
    // back cannot succeed by default values. Difficulty stays at 1.
    ClickArrow("WAR_DURATION_SETTING", "BUTTON_LEFT");
    ClickArrow("WINTER_START_SETTING", "BUTTON_RIGHT");
    ToggleCharacter(kPip);
    ToggleCharacter(3);
    GiveLocations(editor, 5);

    Click("BUTTON_SAVE");
    // The save dialog is another helper's; its answer comes as a name.
    editor.OnScenarioNameEntered(Name("Ferry Days").Data);
    // Pending resource work is finished before the file is looked for on disk.
    ResourceManager::Get().Flush();
    ASSERT_TRUE(std::filesystem::exists(ContentFolder() + "/Ferry Days.scn"));
    EXPECT_EQ(Wide(editor.GetScenarioName()), u"Ferry Days");
    EXPECT_EQ(Shown(Element("SCENARIO_NAME")), "Ferry Days");
    EXPECT_FALSE(editor.HasUnsavedMark());

    // A new manager reads the file the first one wrote.
    DravonCustomContentManager reader;
    // Init comes before LoadAll. This manager shares no memory with the editor's one, so what it
    // finds must have come from the file.
    reader.Init();
    reader.LoadAll();
    const DravonCustomContentScenario* stored = reader.FindScenarioByName(Name("Ferry Days").Data);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->m_warDurationInDays, 35u);
    EXPECT_EQ(stored->m_winterStartEnum, 2u);
    EXPECT_EQ(stored->m_difficulty, 1u);
    // The selection is split when stored: built-in dwellers as list indexes, custom ones as GUIDs.
    // Marta must therefore be missing from this list and present in the other.
    ASSERT_EQ(stored->m_dwellerIndexes.Size(), 1);
    EXPECT_EQ(stored->m_dwellerIndexes[0], kPip);
    ASSERT_EQ(stored->m_customDwellerGuids.Size(), 1);
    EXPECT_EQ(stored->m_customDwellerGuids[0], martaGuid);
    ASSERT_EQ(stored->m_locationList.Size(), 5);
    EXPECT_EQ(stored->m_locationList[4].m_value, NameString("Night"));

    // Opening empties the editor; reading the stored copy restores it.
    editor.Open(nullptr);
    EXPECT_TRUE(editor.GetSelectedDwellers().IsEmpty());
    editor.OnScenarioLoaded(stored);
    EXPECT_EQ(editor.GetSettings().GetValue(DravonUIPanelScenarioEditor::kRowWarDuration), 35);
    EXPECT_EQ(editor.GetSettings().GetValue(DravonUIPanelScenarioEditor::kRowWinterStart), 2);
    // Marta's GUID has been turned back into her position, 3, and stands behind the built-in
    // dweller.
    ASSERT_EQ(editor.GetSelectedDwellers().Size(), 2);
    EXPECT_EQ(editor.GetSelectedDwellers()[0], kPip);
    EXPECT_EQ(editor.GetSelectedDwellers()[1], 3);
    EXPECT_TRUE(editor.HasChild());
    // Pip, the Bruno he brings, and Marta make three, although two cards are selected.
    EXPECT_EQ(Shown(Element("CHARACTERS_COUNT")), "3");
    EXPECT_EQ(Shown(Element("LOCATIONS_COUNT")), "5 (at least 2)");
    EXPECT_TRUE(CharacterButton(kPip)->IsSelectedFlag());
    EXPECT_TRUE(CharacterButton(3)->IsSelectedFlag());
    // Bruno comes along as Pip's protector, but that does not select his own card.
    EXPECT_FALSE(CharacterButton(kBruno)->IsSelectedFlag());

    // A custom dweller deleted since is left out.
    DravonCustomContentScenario withoutMarta(*stored);
    // A fresh GUID matches no dweller in the manager, which looks to the editor like a deleted
    // one. The change is made on a copy, so the stored scenario stays as it was.
    withoutMarta.m_customDwellerGuids[0].Generate();
    editor.OnScenarioLoaded(&withoutMarta);
    ASSERT_EQ(editor.GetSelectedDwellers().Size(), 1);
    EXPECT_EQ(editor.GetSelectedDwellers()[0], kPip);
}

TEST_F(ScenarioEditorScenario, AnExistingNameIsOverwrittenOnlyAfterAYesAskedOnTheNextUpdate)
{
    struct Case
    {
        const char* answer;
        bool overwritten;
    };
    // Both answers run through the same steps. The days tell the results apart: the first save
    // holds the default 40, the second would write 25.
    for (const Case c : {Case{"BUTTON_NO", false}, Case{"BUTTON_YES", true}})
    {
        SCOPED_TRACE(c.answer);
        DravonUIPanelScenarioEditor& editor = OpenEditor();
        GiveLocations(editor, 3);
        ToggleCharacter(kBruno);
        editor.OnScenarioNameEntered(Name("River Siege").Data);
        ResourceManager::Get().Flush();
        // Kept to show later that an overwrite rewrites the existing scenario under its old
        // identity and does not add a second one.
        const SimpleGUID first = m_manager->FindScenarioByName(Name("River Siege").Data)->m_contentGUID;

        // Another scenario loaded, changed, then saved under the same name.
        DravonCustomContentScenario other;
        other.m_name = Name("Square");
        other.m_warDurationInDays = 20;
        editor.OnScenarioLoaded(&other);
        // Goes from 20 to 25 days, which differs from the 40 already stored and also puts the mark
        // on the loaded name.
        ClickArrow("WAR_DURATION_SETTING", "BUTTON_RIGHT");
        EXPECT_EQ(Shown(Element("SCENARIO_NAME")), "Square*");
        editor.OnScenarioNameEntered(Name("River Siege").Data);
        // Entering the taken name just raises a flag, and the question is opened by Update. The
        // checks in between pin down that order.
        EXPECT_TRUE(editor.IsOverwritePending());
        EXPECT_EQ(Active(), kEditor) << "asked on the next Update only";
        editor.Update();
        ASSERT_EQ(Active(), "MessageBox");
        EXPECT_EQ(MessageKey(), "UI/ScenarioEditor/Messages/SureYouWantToOverwrite2");
        Answer(c.answer);
        // Lets the answer be carried out before the stored scenario is read again.
        Screen().UpdateActivePanel();
        ResourceManager::Get().Flush();

        const DravonCustomContentScenario* stored = m_manager->FindScenarioByName(Name("River Siege").Data);
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->m_contentGUID, first) << "the same scenario, rewritten or not";
        EXPECT_EQ(stored->m_warDurationInDays, c.overwritten ? 25u : 40u);
        // Still one scenario after either answer, so no duplicate was written under the same name.
        EXPECT_EQ(m_manager->GetScenarios().Size(), 1);
        // After a No the editor keeps the name and the unsaved mark of the scenario it was working
        // on. After a Yes it takes over the entered name and the mark goes.
        EXPECT_EQ(Wide(editor.GetScenarioName()), c.overwritten ? u"River Siege" : u"Square");
        EXPECT_EQ(Shown(Element("SCENARIO_NAME")), c.overwritten ? "River Siege" : "Square*");
        EXPECT_EQ(editor.HasUnsavedMark(), !c.overwritten);

        // Removes the stored scenario, so that in the next round "River Siege" is a free name
        // again and the first save asks nothing.
        DravonCustomContentScenario doomed(*stored);
        m_manager->DeleteContent(doomed);
        GetPendingClose().Clear();
        Screen().ClosePanel(true);
    }
}

TEST_F(ScenarioEditorScenario, AStartAfterAYesHandsTheScenarioToTheGeneratorAndSwitchesScene)
{
    // Resets the counter and the recorded values, and also sets the answer back to true.
    ScenarioEditorScenarioTest::Recorded() = {};
    DravonUIPanelScenarioEditor::SetGenerator(&ScenarioEditorScenarioTest::RecordingGenerator);
    DravonUIPanelScenarioEditor& editor = OpenEditor();
    Click("BUTTON_START");
    EXPECT_EQ(MessageKey(), "UI/ScenarioEditor/Messages/NotEnoughLocations") << "validated first";
    CloseMessage();
    GiveLocations(editor, 3);
    ToggleCharacter(kPip);
    ToggleCharacter(kLiesel);
    // Moves the difficulty from 1 to 0, so the value reaching the generator is known to come from
    // the row and not from a default.
    ClickArrow("DIFFICULTY_SETTING", "BUTTON_LEFT");

    Click("BUTTON_START");
    ASSERT_EQ(Active(), "MessageBox");
    EXPECT_EQ(MessageKey(), "UI/MessageBox/StartNewGameConfirm");
    Answer("BUTTON_NO");
    Screen().UpdateActivePanel();
    // After a No, neither the generator has been called nor a closing requested, so the second
    // start below begins from the same state.
    EXPECT_EQ(ScenarioEditorScenarioTest::Recorded().calls, 0);
    EXPECT_FALSE(GetPendingClose().Pending);

    Click("BUTTON_START");
    Answer("BUTTON_YES");
    Screen().UpdateActivePanel();
    const ScenarioEditorScenarioTest::Generated& seen = ScenarioEditorScenarioTest::Recorded();
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.days, 40u);
    EXPECT_EQ(seen.difficulty, 0u);
    EXPECT_EQ(seen.winterStart, 1u);
    // The list holds the chosen dwellers in toggle order. Bruno, who comes with Pip, is not added
    // to it.
    EXPECT_EQ(seen.dwellers, (std::vector<i32>{kPip, kLiesel})) << "in the order chosen";
    EXPECT_EQ(seen.locations, 3u);
    EXPECT_TRUE(GetPendingClose().Pending);
    // A start asks for the scene to be switched as well, which sets it apart from merely closing
    // the editor.
    EXPECT_TRUE(GetPendingClose().SwitchScene);
}

TEST_F(ScenarioEditorScenario, AScenarioTheGeneratorRefusesStartsNothing)
{
    ScenarioEditorScenarioTest::Recorded() = {};
    // Set after the reset above, which would otherwise turn the answer back to true.
    ScenarioEditorScenarioTest::Recorded().answer = false;
    DravonUIPanelScenarioEditor::SetGenerator(&ScenarioEditorScenarioTest::RecordingGenerator);
    DravonUIPanelScenarioEditor& editor = OpenEditor();
    GiveLocations(editor, 3);
    ToggleCharacter(kBruno);
    // Created right before the start, so that the count below covers the messages of this start
    // alone.
    LogCapture log;
    // Calls the answer's handler directly, without the click and the question, which the test
    // before this one covers.
    editor.AnswerStart(true);
    EXPECT_EQ(ScenarioEditorScenarioTest::Recorded().calls, 1);
    EXPECT_FALSE(GetPendingClose().Pending);
    EXPECT_EQ(log.Count("Scenario editor: the scenario could not be generated"), 1) << log.All();
}

TEST_F(ScenarioEditorScenario, BackAsksWhileTheBackKeyClosesAtOnce)
{
    // The keyboard's back key: no question.
    DravonUIPanelScenarioEditor& editor = OpenEditor();
    DravonUIScreenWithPanels* overlay = GetDravonGameDelegate().GetGameOverlayScreen();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->BlocksSceneRendering()) << "the menu scene is not drawn behind the editor";
    m_input.keyDown = DravonUIPanelController::kBackKey;
    editor.ProcessInput();
    // The back key is taken out of the input again, so that later processing does not see it as
    // still pressed.
    m_input.keyDown = 0xFFFFFFFF;
    // The key only requests the closing. The panel stays the active one while the request is
    // pending.
    EXPECT_EQ(Active(), kEditor);
    EXPECT_TRUE(GetPendingClose().Pending);
    EXPECT_FALSE(overlay->BlocksSceneRendering());
    // Drops the request of the first half. The checks on Pending in the second half would
    // otherwise see it.
    GetPendingClose().Clear();

    // The "BUTTON_BACK" of the basic buttons asks.
    OpenEditor();
    Click(Element("BUTTONS_WRAPPER_BASIC")->FindElementByName("BUTTON_BACK"));
    ASSERT_EQ(Active(), "MessageBox");
    EXPECT_EQ(MessageKey(), "UI/ScenarioEditor/Messages/SureYouWantToLeave");
    Answer("BUTTON_NO");
    Screen().UpdateActivePanel();
    EXPECT_EQ(Active(), kEditor);
    EXPECT_FALSE(GetPendingClose().Pending);
    // A No must leave no trace: no pending close and no leave request that a later Update could
    // act on.
    EXPECT_FALSE(editor.IsLeaveRequested());

    Click(Element("BUTTONS_WRAPPER_BASIC")->FindElementByName("BUTTON_BACK"));
    Answer("BUTTON_YES");
    Screen().UpdateActivePanel();
    // Leaving takes two steps. The Yes sets a request, and the editor's next Update clears it and
    // closes the panel.
    EXPECT_TRUE(editor.IsLeaveRequested());
    EXPECT_FALSE(GetPendingClose().Pending) << "closed on the editor's next Update";
    editor.Update();
    EXPECT_FALSE(editor.IsLeaveRequested());
    EXPECT_NE(Active(), kEditor);
}
TEST_F(ScenarioEditorScenario, WorkshopNotificationsReachTheEditorOnlyWhileItIsActive)
{
    DravonUIPanelScenarioEditor& editor = OpenEditor();
    ToggleCharacter(kBruno);
    WorkshopEvent changed;
    changed.Type = 2;
    // Under a question the editor is not the active panel: ignored.
    Click("BUTTON_START");
    // No places have been given, so the start is turned down with a message, which takes the
    // editor's place as the active panel.
    ASSERT_EQ(Active(), "MessageBox");
    // Both ways in are tried while the message is up, the manager's notification and the event
    // itself. Neither may touch the selection.
    m_manager->OnWorkshopItemsUpdated();
    editor.OnWorkshopEvent(changed);
    EXPECT_EQ(editor.GetSelectedDwellers().Size(), 1);
    CloseMessage();
    ASSERT_EQ(Active(), kEditor);
    // Items changed: the list is refilled and the selection dropped.
    editor.OnWorkshopEvent(changed);
    // The very event that was ignored under the message now takes effect, so the active panel is
    // what made the difference.
    EXPECT_TRUE(editor.GetSelectedDwellers().IsEmpty());
    EXPECT_FALSE(CharacterButton(kBruno)->IsSelectedFlag());
}

} // namespace scenarioeditortest

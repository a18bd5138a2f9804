// The selector's board over the sample: which scenario stands on which pin
// and how available it is over the player's tiers and recorded
// playthroughs, the names lines, the photographs, what each mode's Bind
// shows and binds, the gamepad focus and the overlay's opaque flag.
#include "ScenarioSelectorFixture.h"
#include "game/characters/DravonPersonalityComponentConfig.h"
#include "game/config/DravonInitialDwellerSet.h"
#include "game/entities/DravonGameEntityTemplate.h"
#include "game/ui/panels/GamepadActionButtons.h"
#include "resources/Resource.h"
#include "resources/templates/TemplateManager.h"
#include "support/TempHome.h"
#include "ui/elements/UIPicture.h"

#include <regex>
#include <set>
#include <vector>

namespace scenarioselectortest
{
namespace ScenarioSelectorBoardTest
{
// One pin's look: "hidden", "stamped" (disabled with the stamp shown) or
// "open", followed by the marks it shows (" SURVIVED", " DAYS <text>",
// " NEW").
std::string Look(UIElement* button)
{
    // The tests run from the strongest state to the weakest, and a hidden or disabled pin returns
    // at once without its marks. Odd combinations get words of their own, which no case expects,
    // so that a failure says what was seen.
    if (button == nullptr)
        return "<no button>";
    if (!button->IsVisibleFlag())
        return "hidden";
    // A child that does not exist counts as not shown, so one function serves buttons with and
    // without a given mark.
    auto shown = [button](const char* name)
    {
        UIElement* element = button->FindElementByName(name);
        return element != nullptr && element->IsVisibleFlag();
    };
    if (!button->IsEnabledFlag())
        return shown("STAMP") ? "stamped" : "disabled without stamp";
    std::string look = shown("STAMP") ? "open+stamp" : "open";
    if (shown("SURVIVED_MARK"))
        look += " SURVIVED";
    if (shown("DAYS_TXT"))
        look += " DAYS " + Shown(button->FindElementByName("DAYS_TXT"));
    if (shown("NEW_MARK"))
        look += " NEW";
    return look;
}
} // namespace ScenarioSelectorBoardTest
using ScenarioSelectorBoardTest::Look;

TEST_F(ScenarioSelectorTest, ThePinsShowEachScenarioAsTheTierAndThePlaythroughsAllow)
{
    // One recorded run. The board shows days plus one as the last day held, so 5 reads as day 6
    // and 2 as day 3.
    struct Playthrough
    {
        const char* scenario;
        u32 days;
        bool survived;
        bool finished;
    };
    struct Case
    {
        const char* what;
        // -1: nobody logged in.
        i32 tier;
        std::vector<Playthrough> log;
        std::vector<std::string> pins;
    };
    // The three pins need tiers 0, 1 and 2. A scenario within the player's tier is open, one tier
    // above is stamped, and anything further is hidden. The new mark goes to a scenario of exactly
    // the player's tier with no finished run, except at tier 0. Nobody logged in counts like tier
    // 0.
    const Case cases[] = {
        {"no profile", -1, {}, {"open", "stamped", "hidden"}},
        {"fresh profile", 0, {}, {"open", "stamped", "hidden"}},
        {"tier 0 never marks new, a lost run shows its last day",
         0,
         {{"SampleClassic", 5, false, true}},
         {"open DAYS Held out until day 6", "stamped", "hidden"}},
        {"tier 1: the new tier's scenario is new",
         1,
         {{"SampleClassic", 12, true, true}},
         {"open SURVIVED", "open NEW", "stamped"}},
        {"an unfinished run is no mark and keeps the scenario new",
         1,
         {{"SampleRiver", 4, false, false}},
         {"open", "open NEW", "stamped"}},
        {"a won run is preferred to a later defeat",
         2,
         {{"SampleRiver", 12, true, true}, {"SampleRiver", 9, false, true}, {"SampleRuins", 2, false, true}},
         {"open", "open SURVIVED", "open DAYS Held out until day 3"}},
        {"a tier above every scenario hides none", 3, {}, {"open", "open", "open"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case starts with no profile, so runs recorded by an earlier case cannot reach this
        // one, and the case of -1 really has nobody logged in.
        GetDravonGameDelegate().CloseProfileList();
        if (c.tier >= 0)
        {
            DravonGamerProfile* profile = LogIn(c.tier);
            ASSERT_NE(profile, nullptr);
            ASSERT_EQ(profile->GetComplicationTier(), c.tier);
            for (const Playthrough& p : c.log)
                AddPlaythrough(*profile, p.scenario, p.days, p.survived, p.finished);
        }
        // The board is opened after the tier and the runs are in place, so that it shows them from
        // the start.
        Open(kClassic);
        ASSERT_EQ(Active(), kClassic);
        std::vector<std::string> pins;
        for (i32 pin = 0; pin < 3; ++pin)
            pins.push_back(Look(PinButton(kClassic, pin)));
        // The pins are compared as one list, so a failure prints all three side by side.
        EXPECT_EQ(pins, c.pins);
        EXPECT_EQ(PinButton(kClassic, 3), nullptr) << "three classic scenarios, three pins";
        Screen().ClosePanel(true);
    }
}

TEST_F(ScenarioSelectorTest, ThePregnantScenarioIsOpenAtEveryTierAndWearsItsBadge)
{
    // The sample's tier-2 scenario under the name that is always available.
    GetDravonScenariosConfig().m_scenarios[2].m_name = NameString("Pregnant");
    // A missing button or a missing mark answers false, so the check fails in a readable way and
    // nothing null is read.
    auto badge = [](UIElement* button)
    {
        UIElement* mark = button != nullptr ? button->FindElementByName("VX_DLC") : nullptr;
        return mark != nullptr && mark->IsVisibleFlag();
    };
    // Tier 0 would hide a tier-2 scenario, tier 1 would stamp it.
    for (const i32 tier : {-1, 0, 1})
    {
        SCOPED_TRACE(tier);
        GetDravonGameDelegate().CloseProfileList();
        if (tier >= 0)
            ASSERT_NE(LogIn(tier), nullptr);
        Open(kClassic);
        // Exactly "open", so the pin carries no new mark and no stamp at any of these tiers.
        EXPECT_EQ(Look(PinButton(kClassic, 2)), "open");
        EXPECT_TRUE(badge(PinButton(kClassic, 2)));
        EXPECT_FALSE(badge(PinButton(kClassic, 0))) << "only that scenario has the badge";
        Screen().ClosePanel(true);
    }
}

TEST_F(ScenarioSelectorTest, ACardShowsItsPhotographAndItsDwellersNames)
{
    // At tier 2 all three scenarios are open, so every card shows its photograph and names.
    LogIn(2);
    Open(kClassic);
    struct Case
    {
        i32 pin;
        const char* names;
        i32 tileX;
        i32 tileY;
    };
    // The first war's set brings the boy Mattis to the scene's own pair; the
    // third's pair and child carry no personality of their own, so their
    // line stays empty.
    const Case cases[] = {{0, "Mattis", 0, 0}, {1, "Bruno, Liesel", 1, 0}, {2, "", 0, 1}};
    // The cases differ in their tile, so a card showing another scenario's photograph fails on the
    // offset even though all share one texture.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pin);
        UIElement* button = PinButton(kClassic, c.pin);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(Shown(button->FindElementByName("NAMES")), c.names);
        auto* photo = dynamic_cast<UIPicture*>(button->FindElementByName("PHOTO"));
        ASSERT_NE(photo, nullptr);
        const Resource* texture = photo->GetTexture(0);
        ASSERT_NE(texture, nullptr);
        // Looks for the atlas name inside the texture's name, so a path or ending around it does
        // not matter.
        EXPECT_NE(std::string(texture->GetName()).find("UI/ScenarioPhotos_2x2"), std::string::npos)
            << texture->GetName();
        RenderTaskStream::FlushTasks(true);
        // Each photograph is its own quarter of the atlas.
        Vector scale;
        Vector offset;
        // The expected offset comes from the same mapping function that turns a tile of a two by
        // two atlas into texture coordinates. The test states the tile and does not repeat the
        // arithmetic.
        ASSERT_TRUE(UIPicture::ComputeTileMapping(c.tileX, c.tileY, 2, 2, Vector(1.0f, 1.0f, 1.0f, 1.0f),
                                                  Vector(), scale, offset));
        const UIPictureRenderState& mapping = photo->PictureRenderState();
        // Two tiles across make each one half of the width.
        EXPECT_FLOAT_EQ(mapping.mappingScale.x, 0.5f);
        EXPECT_FLOAT_EQ(mapping.mappingOffset.x, offset.x);
        EXPECT_FLOAT_EQ(mapping.mappingOffset.y, offset.y);
    }
}

TEST_F(ScenarioSelectorTest, TheNamesLineSkipsDwellersWithoutANameAndJoinsTheOthers)
{
    const DravonScenariosConfig& config = GetDravonScenariosConfig();
    EXPECT_EQ(
        DravonUIPanelScenarioSelector::BuildNamesLine(config.FindDwellerSet(NameString("SquareNeighbours"))),
        u"Bruno, Liesel");
    EXPECT_EQ(DravonUIPanelScenarioSelector::BuildNamesLine(config.FindDwellerSet(NameString("ShelterPair"))),
              u"");
    // A scenario whose set is not found gives a null here, which must read as an empty line.
    EXPECT_EQ(DravonUIPanelScenarioSelector::BuildNamesLine(nullptr), u"");

    // A set mixing named, unnamed and unknown templates keeps the order of
    // the named ones with no separator left over.
    DravonInitialDwellerSet mixed;
    // Unnamed templates stand first and last and the unknown one between the two named ones. A
    // separator written for each entry would leave a comma at either end or a double one in the
    // middle.
    for (const char* name : {"Characters/DwellerEntity", "Characters/LieselEntity", "Characters/NoSuchEntity",
                             "Characters/BrunoEntity", "Characters/ChildEntity"})
        mixed.m_dwellerTemplates.Add(NameString(name));
    EXPECT_EQ(DravonUIPanelScenarioSelector::BuildNamesLine(&mixed), u"Liesel, Bruno");
}

// The home scene places characters of its own; a dweller set that brought
// one of them again would start the run with twins of one person.
TEST_F(ScenarioSelectorTest, NoScenarioBringsACharacterItsHomeSceneAlreadyPlaces)
{
    const DravonScenariosConfig& config = GetDravonScenariosConfig();
    // An empty list would let the loop below pass without having checked anything.
    ASSERT_FALSE(config.m_scenarios.IsEmpty());
    // Finds the personality components in the scene's XML text and captures the name. It relies on
    // "Name" being the first property after the class, with nothing but white space between them.
    const std::regex personality("ClassName=\"DravonPersonalityComponentConfig\">\\s*"
                                 "<Prop Name=\"Name\" Value=\"([^\"]+)\"");
    for (const DravonScenarioDef& scenario : config.m_scenarios)
    {
        SCOPED_TRACE(scenario.m_name.c_str());
        const std::string scene =
            testsupport::ReadFileBytes(std::string(testsupport::DataSourceDir()) + "/scenes/" +
                                       scenario.m_homeSceneName.c_str() + ".BinaryScene.xml");
        ASSERT_FALSE(scene.empty());
        std::set<std::string> placed;
        // A default-constructed regex iterator marks the end of the matches. Capture group 1 is
        // the name alone.
        for (std::sregex_iterator it(scene.begin(), scene.end(), personality), end; it != end; ++it)
            placed.insert((*it)[1].str());
        // Guards the pattern: if the scene's format changed and nothing matched, every later check
        // would pass against an empty set.
        ASSERT_FALSE(placed.empty()) << "the scene places its own dwellers";
        const DravonInitialDwellerSet* set = config.FindDwellerSet(scenario.m_dwellerSetName);
        ASSERT_NE(set, nullptr);
        for (const NameString& templateName : set->m_dwellerTemplates)
        {
            const DravonGameEntityTemplate* entity =
                DravonGameEntityTemplate::Of(GetTemplateManager().GetTemplate(templateName.c_str(), true));
            ASSERT_NE(entity, nullptr) << templateName.c_str();
            for (const DravonComponentConfig* component : entity->GetComponents())
            {
                // Components of other kinds fail the cast and are skipped, so a template without a
                // personality has no name to collide.
                if (const auto* own = dynamic_cast<const DravonPersonalityComponentConfig*>(component))
                    EXPECT_EQ(placed.count(own->m_name.c_str()), 0u)
                        << templateName.c_str() << " is " << own->m_name.c_str();
            }
        }
    }
}

// A new game of the first war is the scene's own dwellers and those its set
// brings: the household of three, each a personality with its own texts.
TEST_F(ScenarioSelectorTest, TheFirstWarsHouseholdIsJonasEddaAndTheBoyMattis)
{
    const DravonScenariosConfig& config = GetDravonScenariosConfig();
    const DravonScenarioDef* first = nullptr;
    for (const DravonScenarioDef& scenario : config.m_scenarios)
    {
        if (scenario.m_name == NameString("SampleClassic"))
            first = &scenario;
    }
    // Stops when the scenario was not found, because the scene's name is read through this pointer
    // next.
    ASSERT_NE(first, nullptr);
    const std::string scene =
        testsupport::ReadFileBytes(std::string(testsupport::DataSourceDir()) + "/scenes/" +
                                   first->m_homeSceneName.c_str() + ".BinaryScene.xml");
    const std::regex personality("ClassName=\"DravonPersonalityComponentConfig\">\\s*"
                                 "<Prop Name=\"Name\" Value=\"([^\"]+)\"");
    // A vector and not a set, so that a repeated name would show up and the order can be compared.
    std::vector<std::string> household;
    for (std::sregex_iterator it(scene.begin(), scene.end(), personality), end; it != end; ++it)
        household.push_back((*it)[1].str());
    const DravonInitialDwellerSet* set = config.FindDwellerSet(first->m_dwellerSetName);
    ASSERT_NE(set, nullptr);
    for (const NameString& templateName : set->m_dwellerTemplates)
    {
        const DravonGameEntityTemplate* entity =
            DravonGameEntityTemplate::Of(GetTemplateManager().GetTemplate(templateName.c_str(), true));
        ASSERT_NE(entity, nullptr) << templateName.c_str();
        for (const DravonComponentConfig* component : entity->GetComponents())
        {
            if (const auto* own = dynamic_cast<const DravonPersonalityComponentConfig*>(component))
            {
                household.push_back(own->m_name.c_str());
                // Checked for every personality the set brings, so a further named dweller in it
                // would fail here as well as in the list below.
                EXPECT_STREQ(own->m_bio.GetText(), "Characters/Mattis/Bio");
                EXPECT_STREQ(own->m_deathNote.GetText(), "Characters/Mattis/DeathNote");
            }
        }
    }
    // The scene's own dwellers come first in the order of its text, followed by the one the set
    // adds.
    EXPECT_EQ(household, (std::vector<std::string>{"Jonas", "Edda", "Mattis"}));
}

TEST_F(ScenarioSelectorTest, EachModeBindsItsOwnButtonsAndTheOverlayHidesTheMenuWhileOpen)
{
    struct Case
    {
        const char* panel;
        bool randomShown;
        bool forceShown;
        bool storiesNoteShown;
        i32 mode;
    };
    const Case cases[] = {
        {kClassic, true, true, false, DravonUIPanelScenarioSelector::kModeClassic},
        {kEpisodes, false, false, true, DravonUIPanelScenarioSelector::kModeEpisodes},
    };
    // The overlay reached through the game must be the very screen the panels are opened on.
    // Otherwise the flag checks below would look at another object.
    DravonUIScreenWithPanels* overlay = GetDravonGameDelegate().GetGameOverlayScreen();
    ASSERT_EQ(overlay, &Screen());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.panel);
        DravonUIPanelScenarioSelector* selector = Selector(c.panel);
        ASSERT_NE(selector, nullptr);
        EXPECT_EQ(selector->GetMode(), c.mode);
        EXPECT_EQ(Element(c.panel, "BUTTON_RANDOM")->IsVisibleFlag(), c.randomShown);
        for (const char* name : {"BUTTON_FORCE_CONTENT", "BUTTON_FORCE_HELP", "BUTTON_FORCE_GOLD_CONTENT",
                                 "BUTTON_FORCE_GOLD_HELP"})
        {
            UIElement* button = Element(c.panel, name);
            // On the classic board the four buttons must exist and be visible. On the other board
            // a button may be absent altogether or be present but hidden, and both count as not
            // offered.
            if (c.forceShown)
            {
                ASSERT_NE(button, nullptr) << name;
                EXPECT_TRUE(button->IsVisibleFlag()) << name;
                // 1024 and 0x400 are the same bit, looked for in two different words: the button's
                // flags and its state flags.
                EXPECT_NE(button->GetFlags() & 1024u, 0u) << name;
                EXPECT_NE(button->GetStateFlags() & 0x400u, 0u) << name;
            }
            else if (button != nullptr)
            {
                EXPECT_FALSE(button->IsVisibleFlag()) << name;
            }
        }
        EXPECT_EQ(Element(c.panel, "BUTTON_ZK_CS")->IsVisibleFlag(), c.storiesNoteShown);
        // The templates are gone; only their copies on the pins remain.
        EXPECT_EQ(Element(c.panel, "BUTTON_SELECT"), nullptr);
        EXPECT_EQ(Element(c.panel, "BUTTON_SELECT_ZK"), nullptr);

        // B goes back; X starts a random game on the classic board only.
        UIElement* padX = nullptr;
        UIElement* padB = nullptr;
        // Picks out the elements bound to the two pad actions. A pointer left null means that the
        // action is not bound in this mode.
        for (const DravonUIPanelNavigationButton& entry : selector->GetNavigationButtons())
        {
            if (entry.Action == GAMEPAD_ACTION_X)
                padX = entry.Element.Get();
            if (entry.Action == GAMEPAD_ACTION_BACK)
                padB = entry.Element.Get();
        }
        EXPECT_EQ(padX, c.randomShown ? Element(c.panel, "BUTTON_RANDOM") : nullptr);
        EXPECT_EQ(padB, Element(c.panel, "BUTTON_BACK"));

        // Forced off first, so that finding it on afterwards is due to opening the board.
        overlay->SetBlocksSceneRendering(false);
        Open(c.panel);
        EXPECT_TRUE(overlay->BlocksSceneRendering());
        // Its button opens the sample's editor over the board; closing the
        // editor comes back to it.
        Click(c.panel, "BUTTON_CUSTOM");
        EXPECT_EQ(Active(), "ScenarioEditor");
        Screen().ClosePanel(true);
        EXPECT_EQ(Active(), c.panel);
        // Going back turns the overlay's flag off at once, while the closing itself is only
        // requested, and without a scene switch.
        Click(c.panel, "BUTTON_BACK");
        EXPECT_FALSE(overlay->BlocksSceneRendering());
        EXPECT_TRUE(GetPendingClose().Pending);
        EXPECT_FALSE(GetPendingClose().SwitchScene);
        Screen().ClosePanel(true);
        // The request is cleared so that the second panel's round starts with none pending.
        GetPendingClose().Clear();
    }
}

TEST_F(ScenarioSelectorTest, InGamepadModeTheFirstScenarioHasTheFocus)
{
    for (const u32 mode : {1u, 0u})
    {
        SCOPED_TRACE(mode);
        // The mode is set before the board opens, since the focus is looked at right after opening
        // with no input in between.
        m_input.inputMode = mode;
        // Any focus left from before is removed. Otherwise the first pin could appear focused in a
        // mode that did not give it the focus.
        GetGame().GetUIScreenStack().SetFocusedElement(nullptr);
        Open(kClassic);
        UIElement* first = PinButton(kClassic, 0);
        ASSERT_NE(first, nullptr);
        // One comparison covers both modes: the pin has the focus with the gamepad, mode 0, and
        // must not have it in mode 1.
        EXPECT_EQ(GetGame().GetUIScreenStack().GetFocusedElement() == first, mode == 0u);
        Screen().ClosePanel(true);
    }
}
} // namespace scenarioselectortest

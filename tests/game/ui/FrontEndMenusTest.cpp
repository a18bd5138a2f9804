// The front end's three menus on the real menu state's panel screen over the
// sample's built "UI/MainMenuUI", with the game delegate's logged-in
// profile: the survive button's label and place over the saved game's
// states, the buttons guarded during a scene switch, the advertisement's
// counter, the classic and stories menus replacing each other in the
// history, the stories menu's retry of a lost episode, the d-pad in the
// Game's analog vector, the Chinese mode buttons and the web pages' rule.
// Panels the sample has no recipe for are bare elements with the base
// controller, so that opening them can be seen.
#include "../flow/DelegateTestSupport.h"
#include "app/game/Game.h"
#include "core/weak/SafePointer.h"
#include "game/content/DravonModsManager.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/DravonGameStateMenu.h"
#include "game/flow/profile/DravonGamerProfile.h"
#include "game/flow/profile/DravonProfileBlobs.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/menus/DravonUIMenuPanelSupport.h"
#include "game/ui/menus/DravonUIPanelMainMenu.h"
#include "game/ui/menus/DravonUIPanelModeSelection.h"
#include "game/ui/menus/DravonUIPanelStoriesMenu.h"
#include "game/ui/panels/PendingClose.h"
#include "reflection/config/ProjectConfig.h"
#include "rendercore/RenderTaskStream.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"
#include "text/LanguageTable.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/UIScreenStack.h"
#include "ui/elements/UITextBase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
// Each test drives the real menu code from outside: it opens panels by name through the game
// delegate, clicks by running an element's action callbacks, and reads back the active panel, the
// return stack, the element flags and the log. The fixture builds and mounts the data, then makes
// a menu state current; that state owns the screen the tests look at. The pending close, the
// stories mode, the analog vector, the project's settings and the list of opened pages are shared
// by the whole process, so SetUp and TearDown put them back. Positions and sizes come from the
// render state, which is up to date only after the render tasks are flushed.
constexpr const char* kFrontEndProfile = "MenuPlayer";

// A panel the screen cannot make from its recipe becomes a bare element.
class FrontEndPanelScreen : public DravonUIScreenWithPanels
{
public:
    UIElement* AddPanel(const char* panelName, const char* recipeName, const char* subRecipeName) override
    {
        // The real recipe wins; the fallback below runs only when the base class returns null, so
        // a panel the sample does have keeps its own controller and children.
        if (UIElement* made = DravonUIScreenWithPanels::AddPanel(panelName, recipeName, subRecipeName))
            return made;
        auto* panel = new UIElement();
        AddChild(panel);
        panel->SetName(panelName);
        // Starts hidden, so a bare panel that is visible later was shown by an opening.
        panel->SetVisible(false, true, true);
        return panel;
    }
};

// Replaces only the screen factory; everything else the tests see is the menu state's own
// behaviour.
class FrontEndMenuState : public DravonGameStateMenu
{
protected:
    DravonUIScreenWithPanels* CreatePanelScreen() override { return new FrontEndPanelScreen(); }
};

// A state that does nothing on entering or leaving. The delegate is moved onto it before a menu
// state is deleted, so that it never holds a pointer to a deleted state.
class FrontEndParking : public DravonGameStateBase
{
public:
    FrontEndParking() : DravonGameStateBase("FrontEndParking") {}
    void OnEnter() override {}
    void OnExit() override {}
};
FrontEndParking& TheFrontEndParking()
{
    // Lives for the whole program: the delegate keeps pointing at it.
    static auto* s_parking = new FrontEndParking;
    return *s_parking;
}

// Addresses in the order they were asked for. Tests that check it after earlier openings clear it
// first, so that a size or an equality speaks of one action only.
std::vector<std::string> g_openedPages;
// Takes the place of the profile's page opener: it keeps the address and reports success, so no
// browser starts and OpenWebPage can return true for an accepted address.
bool RecordWebPage(const char* address)
{
    g_openedPages.emplace_back(address);
    return true;
}

class FrontEndMenus : public BuiltDataFixture
{
protected:
    void SetUp() override
    {
        // Comes before the menu state is made, because the panels are built from the recipes in
        // this data.
        BuildAndMount(testsupport::DataSourceDir());
        GetGame().GetUIScreenStack().Clear(false);
        GetPendingClose().Clear();
        SetDravonStoriesMode(false);
        const std::string project = m_home.Path() + "/project";
        // The directory has to exist before it can be mounted. If the mount fails, GoogleTest
        // skips the test body but still runs TearDown; m_menu is null then, and deleting null does
        // nothing.
        std::filesystem::create_directories(project);
        ASSERT_TRUE(FileSystem::Get().MountDirectory("project", ("/" + project).c_str()));
        // The delegate is handed the address of a fixture member, so TearDown must take it back
        // before the fixture is destroyed.
        GetDravonGameDelegate().SetInput(&m_input);
        g_openedPages.clear();
        DravonGamerProfile::SetWebPageOpener(&RecordWebPage);
        // The episode selector asks about mods an earlier test left mounted.
        GetDravonModsManager().SetModsInUse(false);
        m_menu = new FrontEndMenuState();
        GetDravonGameDelegate().SetCurrentState(m_menu);
    }
    void TearDown() override
    {
        // Parks the delegate before the delete below; the other order would leave it with a
        // dangling current state.
        GetDravonGameDelegate().SetCurrentState(&TheFrontEndParking());
        delete m_menu;
        // Runs the render tasks still queued after the menu state's deletion, before the rest of
        // the fixture is taken down.
        RenderTaskStream::FlushTasks(true);
        GetGame().GetUIScreenStack().Clear(false);
        GetGame().SetAnalogInput(Vector());
        GetPendingClose().Clear();
        // Every LogIn adds the same profile name and expects it to be accepted, so the list must
        // not carry over into the next test.
        GetDravonGameDelegate().CloseProfileList();
        GetDravonGameDelegate().SetInput(nullptr);
        DravonGamerProfile::SetWebPageOpener(nullptr);
        g_projectConfig.m_donationPageAddress = NameString();
        SetDravonStoriesMode(false);
        // Last, since the steps above still work with what the base fixture set up.
        BuiltDataFixture::TearDown();
    }

    // Adds the profile, logs it in and returns it, or null when that failed. The checks are EXPECT
    // because ASSERT cannot be used in a function that returns a value; callers that go on to use
    // the pointer check it themselves.
    static DravonGamerProfile* LogIn()
    {
        EXPECT_TRUE(GetDravonGameDelegate().AddProfile(kFrontEndProfile));
        // Bit 0: no files read; the test gives the profile what it holds.
        EXPECT_TRUE(GetDravonGameDelegate().LogIn(kFrontEndProfile, 1));
        DravonGamerProfile* profile = GetLoggedInDravonProfile();
        // The advertisement has had its showings: the mode selection opens
        // alone.
        if (profile != nullptr)
            profile->GetGameHistory().m_seenSequelPanel = DravonUIPanelModeSelection::kMostAdvertShowings;
        return profile;
    }
    // Hands a new save to the profile's list, which keeps the pointer. An open menu does not
    // notice it: call RefreshButtons afterwards. An unfinished game is (false, false), a won one
    // (true, true) and a lost one (true, false).
    static void GiveSavedGame(DravonGamerProfile& profile, bool finished, bool victory)
    {
        auto* save = new DravonSavedGameData();
        save->m_finishedGame = finished;
        save->m_victory = victory;
        profile.GetSavedGames().m_save.m_saves.Add(save);
    }

    // Asks m_menu on each call rather than keeping the screen, because the survive button's test
    // replaces the menu state between its cases.
    DravonUIScreenWithPanels& Screen() const { return *m_menu->GetPanelScreen(); }
    // Null both when the panel has no controller and when its controller is of another class, as
    // with a bare panel's base controller. A non-null result thus also proves that the sample
    // built the real panel.
    template <class Panel> Panel* Controller(const char* name) const
    {
        return dynamic_cast<Panel*>(Screen().GetPanelController(name));
    }
    static void Open(const char* name) { GetDravonGameDelegate().OpenUIPanel(name, nullptr, true); }
    // Copied into a std::string, so that comparisons with literals go by text and not by pointer.
    std::string Active() const { return GetDravonGameDelegate().GetActivePanelName().c_str(); }
    // Null when the panel has no controller, the controller no root, or the root no element of
    // that name. Tests that use the result directly rely on the sample having the element.
    UIElement* Element(const char* panel, const char* name) const
    {
        DravonUIPanelController* controller = Screen().GetPanelController(panel);
        return controller != nullptr && controller->GetRootElement() != nullptr
                   ? controller->GetRootElement()->FindElementByName(name)
                   : nullptr;
    }
    // A click on the button, as its action reaches the panel.
    void Click(const char* panel, const char* button) const
    {
        UIElement* element = Element(panel, button);
        // A failed ASSERT leaves only this helper: the failure is recorded and the calling test
        // carries on with its next line.
        ASSERT_NE(element, nullptr) << panel << " " << button;
        UIEventInfo info;
        info.element = element;
        // The callbacks run inside this call, so the caller can check the active panel and the
        // pending close right after it.
        element->RunEventCallbacks(UIEVENT_ACTION, info);
    }
    // Gives the text key and not the translated words, so the expected labels hold in any
    // language. The panel must have a BUTTON_SURVIVE whose BUTTON_NAME child, if there is one, is
    // a text element.
    std::string Label(const char* panel) const
    {
        UIElement* label = Element(panel, "BUTTON_SURVIVE")->FindElementByName("BUTTON_NAME");
        return label != nullptr ? static_cast<UITextBase*>(label)->GetTextKey().c_str() : "<none>";
    }
    // A copy of the history with the latest entry last, so a snapshot taken before a click can be
    // compared with the stack after it.
    std::vector<std::string> ReturnStack() const
    {
        std::vector<std::string> names;
        for (const NameString& name : Screen().GetReturnStack())
            names.emplace_back(name.c_str());
        return names;
    }
    // The render state lags behind the element until the queued tasks have run; without the flush
    // this would return the place from before the last change.
    static Vector RenderedPosition(UIElement* element)
    {
        RenderTaskStream::FlushTasks(true);
        return element->RenderState().position;
    }

    delegatetest::ScriptedInput m_input;
    FrontEndMenuState* m_menu = nullptr;
};

TEST_F(FrontEndMenus, TheSurviveButtonFollowsTheSavedGame)
{
    enum class Save
    {
        NoProfile,
        Fresh,
        Unfinished,
        Won,
        Lost,
    };
    struct Case
    {
        Save save;
        const char* label;
        bool startNewShown;
        DravonUIPanelMainMenu::SurviveLabel flag;
        const char* hoverBox;
        // The survive button stands in the start-new button's place.
        bool movedUp;
    };
    using L = DravonUIPanelMainMenu::SurviveLabel;
    // A lost game looks like a fresh one in its label, flag, help box and hidden start-new button,
    // but differs in place: the survive button moves up only when there is no saved game at all.
    const Case cases[] = {
        {Save::NoProfile, "UI/Menu/Survive", false, L::Survive, "SURVIVE_INFOBOX", true},
        {Save::Fresh, "UI/Menu/Survive", false, L::Survive, "SURVIVE_INFOBOX", true},
        {Save::Unfinished, "UI/Menu/Continue", true, L::Continue, "CONTINUE_INFOBOX", false},
        {Save::Won, "UI/Buttons/Epilogue", true, L::Epilogue, "EPILOGUE_INFOBOX", false},
        {Save::Lost, "UI/Menu/Survive", false, L::Survive, "SURVIVE_INFOBOX", false},
    };
    for (const Case& c : cases)
    {
        // The number tells apart cases with the same label: no profile, fresh and lost all read
        // "UI/Menu/Survive" and end in 0, 1 and 4.
        SCOPED_TRACE(c.label + std::string(" ") + std::to_string(static_cast<int>(c.save)));
        // A new stay each time: the survive button starts in its own place.
        GetDravonGameDelegate().SetCurrentState(&TheFrontEndParking());
        delete m_menu;
        // LogIn adds the same name again in the next case, so the profile of the last one has to
        // go first.
        GetDravonGameDelegate().CloseProfileList();
        m_menu = new FrontEndMenuState();
        GetDravonGameDelegate().SetCurrentState(m_menu);
        DravonGamerProfile* profile = c.save == Save::NoProfile ? nullptr : LogIn();
        Open("ModeSelection");
        Open("ClassicModeMainMenu");
        auto* menu = Controller<DravonUIPanelMainMenu>("ClassicModeMainMenu");
        ASSERT_NE(menu, nullptr);
        // Without a profile there is nowhere to put a save, and the fresh case is a profile with
        // none. For the others the two comparisons give Unfinished (false, false), Won (true,
        // true) and Lost (true, false).
        if (profile != nullptr && c.save != Save::Fresh)
            GiveSavedGame(*profile, c.save != Save::Unfinished, c.save == Save::Won);
        // The menu was opened before the save was added, so its buttons have to be worked out
        // again.
        menu->RefreshButtons();

        EXPECT_EQ(Label("ClassicModeMainMenu"), c.label);
        EXPECT_EQ(menu->GetSurviveLabel(), c.flag);
        UIElement* startNew = Element("ClassicModeMainMenu", "BUTTON_STARTNEW");
        EXPECT_EQ(startNew->IsVisibleFlag(), c.startNewShown);
        Vector startNewPlace;
        // Reads the place the data gives the start-new button, which is the measure for movedUp
        // even while that button is hidden. Exact equality is meant: the survive button either has
        // this very y or another one.
        startNew->LoadRecipeVectorProperty(startNewPlace, "Position", nullptr);
        const Vector place = RenderedPosition(Element("ClassicModeMainMenu", "BUTTON_SURVIVE"));
        EXPECT_EQ(place.y == startNewPlace.y, c.movedUp) << place.y << " vs " << startNewPlace.y;
        // The gallery with a profile; the editor only without one.
        EXPECT_EQ(Element("ClassicModeMainMenu", "BUTTON_GRAFFITI")->IsVisibleFlag(), profile != nullptr);
        EXPECT_EQ(Element("ClassicModeMainMenu", "BUTTON_SCENARIOEDITOR")->IsVisibleFlag(),
                  profile == nullptr);

        // Hovering the survive button shows its one help box.
        UIElement* survive = Element("ClassicModeMainMenu", "BUTTON_SURVIVE");
        UIEventInfo info;
        info.element = survive;
        survive->RunEventCallbacks(UIEVENT_MOUSEOVERBEGIN, info);
        // Goes through every help box, so a second box left visible fails as well as a missing
        // one.
        for (const char* box : DravonUIPanelMainMenu::kInfoBoxNames)
            EXPECT_EQ(Element("ClassicModeMainMenu", box)->IsVisibleFlag(), std::string(box) == c.hoverBox)
                << box;
        survive->RunEventCallbacks(UIEVENT_MOUSEOVEREND, info);
        EXPECT_FALSE(Element("ClassicModeMainMenu", c.hoverBox)->IsVisibleFlag());
    }
}

TEST_F(FrontEndMenus, GuardedButtonsWaitOutAPendingSceneSwitchAndQuitDoesNot)
{
    LogIn();
    Open("ModeSelection");
    Open("ClassicModeMainMenu");
    // A scene switch is under way when both flags are set; the clicks below must leave the active
    // panel as it is.
    GetPendingClose().Pending = true;
    GetPendingClose().SwitchScene = true;
    for (const char* button : {"BUTTON_STARTNEW", "BUTTON_SETTINGS", "BUTTON_ZENKARI", "BUTTON_SURVIVE"})
    {
        Click("ClassicModeMainMenu", button);
        EXPECT_EQ(Active(), "ClassicModeMainMenu") << button;
    }
    Click("ClassicModeMainMenu", "BUTTON_QUIT");
    EXPECT_EQ(Active(), "ModeSelection");

    // Without the switch, the survive button of a profile that never set a
    // game up starts a run at once: no scenario selector, a switch asked.
    GetPendingClose().Clear();
    Open("ClassicModeMainMenu");
    Click("ClassicModeMainMenu", "BUTTON_SURVIVE");
    EXPECT_EQ(Active(), "ClassicModeMainMenu");
    EXPECT_TRUE(GetPendingClose().Pending);
    EXPECT_TRUE(GetPendingClose().SwitchScene);
    // The survive click has just asked for a switch; left pending, it would carry over into the
    // steps that follow.
    GetPendingClose().Clear();
    Open("ModeSelection");

    // The mode selection's own guard, and its way on without a switch.
    GetPendingClose().Pending = true;
    GetPendingClose().SwitchScene = true;
    Click("ModeSelection", "BUTTON_CLASSIC");
    EXPECT_EQ(Active(), "ModeSelection");
    GetPendingClose().Clear();
    Click("ModeSelection", "BUTTON_STORIES");
    EXPECT_EQ(Active(), "StoriesModeMainMenu");
}

TEST_F(FrontEndMenus, APanelTheDataLacksOpensNothingAndKeepsTheMenu)
{
    LogIn();
    Open("ModeSelection");
    Open("ClassicModeMainMenu");
    // Taken before the failed opening, to show that it neither pushes the current menu onto the
    // history nor drops an entry.
    const std::vector<std::string> stack = ReturnStack();
    // Starts after the real openings, so the count covers this one call.
    LogCapture log;
    menupanels::OpenMenuPanel("NoSuchPanel");
    EXPECT_EQ(Active(), "ClassicModeMainMenu");
    EXPECT_EQ(ReturnStack(), stack);
    EXPECT_TRUE(Screen().IsVisibleFlag());
    EXPECT_EQ(log.Count("Menu: panel NoSuchPanel is not in the game's data: nothing opens"), 1) << log.All();
    // A panel the screen holds opens as before.
    menupanels::OpenMenuPanel("Settings");
    EXPECT_EQ(Active(), "Settings");
}

TEST_F(FrontEndMenus, TheAdvertisementOpensOnItsOwnFiveTimesPerProfile)
{
    DravonGamerProfile* profile = LogIn();
    ASSERT_NE(profile, nullptr);
    // Two showings short of the limit of five: the first opening counts to 4 and the second to 5,
    // both with the box on top; the third and fourth show the mode selection alone and leave the
    // counter at 5.
    profile->GetGameHistory().m_seenSequelPanel = 3;
    auto* selection = Controller<DravonUIPanelModeSelection>("ModeSelection");
    ASSERT_NE(selection, nullptr);
    std::vector<std::string> shown;
    for (int opening = 0; opening < 4; ++opening)
    {
        Open("ModeSelection");
        shown.push_back(Active());
        // The box opens over the selection and would stay the active panel; closing it lets the
        // next opening start from the same place.
        if (Active() == "InfoBoxHFSequel")
            Screen().ClosePanel(true);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"InfoBoxHFSequel", "InfoBoxHFSequel", "ModeSelection",
                                               "ModeSelection"}));
    EXPECT_EQ(profile->GetGameHistory().m_seenSequelPanel, 5u);

    // Yes to the box opens the store page, when one is configured; no
    // answer opens nothing.
    DravonUIPanelResult yes;
    yes.Result = 1;
    DravonUIPanelResult no;
    no.Result = 2;
    // Neither answer opens a page here, as no address is configured, so the log tells them apart:
    // yes gets as far as OpenWebPage and its message.
    DravonUIPanelMainMenu::OpenHFStorePage(&no);
    EXPECT_TRUE(g_openedPages.empty());
    LogCapture log;
    DravonUIPanelMainMenu::OpenHFStorePage(&yes);
    EXPECT_TRUE(g_openedPages.empty());
    EXPECT_EQ(log.Count("[Profile] OpenWebPage: no address is configured - nothing opened"), 1) << log.All();
}

TEST_F(FrontEndMenus, TheClassicAndStoriesMenusReplaceEachOtherInTheHistory)
{
    LogIn();
    Open("ModeSelection");
    Click("ModeSelection", "BUTTON_CLASSIC");
    ASSERT_EQ(Active(), "ClassicModeMainMenu");
    // The history under the classic menu, with the mode selection on top. It must stay the same
    // through both switches; if the menus were stacked, each change would add an entry and
    // quitting would lead back through them.
    const std::vector<std::string> below = ReturnStack();
    ASSERT_FALSE(below.empty());
    EXPECT_EQ(below.back(), "ModeSelection");
    EXPECT_FALSE(IsDravonStoriesMode());

    Click("ClassicModeMainMenu", "BUTTON_ZENKARI");
    EXPECT_EQ(Active(), "StoriesModeMainMenu");
    EXPECT_EQ(ReturnStack(), below);
    EXPECT_TRUE(IsDravonStoriesMode());
    // Opening the stories menu cancelled the classic menu's close.
    EXPECT_FALSE(GetPendingClose().Pending);

    Click("StoriesModeMainMenu", "BUTTON_CLASSIC");
    EXPECT_EQ(Active(), "ClassicModeMainMenu");
    EXPECT_EQ(ReturnStack(), below);
    EXPECT_FALSE(IsDravonStoriesMode());

    // The three menus' shared settings: no open sound, the closing sound,
    // five seconds of fade in, a second of close; each starts covered.
    for (const char* panel : {"ModeSelection", "ClassicModeMainMenu", "StoriesModeMainMenu"})
    {
        DravonUIPanelController* controller = Screen().GetPanelController(panel);
        ASSERT_NE(controller, nullptr) << panel;
        EXPECT_TRUE(controller->GetOpenSound().IsEmpty()) << panel;
        EXPECT_STREQ(controller->GetCloseSound().c_str(), "UI_Exit") << panel;
        EXPECT_EQ(controller->GetOpenEffectTime(), 5.0f) << panel;
        EXPECT_EQ(controller->GetCloseDelay(), 1.0f) << panel;
        EXPECT_NE(Element(panel, "FADE"), nullptr) << panel;
    }

    // Escape does nothing on the menus.
    m_input.keyDown = DravonUIPanelController::kBackKey;
    // Input first, then the update, with the back key held: neither step may change the panel or
    // leave a close pending.
    Screen().ProcessActivePanelInput();
    Screen().UpdateActivePanel();
    EXPECT_EQ(Active(), "ClassicModeMainMenu");
    EXPECT_FALSE(GetPendingClose().Pending);
}

TEST_F(FrontEndMenus, TheStoriesSurviveButtonRetriesALostEpisodeFromItsEarlierSave)
{
    struct Case
    {
        const char* timeline;
        bool saved;
        bool finished;
        bool victory;
        // "retry": the earlier save re-read, then the switch; "switch": the
        // switch only; "selector": the episode selector.
        const char* outcome;
        const char* label;
    };
    // Timeline and save decide together. A lost save under ZK_Story2 is retried, while the same
    // save under Classic only switches. ZK_Story1 with no save is retried too, though its label is
    // Continue; with neither a timeline nor a save the selector opens. Won and unfinished episodes
    // just switch.
    const Case cases[] = {
        {"ZK_Story2", true, true, false, "retry", "UI/Menu/NewStory"},
        {"ZK_Story1", false, false, false, "retry", "UI/Menu/Continue"},
        {"ZK_Story3", true, true, true, "switch", "UI/Buttons/Epilogue"},
        {"ZK_Story2", true, false, false, "switch", "UI/Menu/Continue"},
        {"", false, false, false, "selector", "UI/Menu/NewStory"},
        {"Classic", true, true, false, "switch", "UI/Menu/NewStory"},
    };
    DravonGamerProfile* profile = LogIn();
    ASSERT_NE(profile, nullptr);
    Open("ModeSelection");
    Open("StoriesModeMainMenu");
    auto* stories = Controller<DravonUIPanelStoriesMenu>("StoriesModeMainMenu");
    ASSERT_NE(stories, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.timeline) + " " + c.outcome);
        // An earlier case may have left a switch pending, which would satisfy the SwitchScene
        // check below whatever this click does.
        GetPendingClose().Clear();
        // Leaves each case with no save or exactly the one it adds.
        profile->GetSavedGames().m_save.DeleteSaves();
        profile->GetSavedGames().m_save.m_lastTimelineName = NameString(c.timeline);
        if (c.saved)
            GiveSavedGame(*profile, c.finished, c.victory);
        stories->RefreshButtons();
        EXPECT_EQ(Label("StoriesModeMainMenu"), c.label);

        // A new capture per case, so that a count of one means this click re-read the saves.
        LogCapture log;
        Click("StoriesModeMainMenu", "BUTTON_SURVIVE");
        // The selector shows in the active panel and a retry in the log; "switch" is what remains,
        // also for a click that did nothing. The SwitchScene check below rules that out.
        const std::string outcome = Active() == "ScenarioSelector_ZK" ? "selector"
                                    : log.Count("[Saves] RetrieveSavedGames with loadPrevSave=true") == 1
                                        ? "retry"
                                        : "switch";
        EXPECT_EQ(outcome, c.outcome) << log.All();
        EXPECT_EQ(GetPendingClose().SwitchScene, outcome != "selector");
        // Brings the stories menu back to the front for the next case.
        if (Active() == "ScenarioSelector_ZK")
            Screen().ClosePanel(true);
    }
}

TEST_F(FrontEndMenus, TheMenusWriteTheDpadIntoTheAnalogVectorEveryFrame)
{
    Open("ModeSelection");
    struct Case
    {
        u32 button;
        Vector expected;
    };
    // One bit per direction: 1 and 2 set y to 1 and -1, 4 and 8 set x to -1 and 1. With no button
    // both must be zero.
    const Case cases[] = {
        {1, Vector(0.0f, 1.0f, 0.0f, 0.0f)},  {2, Vector(0.0f, -1.0f, 0.0f, 0.0f)},
        {4, Vector(-1.0f, 0.0f, 0.0f, 0.0f)}, {8, Vector(1.0f, 0.0f, 0.0f, 0.0f)},
        {0, Vector(0.0f, 0.0f, 0.0f, 0.0f)},
    };
    for (const char* panel : {"ModeSelection", "ClassicModeMainMenu", "StoriesModeMainMenu"})
    {
        // The mode selection is already open on the first round, so only the other two are opened
        // here.
        if (Active() != panel)
            Open(panel);
        for (const Case& c : cases)
        {
            // A value no case expects, so a menu that writes nothing fails, even in the case
            // without a button.
            GetGame().SetAnalogInput(Vector(0.5f, 0.5f, 0.0f, 0.0f));
            m_input.padButtonDown = c.button;
            // Set back for each case, so that a press marked as used in the one before cannot hide
            // this one.
            m_input.padButtonConsumed = false;
            Screen().ProcessActivePanelInput();
            const Vector& vector = GetGame().GetAnalogInput();
            EXPECT_EQ(vector.x, c.expected.x) << panel << " " << c.button;
            EXPECT_EQ(vector.y, c.expected.y) << panel << " " << c.button;
        }
    }
}

TEST_F(FrontEndMenus, TheModeButtonsWidenForBothChineseLanguagesOnly)
{
    Open("ModeSelection");
    auto* selection = Controller<DravonUIPanelModeSelection>("ModeSelection");
    ASSERT_NE(selection, nullptr);
    UIElement* left = Element("ModeSelection", "MODE_BUTTON_LEFT");
    UIElement* right = Element("ModeSelection", "MODE_BUTTON_RIGHT");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    RenderTaskStream::FlushTasks(true);
    const Vector before = left->RenderState().size;
    // English goes first, while the buttons still have the width they opened with; after the
    // Chinese sizes are applied, the comparison with "before" would no longer hold.
    selection->ApplyLanguageSizes(LanguageTable::Get(LanguageTable::kEnglish).GUID);
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(left->RenderState().size.x, before.x);
    for (const char* language : {"Chinese", "Ancient"})
    {
        const LanguageInfo* info = LanguageTable::FindLanguageInfoByName(language);
        ASSERT_NE(info, nullptr);
        EXPECT_TRUE(DravonUIPanelModeSelection::IsChineseLanguage(info->GUID)) << language;
    }
    // A default-made id, belonging to no chosen language, must not count as Chinese.
    EXPECT_FALSE(DravonUIPanelModeSelection::IsChineseLanguage(LanguageID{}));
    // One of the two languages is enough for the sizes, since the loop above has shown that both
    // are recognised.
    selection->ApplyLanguageSizes(LanguageTable::FindLanguageInfoByName("Ancient")->GUID);
    RenderTaskStream::FlushTasks(true);
    for (UIElement* inner : {left, right})
    {
        EXPECT_EQ(inner->RenderState().size.x, 300.0f);
        EXPECT_EQ(inner->RenderState().size.y, 60.0f);
    }
}

TEST_F(FrontEndMenus, WebPagesOpenOnlyAConfiguredHttpsAddress)
{
    DravonGamerProfile* profile = LogIn();
    ASSERT_NE(profile, nullptr);
    struct Case
    {
        const char* address;
        bool opened;
        const char* logged;
    };
    const Case cases[] = {
        {"https://example.org/donate", true, nullptr},
        {"HTTPS://example.org/store", true, nullptr},
        {"", false, "[Profile] OpenWebPage: no address is configured - nothing opened"},
        {nullptr, false, "[Profile] OpenWebPage: no address is configured - nothing opened"},
        {"http://example.org/donate", false, "is not an https address"},
        {"file:///etc/passwd", false, "is not an https address"},
        {"https://", false, "is not an https address"},
        {"https://example.org/a b", false, "is not an https address"},
        {"-https://example.org", false, "is not an https address"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.address != nullptr ? c.address : "<null>");
        g_openedPages.clear();
        LogCapture log;
        EXPECT_EQ(profile->OpenWebPage(c.address), c.opened);
        // Checks the opener as well as the return value: a refused address must not reach it.
        EXPECT_EQ(g_openedPages.size(), c.opened ? 1u : 0u);
        if (c.logged != nullptr)
            EXPECT_TRUE(log.Contains(c.logged)) << log.All();
    }

    // The donation button opens the project's address.
    Open("ModeSelection");
    Open("ClassicModeMainMenu");
    g_openedPages.clear();
    // Set after the menu has opened, so the click passes only if the button reads the address when
    // it is pressed. The setting is global, and TearDown empties it again.
    g_projectConfig.m_donationPageAddress = NameString("https://example.org/donate");
    Click("ClassicModeMainMenu", "BUTTON_WAR");
    EXPECT_EQ(g_openedPages, (std::vector<std::string>{"https://example.org/donate"}));
}
} // namespace

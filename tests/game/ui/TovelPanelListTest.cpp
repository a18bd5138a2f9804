// The translations list over the catalogue the service sent: the entries in
// the manager's order, the chosen one's details and download state, the
// empty catalogue, the back key and the mods list it rewrites.
#include "TovelPanelFixture.h"

#include "input/InputKeys.h"
#include "support/LogCapture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace tovelpaneltest
{
using TovelPanelList = TovelPanelTest;

// The catalogue is fetched before the list opens, so the buttons are built from entries the
// manager already holds.
TEST_F(TovelPanelList, ListsTheCatalogueAndShowsTheChosenTranslation)
{
    // The second name is split after \x8C because a hex escape takes in every hex digit that
    // follows, and the "e" would be read as part of it. The bytes C4 8C decode to U+010C and C5 A1
    // to U+0161, the characters the title must show.
    ServeCatalogue({{"Polski", "2026-03-01", "/pl"},
                    {"\xC4\x8C"
                     "e\xC5\xA1tina",
                     "2026-04-02", "/cs"}});
    ASSERT_NO_FATAL_FAILURE(FetchCatalogue());
    OpenList();
    ASSERT_EQ(Active(), kList);
    ASSERT_EQ(ListButtons().size(), 2u);
    EXPECT_EQ(ShownTitle(0), u"Polski");
    EXPECT_EQ(ShownTitle(1), u"\u010Ce\u0161tina") << "the service's names are UTF-8";
    EXPECT_FALSE(IsShown(kList, "NO_LANGUAGES"));
    EXPECT_FALSE(IsShown(kList, "PANEL_1")) << "no details before a choice";
    EXPECT_FALSE(IsEnabled(kList, "BUTTON_DOWNLOAD"));
    EXPECT_EQ(List().GetSelectedEntry(), nullptr);
    // SetUp puts the input in mouse mode, hence the drag hint.
    EXPECT_EQ(KeyOf(kList, "WhoShould"), "UI/DragForMore");

    Choose(1);
    ASSERT_NE(List().GetSelectedEntry(), nullptr);
    EXPECT_STREQ(List().GetSelectedEntry()->m_translationName.c_str(), "\xC4\x8C"
                                                                       "e\xC5\xA1tina");
    EXPECT_TRUE(IsShown(kList, "PANEL_1"));
    EXPECT_EQ(Shown(Element(kList, "AUTHOR")), "Marek Holub");
    // ServeCatalogue builds the version as "v" plus the date, so 2026-04-02 reads v2026-04-02.
    EXPECT_EQ(Shown(Element(kList, "GAME_VER")), "v2026-04-02");
    EXPECT_EQ(KeyOf(kList, "MOD_STATUS"), "UI/Tovel/NotDownloaded");
    EXPECT_TRUE(IsEnabled(kList, "BUTTON_DOWNLOAD"));

    // Only the first button is told to select itself; clearing the second is the list's work.
    Choose(0);
    EXPECT_FALSE(ListButtons()[1]->IsSelectedFlag()) << "one translation is chosen at a time";
    EXPECT_EQ(Shown(Element(kList, "ITEM_TITLE")), "Polski");
}

// The order of the steps matters: Download looks its entry up in the fetched catalogue, and a
// version can only become outdated once it has been downloaded. No pack is served for Polski,
// which is never downloaded.
TEST_F(TovelPanelList, TheStateOfEachTranslationDecidesItsKeyAndTheDownloadButton)
{
    ServeCatalogue(
        {{"Polski", "2026-03-01", "/pl"}, {"Magyar", "2026-03-01", "/hu"}, {"Dansk", "2026-03-01", "/da"}});
    ServePack("/hu");
    ServePack("/da");
    ASSERT_NO_FATAL_FAILURE(FetchCatalogue());
    ASSERT_NO_FATAL_FAILURE(Download("Magyar"));
    ASSERT_NO_FATAL_FAILURE(Download("Dansk"));
    // A later catalogue announces a newer Dansk.
    ServeCatalogue(
        {{"Polski", "2026-03-01", "/pl"}, {"Magyar", "2026-03-01", "/hu"}, {"Dansk", "2026-05-09", "/da"}});
    // Magyar keeps the date it was downloaded with and stays current. Dansk was downloaded as
    // 2026-03-01 and is now announced as 2026-05-09, so it counts as outdated.
    ASSERT_NO_FATAL_FAILURE(FetchCatalogue());
    OpenList();
    // The rows below choose by index, so the order is settled first.
    ASSERT_EQ(ListedTitles(), "Polski,Magyar,Dansk");

    struct Row
    {
        size_t index;
        const char* key;
        bool downloadable;
    };
    // Magyar comes up twice, after Polski and after Dansk, so the download button has to be
    // disabled again each time an enabling choice went before.
    for (const Row& row : {Row{0, "UI/Tovel/NotDownloaded", true}, Row{1, "UI/Tovel/Current", false},
                           Row{2, "UI/Tovel/NewVersionAvailable", true}, Row{1, "UI/Tovel/Current", false}})
    {
        SCOPED_TRACE(row.key);
        Choose(row.index);
        EXPECT_EQ(KeyOf(kList, "MOD_STATUS"), row.key);
        EXPECT_EQ(IsEnabled(kList, "BUTTON_DOWNLOAD"), row.downloadable);
    }
}

TEST_F(TovelPanelList, AnEmptyCatalogueSaysSoAndOffersNothingToDownload)
{
    OpenList();
    EXPECT_TRUE(ListButtons().empty());
    EXPECT_TRUE(IsShown(kList, "NO_LANGUAGES"));
    EXPECT_FALSE(IsEnabled(kList, "BUTTON_DOWNLOAD"));
    // The pad's button does nothing without a choice.
    Click(kList, "BUTTON_DOWNLOAD");
    // A wait panel would open on the list's next Update, so one frame has to pass before the
    // active panel says anything.
    Frame();
    EXPECT_EQ(Active(), kList);
    EXPECT_TRUE(m_stub.Requests().empty());
}

TEST_F(TovelPanelList, TheBackKeyAndButtonCloseTheListAndRewriteTheModsList)
{
    const std::string modsList = m_home.Path() + "/locals/Mods/Mods.list";
    // The second round opens the list again after the first has closed it, with the stale file put
    // back.
    for (const bool key : {true, false})
    {
        SCOPED_TRACE(key ? "back key" : "BUTTON_BACK");
        std::filesystem::create_directories(m_home.Path() + "/locals/Mods");
        // The temporary stream closes at the end of the statement, so the line is on disk before
        // the list opens.
        std::ofstream(modsList, std::ios::binary) << "stale|line\n";
        OpenList();
        if (key)
            m_input.keyDown = DravonUIPanelController::kBackKey;
        else
            Click(kList, "BUTTON_BACK");
        // The first frame takes the key and Frame then resets it, so the key counts as pressed
        // once; the other frames let the close be carried out.
        Frames(3);
        EXPECT_NE(Active(), kList);
        EXPECT_EQ(List().GetResult(), -1);
        ResourceManager::Get().Flush();
        std::ifstream written(modsList, std::ios::binary);
        std::stringstream text;
        text << written.rdbuf();
        EXPECT_EQ(text.str().find("stale"), std::string::npos) << "the list is written anew";
    }
}

TEST_F(TovelPanelList, ARefreshedCatalogueRebuildsTheOpenListAndLogsTheEvent)
{
    OpenList();
    ServeCatalogue({{"Polski", "2026-03-01", "/pl"}});
    // A request made outside the panel: the open list hears it on its
    // next Update.
    ASSERT_TRUE(GetDravonTovelManager().RequestCatalogue());
    // This only completes the request on the worker. The event is delivered by the Update inside
    // Frame, so the log capture below still starts in time.
    FinishRequest();
    LogCapture log;
    Frame();
    EXPECT_TRUE(log.Contains("DravonUIPanelTovel::OnTovelEvent(Event: 3)"));
    EXPECT_EQ(ListedTitles(), "Polski");
    EXPECT_FALSE(IsShown(kList, "NO_LANGUAGES"));
    EXPECT_EQ(Active(), kList) << "no wait panel for a request the list did not make";
}

TEST_F(TovelPanelList, TheHintFollowsTheInputMode)
{
    OpenList();
    m_input.inputMode = static_cast<u32>(kInputModeGamepad);
    // The test reports the change itself, after setting the input state, so that the state and the
    // argument agree.
    List().OnInputModeChanged(m_input.inputMode);
    EXPECT_EQ(KeyOf(kList, "WhoShould"), "UI/RStickForMore");
    m_input.inputMode = static_cast<u32>(kInputModeMouse);
    List().OnInputModeChanged(m_input.inputMode);
    EXPECT_EQ(KeyOf(kList, "WhoShould"), "UI/DragForMore");
}
} // namespace tovelpaneltest

namespace tovelpaneltest
{
// The list carries the section strip: its triggers switch sections, and
// its arrows show with the gamepad only.
TEST_F(TovelPanelList, TheSectionStripIsWiredToTheList)
{
    using Strip = DravonUIWorkshopCentreMiniMenu;
    // The mode is set before the list opens, as the arrows are checked with no mode change
    // reported. The list is not closed between the rounds, so opening it again has to hide the
    // arrows the gamepad round showed.
    for (const bool pad : {true, false})
    {
        SCOPED_TRACE(pad ? "gamepad" : "mouse");
        m_input.inputMode = static_cast<u32>(pad ? kInputModeGamepad : kInputModeMouse);
        OpenList();
        UIElement* arrows = Element(kList, Strip::kArrowsShownName);
        ASSERT_NE(arrows, nullptr);
        EXPECT_EQ(arrows->IsVisibleFlag(), pad);
    }
    const struct
    {
        u32 action;
        const char* arrow;
    } triggers[] = {{Strip::kLeftArrowAction, Strip::kLeftArrowName},
                    {Strip::kRightArrowAction, Strip::kRightArrowName}};
    for (const auto& trigger : triggers)
    {
        // Stays null when no navigation button carries the action. The comparison is by element,
        // so a trigger bound to the other arrow fails.
        UIElement* bound = nullptr;
        for (const DravonUIPanelNavigationButton& button : List().GetNavigationButtons())
        {
            if (button.Action == trigger.action)
                bound = button.Element.Get();
        }
        EXPECT_EQ(bound, Element(kList, trigger.arrow)) << trigger.arrow;
    }
}
} // namespace tovelpaneltest

namespace tovelpaneltest
{
// The strip replaces the list without closing it: leaving so is a close
// all the same, which rewrites the mods list and stops listening.
TEST_F(TovelPanelList, LeavingForAnotherSectionOfTheStripRewritesTheModsListAndStopsListening)
{
    const std::string modsList = m_home.Path() + "/locals/Mods/Mods.list";
    std::filesystem::create_directories(m_home.Path() + "/locals/Mods");
    std::ofstream(modsList, std::ios::binary) << "stale|line\n";
    OpenList();
    // Counted while the list is open, so its own listener is included. Only the difference is
    // checked, which leaves room for other listeners.
    const i32 listening = GetDravonTovelManager().GetListenerCount();
    Click(kList, "MY STORY");
    Frames(3);
    ASSERT_EQ(Active(), "ScenarioEditor");
    EXPECT_EQ(GetDravonTovelManager().GetListenerCount(), listening - 1);
    // Nothing flushes the resource worker before this read, so the rewrite has to be complete once
    // the three frames have run.
    std::ifstream written(modsList, std::ios::binary);
    std::stringstream text;
    text << written.rdbuf();
    EXPECT_EQ(text.str().find("stale"), std::string::npos) << "the list is written anew";
}
} // namespace tovelpaneltest

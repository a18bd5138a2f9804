// The wait panel over the translations list: it opens once per request on
// the list's next Update, waits with no way out, and ends on the look of the
// manager's outcome, as the manager delivers it from a real request or as
// any event reaches it; confirming rebuilds the list.
#include "TovelPanelFixture.h"

#include "support/LogCapture.h"

namespace tovelpaneltest
{
using TovelPanelWait = TovelPanelTest;

TEST_F(TovelPanelWait, ARefreshWaitsForTheServiceAndEndsRefreshed)
{
    ServeCatalogue({{"Polski", "2026-03-01", "/pl"}, {"Magyar", "2026-03-01", "/hu"}}, true);
    OpenList();

    Click(kList, "BUTTON_REFRESH");
    Click(kList, "BUTTON_REFRESH");
    EXPECT_TRUE(List().IsWaitPanelPending());
    EXPECT_EQ(Active(), kList) << "the wait panel opens on the next Update";
    Frame();
    ASSERT_EQ(Active(), kWait);
    EXPECT_EQ(Wait().GetRootElement()->IsModalFlag(), 2u);
    ASSERT_TRUE(m_stub.WaitForHeldRequest());
    Frames(3);
    EXPECT_EQ(WaitMessage(), "IN_PROGRESS");
    EXPECT_FALSE(IsShown(kWait, "BUTTON_CONFIRM"));
    EXPECT_FALSE(IsEnabled(kWait, "BUTTON_CONFIRM"));
    // Escape is no way out of the wait.
    m_input.keyDown = DravonUIPanelController::kBackKey;
    Frames(3);
    EXPECT_EQ(Active(), kWait);

    m_stub.ReleaseHeld();
    FinishRequest();
    Frame();
    EXPECT_EQ(WaitMessage(), "REFRESHED");
    EXPECT_TRUE(IsShown(kWait, "BUTTON_CONFIRM"));
    EXPECT_EQ(m_stub.Requests().size(), 1u) << "the second press asked nothing while the first ran";

    Click(kWait, "BUTTON_CONFIRM");
    Frames(3);
    ASSERT_EQ(Active(), kList);
    EXPECT_EQ(ListedTitles(), "Polski,Magyar");
    EXPECT_FALSE(IsShown(kList, "PANEL_1"));
    Frames(2);
    EXPECT_EQ(Active(), kList) << "the two presses opened one wait panel";
}

TEST_F(TovelPanelWait, WithoutAServiceARefreshEndsOnTheErrorLook)
{
    GetDravonTovelManager().SetService("", "");
    OpenList();
    Click(kList, "BUTTON_REFRESH");
    Click(kList, "BUTTON_REFRESH");
    Frame();
    ASSERT_EQ(Active(), kWait);
    // The failure was known before the wait panel opened: it still hears it.
    Frame();
    EXPECT_EQ(WaitMessage(), "ERROR");
    EXPECT_TRUE(IsShown(kWait, "BUTTON_CONFIRM"));
    EXPECT_TRUE(IsEnabled(kWait, "BUTTON_CONFIRM"));

    Click(kWait, "BUTTON_CONFIRM");
    Frames(3);
    ASSERT_EQ(Active(), kList);
    Frames(2);
    EXPECT_EQ(Active(), kList);
    EXPECT_TRUE(IsShown(kList, "NO_LANGUAGES"));
}

TEST_F(TovelPanelWait, ADownloadIsHeardAsDoneThenInstalledAndTheListShowsItCurrent)
{
    ServeCatalogue({{"Polski", "2026-03-01", "/pl"}});
    ServePack("/pl");
    ASSERT_NO_FATAL_FAILURE(FetchCatalogue());
    OpenList();
    Choose(0);
    ASSERT_TRUE(IsEnabled(kList, "BUTTON_DOWNLOAD"));
    Click(kList, "BUTTON_DOWNLOAD");
    Frame();
    ASSERT_EQ(Active(), kWait);
    FinishRequest();
    Frame();
    EXPECT_EQ(WaitMessage(), "INSTALLED");

    Click(kWait, "BUTTON_CONFIRM");
    Frames(3);
    ASSERT_EQ(Active(), kList);
    EXPECT_EQ(List().GetSelectedEntry(), nullptr) << "the choice went with the old list";
    Choose(0);
    EXPECT_EQ(KeyOf(kList, "MOD_STATUS"), "UI/Tovel/Current");
    EXPECT_FALSE(IsEnabled(kList, "BUTTON_DOWNLOAD"));
}

TEST_F(TovelPanelWait, ADownloadOfATranslationNoLongerListedOpensNoEndlessWait)
{
    ServeCatalogue({{"Polski", "2026-03-01", "/pl"}});
    ASSERT_NO_FATAL_FAILURE(FetchCatalogue());
    OpenList();
    Choose(0);
    // The manager forgets its entries; the list still shows its copy.
    GetDravonTovelManager().ClearTovel();
    LogCapture log;
    Click(kList, "BUTTON_DOWNLOAD");
    EXPECT_FALSE(List().IsWaitPanelPending());
    Frames(2);
    EXPECT_EQ(Active(), kList) << "nothing was asked, so nothing would ever answer";
    EXPECT_TRUE(log.Contains("\"Polski\" is not listed")) << log.All();
}

TEST_F(TovelPanelWait, EachEventEndsTheWaitOnItsOwnLook)
{
    struct Row
    {
        std::vector<u32> events;
        const char* message;
    };
    const std::vector<Row> rows = {
        {{DravonTovelManager::kStatusDownloaded}, "IN_PROGRESS"},
        {{DravonTovelManager::kStatusDownloaded, DravonTovelManager::kStatusPackLoaded}, "INSTALLED"},
        {{DravonTovelManager::kStatusDownloadFailed}, "ERROR"},
        {{DravonTovelManager::kStatusCatalogueFetched}, "REFRESHED"},
        {{DravonTovelManager::kStatusCatalogueFailed}, "ERROR"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.message + std::string(" after ") + std::to_string(row.events.size()) + " event(s)");
        OpenList();
        ASSERT_NE(GetDravonGameDelegate().OpenUIPanel(kWait, nullptr, false), nullptr);
        ASSERT_EQ(WaitMessage(), "IN_PROGRESS");
        for (u32 event : row.events)
            GetDravonTovelManager().SendTovelEvent(event);
        RenderTaskStream::FlushTasks(true);
        // Counted after an event, which drops the listeners gone since.
        const i32 listeners = GetDravonTovelManager().GetListenerCount();
        EXPECT_EQ(WaitMessage(), row.message);
        EXPECT_TRUE(IsShown(kWait, "BUTTON_CONFIRM")) << "every outcome can be confirmed";
        Click(kWait, "BUTTON_CONFIRM");
        Frames(3);
        EXPECT_EQ(Active(), kList);
        EXPECT_EQ(GetDravonTovelManager().GetListenerCount(), listeners - 1)
            << "the closed wait panel listens no more";
    }
}

TEST_F(TovelPanelWait, AnEventWhileTheWaitPanelIsNotActiveChangesNothing)
{
    OpenList();
    ASSERT_NE(GetDravonGameDelegate().OpenUIPanel(kWait, nullptr, false), nullptr);
    ASSERT_NE(GetDravonGameDelegate().OpenUIPanel("MessageBox", nullptr, false), nullptr);
    GetDravonTovelManager().SendTovelEvent(DravonTovelManager::kStatusCatalogueFailed);
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(WaitMessage(), "IN_PROGRESS");
    EXPECT_FALSE(IsShown(kWait, "BUTTON_CONFIRM"));
}
} // namespace tovelpaneltest

namespace tovelpaneltest
{
// A request asked for just before the list is closed is no reason to open
// the wait over the closing list: the list's last Update opens nothing.
TEST_F(TovelPanelWait, ClosingTheListRightAfterARefreshOpensNoWait)
{
    GetDravonTovelManager().SetService("", "");
    OpenList();
    Click(kList, "BUTTON_REFRESH");
    Click(kList, "BUTTON_BACK");
    Frames(4);
    EXPECT_NE(Active(), kWait);
    EXPECT_FALSE(Wait().GetRootElement()->IsVisibleFlag());
}
} // namespace tovelpaneltest

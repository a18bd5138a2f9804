// The heritage log's two pages on the game clock: the unique items one per
// cycle within their limit with the run's one follow-up text, the lost items
// three pins at a time revealed one by one, the pins' texts by fate, the
// empty pages skipped with their lines, the hold the only phase a skip ends,
// the random pin from the shared generator and the photo filter.
#include "EndHeritageLogFixture.h"
#include "scene/ColorEnvelopeEntity.h"
#include "support/LogCapture.h"

#include "ui/UIEvent.h"

#include <algorithm>
#include <cstdio>
#include <functional>

namespace heritagelogtest
{
namespace
{
constexpr const char* kUniqueEmptyLine =
    "[DravonUIPanelEndHeritageLog] Attempt SetState STATE_SHOW_UNIQUE_HERITAGES "
    "but SummaryP1.Heritages.Size() == 0, --> NextState ";
constexpr const char* kLostEmptyLine =
    "[DravonUIPanelEndHeritageLog] Attempt SetState STATE_SHOW_DESTROYED_HERITAGES "
    "but SummaryP2.Heritages.Size() == 0 || PinsToShow == 0, --> NextState ";

std::string At(float seconds, const std::string& what)
{
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%.2f ", static_cast<double>(seconds));
    return stamp + what;
}
} // namespace

class EndHeritageLog : public EndHeritageLogTest
{
public:
    // What page 0 shows: page/phase, the slide's title and text (a hidden
    // text in brackets), whether the slide shows and which pins do.
    std::string UniqueLook() const
    {
        std::string pins;
        for (const char* pin : {"PIN_01", "PIN_02", "PIN_03", "PIN_04"})
            pins += Shown(Find("HERITAGE_SUMMARY_P1", pin)) ? "1" : "0";
        UIElement* description = Find("HERITAGE_SUMMARY_P1", "HERITAGE_DESCRIPTION");
        const std::string text = Shown(description) ? KeyOf(description) : "[" + KeyOf(description) + "]";
        return std::to_string(Log()->GetPage()) + "/" + std::to_string(Log()->GetPhase()) + " " +
               KeyOf(Find("HERITAGE_SUMMARY_P1", "HERITAGE_TITLE")) + " " + text +
               (Shown(Find("HERITAGE_SUMMARY_P1", "SLIDE")) ? " slide " : " - ") + pins;
    }
    // What page 1 shows: page/phase, whether its slide shows, and per pin
    // its title and text when shown, "-" when hidden.
    std::string LostLook() const
    {
        std::string look = std::to_string(Log()->GetPage()) + "/" + std::to_string(Log()->GetPhase()) +
                           (Shown(Find("HERITAGE_SUMMARY_P2", "SLIDE")) ? " slide" : " -");
        for (const char* name : {"PIN_1", "PIN_2", "PIN_3"})
        {
            UIElement* pin = Find("HERITAGE_SUMMARY_P2", name);
            look += Shown(pin) ? " " + KeyOf(pin->FindElementByName("HERITAGE_TITLE")) + ":" +
                                     KeyOf(pin->FindElementByName("HERITAGE_DESCRIPTION"))
                               : " -";
        }
        return look;
    }
    // Frames until the log is no longer active (at most `limit` seconds),
    // noting every change of `look` with its time.
    template <class Look> std::vector<std::string> RunRecording(Look look, float limit = 200.0f)
    {
        std::vector<std::string> changes = {At(0.0f, look())};
        while (LogActive() && m_seconds < limit)
        {
            Frame();
            const std::string now = LogActive() ? look() : std::string("closed, ") + Active() + " active";
            if (now != changes.back().substr(changes.back().find(' ') + 1))
                changes.push_back(At(m_seconds, now));
        }
        return changes;
    }
};

TEST_F(EndHeritageLog, UniqueItemsShowOneACycleWithinTheLimitAndOneFollowUpOnly)
{
    // Six unique items for four places: the four of lowest Value, in
    // ascending order; B and C both have a follow-up, only B's is shown, in
    // a cycle of its own. A stolen unique item counts like any other.
    Give({{"F", 60, true, kHeritageStateSecure, "Story/F"},
          {"C", 30, true, kHeritageStateSecure, "Story/C", "Future/C"},
          {"A", 10, true, kHeritageStateStolen, "Story/A"},
          {"E", 50, true, kHeritageStateSecure, "Story/E"},
          {"B", 20, true, kHeritageStateSecure, "Story/B", "Future/B"},
          {"D", 40, true, kHeritageStateBurnt, "Story/D"},
          {"Plain", 1, false, kHeritageStateSecure, "Story/Plain"}});
    Timeline().m_maxEndlogUniqueHeritages = 4;
    LogCapture log;
    OpenLog();
    ASSERT_TRUE(LogActive());
    EXPECT_EQ(KeyOf(Find("HERITAGE_SUMMARY_P1", "MAIN_DESCRIPTION")), "Page/Kept");
    EXPECT_TRUE(Shown(Find("HERITAGE_SUMMARY_P1")));
    EXPECT_FALSE(Shown(Find("HERITAGE_SUMMARY_P2")));

    std::vector<std::string> changes = RunRecording([this] { return UniqueLook(); });
    // The pins are drawn at random: compare them apart.
    std::vector<std::string> pins;
    for (std::string& change : changes)
    {
        if (change.find("closed") != std::string::npos)
            continue;
        pins.push_back(change.substr(change.size() - 4));
        change.resize(change.size() - 5);
    }
    const std::vector<std::string> expected = {
        "0.00 0/0 Name/A Story/A -",        "2.00 0/1 Name/A Story/A slide",
        "4.00 0/2 Name/A Story/A slide",    "14.50 0/3 Name/A Story/A -",
        "16.50 0/1 Name/B Story/B slide",   "18.50 0/2 Name/B Story/B slide",
        "29.00 0/3 Name/B [Story/B] slide", "31.00 0/1 Name/B Future/B slide",
        "33.00 0/2 Name/B Future/B slide",  "43.50 0/3 Name/B Future/B -",
        "45.50 0/1 Name/C Story/C slide",   "47.50 0/2 Name/C Story/C slide",
        "58.00 0/3 Name/C Story/C -",       "60.00 0/1 Name/D Story/D slide",
        "62.00 0/2 Name/D Story/D slide",   "72.50 0/3 Name/D Story/D -",
        "74.50 closed, TheEnd active",
    };
    EXPECT_EQ(changes, expected);
    // One pin at a time holds the item's photograph.
    for (const std::string& shown : pins)
        EXPECT_EQ(std::count(shown.begin(), shown.end(), '1'), 1) << shown;
    // The page faded to black before the empty second page was skipped.
    EXPECT_EQ(log.Count(kUniqueEmptyLine), 0);
    EXPECT_EQ(log.Count(kLostEmptyLine), 1);
}

TEST_F(EndHeritageLog, LostItemsFillThreePinsRevealedOneByOneWithTheirFatesText)
{
    // Destroyed: at most two, the cheapest (1 and 3 of 1, 3, 5); otherwise
    // lost: at most three (2, 4, 6 of 2, 4, 6, 7); left out: the items at
    // home or secured, one kept off these pages and every unique one.
    Give({{"D5", 5, false, kHeritageStateDestroyed},
          {"S2", 2, false, kHeritageStateStolen},
          {"D1", 1, false, kHeritageStateDestroyed},
          {"B4", 4, false, kHeritageStateBurnt},
          {"U7", 7, false, kHeritageStateUnknown},
          {"D3", 3, false, kHeritageStateDestroyed},
          {"E6", 6, false, kHeritageStateEvacuated},
          {"Home", 0.5f, false, kHeritageStateDefault},
          {"Safe", 0.5f, false, kHeritageStateSecure},
          {"Off", 0.5f, false, kHeritageStateStolen, nullptr, nullptr, true},
          {"Crown", 9, true, kHeritageStateDestroyed, "Story/Crown"}});
    Timeline().m_maxEndlogUniqueHeritages = 0;
    Timeline().m_maxEndlogBurnedHeritages = 2;
    Timeline().m_maxEndlogOtherDestroyedHeritages = 3;
    LogCapture log;
    OpenLog();
    ASSERT_TRUE(LogActive());
    EXPECT_EQ(log.Count(kUniqueEmptyLine), 1) << "the unique page is empty under a limit of 0";
    EXPECT_EQ(Log()->GetPage(), DravonUIPanelEndHeritageLog::kPageLost);
    EXPECT_EQ(KeyOf(Find("HERITAGE_SUMMARY_P2", "MAIN_DESCRIPTION")), "Page/Lost");
    EXPECT_FALSE(Shown(Find("HERITAGE_SUMMARY_P1")));
    EXPECT_TRUE(Shown(Find("HERITAGE_SUMMARY_P2")));

    const std::vector<std::string> expected = {
        "0.00 1/0 slide Name/D1:Pin/Destroyed - -",
        "2.00 1/1 slide Name/D1:Pin/Destroyed - -",
        "4.00 1/2 slide Name/D1:Pin/Destroyed - -",
        "6.50 1/2 slide Name/D1:Pin/Destroyed Name/S2:Pin/Other -",
        "11.00 1/2 slide Name/D1:Pin/Destroyed Name/S2:Pin/Other Name/D3:Pin/Destroyed",
        "15.50 1/3 - Name/D1:Pin/Destroyed Name/S2:Pin/Other Name/D3:Pin/Destroyed",
        "17.50 1/1 slide Name/B4:Pin/Other - -",
        "19.50 1/2 slide Name/B4:Pin/Other - -",
        "22.00 1/2 slide Name/B4:Pin/Other Name/E6:Pin/Other -",
        "26.50 1/3 - Name/B4:Pin/Other Name/E6:Pin/Other -",
        "28.50 closed, TheEnd active",
    };
    EXPECT_EQ(RunRecording([this] { return LostLook(); }), expected);
    EXPECT_EQ(log.Count(kLostEmptyLine), 0);
}

TEST_F(EndHeritageLog, ARecipeMissingAPinRevealsEveryItemItFilled)
{
    Give({{"B4", 4, false, kHeritageStateBurnt}, {"S2", 2, false, kHeritageStateStolen}});
    ASSERT_NE(Find("HERITAGE_SUMMARY_P2", "PIN_1"), nullptr);
    Find("HERITAGE_SUMMARY_P2", "PIN_1")->Release();
    ASSERT_EQ(Find("HERITAGE_SUMMARY_P2", "PIN_1"), nullptr);
    OpenLog();
    ASSERT_TRUE(LogActive());
    const std::vector<std::string> changes = RunRecording([this] { return LostLook(); });
    bool bothShown = false;
    for (const std::string& change : changes)
        bothShown = bothShown || change.find("- Name/S2:Pin/Other Name/B4:Pin/Other") != std::string::npos;
    EXPECT_TRUE(bothShown) << "the two remaining pins both show their items";
}

TEST_F(EndHeritageLog, EmptyPagesAreLoggedAndTheLogClosesAtOnceStoppingTheMusic)
{
    struct Case
    {
        const char* what;
        std::vector<Keepsake> keepsakes;
        const char* timeline;
        bool uniqueLine;
        bool lostLine;
        bool staysOpen;
    };
    const std::vector<Case> cases = {
        {"nothing to tell", {{"Home", 1, false, kHeritageStateDefault}}, kTimeline, true, true, false},
        {"no heritage timeline", {{"Gem", 1, true, kHeritageStateSecure}}, "Elsewhere", true, true, false},
        {"only lost items", {{"Cup", 1, false, kHeritageStateStolen}}, kTimeline, true, false, true},
        {"only unique items", {{"Gem", 1, true, kHeritageStateSecure}}, kTimeline, false, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Give(c.keepsakes);
        GetDravonGlobalState().GetGameSetup().SetTimelineName(N(c.timeline));
        LogCapture log;
        ClearGameSystemCalls();
        OpenLog();
        Frame();
        EXPECT_EQ(log.Count(kUniqueEmptyLine), c.uniqueLine ? 1 : 0);
        EXPECT_EQ(log.Count(kLostEmptyLine), c.lostLine ? 1 : 0);
        EXPECT_EQ(LogActive(), c.staysOpen);
        if (c.staysOpen)
            continue;
        EXPECT_EQ(Active(), "TheEnd");
        std::vector<std::string> sounds;
        for (const char* call : GetGameSystemCalls())
        {
            if (std::string(call).rfind("DravonSoundGroupPlayer::", 0) == 0)
                sounds.emplace_back(call);
        }
        EXPECT_EQ(sounds, (std::vector<std::string>{"DravonSoundGroupPlayer::StopMusic",
                                                    "DravonSoundGroupPlayer::SwitchToRadio"}));
    }

    // The unique page alone: after it the empty second page closes the log.
    LogCapture log;
    for (int i = 0; i < 200 && LogActive(); ++i)
        Frame();
    EXPECT_FALSE(LogActive());
    EXPECT_EQ(log.Count(kLostEmptyLine), 1);
}

TEST_F(EndHeritageLog, OnlyTheHoldEndsEarlyAndEveryWayOfSkippingEndsIt)
{
    struct Way
    {
        const char* what;
        std::function<void(EndHeritageLog&)> press;
    };
    const std::vector<Way> ways = {
        {"OK button",
         [](EndHeritageLog& t)
         {
             UIElement* ok = t.Find("BUTTON_OK");
             ASSERT_NE(ok, nullptr);
             UIEventInfo info;
             info.element = ok;
             ok->RunEventCallbacks(UIEVENT_ACTION, info);
         }},
        {"Escape", [](EndHeritageLog& t) { t.m_input.keyDown = 1; }},
        {"Space", [](EndHeritageLog& t) { t.m_input.keyDown = 57; }},
        {"Enter", [](EndHeritageLog& t) { t.m_input.keyDown = 28; }},
        {"the game's skip input", [](EndHeritageLog& t) { t.m_input.leftHeldOrTap = true; }},
    };
    for (const Way& way : ways)
    {
        SCOPED_TRACE(way.what);
        TearDown();
        SetUp();
        Give({{"Gem", 1, true, kHeritageStateSecure, "Story/Gem"}});
        OpenLog();
        // In the black and the fade-in the press changes nothing.
        for (i32 phase :
             {DravonUIPanelEndHeritageLog::kPhaseBlack, DravonUIPanelEndHeritageLog::kPhaseFadeIn})
        {
            while (Log()->GetPhase() == phase && Log()->GetTimer() > 1.0f)
                Frame();
            const float before = Log()->GetTimer();
            way.press(*this);
            Frame();
            EXPECT_EQ(Log()->GetPhase(), phase);
            EXPECT_FLOAT_EQ(Log()->GetTimer(), before - kStep);
            while (Log()->GetPhase() == phase)
                Frame();
        }
        ASSERT_EQ(Log()->GetPhase(), DravonUIPanelEndHeritageLog::kPhaseHold);
        Frame();
        way.press(*this);
        Frame();
        EXPECT_EQ(Log()->GetPhase(), DravonUIPanelEndHeritageLog::kPhaseFadeOut)
            << "the 10.5 s hold ends now";
        EXPECT_FLOAT_EQ(m_seconds, 4.5f);
        // The fade-out is not cut short either.
        way.press(*this);
        Frame();
        EXPECT_EQ(Log()->GetPhase(), DravonUIPanelEndHeritageLog::kPhaseFadeOut);
    }

    // While the game forbids skipping, a held mouse button does not skip.
    TearDown();
    SetUp();
    Give({{"Gem", 1, true, kHeritageStateSecure, "Story/Gem"}});
    GetDravonGameDelegate().SetSkipAllowed(false);
    OpenLog();
    while (Log()->GetPhase() != DravonUIPanelEndHeritageLog::kPhaseHold)
        Frame();
    m_input.leftHeldOrTap = true;
    Frame();
    EXPECT_EQ(Log()->GetPhase(), DravonUIPanelEndHeritageLog::kPhaseHold);
}

TEST_F(EndHeritageLog, EachUniqueItemTakesThePinTheSharedGeneratorDraws)
{
    Give({{"A", 1, true, kHeritageStateSecure},
          {"B", 2, true, kHeritageStateSecure},
          {"C", 3, true, kHeritageStateSecure}});
    // The draws the log will make, from the same seed.
    SeedRandomMWC(777u, 4242u);
    std::vector<int> expected;
    for (int i = 0; i < 3; ++i)
        expected.push_back(static_cast<int>(RandomMWC() % 4u));
    SeedRandomMWC(777u, 4242u);
    OpenLog();
    std::vector<int> chosen;
    std::string lastTitle;
    while (LogActive())
    {
        const std::string title = KeyOf(Find("HERITAGE_SUMMARY_P1", "HERITAGE_TITLE"));
        if (title != lastTitle)
        {
            lastTitle = title;
            int index = -1;
            int shown = 0;
            const char* names[] = {"PIN_01", "PIN_02", "PIN_03", "PIN_04"};
            for (int i = 0; i < 4; ++i)
            {
                UIElement* pin = Find("HERITAGE_SUMMARY_P1", names[i]);
                if (!Shown(pin))
                    continue;
                index = i;
                ++shown;
                UIElement* picture = pin->FindElementByName("ItemPicture");
                ASSERT_NE(picture, nullptr) << "the pin holds a frame of the page's recipe";
                EXPECT_TRUE(Shown(picture->GetParent()));
            }
            EXPECT_EQ(shown, 1) << title;
            chosen.push_back(index);
        }
        Frame();
    }
    EXPECT_EQ(chosen, expected);
}

TEST_F(EndHeritageLog, ThePhotoFilterFollowsTheEnvelopeAndGoesWithTheController)
{
    // The sample's portrait tint is a colour envelope the filter can take;
    // the panels are bound as the ending state is entered.
    GetDravonGraphicsConfig().m_photoEffectEndLogEnvelope = N("GFX/PhotoTint");
    ReenterEnding();
    Give({{"Gem", 1, true, kHeritageStateSecure}});
    SafePointer<ColorEnvelopeEntity> entity = Log()->GetPhotoFilterEntity();
    ASSERT_NE(entity.Get(), nullptr);
    OpenLog();
    for (int i = 0; i < 6; ++i)
        Frame();
    Vector expected;
    entity->GetLinearColor(expected);
    Frame(0.0f);
    RenderTaskStream::FlushTasks(true);
    const Vector shown = Find("PHOTO_FILTER")->RenderState().color;
    EXPECT_NEAR(shown.x, expected.x, 1e-5f);
    EXPECT_NEAR(shown.w, expected.w, 1e-5f);
    EXPECT_GT(shown.w, 0.0f);

    // Leaving the ending state destroys the panels, and the entity with them.
    ReenterEnding();
    EXPECT_EQ(entity.Get(), nullptr);

    // A template of another kind gives no filter entity.
    GetDravonGraphicsConfig().m_photoEffectEndLogEnvelope = N("HelperObjects/Empty");
    DravonUIPanelEndHeritageLog other;
    other.Bind(nullptr, nullptr);
    EXPECT_EQ(other.GetPhotoFilterEntity(), nullptr);
}
} // namespace heritagelogtest

namespace heritagelogtest
{
TEST_F(EndHeritageLog, MissingElementsAreLoggedAtBindAndTheLogStillRunsItsCourse)
{
    Give({{"Gem", 1, true, kHeritageStateSecure, "Story/Gem", "Future/Gem"},
          {"Cup", 2, false, kHeritageStateStolen}});
    SafePointer<UIElement> bare = new UIElement();
    bare->SetName("HERITAGE");
    LogCapture log;
    DravonUIPanelEndHeritageLog panel;
    panel.Bind(nullptr, bare.Get());
    EXPECT_TRUE(log.Contains("Error, can't find element \"HERITAGE_SUMMARY_P1\" in \"HERITAGE\""));
    EXPECT_TRUE(log.Contains("Error, can't find element \"PIN_04\" in \"SLIDE\""));
    EXPECT_TRUE(log.Contains("Error, can't find element \"PIN_1\" in \"HERITAGE_SUMMARY_P2\""));

    // Without pins the lost page has nothing to show and closes the log.
    panel.Open(nullptr);
    for (int i = 0; i < 200; ++i)
    {
        GetGame().GetGameTimer().Tick(kStep);
        panel.Update();
    }
    EXPECT_EQ(panel.GetPage(), DravonUIPanelEndHeritageLog::kPageLost);
    EXPECT_FALSE(panel.IsFollowUpPending()) << "the follow-up had its cycle, on no element";
    EXPECT_EQ(log.Count("SummaryP2.Heritages.Size() == 0 || PinsToShow == 0"), 1);
    bare->Release();
}
} // namespace heritagelogtest

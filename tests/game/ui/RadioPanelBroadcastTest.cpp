// The radio set's broadcasts: a channel counts as tuned in only after the
// dial rested on it with no range button held, a broadcast is heard once a
// day, the lamp shows the signal, and the log reuses its rows as it grows,
// rebuilds them when it shrinks and greys earlier days.
#include "RadioPanelFixture.h"
#include "game/characters/DravonSpeechRequest.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemEntity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace radiopanel
{
namespace
{
// What a dweller is asked to say.
class SpeechRecorder : public DravonComponent
{
public:
    SpeechRecorder() : DravonComponent("SpeechRecorder") { SubscribeTo(DRAVON_EVENT_SPEAK); }
    void HandleGameEvent(DravonComponentHost&, i32, void* payload, void*) override
    {
        if (const auto* request = static_cast<const DravonSpeechRequest*>(payload))
            for (const NameString& text : request->Texts)
                said.emplace_back(text.c_str());
    }
    std::vector<std::string> said;
};

// The visible log rows of `layout` (its hidden row recipes left out).
int ShownRows(UIElement* layout)
{
    int rows = 0;
    for (UIElement* child = layout != nullptr ? layout->GetFirstChild() : nullptr; child != nullptr;
         child = child->GetNextSibling())
        if (!child->IsReleased() && child->IsVisibleFlag())
            ++rows;
    return rows;
}
} // namespace

class RadioBroadcast : public RadioPanelTest
{
protected:
    void SetUp() override
    {
        RadioPanelTest::SetUp();
        Channel("News", 0.3f, 0.4f);
        Broadcast("News", "News/Bulletin", 2);
        SetText("Shown/News", u"Town news");
    }
    // From the opening's 0.5 to the middle of the news channel.
    void TuneToNews() { Radio()->RotateKnob(54.0f); }
    int LogLines() const
    {
        DynarraySafe<DravonRadioLogLine> lines;
        GetDravonGlobalState().BuildRadioLog(lines);
        return lines.Size();
    }
};

TEST_F(RadioBroadcast, ABroadcastShowsOnceTheDialRestedHalfASecondAndIsHeardOnceADay)
{
    StartCampaign(2);
    DravonUIPanelRadio* radio = Open();
    TuneToNews();
    ASSERT_NEAR(radio->GetDial(), 0.35f, 1e-5f);
    Wait(0.4f);
    EXPECT_TRUE(radio->IsDetectionPending()) << "not yet";
    EXPECT_EQ(KeyOf(Find(DravonUIPanelRadio::kHighlightEntryName)), "Radio/NoChannel");
    EXPECT_EQ(LogLines(), 0);

    Wait(0.2f);
    EXPECT_FALSE(radio->IsDetectionPending());
    EXPECT_EQ(KeyOf(Find(DravonUIPanelRadio::kHighlightEntryName)), "News/Bulletin");
    EXPECT_EQ(KeyOf(Find(DravonUIPanelRadio::kHighlightChannelName)), "Shown/News");
    EXPECT_EQ(Shown(Find(DravonUIPanelRadio::kHighlightHeaderName)), u"Day 2");
    EXPECT_EQ(LogLines(), 1);
    ASSERT_EQ(radio->GetLogRows().Size(), 4);
    EXPECT_EQ(Shown(radio->GetLogRows()[DravonUIPanelRadio::kRowHeaderDay].Get()), u"Day 2");
    EXPECT_EQ(Shown(radio->GetLogRows()[DravonUIPanelRadio::kRowChannelName].Get()), u"Town news");
    EXPECT_EQ(KeyOf(radio->GetLogRows()[DravonUIPanelRadio::kRowEntry].Get()), "News/Bulletin");

    // Away and back on the same day: shown again, not logged again.
    radio->RotateKnob(-90.0f);
    EXPECT_EQ(KeyOf(Find(DravonUIPanelRadio::kHighlightEntryName)), "Radio/NoChannel");
    Wait(1.0f);
    radio->RotateKnob(90.0f);
    Wait(0.6f);
    EXPECT_EQ(KeyOf(Find(DravonUIPanelRadio::kHighlightEntryName)), "News/Bulletin");
    EXPECT_EQ(LogLines(), 1);
    EXPECT_EQ(radio->GetLogRows().Size(), 4);
}

TEST_F(RadioBroadcast, PassingAChannelOrHoldingAButtonOnItRecordsNothing)
{
    StartCampaign(2);
    DravonUIPanelRadio* radio = Open();
    TuneToNews();
    Wait(0.3f);
    radio->RotateKnob(-90.0f);
    Wait(1.0f);
    EXPECT_EQ(LogLines(), 0) << "left within half a second";

    // The range button held at the end of the dial moves nothing, but the
    // broadcast waits for it to be let go.
    Channel("Edge", 0.0f, 0.1f);
    Broadcast("Edge", "Edge/Bulletin", 1);
    GetDravonGlobalState().InitRadioChannels();
    radio->SetRadioFrequency(0.0f);
    Hold(DravonUIPanelRadio::kDownRangeButtonName, 1.0f);
    EXPECT_EQ(LogLines(), 0);
    EXPECT_TRUE(radio->IsDetectionPending());
    Wait(0.4f);
    EXPECT_EQ(LogLines(), 0) << "the release started the wait again";
    Wait(0.2f);
    EXPECT_EQ(LogLines(), 1);
    EXPECT_EQ(KeyOf(Find(DravonUIPanelRadio::kHighlightEntryName)), "Edge/Bulletin");
}

TEST_F(RadioBroadcast, NoBroadcastTodayLeavesTheStatic)
{
    StartCampaign(1);
    DravonUIPanelRadio* radio = Open();
    TuneToNews();
    Wait(1.0f);
    EXPECT_FALSE(radio->IsDetectionPending());
    EXPECT_EQ(KeyOf(Find(DravonUIPanelRadio::kHighlightEntryName)), "Radio/NoChannel");
    EXPECT_EQ(LogLines(), 0);
}

TEST_F(RadioBroadcast, TheLampIsOffBlinksInTheFadeAndStaysOnInTheClear)
{
    StartCampaign(2);
    DravonUIPanelRadio* radio = Open();
    UIElement* lamp = Find(DravonUIPanelRadio::kLampName);
    ASSERT_NE(lamp, nullptr);
    Vector on;
    Vector off;
    lamp->LoadRecipeLinearColorProperty(on, "Color", DravonUIPanelRadio::kLampOnPreset);
    lamp->LoadRecipeLinearColorProperty(off, "Color", DravonUIPanelRadio::kLampOffPreset);
    ASSERT_NE(on.y, off.y) << "the presets differ";
    struct Case
    {
        float dial;
        u32 lamp;
    };
    const Case cases[] = {{0.35f, 2}, {0.43f, 1}, {0.1f, 0}, {0.27f, 1}, {0.35f, 2}, {0.8f, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.dial);
        radio->RotateKnob((radio->GetDial() - c.dial) * 360.0f);
        ASSERT_NEAR(radio->GetDial(), c.dial, 1e-5f);
        EXPECT_EQ(radio->GetLampState(), c.lamp);
        RenderTaskStream::FlushTasks(true);
        if (c.lamp != DravonUIPanelRadio::kLampBlinking)
            EXPECT_NEAR(lamp->RenderState().color.y, c.lamp == DravonUIPanelRadio::kLampOn ? on.y : off.y,
                        1e-4f);
    }
    // The range buttons move the lamp along with the dial.
    radio->SetRadioFrequency(0.2f);
    Hold(DravonUIPanelRadio::kUpRangeButtonName, 1.5f);
    EXPECT_NEAR(radio->GetDial(), 0.35f, 1e-4f);
    EXPECT_EQ(radio->GetLampState(), DravonUIPanelRadio::kLampOn);

    // Another day's set-up without the broadcast: dark at the next opening.
    Click(Find(DravonUIPanelRadio::kExitButtonName));
    GetDravonGlobalState().SetCurrentDay(1);
    Open();
    EXPECT_EQ(radio->GetLampState(), DravonUIPanelRadio::kLampOff);
}

TEST_F(RadioBroadcast, TheLogGrowsOnItsRowsTodaysLinesBlackAndIsRebuiltWhenItShrinks)
{
    Channel("Music", 0.6f, 0.7f);
    Broadcast("Music", "Music/Tune", 1);
    Broadcast("News", "News/Early", 1, 1);
    StartCampaign(1);
    DravonUIPanelRadio* radio = Open();
    TuneToNews();
    Wait(0.6f);
    ASSERT_EQ(radio->GetLogRows().Size(), 4);
    SafePointer<UIElement> firstHeader = radio->GetLogRows()[DravonUIPanelRadio::kRowHeader];
    SafePointer<UIElement> firstEntry = radio->GetLogRows()[DravonUIPanelRadio::kRowEntry];
    ASSERT_NE(firstHeader.Get(), nullptr);
    EXPECT_EQ(KeyOf(firstEntry.Get()), "News/Early");
    Click(Find(DravonUIPanelRadio::kExitButtonName));

    // The next day, the music: newest first, on the rows already made.
    GetDravonGlobalState().SetCurrentDay(2);
    Open();
    radio->RotateKnob((radio->GetDial() - 0.65f) * 360.0f);
    Wait(0.6f);
    const DynarraySafe<SafePointer<UIElement>>& rows = radio->GetLogRows();
    ASSERT_EQ(rows.Size(), 8);
    EXPECT_EQ(rows[DravonUIPanelRadio::kRowHeader].Get(), firstHeader.Get()) << "reused";
    EXPECT_EQ(rows[DravonUIPanelRadio::kRowEntry].Get(), firstEntry.Get());
    EXPECT_EQ(KeyOf(rows[DravonUIPanelRadio::kRowEntry].Get()), "Music/Tune");
    EXPECT_EQ(KeyOf(rows[4 + DravonUIPanelRadio::kRowEntry].Get()), "News/Early");
    EXPECT_EQ(Shown(rows[4 + DravonUIPanelRadio::kRowHeaderDay].Get()), u"Day 1");
    RenderTaskStream::FlushTasks(true);
    const Vector today = rows[DravonUIPanelRadio::kRowEntry].Get()->RenderState().color;
    const Vector earlier = rows[4 + DravonUIPanelRadio::kRowEntry].Get()->RenderState().color;
    EXPECT_FLOAT_EQ(today.x, 0.0f);
    EXPECT_FLOAT_EQ(today.w, 1.0f);
    const float grey = std::pow(DravonUIPanelRadio::kEarlierDayGrey, 2.2f);
    EXPECT_NEAR(earlier.x, grey, 1e-3f);
    EXPECT_NEAR(earlier.z, grey, 1e-3f);
    EXPECT_EQ(ShownRows(Find(DravonUIPanelRadio::kLogLayoutName)), 4);
    Click(Find(DravonUIPanelRadio::kExitButtonName));

    // Another game loaded: one line heard there. Every row is made anew.
    GetDravonGlobalState().InitRadioChannels();
    ASSERT_TRUE(GetDravonGlobalState().MarkRadioEventHeard(N("Music")));
    Open();
    ASSERT_EQ(rows.Size(), 4);
    EXPECT_NE(rows[DravonUIPanelRadio::kRowHeader].Get(), nullptr);
    EXPECT_NE(rows[DravonUIPanelRadio::kRowHeader].Get(), firstHeader.Get());
    EXPECT_EQ(KeyOf(rows[DravonUIPanelRadio::kRowEntry].Get()), "Music/Tune");
    EXPECT_EQ(ShownRows(Find(DravonUIPanelRadio::kLogLayoutName)), 2);
}

TEST_F(RadioBroadcast, TheFocusedDwellerSpeaksTheCommentOfABroadcastHeardOnThisVisitOnly)
{
    Channel("Music", 0.6f, 0.7f);
    Broadcast("Music", "Music/Tune", 2);
    DynarraySafe<DravonRadioChannelEvents>& programmes =
        GetDravonGlobalState().GetGameSetup().GetRadioChannelEvents();
    programmes[0].m_events[0].m_speachComment = N("Comments/News");
    programmes[1].m_events[0].m_speachComment = N("Comments/Music");
    StartCampaign(2);
    DravonScene& scene = DravonScene::StartNew();
    auto* listener = new DravonItemEntity();
    listener->SetName("Listener");
    listener->SetParent(Manager.GetRootEntity());
    auto* ears = new SpeechRecorder();
    listener->AddComponent(ears);
    listener->SetGroup(DRAVON_GROUP_DWELLER);
    scene.AddEntity(listener);
    scene.AddDweller(listener);
    GetDravonGameDelegate().GetFocusData().SetFocusedDweller(listener);
    ASSERT_EQ(GetDravonGameDelegate().GetFocusData().GetFocusedDweller(), listener);

    // The lamp's question alone leaves the comment behind: nothing heard.
    Open();
    TuneToNews();
    EXPECT_EQ(GetDravonGlobalState().GetGameSetup().GetLastRadioSpeechComment(), N("Comments/News"));
    Click(Find(DravonUIPanelRadio::kExitButtonName));
    EXPECT_TRUE(ears->said.empty());
    EXPECT_TRUE(GetDravonGlobalState().GetGameSetup().GetLastRadioSpeechComment().IsEmpty());

    Open();
    Wait(0.6f);
    ASSERT_EQ(LogLines(), 1);
    Click(Find(DravonUIPanelRadio::kExitButtonName));
    ASSERT_EQ(ears->said.size(), 1u);
    EXPECT_EQ(ears->said[0], "Comments/News");
    EXPECT_TRUE(GetDravonGlobalState().GetGameSetup().GetLastRadioSpeechComment().IsEmpty());

    // Heard the news, then passed over the music without resting on it:
    // the lamp's question about the music leaves its comment behind, but
    // the dweller comments on what was heard.
    Open();
    Wait(0.6f);
    Radio()->RotateKnob((Radio()->GetDial() - 0.65f) * 360.0f);
    ASSERT_EQ(Radio()->GetLampState(), DravonUIPanelRadio::kLampOn);
    ASSERT_EQ(GetDravonGlobalState().GetGameSetup().GetLastRadioSpeechComment(), N("Comments/Music"));
    Click(Find(DravonUIPanelRadio::kExitButtonName));
    ASSERT_EQ(ears->said.size(), 2u);
    EXPECT_EQ(ears->said[1], "Comments/News");
    EXPECT_EQ(LogLines(), 1) << "the music was never heard";
    GetDravonGameDelegate().GetFocusData().SetFocusedDweller(nullptr);
    Manager.Close();
    DravonScene::DestroyRunning();
}
} // namespace radiopanel

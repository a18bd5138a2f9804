// The sample's radio on the first day of its run, through the sample's own
// radio configuration and the campaign set up from its timeline: the knob
// turned half a turn down from the opening's dial finds the town news, whose
// bulletin shows and enters the log.
#include "RadioPanelFixture.h"
#include "game/content/DravonScenariosConfig.h"

#include <gtest/gtest.h>

namespace radiopanel
{
class RadioSample : public RadioPanelTest
{
protected:
    void SetUp() override
    {
        RadioPanelTest::SetUp();
        ASSERT_TRUE(GetDravonScenariosConfig().Load());
        ASSERT_TRUE(GetDravonRadioConfig().Load());
        ASSERT_NE(GetDravonScenariosConfig().FindTimeline(N("SampleTimeline")), nullptr);
        DravonGameSetup& setup = GetDravonGlobalState().GetGameSetup();
        setup.SetTimelineName(N("SampleTimeline"));
        setup.BuildFromNames();
        StartCampaign(1);
    }
    void TearDown() override
    {
        RadioPanelTest::TearDown();
        GetDravonScenariosConfig().Reset();
    }
};

TEST_F(RadioSample, HalfATurnDownFromTheMiddleTheFirstDaysNewsIsHeardAndLogged)
{
    LogCapture log;
    DravonUIPanelRadio* radio = Open();
    ASSERT_FLOAT_EQ(GetDravonRadioConfig().m_rotationSpeed, 0.5f) << "the sample's knob";
    // Dragged as a player would: from the top round by the left to the
    // bottom, against the clock.
    DragKnob(-90.0f, {-135.0f, 180.0f, 135.0f, 90.0f});
    EXPECT_NEAR(radio->GetDial(), 0.25f, 1e-4f);
    EXPECT_EQ(radio->GetLampState(), DravonUIPanelRadio::kLampOn);
    Wait(0.6f);
    EXPECT_EQ(KeyOf(Find(DravonUIPanelRadio::kHighlightEntryName)), "Radio/News_Day1");
    EXPECT_EQ(KeyOf(Find(DravonUIPanelRadio::kHighlightChannelName)), "Radio/NewsChannel");
    EXPECT_EQ(Shown(Find(DravonUIPanelRadio::kHighlightHeaderName)), u"Day 1");
    ASSERT_EQ(radio->GetLogRows().Size(), 4);
    EXPECT_EQ(KeyOf(radio->GetLogRows()[DravonUIPanelRadio::kRowEntry].Get()), "Radio/News_Day1");
    // The bulletin's group is told; it names no event, so the diary is not.
    EXPECT_EQ(log.Count("[ERROR] NULL GROUP"), 0) << log.All();

    // Heard for the day: the next opening lists it from the start.
    Click(Find(DravonUIPanelRadio::kExitButtonName));
    Open();
    ASSERT_EQ(radio->GetLogRows().Size(), 4);
    EXPECT_EQ(KeyOf(Find(DravonUIPanelRadio::kHighlightEntryName)), "Radio/NoChannel");
    Wait(0.6f);
    EXPECT_EQ(KeyOf(Find(DravonUIPanelRadio::kHighlightEntryName)), "Radio/News_Day1");
    EXPECT_EQ(radio->GetLogRows().Size(), 4) << "once a day";
}
} // namespace radiopanel

/*
 * Converts three sample configurations into a temporary mount and loads them through the game's
 * own classes. The fixture adds that mount to the story services, and the test then follows one
 * timeline through its triggers, its heritage items and its heat values. Files have to be built
 * before Load is called, and the timeline has to be set before the heat values are asked for.
 */
#include "ScratchCommonMount.h"
#include "DataBuild.h"
#include "StoryServicesFixture.h"
#include "filesystem/FileSystem.h"
#include "filesystem/reader/PhysicalFileReader.h"
#include "game/config/DravonHeritageConfig.h"
#include "game/config/DravonSickAndHeatConfig.h"
#include "game/config/DravonTriggerConfig.h"
#include "game/items/DravonItemConfig.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// The sample story configurations as the data build converts them and the
// game reads them from its "common" mount.
namespace
{
using storytest::N;

class StorySamples : public storytest::StoryServices
{
protected:
    void SetUp() override
    {
        // The base services come up first and go down last, so the mount exists only while they
        // do.
        StoryServices::SetUp();
        m_common = std::make_unique<ScratchCommonMount>();
        // A fatal failure here makes GoogleTest skip the test body; TearDown still runs.
        ASSERT_TRUE(m_common->IsMounted());
    }
    void TearDown() override
    {
        m_common.reset();
        StoryServices::TearDown();
    }
    // Converts data/common/<fileName>.xml into <fileName> in the mount.
    void BuildSample(const std::string& fileName) const { m_common->WriteBuiltSample(fileName + ".xml"); }

    std::unique_ptr<ScratchCommonMount> m_common;
};
} // namespace

TEST_F(StorySamples, TheSampleTimelineLoadsItsTriggersHeritageAndOverride)
{
    // The helper appends ".xml" to find the source, so TriggerConfig.bin is made from
    // TriggerConfig.bin.xml.
    BuildSample("TriggerConfig.bin");
    BuildSample("HeritageConfig.bin");
    BuildSample("SickAndHeatConfig.bin");
    LogCapture log;
    DravonTriggerConfig triggers;
    DravonHeritageConfig heritage;
    DravonSickAndHeatConfig sickAndHeat;
    ASSERT_TRUE(triggers.Load()) << log.All();
    ASSERT_TRUE(heritage.Load()) << log.All();
    ASSERT_TRUE(sickAndHeat.Load()) << log.All();
    // One line for each of the three loads.
    EXPECT_EQ(log.Count("Reading configuration "), 3);

    ASSERT_EQ(triggers.GetTimelines().Size(), 1);
    const DravonTriggerTimeline& timeline = triggers.GetTimelines()[0];
    EXPECT_EQ(timeline.m_timeline, N("SampleTimeline"));
    ASSERT_EQ(timeline.m_videoTriggers.Size(), 1);
    EXPECT_EQ(timeline.m_videoTriggers[0].m_videos.Size(), 2);
    EXPECT_TRUE(timeline.m_videoTriggers[0].m_skipable);
    EXPECT_EQ(timeline.m_infoBoxTriggers.Size(), 1);
    ASSERT_EQ(timeline.m_sequenceTriggers.Size(), 1);
    EXPECT_EQ(timeline.m_sequenceTriggers[0].m_sequenceName, N("ShelterIntro"));

    ASSERT_NE(heritage.FindTimeline(N("SampleTimeline")), nullptr);
    const DravonHeritageEntry& clock = heritage.FindTimeline(N("SampleTimeline"))->m_heritages[0];
    ASSERT_EQ(clock.m_endLogRules.Size(), 1);
    // The rule must point back to the entry at its final place in the array, not to a temporary
    // used while reading.
    EXPECT_EQ(clock.m_endLogRules[0].GetOwner(), &clock);
    DynarraySafe<DravonItemElementConfig> definitions;
    heritage.RegisterHeritageItems(definitions);
    // Both items are registered, in the order checked by the two lines below.
    ASSERT_EQ(definitions.Size(), 2);
    EXPECT_EQ(definitions[0].m_name, N("FamilyClock"));
    EXPECT_EQ(definitions[1].m_name, N("PatchworkQuilt"));

    SetTimeline("SampleTimeline");
    EXPECT_FLOAT_EQ(sickAndHeat.GetHeatCoefficient(), 3.0f);
    // The value before the event has to be read first: the event switches the coefficient from 3.0
    // to 2.5 for the same timeline.
    HappenEvent("Sample", "WinterCame");
    EXPECT_FLOAT_EQ(sickAndHeat.GetHeatCoefficient(), 2.5f);
    EXPECT_FLOAT_EQ(sickAndHeat.GetOptimumTemp(), 20.0f);
    EXPECT_FLOAT_EQ(sickAndHeat.GetHeatCurvature(), 0.5f);
}

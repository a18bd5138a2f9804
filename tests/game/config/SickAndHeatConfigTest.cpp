/*
 * Pins down how a DravonSickAndHeatConfig picks its current parameters from the running timeline
 * and the events that have happened. Overrides are tried in list order; the first whose timeline
 * matches and whose event condition holds wins, and the base set applies when none does.
 * StoryServices supplies the timeline and event state that the config consults, so the tests
 * change that state and query the config again, without telling it of the change.
 */
#include "StoryServicesFixture.h"
#include "game/config/DravonSickAndHeatConfig.h"

#include <gtest/gtest.h>

// Which parameter set of the temperature model applies in the running game.
namespace
{
using storytest::StoryServices;

using storytest::N;

// An override whose set is told apart by its heat coefficient.
DravonTimelineSickAndHeatConfigOverride Override(const char* timeline, const char* group, const char* event,
                                                 float heatCoefficient)
{
    DravonTimelineSickAndHeatConfigOverride entry;
    entry.m_timeline = N(timeline);
    // An empty event id makes the override unconditional, even when a group is given: the
    // "OneName" case expects its 7.0 with no event having happened.
    entry.m_activeFromEvent.m_eventGroupId = N(group);
    entry.m_activeFromEvent.m_eventId = N(event);
    entry.m_heatCoefficient = heatCoefficient;
    return entry;
}

struct ChoiceCase
{
    const char* name;
    const char* runningTimeline;
    bool eventHappened;
    float heatCoefficient;
};

class SickAndHeatOverrideChoice : public StoryServices, public ::testing::WithParamInterface<ChoiceCase>
{
};
} // namespace

TEST_P(SickAndHeatOverrideChoice, TheFirstOverrideOfTheTimelineWhoseEventHappenedApplies)
{
    const ChoiceCase& c = GetParam();
    DravonSickAndHeatConfig config;
    // The order matters for "Story": the conditional 5.0 stands before the unconditional 4.0.
    // Before the event the first is skipped and 4.0 applies; after it both qualify and the earlier
    // one gives 5.0. Swapped, 4.0 would win in both cases.
    config.GetOverrides().Add(Override("Other", "", "", 9.0f));
    config.GetOverrides().Add(Override("Story", "Story", "Winter", 5.0f));
    config.GetOverrides().Add(Override("Story", "", "", 4.0f));
    config.GetOverrides().Add(Override("OneName", "Story", "", 7.0f));
    SetTimeline(c.runningTimeline);
    if (c.eventHappened)
        HappenEvent("Story", "Winter");
    EXPECT_FLOAT_EQ(config.GetCurrentParams().m_heatCoefficient, c.heatCoefficient);
}

// The 3.0 of the first case is the base set's default heat coefficient, which no override here
// uses, so falling back to the base can't be mistaken for a match.
INSTANTIATE_TEST_SUITE_P(Cases, SickAndHeatOverrideChoice,
                         ::testing::Values(ChoiceCase{"NoOverrideForTheTimeline", "Unknown", true, 3.0f},
                                           ChoiceCase{"EventPending", "Story", false, 4.0f},
                                           ChoiceCase{"EventHappened", "Story", true, 5.0f},
                                           ChoiceCase{"OneNameIsNoCondition", "OneName", false, 7.0f}),
                         [](const ::testing::TestParamInfo<ChoiceCase>& param)
                         { return std::string(param.param.name); });

TEST_F(StoryServices, EachSickAndHeatGetterChoosesTheSetAnew)
{
    DravonSickAndHeatConfig config;
    // The 0.0 is only a placeholder: the loop below overwrites the heat coefficient with 100 along
    // with the other fields.
    DravonTimelineSickAndHeatConfigOverride winter = Override("Story", "Story", "Winter", 0.0f);
    using P = DravonSickAndHeatParams;
    // The order of this table must match the getter lists and the defaults below, since they are
    // compared index by index.
    constexpr float P::*kFields[10] = {&P::m_heatCoefficient,     &P::m_heatCurvature,     &P::m_sickCoefficient,
                                       &P::m_sickCurvature,       &P::m_optimumTemp,       &P::m_freezingCoefficient,
                                       &P::m_freezingCurvature,   &P::m_freezingTemp,      &P::m_minSickProbability,
                                       &P::m_maxSickProbability};
    // Gives the fields the distinct values 100 to 109, so a getter that returns a neighbour's
    // field fails at its own index, for example 104 expected from the optimum temperature.
    for (int i = 0; i < 10; ++i)
        winter.*kFields[i] = 100.0f + static_cast<float>(i);
    config.GetOverrides().Add(winter);

    const float before[10] = {config.GetHeatCoefficient(),      config.GetHeatCurvature(),
                              config.GetSickCoefficient(),      config.GetSickCurvature(),
                              config.GetOptimumTemp(),          config.GetFreezingCoefficient(),
                              config.GetFreezingCurvature(),    config.GetFreezingTemp(),
                              config.GetMinSickProbability(),   config.GetMaxSickProbability()};
    const float defaults[10] = {3.0f, 0.5f, 0.006f, 1.4f, 24.0f, 0.01f, 2.0f, -2.0f, 0.01f, 1.0f};
    for (int i = 0; i < 10; ++i)
        EXPECT_FLOAT_EQ(before[i], defaults[i]) << i;

    // The config isn't touched between the two rounds of calls, so a set chosen once and kept
    // would still give the defaults here.
    HappenEvent("Story", "Winter");
    const float after[10] = {config.GetHeatCoefficient(),      config.GetHeatCurvature(),
                             config.GetSickCoefficient(),      config.GetSickCurvature(),
                             config.GetOptimumTemp(),          config.GetFreezingCoefficient(),
                             config.GetFreezingCurvature(),    config.GetFreezingTemp(),
                             config.GetMinSickProbability(),   config.GetMaxSickProbability()};
    for (int i = 0; i < 10; ++i)
        EXPECT_FLOAT_EQ(after[i], 100.0f + static_cast<float>(i)) << i;

    // A reset drops the overrides and keeps the base set.
    config.GetBaseParams().m_optimumTemp = 18.0f;
    // The winter event has still happened at this point, so 18 rather than 104 shows that the
    // override is really gone.
    config.Reset();
    EXPECT_TRUE(config.GetOverrides().IsEmpty());
    EXPECT_FLOAT_EQ(config.GetOptimumTemp(), 18.0f);
}

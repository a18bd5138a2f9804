#include "game/flow/DravonCurrentDateTime.h"
#include "game/shelter/DravonGlobalState.h"

#include <gtest/gtest.h>

// A scene's start goes on with the campaign's current day (the before-day
// sequence counts the days); preparing a run sets the calendar to the end
// of day 0. Every test starts where a fresh
// program stands, before any campaign day and with the calendar at its
// start, whatever the test before it left the one campaign state and the one
// calendar on.
namespace
{
struct CampaignDayAtTestStart : ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo&) override
    {
        GetDravonGlobalState().m_currentDay = 0;
        GetDravonCurrentDateTime() = DravonCurrentDateTime();
    }
};

const bool s_campaignDayAtTestStartRegistered = []
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new CampaignDayAtTestStart);
    return true;
}();
} // namespace

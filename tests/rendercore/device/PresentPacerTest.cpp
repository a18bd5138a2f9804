// Presents of the swap interval one are held one display refresh apart;
// presents of any other interval, and the first after a long frame, are not
// held at all.
#include "platform/Clock.h"
#include "rendercore/device/PresentPacer.h"

#include <gtest/gtest.h>

namespace
{
constexpr i64 kRefreshAt60 = platform::kClockFrequency / 60;
constexpr i64 kRefreshAt50 = platform::kClockFrequency / 50;

TEST(PresentPacer, PresentsOfIntervalOneWaitOutTheRestOfTheRefresh)
{
    struct Step
    {
        i64 now;
        u32 refreshRate;
        bool paced;
        i64 due;
        const char* what;
    };
    const i64 t = 5 * platform::kClockFrequency;
    const Step steps[] = {
        {t, 60, true, t, "the first present waits for nothing"},
        {t + 10, 60, true, t + kRefreshAt60, "a swap that returned at once waits for the refresh"},
        {t + kRefreshAt60 + 5, 60, true, t + 2 * kRefreshAt60, "the next is one refresh after the last one's due time"},
        {t + 2 * kRefreshAt60 + kRefreshAt60 / 2, 60, true, t + 3 * kRefreshAt60, "a slow frame still waits the rest"},
        {t + 10 * kRefreshAt60, 60, true, t + 10 * kRefreshAt60, "after a long frame the count starts again"},
        {t + 10 * kRefreshAt60 + 1, 0, true, t + 11 * kRefreshAt60, "an unknown refresh counts as 60 Hz"},
        {t + 11 * kRefreshAt60 + 1, 50, true, t + 11 * kRefreshAt60 + kRefreshAt50, "the display's own refresh"},
        {t + 11 * kRefreshAt60 + 2, 60, false, t + 11 * kRefreshAt60 + 2, "an immediate present never waits"},
        {t + 11 * kRefreshAt60 + 3, 60, true, t + 11 * kRefreshAt60 + 3, "nor does the first paced one after it"},
    };
    PresentPacer pacer;
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(pacer.NextPresentTime(step.now, step.refreshRate, step.paced), step.due);
    }
}

// Through the real clock: ten paced presents in a row take at least nine
// refreshes.
TEST(PresentPacer, PacingSleepsOnTheRealClock)
{
    PresentPacer pacer;
    const i64 start = platform::ReadMonotonicClock();
    for (int i = 0; i < 10; ++i)
        pacer.Pace(PresentPacer::kDefaultRefreshRate, true);
    // The sleeps are cut to whole milliseconds: allow one per present.
    const i64 slack = 10 * (platform::kClockFrequency / 1000);
    EXPECT_GE(platform::ReadMonotonicClock() - start, 9 * kRefreshAt60 - slack);
}
} // namespace

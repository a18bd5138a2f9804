// Present parameters and the reset loop, driven by a status source that
// reports a lost device or a failing reset. No context is needed: without
// one the device only keeps the parameters and runs the loop.
#include "core/log/GameConsole.h"
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/DeviceStatusSource.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace devicetest
{
namespace
{
// Answers `lostResets` resets with a lost device, then `finalResult`; the
// cooperative level is `level` throughout. Records the waits.
class ScriptedDeviceStatus final : public DeviceStatusSource
{
public:
    // The level defaults to `kResultOk`, so a test that cares only about reset results gets the
    // plain "TCL 0x0" line before each attempt.
    ScriptedDeviceStatus(u32 lostResets, u32 finalResult, u32 level = d3d::kResultOk)
        : m_lostResets(lostResets), m_finalResult(finalResult), m_level(level)
    {
    }
    u32 TestCooperativeLevel() override { return m_level; }
    u32 Reset(const PresentParameters& parameters) override
    {
        // The call is recorded before it is answered, so the size is already the 1-based number of
        // this call. With `lostResets` 2, calls 1 and 2 report a lost device and call 3 gets
        // `finalResult`; with 0 the first call gets it.
        m_seen.push_back(parameters);
        return m_seen.size() <= m_lostResets ? d3d::kErrorDeviceLost : m_finalResult;
    }
    u32 Present() override { return d3d::kResultOk; }
    // Returns at once: the 45 waits of 50 ms in the retry test are 2250 ms on record but take no
    // real time.
    void Sleep(u32 milliseconds) override { m_sleeps.push_back(milliseconds); }

    std::vector<PresentParameters> m_seen;
    std::vector<u32> m_sleeps;

private:
    u32 m_lostResets;
    u32 m_finalResult;
    u32 m_level;
};

// A device with a known desktop rate and caches a test can fill.
class ResetProbeDevice final : public RenderingDeviceDirectXPC
{
public:
    void SetDesktopRate(u32 rate) { m_desktopRefreshRate = rate; }
    // The values differ from ~0, so the retry test can tell a cache the reset has cleared from one
    // it left alone.
    void FillCaches()
    {
        m_cachedCullMode = 2;
        m_cachedBlendMode = 5;
    }
};

// The 1-based attempts on which a line with `text` was logged, counting
// attempts by the "TCL" line that opens each.
std::vector<u32> AttemptsLogging(const LogCapture& log, const std::string& text)
{
    std::vector<u32> attempts;
    u32 attempt = 0;
    for (const LogCapture::Line& line : log.Lines())
    {
        // With position 0, `rfind` can match only at the start, so this is a prefix test. A "TCL
        // D3DERR_DEVICELOST" line therefore opens an attempt and is not taken for the bare
        // "D3DERR_DEVICELOST" warning, which must match exactly. A match before the first "TCL"
        // line would be reported as attempt 0.
        if (line.text.rfind("TCL ", 0) == 0)
            ++attempt;
        else if (line.text == text)
            attempts.push_back(attempt);
    }
    return attempts;
}

// Gives the first line whose whole text equals `text`, or null, so callers assert on the pointer
// before they read severity or channel.
const LogCapture::Line* FindLine(const LogCapture& log, const std::string& text)
{
    for (const LogCapture::Line& line : log.Lines())
    {
        if (line.text == text)
            return &line;
    }
    return nullptr;
}
} // namespace

TEST(DeviceReset, ALostDeviceIsRetriedEvery50MsWithAWarningEvery21Attempts)
{
    ResetProbeDevice device;
    device.FillCaches();
    ScriptedDeviceStatus status(45, d3d::kResultOk);
    device.SetDeviceStatusSource(&status);
    LogCapture log;
    device.Reset(nullptr);

    EXPECT_EQ(status.m_seen.size(), 46u);
    // One wait fewer than there are attempts: a wait follows each lost reset, and the successful
    // 46th ends the loop without one.
    EXPECT_EQ(status.m_sleeps, std::vector<u32>(45, 50u));
    // The warning comes on attempt 1, then 1 + 21 = 22 and 22 + 21 = 43; the next would be 64,
    // past the 46 made here.
    EXPECT_EQ(AttemptsLogging(log, "D3DERR_DEVICELOST"), (std::vector<u32>{1, 22, 43})) << log.All();
    EXPECT_EQ(log.Count("TCL 0x0"), 46);
    const LogCapture::Line* warning = FindLine(log, "D3DERR_DEVICELOST");
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->severity, kLogWarning);
    EXPECT_EQ(warning->channel, kChannelRenderer);
    // Both forms of the reset error line start with this text, so its absence shows that a lost
    // device is not reported as a failed reset.
    EXPECT_FALSE(log.Contains("Device::Reset"));
    // A reset forgets the cached cull and blend modes.
    EXPECT_EQ(device.GetCachedCullMode(), ~0u);
    EXPECT_EQ(device.GetCachedBlendMode(), ~0u);
}

TEST(DeviceReset, TheCooperativeLevelIsLoggedAsAWarningBeforeEachAttempt)
{
    const std::pair<u32, const char*> cases[] = {
        {d3d::kErrorDriverInternalError, "TCL D3DERR_DRIVERINTERNALERROR"},
        {d3d::kErrorDeviceLost, "TCL D3DERR_DEVICELOST"},
        {d3d::kErrorDeviceNotReset, "TCL D3DERR_DEVICENOTRESET"},
        {0x1234, "TCL 0x1234"},
    };
    for (const auto& [level, text] : cases)
    {
        RenderingDeviceDirectXPC device;
        // One lost reset and one success make two attempts, hence the count of 2 below. The level
        // stays an error even on the second attempt, yet the loop ends there: the result of
        // `Reset` decides, not the level.
        ScriptedDeviceStatus status(1, d3d::kResultOk, level);
        device.SetDeviceStatusSource(&status);
        LogCapture log;
        device.Reset(nullptr);
        EXPECT_EQ(log.Count(text), 2) << log.All();
        const LogCapture::Line* line = FindLine(log, text);
        ASSERT_NE(line, nullptr) << text;
        EXPECT_EQ(line->severity, kLogWarning);
        EXPECT_EQ(line->channel, kChannelRenderer);
    }
}

TEST(DeviceReset, AFailedResetLogsItsErrorAndThePresentParametersOnce)
{
    const std::pair<u32, const char*> cases[] = {
        {d3d::kErrorOutOfVideoMemory, "Device::Reset error: D3DERR_OUTOFVIDEOMEMORY"},
        {d3d::kErrorDriverInternalError, "Device::Reset error: D3DERR_DRIVERINTERNALERROR"},
        {d3d::kErrorInvalidCall, "Device::Reset error: D3DERR_INVALIDCALL"},
        {d3d::kErrorDeviceRemoved, "Device::Reset error: D3DERR_DEVICEREMOVED"},
        {0x8000BEEF, "Device::Reset unknown error 0x8000BEEF"},
    };
    for (const auto& [result, text] : cases)
    {
        RenderingDeviceDirectXPC device;
        device.ConfigurePresentation(nullptr, 1280, 720, true, true, 75);
        // Two lost resets come first, so the error arrives on the third attempt and must end a
        // loop that was already retrying.
        ScriptedDeviceStatus status(2, result);
        device.SetDeviceStatusSource(&status);
        LogCapture log;
        device.Reset(nullptr);

        EXPECT_EQ(status.m_seen.size(), 3u) << text << ": no retry after an error";
        std::vector<std::string> errors;
        for (const LogCapture::Line& line : log.Lines())
        {
            // The level lines and lost-device warnings are left out here. What remains is compared
            // as a whole, which fixes both the number of error lines and their order.
            if (line.severity == kLogError && line.channel == kChannelRenderer)
                errors.push_back(line.text);
        }
        // Adjacent literals join, so this is four lines: the error and three of parameters. The
        // values follow from the configuration above: the null window gives hDeviceWindow=0, full
        // screen gives Windowed=0 and vsync gives PresentationInterval=1.
        const std::vector<std::string> expected = {
            text,
            "BackBufferWidth=1280, BackBufferHeight=720, BackBufferFormat=22, BackBufferCount=1",
            "MultiSampleType=0, MultiSampleQuality=0, SwapEffect=1, hDeviceWindow=0, Windowed=0, "
            "EnableAutoDepthStencil=0",
            "AutoDepthStencilFormat=0, Flags=0, FullScreen_RefreshRateInHz=75, PresentationInterval=1",
        };
        EXPECT_EQ(errors, expected) << log.All();
    }
}

TEST(DevicePresentation, ConfigurationBecomesThePresentParameters)
{
    struct Case
    {
        const char* name;
        u32 width, height;
        bool fullScreen, vsync;
        u32 rate;
        u32 expectedWidth, expectedHeight, expectedWindowed, expectedRate, expectedInterval;
    };
    const u32 one = d3d::kPresentIntervalOne;
    const u32 immediate = d3d::kPresentIntervalImmediate;
    // The last two cases ask for full screen at 75 Hz but expect a 32 x 32 window with rate 0. One
    // zero dimension drops the other dimension, the mode and the rate as well, and the device
    // keeps its initial values.
    const Case cases[] = {
        {"full screen, rate 0: the desktop rate", 1920, 1080, true, true, 0, 1920, 1080, 0, 59, one},
        {"full screen with a rate", 1920, 1080, true, false, 144, 1920, 1080, 0, 144, immediate},
        {"windowed: always rate 0", 800, 480, false, true, 75, 800, 480, 1, 0, one},
        {"a zero width is ignored", 0, 480, true, false, 75, 32, 32, 1, 0, immediate},
        {"a zero height is ignored", 640, 0, true, false, 75, 32, 32, 1, 0, immediate},
    };
    for (const Case& c : cases)
    {
        ResetProbeDevice device;
        // This has to come before the configuration: the parameters are checked before any reset,
        // so a rate of 0 must already have become 59 by then.
        device.SetDesktopRate(59);
        device.ConfigurePresentation(nullptr, c.width, c.height, c.fullScreen, c.vsync, c.rate);
        const PresentParameters& p = device.GetPresentParameters();
        EXPECT_EQ(p.BackBufferWidth, c.expectedWidth) << c.name;
        EXPECT_EQ(p.BackBufferHeight, c.expectedHeight) << c.name;
        EXPECT_EQ(p.Windowed, c.expectedWindowed) << c.name;
        EXPECT_EQ(p.FullScreen_RefreshRateInHz, c.expectedRate) << c.name;
        EXPECT_EQ(p.PresentationInterval, c.expectedInterval) << c.name;
        // The reset applies exactly these parameters.
        ScriptedDeviceStatus status(0, d3d::kResultOk);
        device.SetDeviceStatusSource(&status);
        device.Reset(nullptr);
        // With no lost resets there is exactly one call; the assertion also guards the `m_seen[0]`
        // reads below.
        ASSERT_EQ(status.m_seen.size(), 1u);
        EXPECT_EQ(status.m_seen[0].BackBufferWidth, c.expectedWidth) << c.name;
        EXPECT_EQ(status.m_seen[0].PresentationInterval, c.expectedInterval) << c.name;
    }
}
} // namespace devicetest

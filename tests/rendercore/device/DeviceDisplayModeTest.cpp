// The device's display-mode list: which modes it keeps, in which order, and
// how requested sizes snap to them. The list comes from a test's own mode
// list, so no display is needed.
#include "platform/window/DisplayModes.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace devicetest
{
namespace
{
struct ModeTriple
{
    u32 width;
    u32 height;
    u32 rate;
};

// A device whose list is built from `modes` (32 bits a pixel unless said).
class DisplayModeDevice
{
public:
    explicit DisplayModeDevice(std::initializer_list<platform::DisplayMode> modes)
    {
        for (const platform::DisplayMode& mode : modes)
            m_list.Add(mode);
        m_device.UseDisplayModeList(&m_list);
        m_device.EnumerateDisplayModes();
    }

    std::vector<ModeTriple> Listed() const
    {
        std::vector<ModeTriple> listed;
        for (const RenderingDeviceBase::DisplayMode& mode : m_device.GetDisplayModes())
            listed.push_back({mode.width, mode.height, mode.refreshRate});
        return listed;
    }

    platform::DisplayModeList m_list;
    RenderingDeviceDirectXPC m_device;
};

platform::DisplayMode Mode(u32 width, u32 height, u32 rate, u32 bits = 32)
{
    return {width, height, rate, bits};
}

std::string Describe(const std::vector<ModeTriple>& modes)
{
    std::string text;
    for (const ModeTriple& mode : modes)
        text += std::to_string(mode.width) + "x" + std::to_string(mode.height) + "@" +
                std::to_string(mode.rate) + " ";
    return text;
}

bool operator==(const ModeTriple& a, const ModeTriple& b)
{
    return a.width == b.width && a.height == b.height && a.rate == b.rate;
}
} // namespace

TEST(DeviceDisplayModes, KeepsLargeEnough32BitModesSortedByWidthHeightAndRate)
{
    DisplayModeDevice modes({Mode(1920, 1080, 60), Mode(800, 600, 75), Mode(640, 480, 60),
                             Mode(1280, 720, 144), Mode(1280, 720, 60), Mode(1024, 449, 60),
                             Mode(799, 600, 60), Mode(1600, 900, 60, 16), Mode(800, 450, 60),
                             Mode(800, 600, 60)});
    const std::vector<ModeTriple> expected = {{800, 450, 60},  {800, 600, 60},   {800, 600, 75},
                                              {1280, 720, 60}, {1280, 720, 144}, {1920, 1080, 60}};
    EXPECT_EQ(modes.Listed(), expected) << Describe(modes.Listed());
    EXPECT_EQ(modes.m_device.GetMaxDisplayModeWidth(), 1920u);
    EXPECT_EQ(modes.m_device.GetMaxDisplayModeHeight(), 1080u);

    // Listing again starts afresh.
    modes.m_device.EnumerateDisplayModes();
    EXPECT_EQ(modes.Listed(), expected);
}

TEST(DeviceDisplayModes, NoQualifyingModeLeavesAnEmptyListAndSnappingAsItWas)
{
    DisplayModeDevice modes({Mode(640, 480, 60), Mode(1024, 768, 60, 16)});
    EXPECT_TRUE(modes.Listed().empty());
    EXPECT_EQ(modes.m_device.GetMaxDisplayModeWidth(), 0u);
    EXPECT_EQ(modes.m_device.GetMaxDisplayModeHeight(), 0u);
    u32 width = 1234;
    u32 height = 0;
    modes.m_device.SnapToDisplayMode(width, height, true);
    u32 rate = 0;
    modes.m_device.FindClosestDisplayMode(width, height, &rate);
    EXPECT_EQ(width, 1234u);
    EXPECT_EQ(height, 0u);
    EXPECT_EQ(rate, 0u);
}

TEST(DeviceDisplayModes, SnapsToTheLargestModeNotAboveTheRequestElseTheSmallest)
{
    DisplayModeDevice modes(
        {Mode(800, 600, 60), Mode(1024, 768, 60), Mode(1024, 768, 75), Mode(1920, 1080, 60)});
    struct Case
    {
        u32 width, height;
        bool enabled;
        u32 snappedWidth, snappedHeight;
    };
    const Case cases[] = {
        {0, 0, true, 1920, 1080},       // zero asks for the largest
        {1024, 0, true, 1024, 768},     // a zero height takes the tallest of that width
        {640, 480, true, 800, 600},     // below every mode: the smallest
        {1500, 900, true, 1024, 768},   // between two modes: the smaller
        {1024, 768, true, 1024, 768},   // a listed size stays
        {1024, 700, true, 800, 600},    // the width matches, the height is below: the mode before
        {4000, 3000, true, 1920, 1080}, // above every mode: the largest
        {1500, 900, false, 1500, 900},  // not enabled: nothing
    };
    for (const Case& c : cases)
    {
        u32 width = c.width;
        u32 height = c.height;
        modes.m_device.SnapToDisplayMode(width, height, c.enabled);
        EXPECT_EQ(width, c.snappedWidth) << c.width << "x" << c.height;
        EXPECT_EQ(height, c.snappedHeight) << c.width << "x" << c.height;
    }
}

TEST(DeviceDisplayModes, FindClosestComparesTheRefreshRateWhenOneIsGiven)
{
    DisplayModeDevice modes(
        {Mode(800, 600, 60), Mode(1024, 768, 60), Mode(1024, 768, 75), Mode(1920, 1080, 60)});
    struct Case
    {
        u32 width, height, rate;
        u32 foundWidth, foundHeight, foundRate;
    };
    const Case cases[] = {
        {1024, 768, 75, 1024, 768, 75}, // equal
        {1024, 768, 70, 1024, 768, 60}, // the rate below the request
        {1024, 768, 50, 800, 600, 60},  // no 1024x768 mode at or below 50 Hz
        {1024, 768, 0, 1024, 768, 75},  // 0 means any rate: the highest of that size
        {0, 0, 0, 1920, 1080, 60},      // zero asks for the largest
        {640, 480, 60, 800, 600, 60},   // below every mode: the smallest
    };
    for (const Case& c : cases)
    {
        u32 width = c.width;
        u32 height = c.height;
        u32 rate = c.rate;
        modes.m_device.FindClosestDisplayMode(width, height, &rate);
        EXPECT_EQ(width, c.foundWidth) << c.width << "x" << c.height << "@" << c.rate;
        EXPECT_EQ(height, c.foundHeight) << c.width << "x" << c.height << "@" << c.rate;
        EXPECT_EQ(rate, c.foundRate) << c.width << "x" << c.height << "@" << c.rate;
    }
    // Without a rate it snaps as SnapToDisplayMode does.
    u32 width = 1024;
    u32 height = 768;
    modes.m_device.FindClosestDisplayMode(width, height, nullptr);
    EXPECT_EQ(width, 1024u);
    EXPECT_EQ(height, 768u);
}

TEST(DeviceDisplayModes, FindsTheIndexOfAnEqualModeElseItsUpperBound)
{
    DisplayModeDevice modes(
        {Mode(800, 600, 60), Mode(1024, 768, 60), Mode(1024, 768, 75), Mode(1920, 1080, 60)});
    struct Case
    {
        u32 width, height, rate;
        u32 index;
    };
    const Case cases[] = {
        {1024, 768, 75, 2}, // equal
        {1024, 768, 0, 1},  // the rate is not compared: the first of that size
        {1024, 768, 70, 2}, // no equal mode: after 1024x768@60
        {1024, 768, 90, 3}, // after every 1024x768 mode
        {900, 700, 0, 1},   // between sizes
        {640, 480, 0, 0},   // below every mode
        {2560, 1440, 0, 4}, // above every mode: the end
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(modes.m_device.FindDisplayModeIndex({c.width, c.height, c.rate}), c.index)
            << c.width << "x" << c.height << "@" << c.rate;
    }
}
} // namespace devicetest

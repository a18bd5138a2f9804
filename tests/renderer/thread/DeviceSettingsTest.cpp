// The device settings: their fixed 108-byte form, and the computation from
// the renderer options, the project configuration and the display modes,
// checked as tables of the rules (aspects, quality levels, shadow sizes,
// vertical sync, standalone or not, sizes from the options).
#include "renderer/thread/DeviceSettings.h"
#include "platform/window/DisplayModes.h"
#include "reflection/config/ProjectConfig.h"
#include "reflection/config/RendererConfigContainer.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "renderer/thread/DeviceSettingsComputation.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Puts four bytes together with the lowest first, so the tests expect a little-endian record
// whatever the byte order of the machine. Each byte is widened to u32 before its shift, which
// keeps a top byte of 0x80 or more out of the sign bit of an int. All four bytes from the offset
// on must lie inside the buffer.
u32 StoredU32(const u8* bytes, u32 offset)
{
    return static_cast<u32>(bytes[offset]) | static_cast<u32>(bytes[offset + 1]) << 8 |
           static_cast<u32>(bytes[offset + 2]) << 16 | static_cast<u32>(bytes[offset + 3]) << 24;
}

// Reads the bits as an integer first and then copies them into a float. memcpy is the defined way
// to reinterpret them; a pointer cast would break the aliasing rules and could ask for an
// alignment the byte buffer does not have.
float StoredF32(const u8* bytes, u32 offset)
{
    const u32 bits = StoredU32(bytes, offset);
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// Every field a different value, so a field written at another's place shows.
DeviceSettings DistinctSettings()
{
    // Sizes that would normally agree differ by one or two here (1080, 1079, 1078 and 1081 for the
    // heights), so two neighbouring fields that change places fail the layout test. The flags have
    // just two values and are all set, which tells a flag byte, 1, from a padding byte, 0.
    DeviceSettings s;
    s.backBufferWidth = 2520;
    s.backBufferHeight = 1080;
    s.letterboxX = 300;
    s.letterboxY = 7;
    s.letterboxWidth = 1920;
    s.letterboxHeight = 1079;
    s.renderWidth = 1918;
    s.renderHeight = 1078;
    s.windowWidth = 2521;
    s.windowHeight = 1081;
    s.refreshRate = 144;
    s.letterboxXFraction = 0.125f;
    s.letterboxYFraction = 0.25f;
    s.letterboxWidthFraction = 0.75f;
    s.letterboxHeightFraction = 0.875f;
    s.graphicsQualityLevel = 3;
    s.shadowMapSize = 1024;
    s.shadowMapEnabled = true;
    s.gpuSync = true;
    s.shadowFilterKernelSize = 3.5f;
    s.shadowDepthBias = 0.01f;
    s.shadowSlopeDepthBias = 0.02f;
    s.shadowMapFiltering = true;
    s.outlinesEnabled = true;
    s.verticalSync = true;
    s.fullScreen = true;
    s.standaloneBuild = true;
    s.screenScale = 0.5f;
    s.fakeShadows = true;
    s.highQuality = true;
    s.postUpscaleDepthStencil = true;
    s.forcedAspectRatio = 16.0f / 9.0f;
    s.effectSoftnessDistance = 2.5f;
    return s;
}

// Pins the stored form byte by byte. A change of order, width or padding in Write fails here, even
// if Read is changed along with it and the round trip below still passes.
TEST(DeviceSettingsLayout, FieldsSitAtTheirOffsetsWithZeroPadding)
{
    const DeviceSettings s = DistinctSettings();
    // Four bytes more than the record, so that a write past its end lands in memory the test owns
    // and can look at.
    u8 bytes[DeviceSettings::kStoredBytes + 4];
    // The filler is neither 0 nor 1. A padding byte that Write leaves alone would show as 0xCD
    // instead of 0, and a flag it forgets would not pass for a set one.
    std::memset(bytes, 0xCD, sizeof(bytes));
    s.Write(bytes);

    const struct
    {
        u32 offset;
        u32 value;
    } words[] = {{0, 2520},  {4, 1080},  {8, 300},   {12, 7},   {16, 1920}, {20, 1079}, {24, 1918},
                 {28, 1078}, {32, 2521}, {36, 1081}, {40, 144}, {60, 3},    {64, 1024}};
    for (const auto& word : words)
        EXPECT_EQ(StoredU32(bytes, word.offset), word.value) << "offset " << word.offset;
    // The values are compared exactly, without a tolerance: storing a float copies its bits, so
    // even 0.01f, which has no exact binary form, must come back the same.
    const struct
    {
        u32 offset;
        float value;
    } floats[] = {{44, 0.125f}, {48, 0.25f}, {52, 0.75f}, {56, 0.875f},        {72, 3.5f},
                  {76, 0.01f},  {80, 0.02f}, {92, 0.5f},  {100, 16.0f / 9.0f}, {104, 2.5f}};
    for (const auto& f : floats)
        EXPECT_EQ(StoredF32(bytes, f.offset), f.value) << "offset " << f.offset;
    for (u32 flag : {68u, 69u, 84u, 85u, 86u, 87u, 88u, 96u, 97u, 98u})
        EXPECT_EQ(bytes[flag], 1) << "offset " << flag;
    // Three bytes follow the flag at 88 so that the float at 92 starts on a multiple of four, and
    // the byte at 99 does the same for the float at 100.
    for (u32 padding : {89u, 90u, 91u, 99u})
        EXPECT_EQ(bytes[padding], 0) << "offset " << padding;
    // Nothing beyond the record is touched.
    EXPECT_EQ(bytes[DeviceSettings::kStoredBytes], 0xCD);
}

// Writes, reads into a fresh object and writes again, then compares the two byte images. Comparing
// bytes covers the stored fields without listing them, and a field that Read drops shows up as its
// default in the second image.
TEST(DeviceSettingsLayout, ReadGivesBackWhatWasWritten)
{
    const DeviceSettings s = DistinctSettings();
    u8 bytes[DeviceSettings::kStoredBytes];
    s.Write(bytes);
    DeviceSettings back;
    back.Read(bytes);
    u8 again[DeviceSettings::kStoredBytes];
    back.Write(again);
    // Neither array is initialised, so this comparison also depends on Write filling the padding.
    EXPECT_EQ(std::memcmp(bytes, again, sizeof(bytes)), 0);
    // One sample each of an integer, a flag and a float, read from the object itself, so that a
    // matching pair of byte images is not the sole evidence.
    EXPECT_EQ(back.letterboxX, 300u);
    EXPECT_TRUE(back.postUpscaleDepthStencil);
    EXPECT_FLOAT_EQ(back.effectSoftnessDistance, 2.5f);
}

// A device that is never opened: display modes from a list, a fixed rate.
class ModeListDevice final : public RenderingDeviceDirectXPC
{
public:
    explicit ModeListDevice(std::initializer_list<platform::DisplayMode> modes)
    {
        // The base class is constructed before m_list exists, so the list can be filled and handed
        // over no earlier than in this body. Enumeration comes last because it has to find the
        // modes already there.
        for (const platform::DisplayMode& mode : modes)
            m_list.Add(mode);
        UseDisplayModeList(&m_list);
        EnumerateDisplayModes();
    }
    // The rate the computation falls back on when the options ask for none; a fixed value keeps
    // the expected 60 independent of the monitor.
    u32 GetDisplayRefreshRate() const override { return 60; }

private:
    platform::DisplayModeList m_list;
};

// googletest builds a new fixture for each test, so option changes do not leak from one test to
// the next. Within one test they do persist, as does the settings member.
class DeviceSettingsComputationTest : public ::testing::Test
{
protected:
    // Computes into the settings member and returns a copy. The member is input as well as output:
    // a windowed call without a size takes the size held from the call before. The returned copy
    // stays as it is when later calls change the member.
    DeviceSettings Compute(u32 width, u32 height, bool vsyncAllowed = true, bool fullScreen = false,
                           bool standalone = true)
    {
        // The sources refer to the fixture's objects and do not copy them; the computation writes
        // the screen scale back into the options, and the last test reads it there.
        DeviceSettingsSources sources{options, project, standalone, device};
        ::ComputeDeviceSettings(sources, width, height, vsyncAllowed, fullScreen, settings);
        return settings;
    }

    RendererConfigContainer options;
    ProjectConfig project;
    // 720 is the mode the full-screen test snaps to, and 1440, the tallest, is the divisor of the
    // screen scale.
    ModeListDevice device{{1280, 720, 60, 32}, {1920, 1080, 60, 32}, {2560, 1440, 60, 32}};
    DeviceSettings settings;
};

// The forced picture is as wide as the height allows: 1080 * 16 / 9 = 1920. The rest of a 2520
// window, 600, is split evenly, which gives a left edge of 300. The back buffer keeps the full
// window width; the render size shrinks with the picture.
TEST_F(DeviceSettingsComputationTest, WiderWindowsAreLetterboxedOnlyWhenForcedInAStandaloneBuild)
{
    const struct
    {
        u32 width, height;
        bool standalone, force;
        u32 renderWidth, letterboxX, letterboxWidth;
    } cases[] = {
        {2520, 1080, true, true, 1920, 300, 1920}, // 21:9: centred 16:9 picture
        {1440, 1080, true, true, 1440, 0, 1440},   // 4:3 is narrower: whole
        {1920, 1080, true, true, 1920, 0, 1920},   // exactly 16:9
        {1960, 1080, true, true, 1960, 0, 1960},   // wider by less than 0.05
        {2520, 1080, false, true, 2520, 0, 2520},  // not standalone: no forced aspect
        {2520, 1080, true, false, 2520, 0, 2520},  // option off
    };
    for (const auto& c : cases)
    {
        options.m_force16To9Aspect = c.force;
        const DeviceSettings s = Compute(c.width, c.height, true, false, c.standalone);
        SCOPED_TRACE(testing::Message()
                     << c.width << "x" << c.height << " standalone " << c.standalone << " force " << c.force);
        EXPECT_EQ(s.backBufferWidth, c.width);
        EXPECT_EQ(s.windowWidth, c.width);
        EXPECT_EQ(s.renderWidth, c.renderWidth);
        EXPECT_EQ(s.renderHeight, c.height);
        EXPECT_EQ(s.letterboxX, c.letterboxX);
        EXPECT_EQ(s.letterboxY, 0u);
        EXPECT_EQ(s.letterboxWidth, c.letterboxWidth);
        EXPECT_EQ(s.letterboxHeight, c.height);
        // The fractions are relative to the back buffer, for example 300 / 2520 = 0.119 for the
        // left edge and 1920 / 2520 = 0.762 for the width.
        EXPECT_FLOAT_EQ(s.letterboxXFraction, static_cast<float>(c.letterboxX) / c.width);
        EXPECT_FLOAT_EQ(s.letterboxYFraction, 0.0f);
        EXPECT_FLOAT_EQ(s.letterboxWidthFraction, static_cast<float>(c.letterboxWidth) / c.width);
        EXPECT_FLOAT_EQ(s.letterboxHeightFraction, 1.0f);
        // This value follows the standalone switch alone. In the last case the option is off and
        // nothing is letterboxed, yet the ratio is still 16:9.
        EXPECT_FLOAT_EQ(s.forcedAspectRatio, c.standalone ? 16.0f / 9.0f : 0.0f);
        EXPECT_EQ(s.standaloneBuild, c.standalone);
    }
}

TEST_F(DeviceSettingsComputationTest, QualityLevelsDecideShadowsFilteringAndHighQuality)
{
    // Lies inside the allowed range, so the sizes in the table change through the level alone:
    // none at level 0, half at level 1, the full 2048 from level 2 on.
    options.m_shadowMapSize = 2048;
    const struct
    {
        u32 level;
        u32 expectedLevel;
        bool shadows;
        u32 size;
        bool filtering, highQuality;
    } cases[] = {
        {0, 0, false, 0, false, false},
        {1, 1, true, 1024, false, false},
        {2, 2, true, 2048, false, false},
        {3, 3, true, 2048, true, true},
        {4, 4, true, 2048, true, true},
        {9, 4, true, 2048, true, true}, // beyond the named levels: the highest
    };
    for (const auto& c : cases)
    {
        options.m_gfxQualityLevel = c.level;
        const DeviceSettings s = Compute(1280, 720);
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        EXPECT_EQ(s.graphicsQualityLevel, c.expectedLevel);
        EXPECT_EQ(s.shadowMapEnabled, c.shadows);
        EXPECT_EQ(s.shadowMapSize, c.size);
        EXPECT_EQ(s.shadowMapFiltering, c.filtering);
        EXPECT_EQ(s.highQuality, c.highQuality);
    }
    // Filtering needs the shadow map itself.
    options.m_gfxQualityLevel = 4;
    options.m_enableShadowMap = false;
    EXPECT_FALSE(Compute(1280, 720).shadowMapFiltering);
    // Looks at the settings left by the call on the previous line, so the two checks must stay in
    // this order.
    EXPECT_FALSE(settings.shadowMapEnabled);
}

// The order of the two steps shows at both ends. At level 1 a configured 8 is raised to 16 and
// halved to 8; halving first would give 4 and then 16. Likewise 8192 becomes 4096 and then 2048,
// where halving first would end at 4096. The 1000 shows that sizes are not rounded to a power of
// two.
TEST_F(DeviceSettingsComputationTest, ShadowSizesAreClampedThenHalvedAtLevelOne)
{
    const struct
    {
        u32 level, configured, expected;
    } cases[] = {{4, 8, 16}, {4, 8192, 4096}, {4, 1000, 1000}, {1, 8, 8}, {1, 8192, 2048}};
    for (const auto& c : cases)
    {
        options.m_gfxQualityLevel = c.level;
        options.m_shadowMapSize = c.configured;
        EXPECT_EQ(Compute(1280, 720).shadowMapSize, c.expected)
            << "level " << c.level << " configured " << c.configured;
    }
}

TEST_F(DeviceSettingsComputationTest, VerticalSyncNeedsTheCallerAndTheOption)
{
    for (bool allowed : {false, true})
        for (bool option : {false, true})
        {
            options.m_vSync = option;
            EXPECT_EQ(Compute(1280, 720, allowed).verticalSync, allowed && option)
                << "allowed " << allowed << " option " << option;
        }
}

TEST_F(DeviceSettingsComputationTest, ProjectValuesAndFixedFieldsAreCopied)
{
    options.m_gpuSync = false;
    // Off here while the project's switch is on, so the project alone has to turn the outlines on.
    // The end of the test clears that one too, and then they stay off.
    options.m_enableOutlines = false;
    project.m_outlines = true;
    project.m_filterKernelSize = 5.0f;
    project.m_depthBias = 0.03f;
    project.m_slopeDepthBias = 0.04f;
    project.m_effectSoftnessDistance = 7.0f;
    project.m_fakeShadows = true;
    project.m_postUpscaleDepthStencil = true;
    const DeviceSettings s = Compute(1280, 720);
    EXPECT_FALSE(s.gpuSync);
    EXPECT_TRUE(s.outlinesEnabled); // either switch turns them on
    EXPECT_FLOAT_EQ(s.shadowFilterKernelSize, 5.0f);
    EXPECT_FLOAT_EQ(s.shadowDepthBias, 0.03f);
    EXPECT_FLOAT_EQ(s.shadowSlopeDepthBias, 0.04f);
    EXPECT_FLOAT_EQ(s.effectSoftnessDistance, 7.0f);
    EXPECT_TRUE(s.fakeShadows);
    EXPECT_TRUE(s.postUpscaleDepthStencil);
    EXPECT_FLOAT_EQ(s.screenScale, 1.0f);
    project.m_outlines = false;
    EXPECT_FALSE(Compute(1280, 720).outlinesEnabled);
}

TEST_F(DeviceSettingsComputationTest, SizesAndRatesComeFromTheCallerTheOptionsOrTheLastSettings)
{
    // Full screen without a size: the options' size, snapped to a mode.
    options.m_fullScreenWidth = 1900;
    options.m_fullScreenHeight = 1070;
    DeviceSettings s = Compute(0, 0, true, true);
    // 1920x1080 is nearer to the 1900x1070 asked for, but larger. 1280x720 is the one listed mode
    // that fits inside the request.
    EXPECT_EQ(s.backBufferWidth, 1280u);
    EXPECT_EQ(s.backBufferHeight, 720u);
    EXPECT_TRUE(s.fullScreen);
    EXPECT_EQ(s.refreshRate, 60u); // the device's rate when the option is 0
    // Windowed without a size: what the settings held; never snapped.
    settings.backBufferWidth = 1001;
    // 1001x501 matches no listed mode, so any snapping in windowed mode would change it.
    settings.backBufferHeight = 501;
    s = Compute(0, 0);
    EXPECT_EQ(s.backBufferWidth, 1001u);
    EXPECT_EQ(s.backBufferHeight, 501u);
    // A rate set in the options wins over the device's 60, in a window too.
    options.m_fullScreenRefreshRate = 100;
    EXPECT_EQ(Compute(1001, 501).refreshRate, 100u);
}

TEST_F(DeviceSettingsComputationTest, AWindowedHeightSetsTheScreenScaleAgainstTheTallestMode)
{
    options.m_semiResolutionScreenScale = 0.25f;
    Compute(1280, 720, true, true); // full screen: unchanged
    EXPECT_FLOAT_EQ(options.m_semiResolutionScreenScale, 0.25f);
    // The windowed height is divided by that of the tallest listed mode: 720 / 1440 = 0.5. The
    // result replaces the 0.25 in the options themselves.
    Compute(1280, 720);
    EXPECT_FLOAT_EQ(options.m_semiResolutionScreenScale, 0.5f);

    // A device that lists no mode has nothing to divide by.
    ModeListDevice bare{};
    // Set again because the call above left 0.5; the check below needs a value the computation
    // could visibly have changed.
    options.m_semiResolutionScreenScale = 0.25f;
    DeviceSettingsSources sources{options, project, true, bare};
    ::ComputeDeviceSettings(sources, 1280, 720, true, false, settings);
    EXPECT_FLOAT_EQ(options.m_semiResolutionScreenScale, 0.25f);
    // The missing modes stop the screen scale and nothing else: the window's size is still taken
    // over.
    EXPECT_EQ(settings.backBufferWidth, 1280u);
}
} // namespace

/*
 * Drives the environment light against a recording double that plays both lighting kits, so one
 * list shows the exact order of calls across them. The tests set what the double answers, run
 * InitEnvLight, SetEnvLight and DeinitEnvLight, and compare the list with the expected sequence.
 * The state reached by initialisation decides which kits receive a colour and how it is scaled.
 * The last test uses the process-wide instance with the platform's own backend.
 */
#include "online/EnvironmentLight.h"
#include "online/DeviceLighting.h"
#include "support/ConsoleCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// Kits that record every call in one list.
class RecordingLighting final : public DeviceLightingBackend, public LightFXLibrary
{
public:
    // LightFXLibrary
    u32 Initialize() override { return Record("LFX_Initialize", initializeResult); }
    u32 Release() override { return Record("LFX_Release", 0); }
    u32 Reset() override { return Record("LFX_Reset", 0); }
    u32 Update() override { return Record("LFX_Update", 0); }
    u32 Light(u32 mask, u32 color) override
    {
        // The longest text is 27 characters (10 for the name and its space, 8 + 1 + 8 for the two
        // words), so it fits with its terminator.
        char text[64];
        std::snprintf(text, sizeof(text), "LFX_Light %08X %08X", mask, color);
        return Record(text, 0);
    }
    // DeviceLightingBackend
    LightFXLibrary* LoadLightFX() override
    {
        Record("load", 0);
        // Returning this object as the library puts the calls of both interfaces in the same list,
        // which makes their relative order testable.
        return present ? this : nullptr;
    }
    void FreeLightFX(LightFXLibrary*) override { Record("free", 0); }
    // Record hands back the 0 it is given, so this kit reports success in each test.
    bool LogiLedInit() override { return Record("LogiLedInit", 0) == 0; }
    void LogiLedSaveCurrentLighting() override { Record("LogiLedSave", 0); }
    void LogiLedSetLighting(i32 r, i32 g, i32 b) override
    {
        Record("LogiLedSet " + std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b), 0);
    }
    void LogiLedRestoreLighting() override { Record("LogiLedRestore", 0); }
    void LogiLedShutdown() override { Record("LogiLedShutdown", 0); }

    // Passing the result through lets an override log its call and answer in one expression.
    u32 Record(const std::string& call, u32 result)
    {
        calls.push_back(call);
        return result;
    }

    // This and initializeResult must be set before InitEnvLight, which is when the double is asked
    // for them.
    bool present = true;
    u32 initializeResult = LightFXLibrary::kSuccess;
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST(EnvironmentLightTest, ColourArithmeticWithAndWithoutLightFX)
{
    const Vector colour(0.25f, 0.5f, 1.0f, 1.0f);
    // Channels are truncated, not rounded: 0.25 * 255 = 63.75 gives 3F and 0.5 * 255 = 127.5 gives
    // 7F. Alpha takes the top byte, followed by red, green and blue.
    EXPECT_EQ(PackLightFXColor(colour), 0xFF3F7FFFu); // 255, 63, 127, 255
    const LedPercentages without = ComputeLedPercentages(colour, false);
    EXPECT_EQ((std::vector<i32>{without.red, without.green, without.blue}), (std::vector<i32>{25, 50, 100}));
    const LedPercentages with = ComputeLedPercentages(colour, true);
    // With LightFX the percentages come out doubled and stop at 100: 25 becomes 50, 50 becomes
    // 100, and 100 stays.
    EXPECT_EQ((std::vector<i32>{with.red, with.green, with.blue}), (std::vector<i32>{50, 100, 100}));
    // Alpha comes from the colour's w and is not forced to 255, so four zeros pack to zero.
    EXPECT_EQ(PackLightFXColor(Vector(0, 0, 0, 0)), 0u);
}

TEST(EnvironmentLightTest, AReadyDeviceIsResetLitUpdatedAndReleased)
{
    RecordingLighting kits;
    EnvironmentLight light(kits);
    light.InitEnvLight();
    EXPECT_EQ(light.GetState(), EnvironmentLight::kLightFXReady);
    light.SetEnvLight(Vector(0.25f, 0.5f, 1.0f, 1.0f));
    light.DeinitEnvLight();
    EXPECT_EQ(light.GetState(), EnvironmentLight::kNotInitialised);
    // The order matters as much as the content: LightFX is released before its library is freed,
    // and the Logitech lighting is saved before the first colour and restored before shutdown.
    EXPECT_EQ(kits.calls, (Calls{"load", "LFX_Initialize", "LogiLedInit", "LogiLedSave", "LFX_Reset",
                                 "LFX_Light 07FFFFFF FF3F7FFF", "LogiLedSet 50 100 100", "LFX_Update",
                                 "LFX_Release", "free", "LogiLedRestore", "LogiLedShutdown"}));
    // Back in state 0, a later InitEnvLight starts both kits again.
    kits.calls.clear();
    light.InitEnvLight();
    EXPECT_EQ(kits.calls, (Calls{"load", "LFX_Initialize", "LogiLedInit", "LogiLedSave", "LFX_Reset"}));
}

TEST(EnvironmentLightTest, WithoutAUsableDeviceOnlyTheLogitechClientIsUsedAndInitialisationRunsOnce)
{
    struct Case
    {
        bool present;
        u32 result;
        const char* logged;
        Calls calls;
    };
    // A library that loads but fails to initialise is freed without LFX_Release. When nothing was
    // loaded there is no free either. The Logitech kit starts in each case.
    const Case cases[] = {
        {false, 0, "LightFX lighting is not available.", {"load", "LogiLedInit", "LogiLedSave"}},
        {true,
         3,
         "There is not AlienFX device available.",
         {"load", "LFX_Initialize", "free", "LogiLedInit", "LogiLedSave"}},
        {true,
         7,
         "There was an error initializing the AlienFX device.",
         {"load", "LFX_Initialize", "free", "LogiLedInit", "LogiLedSave"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.logged);
        testsupport::TempHome home;
        // The capture works inside the temporary home, so it is declared after it and destroyed
        // before it.
        testsupport::ConsoleCapture log(home.Path());
        RecordingLighting kits;
        kits.present = c.present;
        kits.initializeResult = c.result;
        EnvironmentLight light(kits);
        light.InitEnvLight();
        EXPECT_EQ(light.GetState(), EnvironmentLight::kTried);
        EXPECT_EQ(kits.calls, c.calls);
        EXPECT_TRUE(log.Contains(c.logged));

        kits.calls.clear();
        light.InitEnvLight(); // state 2: nothing at all
        light.SetEnvLight(Vector(0.25f, 0.5f, 1.0f, 1.0f));
        // The single entry proves two things: the second InitEnvLight called nothing, and the
        // colour went to the Logitech kit alone with the plain percentages, 25 rather than 50 for
        // red.
        EXPECT_EQ(kits.calls, (Calls{"LogiLedSet 25 50 100"}));
    }
}

TEST(EnvironmentLightTest, ThePlatformReportsBothKitsAbsent)
{
    // This instance is shared by the whole process, so the test ends with DeinitEnvLight instead
    // of leaving it initialised for later code.
    EnvironmentLight& light = EnvironmentLight::Get();
    light.InitEnvLight();
    EXPECT_EQ(light.GetState(), EnvironmentLight::kTried);
    light.SetEnvLight(Vector(1, 1, 1, 1));
    light.DeinitEnvLight();
}
} // namespace

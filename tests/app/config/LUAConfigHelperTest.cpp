/*
 * Drives the settings helper that scripts use, with a recorder standing in for the engine's
 * services. A test prepares the configuration and the recorder's answers, calls the helper, then
 * checks stored settings, returned values or the recorded calls. The calls are kept in order, so
 * comparing the whole list checks the sequence and also that no other recorded call was made.
 * Queries such as key states answer from plain fields and add nothing to that list.
 */
#include "app/config/LUAConfigHelper.h"
#include "app/config/SceneNamesTable.h"
#include "filesystem/FileSystem.h"
#include "reflection/config/EngineConfig.h"
#include "script/LuaUnicodeString.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// Records every outward call; answers from small tables.
class RecordingServices : public ConfigHelperServices
{
public:
    u32 GetScreenModeCount() override { return static_cast<u32>(modes.size()); }
    // Uses the checked access, so an index the helper should have refused throws here instead of
    // reading past the table.
    ScreenModeInfo GetScreenModeInfo(u32 index) override { return modes.at(index); }
    // Answers the second mode whatever is asked; the full-screen test expects this index back from
    // the helper.
    u32 FindScreenMode(u32, u32, u32) override { return 1; }
    void GetDesktopSize(u32& width, u32& height) override
    {
        // The windowed size is a share of this desktop: a scale of 0.5 gives the 960x540 expected
        // further down.
        width = 1920;
        height = 1080;
    }
    void RequestDeviceReset() override { calls.push_back("reset"); }
    // The two kinds of flush are recorded differently, so a test can tell whether the helper
    // waited for the renderer.
    void FlushRenderer(bool wait) override { calls.push_back(wait ? "flush wait" : "flush"); }
    void SetBrightness(float value) override { calls.push_back("brightness " + std::to_string(value)); }
    void RebuildShadingState() override { calls.push_back("shading"); }
    void RebuildMeshTemplates() override { calls.push_back("mesh templates"); }
    void ReloadParticleTextures() override { calls.push_back("particle textures"); }
    void RebuildEffectContexts() override { calls.push_back("effect contexts"); }
    void SetFullScreenRequest(bool fullScreen) override
    {
        calls.push_back(fullScreen ? "full screen" : "windowed");
    }
    void RequestScreenResolutionChange(u32 width, u32 height) override
    {
        calls.push_back("size " + std::to_string(width) + "x" + std::to_string(height));
    }
    void SetVolumes(float sfx, float music, float voice) override
    {
        calls.push_back("volumes " + std::to_string(sfx) + " " + std::to_string(music) + " " +
                        std::to_string(voice));
    }
    void RefreshInputIcons() override { calls.push_back("icons"); }
    void OnInputModeChanged() override { calls.push_back("input mode changed"); }
    void OnBeforeConfigSave() override { calls.push_back("before save"); }
    bool SaveConfigFile() override
    {
        calls.push_back("save");
        return true;
    }
    LanguageID GetDefaultLanguage() override { return defaultLanguage; }
    // One field answers for keyboard, pad and joystick alike, so a test sets it to the code stored
    // in the row it is about to ask for. While it is 0, asking for code 0 counts as pressed.
    bool IsKeyPressed(u32 code) override { return code == heldKey; }
    bool IsKeyPressedForTheFirstTime(u32 code) override { return code == downKey; }
    // Keys never report a release here; a release can come only from the mouse query below.
    bool IsKeyReleasedForTheFirstTime(u32) override { return false; }
    bool IsMouseButtonReleasedForTheFirstTime(u32 code) override { return code == upMouse; }
    bool IsPadButtonPressed(u32 buttons, i32) override { return buttons == heldKey; }
    bool IsJoystickButtonPressed(i32 button) override { return static_cast<u32>(button) == heldKey; }
    bool IsPadButtonPressedForTheFirstTime(u32 buttons, i32) override { return buttons == downKey; }
    void AnalyticsBegin(const char* name) override { calls.push_back(std::string("begin ") + name); }
    void AnalyticsEnd() override { calls.push_back("end"); }
    void SwitchSceneAndUpdate(const char* sceneName) override
    {
        calls.push_back(std::string("switch ") + sceneName);
    }
    void LogTexturesInUse() override { calls.push_back("textures"); }
    void GetKeyName(char* buffer, u32 size, u32 code) override { std::snprintf(buffer, size, "key%u", code); }
    const unichar* GetLocalizedText(const char* key) override
    {
        // The key is remembered because the same text is returned for all keys. AppendWideText
        // adds the last key looked up to its record, which is how a test sees which text was asked
        // for.
        lastKey = key;
        return u"Mouse";
    }
    void AppendWideText(UITextBase*, const unichar* text) override
    {
        calls.push_back(std::string("wide ") + (text != nullptr ? "text" : "none") + " for " + lastKey);
    }
    void AppendUtf8Text(UITextBase*, const char* text) override
    {
        calls.push_back(std::string("utf8 ") + text);
    }

    // The second mode has a refresh rate of 0, which the helper's description leaves out:
    // "1280x720" beside "800x600 (60Hz)".
    std::vector<ScreenModeInfo> modes = {{800, 600, 60}, {1280, 720, 0}};
    std::vector<std::string> calls;
    LanguageID defaultLanguage;
    u32 heldKey = 0;
    u32 downKey = 0;
    u32 upMouse = 0;
    std::string lastKey;
};

class ConfigHelper : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The helper is given addresses of fixture members. It is declared after them and so
        // destroyed before them, which keeps both valid for its whole life.
        m_helper.SetConfig(&m_config);
        m_helper.SetServices(&m_services);
    }

    EngineConfig m_config;
    RecordingServices m_services;
    LUAConfigHelper m_helper;
};

TEST_F(ConfigHelper, WindowedScreenModesPickTheNearestScaleTheEarlierOnATie)
{
    // The flag has to be set before the table is adjusted, since it decides whether the modes are
    // window scales or the device's own.
    m_config.m_fullScreenMode = false;
    m_helper.AdjustScreenModeTableToDisplayMode();
    EXPECT_EQ(m_helper.GetScreenModeCount(), 5u);
    struct Case
    {
        float scale;
        u32 mode;
    };
    // The nearest to 0.8 is mode 2, which is 75%. 0.675 is the tie, settled for the earlier mode
    // 1. 0.1 gets the first mode, and a value that is not a number gets the last, 4.
    for (const Case& c :
         {Case{0.8f, 2}, Case{0.675f, 1}, Case{0.1f, 0}, Case{1.0f, 4}, Case{std::nanf(""), 4}})
    {
        m_config.m_rendererConfig.m_semiResolutionScreenScale = c.scale;
        EXPECT_EQ(m_helper.GetScreenMode(), c.mode) << c.scale;
    }
    EXPECT_STREQ(m_helper.GetScreenModeDesc(2), "75%");
    // There are five modes, so 7 is past the end and is answered as the last one. Setting mode 9
    // below is treated the same way: it stores the full scale and asks for one device reset.
    EXPECT_STREQ(m_helper.GetScreenModeDesc(7), "100%");
    m_helper.SetScreenMode(9);
    EXPECT_EQ(m_config.m_rendererConfig.m_semiResolutionScreenScale, 1.0f);
    EXPECT_EQ(m_services.calls, std::vector<std::string>{"reset"});
    // A window scale has no device mode behind it, so even a valid index gives null here.
    EXPECT_EQ(m_helper.GetScreenModeInfo(0), nullptr);
}

TEST_F(ConfigHelper, FullScreenModesComeFromTheDeviceAndOutsideIndicesAreRefused)
{
    // The flag is left at its default, which is full screen, so the table is filled from the
    // recorder's two device modes.
    m_helper.AdjustScreenModeTableToDisplayMode();
    EXPECT_EQ(m_helper.GetScreenModeCount(), 2u);
    EXPECT_STREQ(m_helper.GetScreenModeDesc(0), "800x600 (60Hz)");
    EXPECT_STREQ(m_helper.GetScreenModeDesc(1), "1280x720");
    EXPECT_EQ(m_helper.GetScreenMode(), 1u);
    m_helper.SetScreenMode(0);
    EXPECT_EQ(m_config.m_rendererConfig.m_fullScreenWidth, 800u);
    EXPECT_EQ(m_config.m_rendererConfig.m_fullScreenRefreshRate, 60u);

    LogCapture log;
    // Clears what the accepted change to mode 0 may have recorded, so the empty list below speaks
    // for the refused one alone.
    m_services.calls.clear();
    EXPECT_STREQ(m_helper.GetScreenModeDesc(2), "");
    // Unlike window scales, an outside index is not moved to the last mode: the stored size stays
    // at 800 and nothing is called. The two refused requests, description and change, log one line
    // each.
    m_helper.SetScreenMode(5);
    EXPECT_TRUE(m_services.calls.empty());
    EXPECT_EQ(m_config.m_rendererConfig.m_fullScreenWidth, 800u);
    EXPECT_EQ(log.Count("no screen mode"), 2);
}

TEST_F(ConfigHelper, SettersClampAsDocumented)
{
    m_helper.SetScreenResolutionScale(0.01f);
    EXPECT_EQ(m_helper.GetScreenResolutionScale(), 0.1f);
    m_helper.SetScreenResolutionScale(3.0f);
    EXPECT_EQ(m_helper.GetScreenResolutionScale(), 1.0f);
    m_helper.SetBrightness(2.0f);
    EXPECT_EQ(m_helper.GetBrightness(), 1.0f);
    m_helper.SetBrightness(-1.0f);
    EXPECT_EQ(m_helper.GetBrightness(), 0.0f);
    // Out-of-range levels go to 4 on both sides: -1 becomes 4 as well, not 0.
    for (auto [level, stored] : {std::pair{-1, 4u}, {2, 2u}, {9, 4u}})
    {
        m_helper.SetGFXQualityLevel(level);
        EXPECT_EQ(m_helper.GetGFXQualityLevel(), stored) << level;
    }
    m_helper.SetIntSetting(2, 77);
    // Index 4 is outside the settings, so the write is dropped and reading it gives 0.
    m_helper.SetIntSetting(4, 5);
    EXPECT_EQ(m_helper.GetIntSetting(2), 77u);
    EXPECT_EQ(m_helper.GetIntSetting(4), 0u);
}

TEST_F(ConfigHelper, SubtitlesShowUnlessOffOrAutomaticInEnglish)
{
    const LanguageID english = LanguageID::FromString("00000000-0000-0000-0000-000007800001");
    const LanguageID other = LanguageID::FromString("00000000-0000-0000-0000-000007800002");
    struct Case
    {
        u32 mode;
        LanguageID defaultLanguage;
        bool shown;
    };
    // Mode 0 is automatic and follows the default language: hidden for English, shown for the
    // other. Mode 1 shows subtitles even in English, and mode 2 hides them even in the other
    // language.
    for (const Case& c :
         {Case{0, english, false}, Case{0, other, true}, Case{1, english, true}, Case{2, other, false}})
    {
        m_helper.SetSubtitles(c.mode);
        m_services.defaultLanguage = c.defaultLanguage;
        EXPECT_EQ(m_helper.ShouldDisplaySubtitles(), c.shown) << c.mode;
    }
}

TEST_F(ConfigHelper, BindingRowsGrowOnSetAndAnswerPerRowKind)
{
    // Reading past the end of a row gives 0 and does not fail.
    EXPECT_EQ(m_helper.GetControl(2, 40), 0u);
    m_helper.SetPrimaryControl(2, 40, 30);
    // Setting index 40 grows the row to 41 entries, just enough to hold it.
    EXPECT_EQ(m_config.GetControlRow(2).Size(), 41);
    m_helper.SetSecondaryControl(0, 1, 0x1000);
    m_helper.SetPrimaryControl(3, 1, 7);
    m_helper.SetPrimaryControl(1, 1, 65537);
    // The third argument asks for the secondary binding, the one set for this row above.
    EXPECT_EQ(m_helper.GetControl(0, 1, true), 0x1000u);

    m_services.heldKey = 30;
    EXPECT_TRUE(m_helper.IsKeyOrButtonPressed(2, 40));
    // Entry 39 exists only because the row grew to reach 40; nothing was bound to it, so the held
    // key does not match.
    EXPECT_FALSE(m_helper.IsKeyOrButtonPressed(2, 39));
    m_services.heldKey = 0x1000;
    EXPECT_TRUE(m_helper.IsKeyOrButtonPressed(0, 1));
    m_services.heldKey = 7;
    EXPECT_TRUE(m_helper.IsKeyOrButtonPressed(3, 1));
    // Row 1 holds mouse codes, and its release is answered by the recorder's separate mouse field.
    m_services.upMouse = 65537;
    EXPECT_TRUE(m_helper.IsKeyOrButtonReleasedForTheFirstTime(1, 1));
    // The joystick row never reports a release, and unknown rows nothing.
    EXPECT_FALSE(m_helper.IsKeyOrButtonReleasedForTheFirstTime(3, 1));
    EXPECT_FALSE(m_helper.IsKeyOrButtonPressed(7, 1));

    m_helper.RemoveAllControls(2);
    EXPECT_EQ(m_config.GetControlRow(2).Size(), 0);
}

TEST_F(ConfigHelper, FirstPressedScansTakeKeysBeforeMouseButtons)
{
    m_services.downKey = 65538;
    EXPECT_EQ(m_helper.GetFirstPressedKey(), 65538u);
    m_services.downKey = 57;
    EXPECT_EQ(m_helper.GetFirstPressedKey(), 57u);
    m_services.downKey = 4096;
    EXPECT_EQ(m_helper.GetFirstPressedXControllerButton(), 4096u);
    // The pad scan returns a button only if it is among those it tries. 4096 is one of them; 1024
    // is not, so the result is 0 although the recorder would report it as down.
    m_services.downKey = 1024;
    EXPECT_EQ(m_helper.GetFirstPressedXControllerButton(), 0u);
}

TEST_F(ConfigHelper, KeyNamesUseTheMouseTextsAndUpperCaseOnRequest)
{
    // Null stands in for the text box because the recorder ignores it. Code 65540 is a mouse code
    // and goes through a localized text; 30 and 31 take the key's own name, in capitals only when
    // the last argument is true.
    m_helper.AppendKeyName(nullptr, 65540);
    m_helper.AppendKeyName(nullptr, 30, true);
    m_helper.AppendKeyName(nullptr, 31);
    EXPECT_EQ(m_services.calls,
              (std::vector<std::string>{"wide text for System/MouseButtons/RightDoubleClick", "utf8 KEY30",
                                        "utf8 key31"}));
}

TEST_F(ConfigHelper, InputModeNotifiesOnlyOnAChange)
{
    m_config.m_inputMode = 1;
    m_helper.SetInputMode(1);
    EXPECT_TRUE(m_services.calls.empty());
    // A value out of range is stored as 4. That differs from the current 1, so the icons are
    // refreshed first and the change is announced after.
    m_helper.SetInputMode(-3);
    EXPECT_EQ(m_helper.GetInputMode(), 4u);
    EXPECT_EQ(m_services.calls, (std::vector<std::string>{"icons", "input mode changed"}));
}

TEST_F(ConfigHelper, SeriousSettingsResetRebuildThenAskForTheWindow)
{
    m_config.m_fullScreenMode = false;
    m_config.m_rendererConfig.m_semiResolutionScreenScale = 0.5f;
    // The order matters: the device reset is requested and the renderer flushed with a wait before
    // meshes, textures and effects are rebuilt. The window request comes last.
    m_helper.ApplySeriousGFXSettings();
    EXPECT_EQ(m_services.calls,
              (std::vector<std::string>{"reset", "flush wait", "mesh templates", "particle textures",
                                        "effect contexts", "windowed", "size 960x540"}));
    m_services.calls.clear();
    // In full screen the requested size comes from the stored width and height, not from the
    // desktop and the scale.
    m_config.m_fullScreenMode = true;
    m_config.m_rendererConfig.m_fullScreenWidth = 1280;
    m_config.m_rendererConfig.m_fullScreenHeight = 720;
    m_helper.ApplySeriousGFXSettings();
    EXPECT_EQ(m_services.calls.back(), "size 1280x720");
}

TEST_F(ConfigHelper, SavingTellsTheDelegateFirstAndAnalyticsNeedTheFlag)
{
    EXPECT_TRUE(m_helper.SaveConfig());
    // Sent before analytics are switched on, so it must leave no trace in the list below.
    m_helper.AnalyticsBegin("ignored");
    m_helper.EnableVornexAnalytics(true);
    m_helper.AnalyticsBegin("Event");
    m_helper.AnalyticsEnd();
    EXPECT_EQ(m_services.calls, (std::vector<std::string>{"before save", "save", "begin Event", "end"}));
}

TEST_F(ConfigHelper, ToAsciiUnsafeConvertsIntoItsSharedBufferAndCutsWhatDoesNotFit)
{
    EXPECT_EQ(m_helper.ToAsciiUnsafe(nullptr), nullptr);
    LuaUnicodeString text(u"Zażółć");
    // Accented letters come through as UTF-8 in spite of the method's name: these 6 letters take
    // 10 bytes. The result lies in a buffer the next call overwrites, so it is compared at once.
    EXPECT_STREQ(m_helper.ToAsciiUnsafe(&text), "Zażółć");
    std::u16string longText(600, u'x');
    LuaUnicodeString tooLong(longText.c_str());
    // Of 600 letters 511 are kept, which with the closing zero makes 512 bytes.
    EXPECT_EQ(std::string(m_helper.ToAsciiUnsafe(&tooLong)), std::string(511, 'x'));
}

TEST(ConfigHelperResources, LogResourcesUsageVisitsEveryListedSceneInOrder)
{
    testsupport::TempHome home;
    std::filesystem::create_directories(home.Path() + "/common");
    ASSERT_TRUE(FileSystem::Get().MountDirectory("Common", ("/" + home.Path() + "/common").c_str()));
    SceneNamesTable table;
    table.m_sceneNames.Add(NameString("Shelter"));
    table.m_sceneNames.Add(NameString("Street"));
    // The helper is given no list of scenes; it reads this table from the mounted folder, so the
    // table has to be saved under this name before the call.
    ASSERT_TRUE(table.SolidSerializeToFile("Scenes", "Config", "Common", 0));

    RecordingServices services;
    LUAConfigHelper helper;
    helper.SetServices(&services);
    LogCapture log;
    helper.LogResourcesUsage();
    // The mount points into this test's temporary folder and the file system is shared, so it is
    // taken down before the folder object goes away.
    FileSystem::Get().UnmountAll();

    // Each scene is switched to before its textures are logged, so a listing belongs to the scene
    // named just ahead of it.
    EXPECT_EQ(services.calls,
              (std::vector<std::string>{"switch Shelter", "textures", "switch Street", "textures"}));
    EXPECT_TRUE(log.Contains("changing scene to: Street"));
    EXPECT_TRUE(log.Contains("===START Textures used on scene: Shelter ==="));
    EXPECT_TRUE(log.Contains("===END Textures used on scene: Street ==="));
}
} // namespace

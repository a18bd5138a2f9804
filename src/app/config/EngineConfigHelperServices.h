#pragma once
#include "app/config/ConfigHelperServices.h"

// The settings facade's services over the program's subsystems: the game
// object's input, window requests and scene switch, the renderer, the sound
// engine, the effect definitions, the string manager, the game delegate and
// the engine analytics. Steps whose subsystem does not exist yet (the UI's
// input icons and text layout, the fonts, the templates' rendering data, the
// texture report) do nothing. Main thread.
class EngineConfigHelperServices final : public ConfigHelperServices
{
public:
    u32 GetScreenModeCount() override;
    ScreenModeInfo GetScreenModeInfo(u32 index) override;
    u32 FindScreenMode(u32 width, u32 height, u32 refreshRate) override;
    void GetDesktopSize(u32& width, u32& height) override;

    void RequestDeviceReset() override;
    void FlushRenderer(bool wait) override;
    void SetBrightness(float value) override;
    void RebuildShadingState() override;
    void SetFrontToBackSorting(bool on) override;
    void ReloadParticleTextures() override;
    void RebuildEffectContexts() override;
    void SetFullScreenRequest(bool fullScreen) override;
    void RequestScreenResolutionChange(u32 width, u32 height) override;

    void SetVolumes(float sfx, float music, float voice) override;

    const char* GetLanguageName(const LanguageID& language) override;
    LanguageID GetDefaultLanguage() override;
    void LoadCurrentLanguage() override;

    void OnInputModeChanged() override;
    void OnLanguageChanged() override;
    void OnBeforeConfigSave() override;
    bool SaveConfigFile() override;

    bool IsKeyPressed(u32 code) override;
    bool IsKeyPressedForTheFirstTime(u32 code) override;
    bool IsKeyReleasedForTheFirstTime(u32 code) override;
    bool IsMouseButtonReleasedForTheFirstTime(u32 code) override;
    bool IsPadButtonPressed(u32 buttons, i32 pad) override;
    bool IsPadButtonPressedForTheFirstTime(u32 buttons, i32 pad) override;
    bool IsPadButtonReleasedForTheFirstTime(u32 buttons, i32 pad) override;
    bool IsJoystickButtonPressed(i32 button) override;
    bool IsJoystickButtonPressedForTheFirstTime(i32 button) override;
    void GetKeyName(char* buffer, u32 size, u32 code) override;
    void SetPadVibration(float left, float right, i32 pad) override;
    void AppendWideText(UITextBase* element, const unichar* text) override;
    void AppendUtf8Text(UITextBase* element, const char* text) override;
    const unichar* GetLocalizedText(const char* key) override;

    void AnalyticsBegin(const char* name) override;
    void AnalyticsAddFloat(const char* name, float value) override;
    void AnalyticsAddInt(const char* name, i32 value) override;
    void AnalyticsAddString(const char* name, const char* value) override;
    void AnalyticsEnd() override;

    void SwitchSceneAndUpdate(const char* sceneName) override;
    // A whole collection cycle of the engine's script host.
    void CollectScriptGarbage() override;
    // The project configuration's "Distribution tag" ("" when unset).
    const char* GetDistroTag() override;

private:
    // The display's modes sorted by width, height and refresh, read once.
    void ReadScreenModes();

    bool m_screenModesRead = false;
    u32 m_screenModeCount = 0;
    ScreenModeInfo m_screenModes[256];
};

#pragma once
#include "platform/Types.h"
#include "text/LanguageID.h"

class UITextBase;

// One display mode of the rendering device's list.
struct ScreenModeInfo
{
    u32 Width = 0;
    u32 Height = 0;
    u32 RefreshRate = 0;
};

// Everything the settings facade does beyond the configuration itself: the
// renderer, sound, UI, templates and effects, the window, the string
// manager, input, analytics and the game delegate. The program's
// implementation (EngineConfigHelperServices) calls the subsystems; tests
// record the calls. Every default does nothing or answers "nothing there".
// Main thread.
class ConfigHelperServices
{
public:
    virtual ~ConfigHelperServices() = default;

    // The device's display modes, sorted; FindScreenMode answers the exact
    // match or the place where that mode would sort in.
    virtual u32 GetScreenModeCount() { return 0; }
    virtual ScreenModeInfo GetScreenModeInfo(u32 index)
    {
        (void)index;
        return {};
    }
    virtual u32 FindScreenMode(u32 width, u32 height, u32 refreshRate)
    {
        (void)width;
        (void)height;
        (void)refreshRate;
        return 0;
    }
    virtual void GetDesktopSize(u32& width, u32& height)
    {
        width = 0;
        height = 0;
    }

    // Renderer.
    virtual void RequestDeviceReset() {}
    virtual void FlushRenderer(bool wait) { (void)wait; }
    virtual void SetBrightness(float value) { (void)value; }
    virtual void RebuildShadingState() {}
    virtual void SetFrontToBackSorting(bool on) { (void)on; }
    // Templates and effects, for a new device.
    virtual void RebuildMeshTemplates() {}
    virtual void ReloadParticleTextures() {}
    virtual void RebuildEffectContexts() {}
    // The main loop's window requests.
    virtual void SetFullScreenRequest(bool fullScreen) { (void)fullScreen; }
    virtual void RequestScreenResolutionChange(u32 width, u32 height)
    {
        (void)width;
        (void)height;
    }

    // Sound: SFX, music, voice.
    virtual void SetVolumes(float sfx, float music, float voice)
    {
        (void)sfx;
        (void)music;
        (void)voice;
    }

    // UI.
    virtual void RefreshInputIcons() {}
    virtual void RelayoutTexts() {}
    virtual void RebuildFonts() {}

    // Strings. The language's registered name, or null.
    virtual const char* GetLanguageName(const LanguageID& language)
    {
        (void)language;
        return nullptr;
    }
    virtual LanguageID GetDefaultLanguage() { return {}; }
    virtual void LoadCurrentLanguage() {}

    // The game delegate's hooks.
    virtual void OnInputModeChanged() {}
    virtual void OnLanguageChanged() {}
    virtual void OnBeforeConfigSave() {}
    virtual bool SaveConfigFile() { return false; }

    // Input of this frame. Keys and mouse buttons by key code; pad buttons
    // by button bits on a pad (256: any); joystick buttons 0-31.
    virtual bool IsKeyPressed(u32 code)
    {
        (void)code;
        return false;
    }
    virtual bool IsKeyPressedForTheFirstTime(u32 code)
    {
        (void)code;
        return false;
    }
    virtual bool IsKeyReleasedForTheFirstTime(u32 code)
    {
        (void)code;
        return false;
    }
    virtual bool IsMouseButtonReleasedForTheFirstTime(u32 code)
    {
        (void)code;
        return false;
    }
    virtual bool IsPadButtonPressed(u32 buttons, i32 pad)
    {
        (void)buttons;
        (void)pad;
        return false;
    }
    virtual bool IsPadButtonPressedForTheFirstTime(u32 buttons, i32 pad)
    {
        (void)buttons;
        (void)pad;
        return false;
    }
    virtual bool IsPadButtonReleasedForTheFirstTime(u32 buttons, i32 pad)
    {
        (void)buttons;
        (void)pad;
        return false;
    }
    virtual bool IsJoystickButtonPressed(i32 button)
    {
        (void)button;
        return false;
    }
    virtual bool IsJoystickButtonPressedForTheFirstTime(i32 button)
    {
        (void)button;
        return false;
    }
    virtual void GetKeyName(char* buffer, u32 size, u32 code)
    {
        (void)code;
        if (size > 0)
            buffer[0] = 0;
    }
    virtual void SetPadVibration(float left, float right, i32 pad)
    {
        (void)left;
        (void)right;
        (void)pad;
    }
    // Appends UTF-16 or UTF-8 text to a UI text element.
    virtual void AppendWideText(UITextBase* element, const unichar* text)
    {
        (void)element;
        (void)text;
    }
    virtual void AppendUtf8Text(UITextBase* element, const char* text)
    {
        (void)element;
        (void)text;
    }
    // The key's localized text in the current language, or null.
    virtual const unichar* GetLocalizedText(const char* key)
    {
        (void)key;
        return nullptr;
    }

    // Engine analytics.
    virtual void AnalyticsBegin(const char* name) { (void)name; }
    virtual void AnalyticsAddFloat(const char* name, float value)
    {
        (void)name;
        (void)value;
    }
    virtual void AnalyticsAddInt(const char* name, i32 value)
    {
        (void)name;
        (void)value;
    }
    virtual void AnalyticsAddString(const char* name, const char* value)
    {
        (void)name;
        (void)value;
    }
    virtual void AnalyticsEnd() {}

    // The resource report: switch to the scene and run one update, then log
    // the textures in use.
    virtual void SwitchSceneAndUpdate(const char* sceneName) { (void)sceneName; }
    virtual void LogTexturesInUse() {}
    virtual void CollectScriptGarbage() {}
    virtual const char* GetDistroTag() { return ""; }
};

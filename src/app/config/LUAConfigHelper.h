#pragma once
#include "app/config/ConfigHelperServices.h"
#include "core/containers/SharedCString.h"
#include "platform/Types.h"
#include "text/LanguageID.h"

class EngineConfig;
class LuaUnicodeString;
class UITextBase;
struct SimpleGUID;

// The scripts' window on the engine configuration (scripts: gConfigHelper):
// the options menus read and change screen mode, graphics quality,
// brightness, volumes, language, subtitles, input mode and key bindings
// through it, save the configuration, query raw input for key rebinding and
// send analytics events. Setters clamp as documented; everything beyond the
// configuration goes through its services. Main thread.
class LUAConfigHelper
{
public:
    // The five windowed resolution scales of the desktop size.
    static constexpr u32 kWindowedScaleCount = 5;
    static constexpr float kWindowedScales[kWindowedScaleCount] = {0.5f, 0.6f, 0.75f, 0.9f, 1.0f};
    static constexpr u32 kAnyPad = 256;
    // Binding rows.
    static constexpr u32 kGamePadRow = 0;
    static constexpr u32 kMouseRow = 1;
    static constexpr u32 kKeyboardRow = 2;
    static constexpr u32 kDIPadRow = 3;
    // Mouse button codes (left, right, middle, then their double clicks).
    static constexpr u32 kFirstMouseCode = 65536;
    static constexpr u32 kLastMouseCode = 65541;

    LUAConfigHelper() = default;
    LUAConfigHelper(const LUAConfigHelper&) = delete;
    LUAConfigHelper& operator=(const LUAConfigHelper&) = delete;

    // The program's facade.
    static LUAConfigHelper& GetInstance();

    // Not owned; null: every getter answers a default and setters do nothing.
    void SetConfig(EngineConfig* config) { m_config = config; }
    EngineConfig* GetConfig() const { return m_config; }
    // Not owned; null: the do-nothing services.
    void SetServices(ConfigHelperServices* services);

    // Screen.
    void AdjustScreenModeTableToDisplayMode();
    bool IsFullScreenTable() const { return m_fullScreenTable; }
    u32 GetScreenModeCount();
    // Shared buffer, valid until the next call.
    const char* GetScreenModeDesc(u32 index);
    u32 GetScreenMode();
    void SetScreenMode(u32 index);
    float GetScreenResolutionScale() const;
    void SetScreenResolutionScale(float scale);
    bool GetFullScreen() const;
    void SetFullScreen(bool fullScreen);
    // A request for a new device, in three steps: reset and flush; rebuild
    // template and effect data; tell the main loop the window it wants.
    void ApplySeriousGFXSettings();
    u32 GetScreenPhysicalSize() const { return 0; }
    bool IsHDMode() const;
    // The full-screen table's entry, or null (windowed table, or outside).
    const ScreenModeInfo* GetScreenModeInfo(u32 index);

    // Graphics.
    u32 GetGFXQualityLevel() const;
    void SetGFXQualityLevel(i32 level);
    float GetBrightness() const;
    void SetBrightness(float brightness);
    bool GetOutlineState() const;
    void SetOutlineState(bool on);
    void ToggleShadows();
    void ToggleVSync();
    void EnableFrontToBackSorting(bool on);

    // Sound.
    float GetMusicVolume() const;
    float GetSFXVolume() const;
    float GetVoiceVolume() const;
    void SetMusicVolume(float volume);
    void SetSFXVolume(float volume);
    void SetVoiceVolume(float volume);
    void SetVolumes(float music, float sfx, float voice);

    // Language.
    // The configured text language, kept here so that scripts can hold a
    // read-only view of it; each call refreshes it.
    const LanguageID& GetLanguage();
    void SetLanguage(const LanguageID& language);
    // The English name of table language `index` when the project allows
    // it, else null.
    const char* GetLanguageNameIfAvailable(u32 index) const;
    // A new script-owned string with the key's text in the current language
    // (empty when the key has none); null when memory runs out.
    LuaUnicodeString* GetLocalizedString(const char* key);
    u32 GetSubtitles() const;
    void SetSubtitles(u32 mode);
    bool ShouldDisplaySubtitles();
    // The text in the system code page in one shared 512-byte buffer (valid
    // until the next call), cut where it no longer fits; null for null.
    const char* ToAsciiUnsafe(const LuaUnicodeString* text);

    // Input.
    u32 GetInputMode() const;
    void SetInputMode(i32 mode);
    u32 GetControl(u32 row, u32 action, bool secondary = false) const;
    void SetPrimaryControl(u32 row, u32 action, u32 code);
    void SetSecondaryControl(u32 row, u32 action, u32 code);
    void RemoveAllControls(u32 row);
    u32 GetControlDefinitionEstablishedMagic() const;
    void SetControlDefinitionEstablishedMagic(u32 value);
    bool IsKeyOrButtonPressed(u32 row, u32 action, i32 pad = kAnyPad);
    bool IsKeyOrButtonPressedForTheFirstTime(u32 row, u32 action, i32 pad = kAnyPad);
    bool IsKeyOrButtonReleasedForTheFirstTime(u32 row, u32 action, i32 pad = kAnyPad);
    u32 GetFirstPressedKey();
    u32 GetFirstPressedXControllerButton(i32 pad = kAnyPad);
    u32 GetFirstPressedDIControllerButton(i32 device = kAnyPad);
    void AppendKeyName(UITextBase* element, u32 code, bool upperCase = false);
    bool GetXControllerVibrationsEnabled() const;
    void SetXControllerVibrationsEnabled(bool on);
    void VibrateXController(float left, float right, i32 pad = kAnyPad);

    // System.
    bool SaveConfig();
    bool CheckIfFileExists(const char* name, const char* extension, const char* folder) const;
    // A read-only view into the configuration; null without one.
    const SimpleGUID* GetUserGUID() const;
    void SetUserGUID(const SimpleGUID& guid);
    bool GetUserGUIDEstablished() const;
    void SetUserGUIDEstablished(bool established);
    u32 GetNetworkPort() const;
    void SetNetworkPort(u32 port);
    const char* GetActiveConfigurationProfiles() const;
    void EnableConsole(bool on = true);
    const char* GetDistroTag();
    const char* GetPlatformString() const { return "PC"; }
    const char* GetEulaUrl() const { return ""; }
    const char* GetPrivacyPolicyUrl() const { return ""; }
    const char* GetTermsOfServiceUrl() const { return ""; }
    // Walks every scene of "Common/Scenes.Config", logging the textures each uses.
    void LogResourcesUsage();
    void PerformLuaFullGCCycle();

    // Analytics, ignored while engine analytics is off.
    void EnableVornexAnalytics(bool on) { m_analyticsEnabled = on; }
    void EnableFlurryOrApsalarAnalytics(bool on) { m_externalAnalyticsEnabled = on; }
    void AnalyticsBegin(const char* name);
    void AnalyticsAddFloat(const char* name, float value);
    void AnalyticsAddInt(const char* name, i32 value);
    void AnalyticsAddString(const char* name, const char* value);
    void AnalyticsEnd();

    // "CustomParam0".."CustomParam3" for compiled game code; 0 (and
    // nothing stored) outside them.
    u32 GetIntSetting(u32 index) const;
    void SetIntSetting(u32 index, u32 value);

private:
    template <class Test> bool AnyBinding(u32 row, u32 action, Test test) const;

    ConfigHelperServices& Services() { return *m_services; }

    EngineConfig* m_config = nullptr;
    ConfigHelperServices m_noServices;
    ConfigHelperServices* m_services = &m_noServices;
    bool m_analyticsEnabled = false;
    bool m_externalAnalyticsEnabled = false;
    bool m_fullScreenTable = true;
    ScreenModeInfo m_screenModeInfo;
    LanguageID m_language;
    char m_screenModeDesc[64] = {};
    char m_asciiBuffer[512] = {};
};

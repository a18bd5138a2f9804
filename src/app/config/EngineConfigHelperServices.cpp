/*
 * Forwards the settings facade's requests to the game object, renderer, sound engine, string
 * manager, delegate and analytics, and turns an absent string manager or delegate into a neutral
 * answer or no action. The one state it keeps is the display mode list, which is filled on first
 * use and then shared by the count, lookup and search methods. The other calls fetch their
 * subsystem anew each time, so nothing is cached from it.
 */
#include "app/config/EngineConfigHelperServices.h"

#include "app/delegate/GameDelegate.h"
#include "app/engine/VornexEngine.h"
#include "app/game/Game.h"
#include "audio/SoundEngine.h"
#include "core/text/CodePage.h"
#include "effects/EffectDefinitions.h"
#include "localization/StringManager.h"
#include "online/VornexAnalytics.h"
#include "platform/window/DisplayModes.h"
#include "reflection/config/ProjectConfig.h"
#include "renderer/VornexRenderer.h"
#include "ui/elements/UITextBase.h"

#include <algorithm>

namespace
{
// Width decides first, then height, then refresh rate. The sort and the binary search must both
// use this order, or FindScreenMode would search a list that is not sorted for it.
bool SortsBefore(const ScreenModeInfo& a, const ScreenModeInfo& b)
{
    if (a.Width != b.Width)
        return a.Width < b.Width;
    if (a.Height != b.Height)
        return a.Height < b.Height;
    return a.RefreshRate < b.RefreshRate;
}
} // namespace

void EngineConfigHelperServices::ReadScreenModes()
{
    if (m_screenModesRead)
        return;
    // Set before the enumeration, so a failed read is not repeated: the list then stays empty and
    // the count 0.
    m_screenModesRead = true;
    platform::DisplayModeList list;
    if (!platform::EnumeratePrimaryDisplayModes(list))
        return;
    // Copying stops when the array's 256 entries are full; modes after that are dropped before the
    // sort, in the order the display lists them.
    for (u32 i = 0; i < list.Count() && m_screenModeCount < std::size(m_screenModes); ++i)
        m_screenModes[m_screenModeCount++] = {list[i].width, list[i].height, list[i].refreshRate};
    std::sort(m_screenModes, m_screenModes + m_screenModeCount, SortsBefore);
}

u32 EngineConfigHelperServices::GetScreenModeCount()
{
    ReadScreenModes();
    return m_screenModeCount;
}

ScreenModeInfo EngineConfigHelperServices::GetScreenModeInfo(u32 index)
{
    ReadScreenModes();
    // An index past the list gives a mode of zeros, which covers the end position FindScreenMode
    // can answer.
    return index < m_screenModeCount ? m_screenModes[index] : ScreenModeInfo{};
}

u32 EngineConfigHelperServices::FindScreenMode(u32 width, u32 height, u32 refreshRate)
{
    ReadScreenModes();
    const ScreenModeInfo wanted{width, height, refreshRate};
    // The first mode not sorting before the wanted one. With 1280x720 and 1920x1080 at 60 Hz,
    // 1600x900 answers 1, and 2560x1440 answers 2, which equals the count. A caller that needs an
    // exact match must compare the mode found.
    return static_cast<u32>(
        std::lower_bound(m_screenModes, m_screenModes + m_screenModeCount, wanted, SortsBefore) -
        m_screenModes);
}

void EngineConfigHelperServices::GetDesktopSize(u32& width, u32& height)
{
    platform::DisplayMode desktop;
    const bool known = platform::ReadDesktopDisplayMode(desktop);
    // Both sizes are written even when the read fails, so the caller gets 0 x 0 rather than its
    // old values.
    width = known ? desktop.width : 0;
    height = known ? desktop.height : 0;
}

void EngineConfigHelperServices::RequestDeviceReset()
{
    GetVornexRenderer().RequestDeviceReset();
}

void EngineConfigHelperServices::FlushRenderer(bool wait)
{
    // Tasks are flushed only while the renderer runs; otherwise the call returns at once, even
    // with wait set.
    if (GetVornexRenderer().IsRunning())
        GetVornexRenderer().FlushTasks(wait);
}

void EngineConfigHelperServices::SetBrightness(float value)
{
    GetVornexRenderer().SetBrightness(value);
}

void EngineConfigHelperServices::RebuildShadingState()
{
    GetVornexRenderer().RebuildShadingState();
}

void EngineConfigHelperServices::SetFrontToBackSorting(bool on)
{
    GetVornexRenderer().EnableFrontToBackSorting(on);
}

void EngineConfigHelperServices::ReloadParticleTextures()
{
    EffectDefinitions::ReloadParticleTextures();
}

void EngineConfigHelperServices::RebuildEffectContexts()
{
    EffectDefinitions::RebuildContexts();
}

void EngineConfigHelperServices::SetFullScreenRequest(bool fullScreen)
{
    // This and the resolution change below go to the game object as requests, not to the renderer.
    GetGame().RequestFullScreen(fullScreen);
}

void EngineConfigHelperServices::RequestScreenResolutionChange(u32 width, u32 height)
{
    GetGame().RequestScreenResoultionChange(width, height);
}

void EngineConfigHelperServices::SetVolumes(float sfx, float music, float voice)
{
    // The order here is sfx, music, voice, whereas LUAConfigHelper::SetVolumes takes music first.
    // All three are floats, so a swap would still compile.
    GetSoundEngine().SetVolumes(sfx, music, voice);
}

const char* EngineConfigHelperServices::GetLanguageName(const LanguageID& language)
{
    // Null stands both for no string manager and for a null name from it;
    // LUAConfigHelper::SetLanguage then stores "Default".
    return g_stringManager != nullptr ? g_stringManager->GetLanguageName(language) : nullptr;
}

LanguageID EngineConfigHelperServices::GetDefaultLanguage()
{
    return g_stringManager != nullptr ? g_stringManager->GetDefaultLanguage() : LanguageID{};
}

void EngineConfigHelperServices::LoadCurrentLanguage()
{
    // Loads whichever language the manager reports as current, so a new choice must be in the
    // configuration before this call.
    if (g_stringManager != nullptr)
        g_stringManager->LoadLanguage(g_stringManager->GetCurrentLanguage());
}

void EngineConfigHelperServices::OnInputModeChanged()
{
    // The delegate is optional. Each of the three hooks fetches it again, so a replaced or removed
    // delegate is respected.
    if (GameDelegate* gameDelegate = GetGame().GetDelegate())
        gameDelegate->OnInputModeChanged();
}

void EngineConfigHelperServices::OnLanguageChanged()
{
    if (GameDelegate* gameDelegate = GetGame().GetDelegate())
        gameDelegate->OnLanguageChanged();
}

void EngineConfigHelperServices::OnBeforeConfigSave()
{
    if (GameDelegate* gameDelegate = GetGame().GetDelegate())
        gameDelegate->OnBeforeConfigSave();
}

bool EngineConfigHelperServices::SaveConfigFile()
{
    // The result goes back through LUAConfigHelper::SaveConfig, which runs OnBeforeConfigSave
    // first.
    return GetVornexEngine().SaveConfig();
}

bool EngineConfigHelperServices::IsKeyPressed(u32 code)
{
    return GetGame().IsKeyPressed(code);
}

bool EngineConfigHelperServices::IsKeyPressedForTheFirstTime(u32 code)
{
    return GetGame().IsKeyPressedForTheFirstTime(code);
}

bool EngineConfigHelperServices::IsKeyReleasedForTheFirstTime(u32 code)
{
    return GetGame().IsKeyReleasedForTheFirstTime(code);
}

bool EngineConfigHelperServices::IsMouseButtonReleasedForTheFirstTime(u32 code)
{
    return GetGame().IsMouseButtonReleasedForTheFirstTime(code);
}

bool EngineConfigHelperServices::IsPadButtonPressed(u32 buttons, i32 pad)
{
    // Button bits and pad number pass unchanged, including the 256 that means any pad.
    return GetGame().IsXControllerKeyPressed(buttons, pad);
}

bool EngineConfigHelperServices::IsPadButtonPressedForTheFirstTime(u32 buttons, i32 pad)
{
    return GetGame().IsXControllerKeyPressedForTheFirstTime(buttons, pad);
}

bool EngineConfigHelperServices::IsPadButtonReleasedForTheFirstTime(u32 buttons, i32 pad)
{
    return GetGame().IsXControllerKeyReleasedForTheFirstTime(buttons, pad);
}

bool EngineConfigHelperServices::IsJoystickButtonPressed(i32 button)
{
    return GetGame().IsDIControllerButtonPressed(button);
}

bool EngineConfigHelperServices::IsJoystickButtonPressedForTheFirstTime(i32 button)
{
    return GetGame().IsDIControllerButtonPressedForTheFirstTime(button);
}

void EngineConfigHelperServices::GetKeyName(char* buffer, u32 size, u32 code)
{
    GetGame().GetKeyName(buffer, size, code);
}

void EngineConfigHelperServices::SetPadVibration(float left, float right, i32 pad)
{
    GetGame().SetGamepadVibration(left, right, pad);
}

void EngineConfigHelperServices::AppendWideText(UITextBase* element, const unichar* text)
{
    // The conversion writes no terminator: the buffer starts zeroed and
    // keeps its last byte for it.
    char narrow[1024] = {};
    // Text whose conversion fails is not appended at all, not even in part.
    if (element != nullptr && text != nullptr && ToNarrow(narrow, sizeof(narrow) - 1, text, kCodePageUtf8))
        element->AppendText(narrow);
}

void EngineConfigHelperServices::AppendUtf8Text(UITextBase* element, const char* text)
{
    if (element != nullptr && text != nullptr)
        element->AppendText(text);
}

const unichar* EngineConfigHelperServices::GetLocalizedText(const char* key)
{
    // Without a string manager the answer is null, which LUAConfigHelper::GetLocalizedString wraps
    // like any other text pointer.
    return g_stringManager != nullptr ? g_stringManager->GetString(key, LanguageID{}, true, true) : nullptr;
}

void EngineConfigHelperServices::AnalyticsBegin(const char* name)
{
    // The begin, add and end calls are passed on one at a time to the same analytics object;
    // keeping them in order is up to the caller.
    VornexAnalytics::Get().Begin(name);
}

void EngineConfigHelperServices::AnalyticsAddFloat(const char* name, float value)
{
    VornexAnalytics::Get().AddFloat(name, value);
}

void EngineConfigHelperServices::AnalyticsAddInt(const char* name, i32 value)
{
    VornexAnalytics::Get().AddInt(name, value);
}

void EngineConfigHelperServices::AnalyticsAddString(const char* name, const char* value)
{
    VornexAnalytics::Get().AddString(name, value);
}

void EngineConfigHelperServices::AnalyticsEnd()
{
    VornexAnalytics::Get().End(true);
}

void EngineConfigHelperServices::SwitchSceneAndUpdate(const char* sceneName)
{
    Game& game = GetGame();
    game.SwitchScene(sceneName, 0);
    // The update comes after the switch and within this call, so a caller such as
    // LogResourcesUsage can go straight on to its texture log.
    game.Update(true);
}

void EngineConfigHelperServices::CollectScriptGarbage()
{
    GetVornexEngine().CollectScriptGarbage();
}

const char* EngineConfigHelperServices::GetDistroTag()
{
    // An unset tag becomes an empty string, so callers can use the result without a null check.
    return g_projectConfig.m_distributionTag != nullptr ? g_projectConfig.m_distributionTag : "";
}

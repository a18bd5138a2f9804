/*
 * Gives scripts one object through which they read and change the engine configuration and reach
 * the program's services. Getters read m_config and fall back to a neutral value without one;
 * setters write it and, where a subsystem must follow, call the services afterwards. Screen mode
 * indices refer to either the display's modes or the windowed scales, as m_fullScreenTable says,
 * so scripts must refresh that choice after switching full screen. Several results live in member
 * buffers and last only until the same method is called again.
 */
#include "app/config/LUAConfigHelper.h"

#include "app/config/SceneNamesTable.h"
#include "core/log/GameConsole.h"
#include "core/text/CodePage.h"
#include "filesystem/FileSystem.h"
#include "reflection/config/EngineConfig.h"
#include "reflection/config/ProjectConfig.h"
#include "script/LuaUnicodeString.h"
#include "text/LanguageTable.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace
{
constexpr LanguageID kEnglish = LanguageID::FromString("00000000-0000-0000-0000-000007800001");

// Negative values also become 4, the highest level: -1 and 7 both give 4, while 3 stays 3.
u32 ClampLevel(i32 value)
{
    return value < 0 || value > 4 ? 4u : static_cast<u32>(value);
}
} // namespace

LUAConfigHelper& LUAConfigHelper::GetInstance()
{
    static LUAConfigHelper s_helper;
    return s_helper;
}

void LUAConfigHelper::SetServices(ConfigHelperServices* services)
{
    // Null selects the do-nothing services, so m_services holds a usable object after this call.
    // The helper keeps only the pointer, so the services passed in must outlive their use here.
    m_services = services != nullptr ? services : &m_noServices;
}

void LUAConfigHelper::AdjustScreenModeTableToDisplayMode()
{
    // SetFullScreen does not touch this flag. Until this runs, counts, descriptions and indices
    // keep referring to the table used before.
    m_fullScreenTable = GetFullScreen();
}

u32 LUAConfigHelper::GetScreenModeCount()
{
    return m_fullScreenTable ? Services().GetScreenModeCount() : kWindowedScaleCount;
}

const char* LUAConfigHelper::GetScreenModeDesc(u32 index)
{
    // Cleared first, so an unknown full-screen mode returns an empty string and not the previous
    // description.
    m_screenModeDesc[0] = 0;
    if (!m_fullScreenTable)
    {
        // An index past the windowed table describes its last scale, with no warning.
        const float scale = kWindowedScales[index < kWindowedScaleCount ? index : kWindowedScaleCount - 1];
        // The cast drops any fraction; a scale of 0.5 prints as 50%.
        std::snprintf(m_screenModeDesc, sizeof(m_screenModeDesc), "%u%%", static_cast<u32>(scale * 100.0f));
        return m_screenModeDesc;
    }
    if (index >= Services().GetScreenModeCount())
    {
        GameConsole::PrintWarningMessage(kChannelEngine, "GetScreenModeDesc: no screen mode %u", index);
        return m_screenModeDesc;
    }
    const ScreenModeInfo mode = Services().GetScreenModeInfo(index);
    // A refresh rate of 0 is left out: 1920x1080 at 60 prints "1920x1080 (60Hz)", at 0 just
    // "1920x1080".
    if (mode.RefreshRate != 0)
        std::snprintf(m_screenModeDesc, sizeof(m_screenModeDesc), "%ux%u (%uHz)", mode.Width, mode.Height,
                      mode.RefreshRate);
    else
        std::snprintf(m_screenModeDesc, sizeof(m_screenModeDesc), "%ux%u", mode.Width, mode.Height);
    return m_screenModeDesc;
}

u32 LUAConfigHelper::GetScreenMode()
{
    if (m_config == nullptr)
        return 0;
    const RendererConfigContainer& renderer = m_config->m_rendererConfig;
    // A stored mode that the display does not list answers the place where it would sort in, which
    // can equal the mode count.
    if (m_fullScreenTable)
        return Services().FindScreenMode(renderer.m_fullScreenWidth, renderer.m_fullScreenHeight,
                                         renderer.m_fullScreenRefreshRate);
    // Strictly nearer wins, so on a tie the earlier (smaller) scale stays; a
    // value that compares with nothing leaves the last.
    u32 nearest = kWindowedScaleCount - 1;
    float nearestDistance = std::numeric_limits<float>::infinity();
    for (u32 i = 0; i < kWindowedScaleCount; ++i)
    {
        // The stored scale need not be a table entry, since SetScreenResolutionScale accepts
        // values in between. If neighbouring entries were 0.5 and 0.75, a stored 0.6 would pick
        // 0.5, at distance 0.1 against 0.15.
        const float distance = std::fabs(kWindowedScales[i] - renderer.m_semiResolutionScreenScale);
        if (distance < nearestDistance)
        {
            nearest = i;
            nearestDistance = distance;
        }
    }
    return nearest;
}

void LUAConfigHelper::SetScreenMode(u32 index)
{
    if (m_config == nullptr)
        return;
    RendererConfigContainer& renderer = m_config->m_rendererConfig;
    if (m_fullScreenTable)
    {
        // A bad index leaves the configuration as it was and requests no device reset.
        if (index >= Services().GetScreenModeCount())
        {
            GameConsole::PrintWarningMessage(kChannelEngine, "SetScreenMode: no screen mode %u", index);
            return;
        }
        const ScreenModeInfo mode = Services().GetScreenModeInfo(index);
        // All three values are stored together because GetScreenMode searches by all three.
        renderer.m_fullScreenWidth = mode.Width;
        renderer.m_fullScreenHeight = mode.Height;
        renderer.m_fullScreenRefreshRate = mode.RefreshRate;
    }
    else
    {
        renderer.m_semiResolutionScreenScale = kWindowedScales[index < kWindowedScaleCount ? index : 4];
    }
    // Requested after the new values are stored, for full-screen modes and windowed scales alike.
    Services().RequestDeviceReset();
}

const ScreenModeInfo* LUAConfigHelper::GetScreenModeInfo(u32 index)
{
    // The windowed table has no mode records, so it answers null for every index.
    if (!m_fullScreenTable || index >= Services().GetScreenModeCount())
        return nullptr;
    // Copied into a member so that the returned pointer stays valid after the call; the next
    // successful call overwrites it.
    m_screenModeInfo = Services().GetScreenModeInfo(index);
    return &m_screenModeInfo;
}

float LUAConfigHelper::GetScreenResolutionScale() const
{
    return m_config != nullptr ? m_config->m_rendererConfig.m_semiResolutionScreenScale : 1.0f;
}

void LUAConfigHelper::SetScreenResolutionScale(float scale)
{
    if (m_config == nullptr)
        return;
    // Limits the scale to 0.1..1: 0 becomes 0.1 and 1.5 becomes 1. fmax returns its other argument
    // for a NaN, so a NaN becomes 0.1.
    m_config->m_rendererConfig.m_semiResolutionScreenScale = std::fmin(1.0f, std::fmax(0.1f, scale));
    Services().RequestDeviceReset();
}

bool LUAConfigHelper::GetFullScreen() const
{
    return m_config != nullptr && m_config->m_fullScreenMode;
}

void LUAConfigHelper::SetFullScreen(bool fullScreen)
{
    // Only stores the choice; ApplySeriousGFXSettings passes it on to the window.
    if (m_config != nullptr)
        m_config->m_fullScreenMode = fullScreen;
}

void LUAConfigHelper::ApplySeriousGFXSettings()
{
    Services().RequestDeviceReset();
    // The waiting flush stands between the reset request and the rebuilds, so that templates,
    // particle textures and effect contexts are renewed after the renderer's pending tasks.
    Services().FlushRenderer(true);
    Services().RebuildMeshTemplates();
    Services().ReloadParticleTextures();
    Services().RebuildEffectContexts();
    // Without a configuration the rebuilds above have still run, but the window is left alone.
    if (m_config == nullptr)
        return;
    const bool fullScreen = m_config->m_fullScreenMode;
    Services().SetFullScreenRequest(fullScreen);
    const RendererConfigContainer& renderer = m_config->m_rendererConfig;
    if (fullScreen)
    {
        Services().RequestScreenResolutionChange(renderer.m_fullScreenWidth, renderer.m_fullScreenHeight);
        return;
    }
    u32 width = 0;
    u32 height = 0;
    Services().GetDesktopSize(width, height);
    const float scale = renderer.m_semiResolutionScreenScale;
    // The window is a share of the desktop, with fractions dropped: 1920x1080 at 0.5 requests
    // 960x540.
    Services().RequestScreenResolutionChange(static_cast<u32>(static_cast<float>(width) * scale),
                                             static_cast<u32>(static_cast<float>(height) * scale));
}

bool LUAConfigHelper::IsHDMode() const
{
    return m_config != nullptr && m_config->IsHDMode();
}

u32 LUAConfigHelper::GetGFXQualityLevel() const
{
    return m_config != nullptr ? m_config->m_rendererConfig.m_gfxQualityLevel : 0;
}

void LUAConfigHelper::SetGFXQualityLevel(i32 level)
{
    if (m_config != nullptr)
        m_config->m_rendererConfig.m_gfxQualityLevel = ClampLevel(level);
}

float LUAConfigHelper::GetBrightness() const
{
    return m_config != nullptr ? m_config->m_rendererConfig.m_brightness : 0.0f;
}

void LUAConfigHelper::SetBrightness(float brightness)
{
    GameConsole::PrintMessage(0, kChannelEngine, "Brightness set to %f", static_cast<double>(brightness));
    // The message above shows the value as given; from here on it is limited to 0..1, and a NaN
    // becomes 0. The renderer receives it even when there is no configuration to store it in.
    const float clamped = std::fmin(1.0f, std::fmax(0.0f, brightness));
    if (m_config != nullptr)
        m_config->m_rendererConfig.m_brightness = clamped;
    Services().SetBrightness(clamped);
}

bool LUAConfigHelper::GetOutlineState() const
{
    return m_config != nullptr && m_config->m_rendererConfig.m_enableOutlines;
}

void LUAConfigHelper::SetOutlineState(bool on)
{
    if (m_config != nullptr)
        m_config->m_rendererConfig.m_enableOutlines = on;
}

void LUAConfigHelper::ToggleShadows()
{
    if (m_config == nullptr)
        return;
    m_config->m_rendererConfig.m_enableShadowMap = !m_config->m_rendererConfig.m_enableShadowMap;
    // Shadows need only new shading state, whereas ToggleVSync below requests a device reset.
    Services().RebuildShadingState();
}

void LUAConfigHelper::ToggleVSync()
{
    if (m_config == nullptr)
        return;
    m_config->m_rendererConfig.m_vSync = !m_config->m_rendererConfig.m_vSync;
    Services().RequestDeviceReset();
}

void LUAConfigHelper::EnableFrontToBackSorting(bool on)
{
    // Goes to the services only; the configuration does not record it.
    Services().SetFrontToBackSorting(on);
}

float LUAConfigHelper::GetMusicVolume() const
{
    return m_config != nullptr ? m_config->m_musicVolume : 0.0f;
}

float LUAConfigHelper::GetSFXVolume() const
{
    return m_config != nullptr ? m_config->m_sfxVolume : 0.0f;
}

float LUAConfigHelper::GetVoiceVolume() const
{
    return m_config != nullptr ? m_config->m_voiceVolume : 0.0f;
}

void LUAConfigHelper::SetMusicVolume(float volume)
{
    // The three single setters read the other two volumes from the configuration and go through
    // SetVolumes, so the sound engine receives a full set each time.
    SetVolumes(volume, GetSFXVolume(), GetVoiceVolume());
}

void LUAConfigHelper::SetSFXVolume(float volume)
{
    SetVolumes(GetMusicVolume(), volume, GetVoiceVolume());
}

void LUAConfigHelper::SetVoiceVolume(float volume)
{
    SetVolumes(GetMusicVolume(), GetSFXVolume(), volume);
}

void LUAConfigHelper::SetVolumes(float music, float sfx, float voice)
{
    // Without a configuration the sound engine is not called either.
    if (m_config == nullptr)
        return;
    m_config->m_musicVolume = music;
    m_config->m_sfxVolume = sfx;
    m_config->m_voiceVolume = voice;
    // The services take sfx before music, unlike this method's own parameters.
    Services().SetVolumes(sfx, music, voice);
}

const LanguageID& LUAConfigHelper::GetLanguage()
{
    // The method returns a reference, so the value is kept in a member; a caller that needs it
    // beyond the next call must copy it, as ShouldDisplaySubtitles does.
    m_language = m_config != nullptr ? m_config->GetTextLanguage() : LanguageID{};
    return m_language;
}

void LUAConfigHelper::SetLanguage(const LanguageID& language)
{
    if (m_config != nullptr)
    {
        const char* name = language.IsEmpty() ? nullptr : Services().GetLanguageName(language);
        // The setting holds a name, not an ID. An empty ID, or one the services have no name for,
        // is stored as "Default".
        m_config->m_textLanguage.Set(name != nullptr ? name : "Default");
    }
    // These steps run even without a configuration. The strings load before the texts are laid out
    // again, the renderer is flushed without waiting before the fonts are rebuilt, and the
    // delegate hears last, when the rest has been called.
    Services().LoadCurrentLanguage();
    Services().RelayoutTexts();
    Services().FlushRenderer(false);
    Services().RebuildFonts();
    Services().OnLanguageChanged();
}

const char* LUAConfigHelper::GetLanguageNameIfAvailable(u32 index) const
{
    if (index >= LanguageTable::kLanguageCount)
        return nullptr;
    const LanguageInfo& language = LanguageTable::Get(index);
    // Null means either an index past the table or a language the project does not allow, so a
    // script can walk the indices and skip the nulls.
    return g_projectConfig.IsLanguageAllowed(&language) ? language.Name : nullptr;
}

LuaUnicodeString* LUAConfigHelper::GetLocalizedString(const char* key)
{
    // Each call creates a new object that this class does not keep, so ownership passes to the
    // receiver. A null key or missing text still gives an object, built from null.
    return new LuaUnicodeString(key != nullptr ? Services().GetLocalizedText(key) : nullptr);
}

u32 LUAConfigHelper::GetSubtitles() const
{
    return m_config != nullptr ? m_config->m_subtitleMode : 0;
}

void LUAConfigHelper::SetSubtitles(u32 mode)
{
    // Only the low 8 bits are kept, so 257 is stored as 1.
    if (m_config != nullptr)
        m_config->m_subtitleMode = static_cast<u8>(mode);
}

bool LUAConfigHelper::ShouldDisplaySubtitles()
{
    const u32 mode = GetSubtitles();
    // Mode 2 turns subtitles off, other non-zero modes turn them on, and 0 lets the language
    // decide.
    if (mode == 2)
        return false;
    if (mode != 0)
        return true;
    LanguageID language = GetLanguage();
    // No explicit choice means the default language decides. Under mode 0, subtitles show for
    // every language but kEnglish.
    if (language.IsEmpty())
        language = Services().GetDefaultLanguage();
    return language != kEnglish;
}

const char* LUAConfigHelper::ToAsciiUnsafe(const LuaUnicodeString* text)
{
    if (text == nullptr)
        return nullptr;
    // From here on the result is the shared member buffer, which the next call overwrites. Null
    // text has already answered null, while empty text gives an empty string.
    m_asciiBuffer[0] = 0;
    const unichar* units = text->GetUnicharPtr();
    const i32 count = text->GetLength();
    if (units == nullptr || count == 0)
        return m_asciiBuffer;
    // The longest leading part whose conversion leaves room for the
    // terminator (a text cut inside a surrogate pair does not convert).
    const i32 room = static_cast<i32>(sizeof(m_asciiBuffer)) - 1;
    auto fits = [&](i32 n)
    {
        i32 bytes = 0;
        // A prefix fits only if it converts and its bytes leave one over for the terminator.
        return NarrowLength(&bytes, units, n, GetSystemCodePage()) && bytes <= room;
    };
    i32 taken = count;
    if (!fits(count))
    {
        i32 low = 0;
        // The full length has just failed, so the search covers 0 to count - 1.
        i32 high = count - 1;
        while (low < high)
        {
            // Rounded up so that low = middle always makes progress. With low 4 and high 5,
            // rounding down would give 4 again and loop forever.
            const i32 middle = low + (high - low + 1) / 2;
            if (fits(middle))
                low = middle;
            else
                high = middle - 1;
        }
        taken = low;
        // If the length found does not convert, the text is shortened by one unit at a time until
        // it does or nothing is left.
        while (taken > 0 && !ToNarrowN(m_asciiBuffer, room, units, taken, GetSystemCodePage()))
            --taken;
    }
    i32 bytes = 0;
    // The length is measured again because the terminator's position depends on the final prefix.
    // Text that fitted whole is converted here for the first time.
    if (taken == 0 || !NarrowLength(&bytes, units, taken, GetSystemCodePage()) ||
        !ToNarrowN(m_asciiBuffer, room, units, taken, GetSystemCodePage()))
    {
        // A failed conversion may have written part of the text, so the buffer is emptied again.
        m_asciiBuffer[0] = 0;
        return m_asciiBuffer;
    }
    m_asciiBuffer[bytes] = 0;
    return m_asciiBuffer;
}

bool LUAConfigHelper::SaveConfig()
{
    // The delegate is called before the file is written, so changes it makes to the configuration
    // are saved too.
    Services().OnBeforeConfigSave();
    return Services().SaveConfigFile();
}

bool LUAConfigHelper::CheckIfFileExists(const char* name, const char* extension, const char* folder) const
{
    return FileSystem::Get().FileExists(name, extension, folder);
}

const SimpleGUID* LUAConfigHelper::GetUserGUID() const
{
    // Points into the configuration itself, so a later SetUserGUID shows through a pointer
    // obtained earlier.
    return m_config != nullptr ? &m_config->m_userGUID : nullptr;
}

void LUAConfigHelper::SetUserGUID(const SimpleGUID& guid)
{
    if (m_config != nullptr)
        m_config->m_userGUID = guid;
}

bool LUAConfigHelper::GetUserGUIDEstablished() const
{
    return m_config != nullptr && m_config->m_userGUIDEstablished;
}

void LUAConfigHelper::SetUserGUIDEstablished(bool established)
{
    if (m_config != nullptr)
        m_config->m_userGUIDEstablished = established;
}

u32 LUAConfigHelper::GetNetworkPort() const
{
    return m_config != nullptr ? m_config->m_port : 0;
}

void LUAConfigHelper::SetNetworkPort(u32 port)
{
    if (m_config != nullptr)
        m_config->m_port = port;
}

const char* LUAConfigHelper::GetActiveConfigurationProfiles() const
{
    // Both a missing configuration and a null profile string become an empty string.
    return m_config != nullptr && m_config->m_activeConfigurationProfiles != nullptr
               ? m_config->m_activeConfigurationProfiles
               : "";
}

void LUAConfigHelper::EnableConsole(bool on)
{
    if (m_config != nullptr)
        m_config->m_connectToExternalConsole = on;
}

const char* LUAConfigHelper::GetDistroTag()
{
    return Services().GetDistroTag();
}

void LUAConfigHelper::LogResourcesUsage()
{
    SceneNamesTable table;
    // A missing file leaves the list empty.
    table.SolidDeserializeFromFile("Scenes", "Config", "Common", 0);
    for (const NameString& scene : table.m_sceneNames)
    {
        const char* name = scene.c_str();
        GameConsole::PrintMessage(0, kChannelGeneral, "changing scene to: %s", name);
        // The scene switch and its update must finish before the texture log, so that the lines
        // between the START and END messages belong to this scene.
        Services().SwitchSceneAndUpdate(name);
        GameConsole::PrintMessage(0, kChannelGeneral, "===START Textures used on scene: %s ===", name);
        Services().LogTexturesInUse();
        GameConsole::PrintMessage(0, kChannelGeneral, "===END Textures used on scene: %s ===", name);
    }
}

void LUAConfigHelper::PerformLuaFullGCCycle()
{
    Services().CollectScriptGarbage();
}

void LUAConfigHelper::AnalyticsBegin(const char* name)
{
    // The flag is checked on every analytics call, so while it is off the begin, add and end calls
    // are all dropped.
    if (m_analyticsEnabled)
        Services().AnalyticsBegin(name);
}

void LUAConfigHelper::AnalyticsAddFloat(const char* name, float value)
{
    if (m_analyticsEnabled)
        Services().AnalyticsAddFloat(name, value);
}

void LUAConfigHelper::AnalyticsAddInt(const char* name, i32 value)
{
    if (m_analyticsEnabled)
        Services().AnalyticsAddInt(name, value);
}

void LUAConfigHelper::AnalyticsAddString(const char* name, const char* value)
{
    if (m_analyticsEnabled)
        Services().AnalyticsAddString(name, value);
}

void LUAConfigHelper::AnalyticsEnd()
{
    if (m_analyticsEnabled)
        Services().AnalyticsEnd();
}

u32 LUAConfigHelper::GetIntSetting(u32 index) const
{
    return m_config != nullptr ? m_config->GetIntSetting(index) : 0;
}

void LUAConfigHelper::SetIntSetting(u32 index, u32 value)
{
    if (m_config == nullptr)
        return;
    u32* const params[] = {&m_config->m_customParam0, &m_config->m_customParam1, &m_config->m_customParam2,
                           &m_config->m_customParam3};
    // The array holds four addresses, so a larger index is ignored and nothing is written.
    if (index < 4)
        *params[index] = value;
}

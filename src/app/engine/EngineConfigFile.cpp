#include "app/engine/VornexEngine.h"

#include "core/log/GameConsole.h"
#include "filesystem/FileSystem.h"
#include "platform/window/DisplayModes.h"
#include "reflection/config/EngineConfig.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

namespace
{
constexpr const char* kConfigName = "config";
constexpr const char* kConfigExtension = "bin3";
constexpr const char* kConfigMount = "project";
// Solid form with the layout check value and the whole-file CRC.
constexpr u32 kConfigMode = 0x10;

constexpr const char* kOptimalSettingsName = "OptimalSettings";
constexpr const char* kOptimalSettingsExtension = "cfg";
constexpr const char* kOptimalSettingsMount = "locals";
// Each line is read up to this many characters; the file is two lines.
constexpr u32 kOptimalSettingsLineLength = 256;
constexpr u32 kOptimalSettingsMaxBytes = 4096;
constexpr i32 kHighestPreset = 5;
constexpr u32 kQualityForUnknownPreset = 4;

// Splits the first two lines ("\n" or "\r\n"), each cut to the line length.
void SplitTwoLines(const std::string& text, std::string& first, std::string& second)
{
    const size_t firstEnd = text.find('\n');
    first = text.substr(0, firstEnd);
    if (firstEnd != std::string::npos)
    {
        const size_t secondEnd = text.find('\n', firstEnd + 1);
        second = text.substr(firstEnd + 1,
                             secondEnd == std::string::npos ? std::string::npos : secondEnd - firstEnd - 1);
    }
    for (std::string* line : {&first, &second})
    {
        if (!line->empty() && line->back() == '\r')
            line->pop_back();
        if (line->size() > kOptimalSettingsLineLength - 1)
            line->resize(kOptimalSettingsLineLength - 1);
    }
}

// An integer at the start of the line (after blanks); false when none.
bool ParseLeadingInt(const std::string& line, i32& value)
{
    errno = 0;
    char* end = nullptr;
    const long parsed = std::strtol(line.c_str(), &end, 10);
    if (end == line.c_str() || errno == ERANGE || parsed < INT32_MIN || parsed > INT32_MAX)
        return false;
    value = static_cast<i32>(parsed);
    return true;
}

bool ParseLeadingFloat(const std::string& line, float& value)
{
    char* end = nullptr;
    value = std::strtof(line.c_str(), &end);
    return end != line.c_str();
}

bool IsOfferedMode(const platform::DisplayModeList* known, u32 width, u32 height, u32 refreshRate)
{
    if (known != nullptr)
        return known->Contains(width, height, refreshRate);
    platform::DisplayModeList modes;
    // A display that cannot be read says nothing against the configured mode.
    if (!platform::EnumeratePrimaryDisplayModes(modes))
        return true;
    return modes.Contains(width, height, refreshRate);
}
} // namespace

bool VornexEngine::SaveConfig()
{
    if (m_config == nullptr)
        return false;
    // Every caller goes on after a failed save (the settings stay in effect
    // for this run), so the failure is reported here, once for all of them.
    if (!m_config->SolidSerializeToFile(kConfigName, kConfigExtension, kConfigMount, kConfigMode))
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "Unable to save the user configuration %s/%s.%s",
                                       kConfigMount, kConfigName, kConfigExtension);
        return false;
    }
    return true;
}

bool VornexEngine::LoadConfig()
{
    if (m_config == nullptr)
        return false;
    const bool loaded =
        m_config->SolidDeserializeFromFile(kConfigName, kConfigExtension, kConfigMount, kConfigMode);
    m_config->OnConfigLoaded();

    RendererConfigContainer& renderer = m_config->m_rendererConfig;
    const bool desktopMode = renderer.m_fullScreenWidth == 0 && renderer.m_fullScreenHeight == 0 &&
                             renderer.m_fullScreenRefreshRate == 0;
    if (!desktopMode && !IsOfferedMode(m_displayModes, renderer.m_fullScreenWidth,
                                       renderer.m_fullScreenHeight, renderer.m_fullScreenRefreshRate))
    {
        renderer.m_fullScreenWidth = 0;
        renderer.m_fullScreenHeight = 0;
        renderer.m_fullScreenRefreshRate = 0;
    }

    ApplyOptimalSettings();
    return loaded;
}

// The installer's graphics preset: line 1 the quality preset (1 to 5), line 2
// the screen scale. Applied once: the file is deleted and the configuration
// saved.
void VornexEngine::ApplyOptimalSettings()
{
    FileSystem& files = FileSystem::Get();
    std::unique_ptr<FileSystemInputStream> stream(
        files.OpenInputStream(kOptimalSettingsName, kOptimalSettingsExtension, kOptimalSettingsMount, 0));
    if (!stream || !stream->IsOpen())
        return;

    const u32 size = std::min(stream->GetSize(), kOptimalSettingsMaxBytes);
    std::string text(size, '\0');
    if (size > 0 && !stream->Read(text.data(), size))
        text.clear();
    stream.reset();

    ApplyOptimalSettingsText(text, m_config->m_rendererConfig);

    if (!files.Delete(kOptimalSettingsName, kOptimalSettingsExtension, kOptimalSettingsMount, false))
    {
        GameConsole::PrintWarningMessage(kChannelEngine, "Unable to delete %s.%s", kOptimalSettingsName,
                                         kOptimalSettingsExtension);
    }
    SaveConfig();
}

void ApplyOptimalSettingsText(const std::string& text, RendererConfigContainer& renderer)
{
    std::string presetLine;
    std::string scaleLine;
    SplitTwoLines(text, presetLine, scaleLine);

    i32 preset = 0;
    if (ParseLeadingInt(presetLine, preset) && preset != 0)
    {
        renderer.m_gfxQualityLevel =
            preset >= 1 && preset <= kHighestPreset ? static_cast<u32>(preset - 1) : kQualityForUnknownPreset;
    }
    float scale = 0.0f;
    // A scale must be a positive size: infinity or a negative value would
    // make the window unusable, so those are left out with zero and NaN.
    if (ParseLeadingFloat(scaleLine, scale) && std::isfinite(scale) && scale > 0.0f)
        renderer.m_semiResolutionScreenScale = scale;
}

#include "game/content/DravonCustomContentConfig.h"

static const RTTIRegistration<DravonCustomContentConfig> s_customContentConfigRegistration;

void DravonCustomContentConfig::RegisterRTTI(RTTIClassBuilder<DravonCustomContentConfig>& builder)
{
    using C = DravonCustomContentConfig;
    builder.AddGroup("Custom Scenarios", 0);
    builder.Add("WarDuration", &C::m_warDuration, kEditorHintFlags);
    builder.AddGroup("Custom Radio", 0);
    // The stored key is spelled "Iportant"; files carry it so.
    builder.Add("CustomRadioWeatherChannel", &C::m_customRadioWeatherChannel, kEditorHintFlags);
    builder.Add("CustomRadioIportantNewsChannel", &C::m_customRadioImportantNewsChannel, kEditorHintFlags);
    builder.Add("CustomRadioTriviaNewsChannel", &C::m_customRadioTriviaNewsChannel, kEditorHintFlags);
    builder.Add("CustomRadioMusicChannels", &C::m_customRadioMusicChannels, kEditorHintFlags);
    builder.AddGroup("Custom Dwellers", 0);
    builder.AddPolyPointerArrayInXML("CustomDwellerPatterns", &C::m_customDwellerPatterns, nullptr,
                                     DravonCustomDwellerPatternDef::kRTTIClassName);
}

DravonCustomContentConfig::DravonCustomContentConfig()
{
    Reset();
}

DravonCustomContentConfig::~DravonCustomContentConfig() = default;

void DravonCustomContentConfig::Reset()
{
    m_customRadioWeatherChannel.Clear();
    m_customRadioImportantNewsChannel.Clear();
    m_customRadioTriviaNewsChannel.Clear();
    m_customRadioMusicChannels.Free();
    m_customDwellerPatterns.Free();
}

void DravonCustomContentConfig::ReleaseResources(const char* packageName, DistributionFileList* resources)
{
    (void)packageName;
    (void)resources;
}

void DravonCustomContentConfig::CollectResourceNames(u32 kind, DynarraySafe<NameString>& names)
{
    (void)kind;
    (void)names;
}

const DravonCustomDwellerPatternDef* DravonCustomContentConfig::FindCustomDwellerPattern(const NameString& name) const
{
    for (const DravonCustomDwellerPatternDef* pattern : m_customDwellerPatterns)
    {
        if (pattern != nullptr && pattern->m_id == name)
            return pattern;
    }
    return nullptr;
}

NameString DravonCustomContentConfig::GetPatternBio(const DravonCustomDwellerPatternDef& pattern)
{
    (void)pattern;
    return NameString();
}

namespace
{
DravonCustomContentConfig g_customContentConfig;
} // namespace

DravonCustomContentConfig& GetDravonCustomContentConfig()
{
    return g_customContentConfig;
}

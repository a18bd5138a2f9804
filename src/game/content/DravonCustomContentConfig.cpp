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
                                     DravonCustomDwellerPattern::kRTTIClassName);
}

void DravonCustomContentConfig::Reset()
{
    DravonConfigStandIn::Reset();
    m_customRadioWeatherChannel.Clear();
    m_customRadioImportantNewsChannel.Clear();
    m_customRadioTriviaNewsChannel.Clear();
    m_customRadioMusicChannels.Free();
    m_customDwellerPatterns.Free();
}

const DravonCustomDwellerPattern* DravonCustomContentConfig::FindCustomDwellerPattern(const NameString& name) const
{
    for (const DravonCustomDwellerPattern* pattern : m_customDwellerPatterns)
    {
        if (pattern != nullptr && pattern->m_name == name)
            return pattern;
    }
    return nullptr;
}

namespace
{
DravonCustomContentConfig g_customContentConfig;
} // namespace

DravonCustomContentConfig& GetDravonCustomContentConfig()
{
    return g_customContentConfig;
}

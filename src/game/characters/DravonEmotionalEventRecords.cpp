#include "game/characters/DravonEmotionalEventRecords.h"

#include "game/config/EnumeratedValueProperty.h"

#include <cstdio>

static const RTTIRegistration<DravonPsycheValue> s_psycheValueRegistration;
static const RTTIRegistration<DravonEventTextData> s_eventTextDataRegistration;

namespace
{
// The editor's caption of a psyche row: "<tag> <modifier>".
void PsycheValueCaption(const DravonPsycheValue& value, char* buffer, u32 size)
{
    std::snprintf(buffer, size, "%s %s", value.m_psycheTag.c_str(), value.m_psycheTagModifier.c_str());
}
} // namespace

void DravonPsycheValue::RegisterRTTI(RTTIClassBuilder<DravonPsycheValue>& builder)
{
    builder.Add("Psyche tag", &DravonPsycheValue::m_psycheTag, kEmotionKeyFieldFlags);
    builder.Add("Psyche tag modifier", &DravonPsycheValue::m_psycheTagModifier);
    builder.Add("Depression modifier", &DravonPsycheValue::m_depressionModifier);
    builder.SetDisplayText<&PsycheValueCaption>();
}

void DravonEventTextData::RegisterRTTI(RTTIClassBuilder<DravonEventTextData>& builder)
{
    AddEnumeratedValue(builder, "Morale", &DravonEventTextData::m_morale, kMoraleLevelNames);
    builder.Add("Texts path", &DravonEventTextData::m_textsPath);
}

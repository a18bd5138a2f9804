#include "game/characters/DravonEmotionalMemoryData.h"

static const RTTIRegistration<DravonEmotionalMemoryData> s_emotionalMemoryDataRegistration;

void DravonEmotionalMemoryData::RegisterRTTI(RTTIClassBuilder<DravonEmotionalMemoryData>& builder)
{
    builder.Add("EventGUID", &DravonEmotionalMemoryData::m_eventGUID);
    builder.Add("DepressionModifier", &DravonEmotionalMemoryData::m_depressionModifier);
    builder.Add("ReadInBioLog", &DravonEmotionalMemoryData::m_readInBioLog);
    builder.Add("TextID", &DravonEmotionalMemoryData::m_textId);
    builder.Add("UsedTextID", &DravonEmotionalMemoryData::m_usedTextId);
    builder.Add("ForceInBioLog", &DravonEmotionalMemoryData::m_forceInBioLog);
    builder.Add("ForceInBioLogChildProtectorRelation",
                &DravonEmotionalMemoryData::m_forceInBioLogChildProtectorRelation);
}

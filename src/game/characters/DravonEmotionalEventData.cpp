#include "game/characters/DravonEmotionalEventData.h"

#include "game/config/EnumeratedValueProperty.h"
#include "game/entities/DravonGameEntity.h"

#include <cstdio>
#include <utility>

static const RTTIRegistration<DravonEmotionalEventData> s_emotionalEventDataRegistration;
static const RTTIRegistration<DravonEmotionalEventShelterAttackData>
    s_emotionalEventShelterAttackRegistration;

namespace
{
void EmotionalEventCaption(const DravonEmotionalEventData& event, char* buffer, u32 size)
{
    event.GetCaption(buffer, size);
}

// Descending Morale, equal levels keeping their order: an insertion sort,
// the lists being a handful of texts.
void EmotionalEventSortTexts(DynarraySafe<DravonEventTextData>& texts)
{
    for (i32 i = 1; i < texts.Size(); ++i)
    {
        for (i32 j = i; j > 0 && texts[j - 1].m_morale < texts[j].m_morale; --j)
        {
            std::swap(texts[j - 1], texts[j]);
        }
    }
}

u32 EmotionalEventCaptionLength(int written, u32 size)
{
    if (written < 0 || size == 0)
        return 0;
    return static_cast<u32>(written) < size ? static_cast<u32>(written) : size - 1;
}
} // namespace

void DravonEmotionalEventData::RegisterRTTI(RTTIClassBuilder<DravonEmotionalEventData>& builder)
{
    using E = DravonEmotionalEventData;
    builder.Add("GroupID", &E::m_groupId, kEmotionKeyFieldFlags);
    builder.Add("EventID", &E::m_eventId);
    builder.Add("Default owner depression modifier", &E::m_defaultOwnerDepressionModifier);
    builder.Add("Default others depression modifier", &E::m_defaultOthersDepressionModifier);
    builder.Add("Owner depression modifier", &E::m_ownerDepressionModifier, kEmotionRecordListFlags);
    builder.Add("Others depression modifier", &E::m_othersDepressionModifier, kEmotionRecordListFlags);
    AddEnumeratedValue(builder, "OwnerTextsFilter", &E::m_ownerTextsFilter, kTextsFilterNames);
    builder.Add("Owner texts", &E::m_ownerTexts, kEmotionRecordListFlags);
    AddEnumeratedValue(builder, "OthersTextsFilter", &E::m_othersTextsFilter, kTextsFilterNames);
    builder.Add("Others texts", &E::m_othersTexts, kEmotionRecordListFlags);
    builder.SetDisplayText<&EmotionalEventCaption>();
}

u32 DravonEmotionalEventData::GetCaption(char* buffer, u32 size) const
{
    const int written = std::snprintf(buffer, size, "%s : %s", m_groupId.c_str(), m_eventId.c_str());
    return EmotionalEventCaptionLength(written, size);
}

void DravonEmotionalEventData::OnPostDeserialize(u32 mode)
{
    (void)mode;
    SortTextsByMorale();
}

void DravonEmotionalEventData::SortTextsByMorale()
{
    EmotionalEventSortTexts(m_ownerTexts);
    EmotionalEventSortTexts(m_othersTexts);
}

NameString DravonEmotionalEventData::PickText(bool owner, u32 moraleLevel,
                                              const DravonGameEntity* dweller) const
{
    if (dweller != nullptr)
    {
        const bool kid = dweller->HasTag("Kid");
        const u32 filter = owner ? m_ownerTextsFilter : m_othersTextsFilter;
        if ((filter == TEXTS_FILTER_ONLY_ADULTS && kid) || (filter == TEXTS_FILTER_ONLY_KIDS && !kid))
            return NameString();
    }
    const DynarraySafe<DravonEventTextData>& texts = owner ? m_ownerTexts : m_othersTexts;
    for (const DravonEventTextData& text : texts)
    {
        if (text.m_morale == moraleLevel)
            return text.m_textsPath;
    }
    return NameString();
}

DravonEmotionalEventShelterAttackData::DravonEmotionalEventShelterAttackData()
{
    m_groupId = NameString(kGroupId);
}

void DravonEmotionalEventShelterAttackData::RegisterRTTI(
    RTTIClassBuilder<DravonEmotionalEventShelterAttackData>& builder)
{
    builder.Add("Loss from (inclusive)", &DravonEmotionalEventShelterAttackData::m_lossFrom);
    builder.Add("Loss to (inclusive)", &DravonEmotionalEventShelterAttackData::m_lossTo);
}

u32 DravonEmotionalEventShelterAttackData::GetCaption(char* buffer, u32 size) const
{
    const int written = std::snprintf(buffer, size, "%s : Loss [%f - %f]", m_groupId.c_str(),
                                      static_cast<double>(m_lossFrom), static_cast<double>(m_lossTo));
    return EmotionalEventCaptionLength(written, size);
}

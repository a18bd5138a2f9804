#include "game/characters/DravonTraumaEffectData.h"

#include "game/characters/DravonEmotionalInfluenceConfig.h"
#include "game/config/EnumeratedValueProperty.h"

#include <cmath>
#include <cstdio>

static const RTTIRegistration<DravonTraumaEffectPsycheData> s_traumaEffectPsycheDataRegistration;
static const RTTIRegistration<DravonTraumaEffectData> s_traumaEffectDataRegistration;
static const RTTIRegistration<DravonTraumaEffectChattingData> s_traumaEffectChattingDataRegistration;
static const RTTIRegistration<DravonTraumaEffectChildHelpDataParamEntry> s_traumaChildHelpParamRegistration;
static const RTTIRegistration<DravonTraumaEffectChildHelpData> s_traumaEffectChildHelpDataRegistration;
static const RTTIRegistration<DravonTraumaEffectChildLeftDataParamEntry> s_traumaChildLeftParamRegistration;
static const RTTIRegistration<DravonTraumaEffectChildLeftData> s_traumaEffectChildLeftDataRegistration;

const char* const kTraumaEffectIdNames[kTraumaEffectIdCount + 1] = {"None",
                                                                    "Suicide",
                                                                    "Affray",
                                                                    "Cry",
                                                                    "LeftShelter",
                                                                    "LeftAndRobbedShelter",
                                                                    "Chat",
                                                                    "Fight",
                                                                    "Insomnia",
                                                                    "CigaretteTrauma",
                                                                    "DrunkTrauma",
                                                                    "ChildHelp",
                                                                    "ChildLeft",
                                                                    "ProtectorLeft",
                                                                    "Nightmares",
                                                                    "PanicAttack",
                                                                    "FireStart",
                                                                    "Anger",
                                                                    "AttentionDemand",
                                                                    "WetBed",
                                                                    "Reenactment",
                                                                    "Catatonia",
                                                                    "ImaginaryFriend",
                                                                    "Hiding",
                                                                    "Frozen",
                                                                    nullptr};

const char* GetTraumaEffectName(u32 effectId)
{
    return effectId < kTraumaEffectIdCount ? kTraumaEffectIdNames[effectId] : "";
}

namespace
{
void TraumaEffectPsycheCaption(const DravonTraumaEffectPsycheData& row, char* buffer, u32 size)
{
    std::snprintf(buffer, size, "%s %s", row.m_psycheTag.c_str(), row.m_psycheTagModifier.c_str());
}

void TraumaEffectCaption(const DravonTraumaEffectData& effect, char* buffer, u32 size)
{
    std::snprintf(buffer, size, "%s", GetTraumaEffectName(effect.m_effectId));
}

// The event group's editor flag.
constexpr u32 kTraumaEffectEventGroupFlags = 0x1;
} // namespace

void DravonTraumaEffectPsycheData::RegisterRTTI(RTTIClassBuilder<DravonTraumaEffectPsycheData>& builder)
{
    using P = DravonTraumaEffectPsycheData;
    builder.Add("Psyche tag", &P::m_psycheTag);
    builder.Add("Psyche tag modifier", &P::m_psycheTagModifier);
    builder.Add("MinDepressionToHappen", &P::m_minDepressionToHappen);
    builder.Add("MinDepressionProbability", &P::m_minDepressionProbability);
    builder.Add("MaxDepressionProbability", &P::m_maxDepressionProbability);
    builder.SetDisplayText<&TraumaEffectPsycheCaption>();
}

void DravonTraumaEffectData::RegisterRTTI(RTTIClassBuilder<DravonTraumaEffectData>& builder)
{
    using T = DravonTraumaEffectData;
    AddEnumeratedValue(builder, "EffectId", &T::m_effectId, kTraumaEffectIdNames);
    builder.Add("EventGroupId", &T::m_eventGroupId, kTraumaEffectEventGroupFlags);
    builder.Add("ProcessingPass", &T::m_processingPass);
    builder.Add("EffectPsycheProbabilites", &T::m_effectPsycheProbabilites, kEmotionRecordListFlags);
    builder.Add("EffectMoraleProbabilities", &T::m_effectMoraleProbabilities, kEmotionRecordListFlags);
    builder.SetDisplayText<&TraumaEffectCaption>();
}

void DravonTraumaEffectChattingData::RegisterRTTI(RTTIClassBuilder<DravonTraumaEffectChattingData>& builder)
{
    builder.Add("MaxTiredValue", &DravonTraumaEffectChattingData::m_maxTiredValue);
}

void DravonTraumaEffectChildHelpDataParamEntry::RegisterRTTI(
    RTTIClassBuilder<DravonTraumaEffectChildHelpDataParamEntry>& builder)
{
    using P = DravonTraumaEffectChildHelpDataParamEntry;
    builder.Add("ParameterName", &P::m_parameterName);
    builder.Add("MinParameterLevel", &P::m_minParameterLevel);
    builder.Add("ItemsToConsume", &P::m_itemsToConsume);
}

DravonTraumaEffectChildHelpDataParamEntry&
DravonTraumaEffectChildHelpDataParamEntry::operator=(const DravonTraumaEffectChildHelpDataParamEntry& other)
{
    if (this != &other)
    {
        m_parameterName = other.m_parameterName;
        m_minParameterLevel = other.m_minParameterLevel;
        m_itemsToConsume.Assign(other.m_itemsToConsume);
    }
    return *this;
}

void DravonTraumaEffectChildHelpData::RegisterRTTI(RTTIClassBuilder<DravonTraumaEffectChildHelpData>& builder)
{
    builder.Add("Params", &DravonTraumaEffectChildHelpData::m_params);
}

void DravonTraumaEffectChildLeftDataParamEntry::RegisterRTTI(
    RTTIClassBuilder<DravonTraumaEffectChildLeftDataParamEntry>& builder)
{
    using P = DravonTraumaEffectChildLeftDataParamEntry;
    builder.Add("ParameterName", &P::m_parameterName);
    builder.Add("FromParameterLevel", &P::m_fromParameterLevel);
    builder.Add("ToParameterLevel", &P::m_toParameterLevel);
}

void DravonTraumaEffectChildLeftData::RegisterRTTI(RTTIClassBuilder<DravonTraumaEffectChildLeftData>& builder)
{
    builder.Add("Params", &DravonTraumaEffectChildLeftData::m_params);
}

namespace TraumaEffectProbability
{
// The depression formula: the configuration's linear factor times the sum of
// the two weighted distances, each raised to its parabolic factor in single
// precision.
float Formula(float depression, float minDepression, float minProbability, float maxProbability)
{
    const DravonEmotionalInfluenceConfig& config = GetDravonEmotionalInfluenceConfig();
    const float above = std::pow((depression - minDepression) * maxProbability, config.m_parabolicFactor);
    const float below = std::pow((100.0f - depression) * minProbability, config.m_parabolicFactor);
    return config.m_linearScaleFactor * (above + below);
}
} // namespace TraumaEffectProbability

float DravonTraumaEffectData::GetProbability(const DravonPsycheInfo& psyche, float depression, u32 moraleLevel) const
{
    const DravonTraumaEffectPsycheData* fallback = nullptr;
    for (const DravonTraumaEffectPsycheData& row : m_effectPsycheProbabilites)
    {
        if (!(row.m_psycheTag == psyche.psycheTag))
            continue;
        if (row.m_psycheTagModifier == psyche.psycheTagModifier)
        {
            const float minDepression = static_cast<float>(row.m_minDepressionToHappen);
            if (depression < minDepression)
                return 0.0f;
            return TraumaEffectProbability::Formula(depression, minDepression, row.m_minDepressionProbability,
                                                    row.m_maxDepressionProbability);
        }
        if (fallback == nullptr && row.m_psycheTagModifier.IsEmpty())
            fallback = &row;
    }
    if (fallback != nullptr && depression < static_cast<float>(fallback->m_minDepressionToHappen))
        return 0.0f;
    for (const DravonMoraleTraumaProbability& row : m_effectMoraleProbabilities)
    {
        if (row.m_morale == moraleLevel)
            return row.m_probability;
    }
    if (fallback == nullptr)
        return 0.0f;
    return TraumaEffectProbability::Formula(depression, static_cast<float>(fallback->m_minDepressionToHappen),
                                            fallback->m_minDepressionProbability,
                                            fallback->m_maxDepressionProbability);
}

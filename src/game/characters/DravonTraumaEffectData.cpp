#include "game/characters/DravonTraumaEffectData.h"

#include "game/config/EnumeratedValueProperty.h"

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

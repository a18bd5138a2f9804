#include "game/characters/DravonCheerRecords.h"

#include "game/characters/DravonEmotionRecordFlags.h"

static const RTTIRegistration<DravonHelpDwellerConfig> s_helpDwellerConfigRegistration;
static const RTTIRegistration<DravonCheerAnimationSet> s_cheerAnimationSetRegistration;
static const RTTIRegistration<DravonCheerDepressionChange> s_cheerDepressionChangeRegistration;
static const RTTIRegistration<DravonGuitarTrackConfig> s_guitarTrackConfigRegistration;
static const RTTIRegistration<DravonChildInteractionData> s_childInteractionDataRegistration;

void DravonHelpDwellerConfig::RegisterRTTI(RTTIClassBuilder<DravonHelpDwellerConfig>& builder)
{
    using H = DravonHelpDwellerConfig;
    builder.Add("ItemName", &H::m_itemName, kEmotionKeyFieldFlags);
    builder.Add("SpeakPath", &H::m_speakPath);
    builder.Add("ActionAnimationName", &H::m_actionAnimationName);
    builder.Add("VictimAnimationName", &H::m_victimAnimationName);
}

void DravonCheerAnimationSet::RegisterRTTI(RTTIClassBuilder<DravonCheerAnimationSet>& builder)
{
    using C = DravonCheerAnimationSet;
    builder.Add("CheerDwellerActionAnimationName", &C::m_cheerDwellerActionAnimationName);
    builder.Add("CheerDwellerVictimAnimationName", &C::m_cheerDwellerVictimAnimationName);
    builder.Add("CheerDwellerActionAnimationNamePhaseTwo", &C::m_cheerDwellerActionAnimationNamePhaseTwo);
    builder.Add("CheerDwellerVictimAnimationNamePhaseTwo", &C::m_cheerDwellerVictimAnimationNamePhaseTwo);
    builder.Add("KidRelation", &C::m_kidRelation);
    builder.Add("AnimationDistance", &C::m_animationDistance);
    builder.Add("ReqTag", &C::m_reqTag);
}

void DravonCheerDepressionChange::RegisterRTTI(RTTIClassBuilder<DravonCheerDepressionChange>& builder)
{
    builder.Add("PsycheTag", &DravonCheerDepressionChange::m_psycheTag);
    builder.Add("DepressionChangeOnCheer", &DravonCheerDepressionChange::m_depressionChangeOnCheer);
}

void DravonGuitarTrackConfig::RegisterRTTI(RTTIClassBuilder<DravonGuitarTrackConfig>& builder)
{
    builder.Add("SoundTableEntryName", &DravonGuitarTrackConfig::m_soundTableEntryName,
                kEmotionKeyFieldFlags);
    builder.Add("GuitarTags", &DravonGuitarTrackConfig::m_guitarTags);
}

DravonGuitarTrackConfig& DravonGuitarTrackConfig::operator=(const DravonGuitarTrackConfig& other)
{
    if (this != &other)
    {
        m_soundTableEntryName = other.m_soundTableEntryName;
        m_guitarTags.Assign(other.m_guitarTags);
    }
    return *this;
}

void DravonChildInteractionData::RegisterRTTI(RTTIClassBuilder<DravonChildInteractionData>& builder)
{
    builder.Add("InteractionName", &DravonChildInteractionData::m_interactionName);
    builder.Add("InteractionPoints", &DravonChildInteractionData::m_interactionPoints);
}

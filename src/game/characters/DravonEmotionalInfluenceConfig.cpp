#include "game/characters/DravonEmotionalInfluenceConfig.h"

#include "core/random/RandomMWC.h"
#include "game/characters/DravonChildProtectorQuery.h"
#include "game/characters/DravonEmotionRecordFlags.h"
#include "game/characters/DravonPsycheInfo.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"

static const RTTIRegistration<DravonEmotionalInfluenceConfig> s_emotionalInfluenceConfigRegistration;

namespace
{
DravonEmotionalInfluenceConfig g_emotionalInfluenceConfig;

const DravonHelpDwellerConfig*
EmotionalInfluenceFindHelp(const DynarraySafe<DravonHelpDwellerConfig>& settings, const NameString& itemName)
{
    for (const DravonHelpDwellerConfig& help : settings)
    {
        if (help.m_itemName == itemName)
            return &help;
    }
    return nullptr;
}

const DravonCheerAnimationSet* EmotionalInfluenceCheerSet(const DynarraySafe<DravonCheerAnimationSet>& sets,
                                                          i32 setIndex)
{
    return setIndex >= 0 && setIndex < sets.Size() ? &sets[setIndex] : nullptr;
}

bool EmotionalInfluenceCarries(const DravonGameEntity* dweller, const NameString& tag)
{
    return dweller != nullptr && dweller->HasTag(tag.c_str());
}
} // namespace

DravonEmotionalInfluenceConfig& GetDravonEmotionalInfluenceConfig()
{
    return g_emotionalInfluenceConfig;
}

void DravonEmotionalInfluenceConfig::RegisterRTTI(RTTIClassBuilder<DravonEmotionalInfluenceConfig>& builder)
{
    using C = DravonEmotionalInfluenceConfig;
    builder.AddGroup("Trauma", 3);
    builder.Add("LinearScaleFactor", &C::m_linearScaleFactor);
    builder.Add("ParabolicFactor", &C::m_parabolicFactor);
    builder.AddPolyPointerArrayInXML("Trauma Effects", &C::m_traumaEffects, nullptr,
                                     DravonTraumaEffectData::kRTTIClassName, kEmotionPolymorphicListFlags);
    builder.AddGroup("Events Emotional Influence", 3);
    builder.Add("ChildSpectatorProtectorHeroEmoInfluenceMultiplier",
                &C::m_childSpectatorProtectorHeroEmoInfluenceMultiplier);
    builder.Add("ImpactLevelMaxDepressionValues", &C::m_impactLevelMaxDepressionValues);
    builder.AddPolyPointerArrayInXML("Events data", &C::m_eventsData, nullptr,
                                     DravonEmotionalEventData::kRTTIClassName, kEmotionPolymorphicListFlags);
    builder.AddGroup("Bio Log", 5);
    builder.Add("BioLog Settings", &C::m_bioLogSettings, kEmotionRecordListFlags);
    builder.Add("BioLogAbsDepressionValue", &C::m_bioLogAbsDepressionValue);
    builder.Add("BioLogAbstinentText", &C::m_bioLogAbstinentText);
    builder.Add("BioLogSmokerText", &C::m_bioLogSmokerText);
    builder.Add("BioLogCoffeeDrinkerText", &C::m_bioLogCoffeeDrinkerText);
    builder.AddGroup("Anger", 6);
    builder.Add("Fade angry point after", &C::m_fadeAngryPointAfter, 0, "Fade 1 angry point after x days");
    builder.Add("Angry point limit", &C::m_angryPointLimit);
    builder.Add("Food tag", &C::m_foodTag);
    builder.Add("Medicine tag", &C::m_medicineTag);
    builder.Add("Bandages tag", &C::m_bandagesTag);
    builder.Add("ShelterLeaveProbabilities", &C::m_shelterLeaveProbabilities, kEmotionRecordListFlags);
    builder.AddGroup("Other", 11);
    builder.Add("Help Dweller Settings", &C::m_helpDwellerSettings, kEmotionRecordListFlags);
    builder.Add("CheerDwellerConversationID", &C::m_cheerDwellerConversationId);
    builder.Add("CheerKidConversationID", &C::m_cheerKidConversationId);
    builder.Add("CheerDwellerGiverRole", &C::m_cheerDwellerGiverRole);
    builder.Add("CheerDwellerTakerRole", &C::m_cheerDwellerTakerRole);
    builder.Add("CheerDwellerAnimationSets", &C::m_cheerDwellerAnimationSets, kEmotionRecordListFlags);
    builder.Add("DepressionChangeOnCheer", &C::m_depressionChangeOnCheer, kEmotionRecordListFlags);
    builder.Add("Guitar Tracks", &C::m_guitarTracks, kEmotionRecordListFlags);
    builder.Add("AvgDepressionChangeForCheerfulMusic", &C::m_avgDepressionChangeForCheerfulMusic);
    builder.Add("FadeOutAmbient", &C::m_fadeOutAmbient);
    builder.Add("CheerKidByProtectorMultiplier", &C::m_cheerKidByProtectorMultiplier);
    builder.AddGroup("ParameterChangeSchemes", 1);
    builder.Add("Schemes", &C::m_parameterChangeSchemes, kEmotionRecordListFlags);
    builder.AddGroup("Robbery settings", 2);
    builder.Add("LeftAndRobbedTraumaData", &C::m_leftAndRobbedTraumaData, kEmotionPolymorphicListFlags);
    builder.Add("AngryRobberyData", &C::m_angryRobberyData, kEmotionPolymorphicListFlags);
    builder.AddGroup("Children", 2);
    builder.Add("Interactions", &C::m_interactions, kEmotionRecordListFlags);
    builder.Add("DaysToNewProtector", &C::m_daysToNewProtector);
}

DravonEmotionalInfluenceConfig::~DravonEmotionalInfluenceConfig()
{
    EmptyAndRestoreDefaults();
}

void DravonEmotionalInfluenceConfig::Reset()
{
    EmptyAndRestoreDefaults();
}

void DravonEmotionalInfluenceConfig::EmptyAndRestoreDefaults()
{
    m_impactLevelMaxDepressionValues.Free();
    m_eventsData.Free();
    m_traumaEffects.Free();
    m_bioLogSettings.Free();
    m_helpDwellerSettings.Free();
    m_guitarTracks.Free();
    m_cheerDwellerAnimationSets.Free();
    m_depressionChangeOnCheer.Free();
    m_interactions.Free();
    m_parameterChangeSchemes.Free();

    m_cheerDwellerConversationId.Clear();
    m_cheerKidConversationId.Clear();
    m_cheerDwellerGiverRole.Clear();
    m_cheerDwellerTakerRole.Clear();
    m_bioLogAbstinentText.Clear();
    m_bioLogSmokerText.Clear();
    m_bioLogCoffeeDrinkerText.Clear();
    m_foodTag.Clear();
    m_medicineTag.Clear();
    m_bandagesTag.Clear();

    m_childSpectatorProtectorHeroEmoInfluenceMultiplier = kDefaultChildSpectatorMultiplier;
    m_cheerKidByProtectorMultiplier = kDefaultCheerKidByProtectorMultiplier;
    m_daysToNewProtector = kDefaultDaysToNewProtector;
    m_leftAndRobbedTraumaData.RestoreDefaults();
    m_angryRobberyData.RestoreDefaults();
}

// ---- Look-ups ----

const DravonEmotionalEventData* DravonEmotionalInfluenceConfig::FindEventData(const NameString& group,
                                                                              const NameString& eventId) const
{
    for (const DravonEmotionalEventData* event : m_eventsData)
    {
        if (event != nullptr && event->m_groupId == group && event->m_eventId == eventId)
            return event;
    }
    return nullptr;
}

void DravonEmotionalInfluenceConfig::CollectEventsOfGroup(
    const NameString& group, Dynarray<const DravonEmotionalEventData*>& events) const
{
    for (const DravonEmotionalEventData* event : m_eventsData)
    {
        if (event != nullptr && event->m_groupId == group)
            events.Add(event);
    }
}

i32 DravonEmotionalInfluenceConfig::GetImpactLevel(float change) const
{
    i32 level = 0;
    for (float threshold : m_impactLevelMaxDepressionValues)
    {
        if (threshold > change)
            break;
        ++level;
    }
    return level;
}

float DravonEmotionalInfluenceConfig::GetAngryLeaveProbability(const NameString& psycheTag,
                                                               u32 angryPoints) const
{
    for (const DravonShelterLeaveProbability& psyche : m_shelterLeaveProbabilities)
    {
        if (psyche.m_psyche.EqualsNoCase(psycheTag))
            return psyche.GetProbability(angryPoints);
    }
    return 0.0f;
}

const DravonTraumaEffectData* DravonEmotionalInfluenceConfig::FindTraumaEffect(u32 effectId) const
{
    for (const DravonTraumaEffectData* effect : m_traumaEffects)
    {
        if (effect != nullptr && effect->m_effectId == effectId)
            return effect;
    }
    return nullptr;
}

u32 DravonEmotionalInfluenceConfig::GetTraumaPassCount() const
{
    u32 largest = 0;
    for (const DravonTraumaEffectData* effect : m_traumaEffects)
    {
        if (effect != nullptr && effect->m_processingPass > largest)
            largest = effect->m_processingPass;
    }
    // A pass number at the top of the range would wrap to 0 passes.
    return largest == 0xFFFFFFFFu ? largest : largest + 1;
}

NameString DravonEmotionalInfluenceConfig::GetHelpDwellerSpeak(const NameString& itemName) const
{
    const DravonHelpDwellerConfig* help = EmotionalInfluenceFindHelp(m_helpDwellerSettings, itemName);
    return help != nullptr ? help->m_speakPath : NameString();
}

NameString DravonEmotionalInfluenceConfig::GetHelpDwellerAnimationName(const NameString& itemName) const
{
    const DravonHelpDwellerConfig* help = EmotionalInfluenceFindHelp(m_helpDwellerSettings, itemName);
    return help != nullptr ? help->m_actionAnimationName : NameString();
}

NameString DravonEmotionalInfluenceConfig::GetHelpDwellerVictimAnimationName(const NameString& itemName) const
{
    const DravonHelpDwellerConfig* help = EmotionalInfluenceFindHelp(m_helpDwellerSettings, itemName);
    return help != nullptr ? help->m_victimAnimationName : NameString();
}

NameString DravonEmotionalInfluenceConfig::GetCheerDwellerAnimationName(i32 setIndex) const
{
    const DravonCheerAnimationSet* set = EmotionalInfluenceCheerSet(m_cheerDwellerAnimationSets, setIndex);
    return set != nullptr ? set->m_cheerDwellerActionAnimationName : NameString();
}

NameString DravonEmotionalInfluenceConfig::GetCheerDwellerVictimAnimationName(i32 setIndex) const
{
    const DravonCheerAnimationSet* set = EmotionalInfluenceCheerSet(m_cheerDwellerAnimationSets, setIndex);
    return set != nullptr ? set->m_cheerDwellerVictimAnimationName : NameString();
}

NameString DravonEmotionalInfluenceConfig::GetCheerDwellerAnimationNamePhaseTwo(i32 setIndex) const
{
    const DravonCheerAnimationSet* set = EmotionalInfluenceCheerSet(m_cheerDwellerAnimationSets, setIndex);
    return set != nullptr ? set->m_cheerDwellerActionAnimationNamePhaseTwo : NameString();
}

NameString DravonEmotionalInfluenceConfig::GetCheerDwellerVictimAnimationNamePhaseTwo(i32 setIndex) const
{
    const DravonCheerAnimationSet* set = EmotionalInfluenceCheerSet(m_cheerDwellerAnimationSets, setIndex);
    return set != nullptr ? set->m_cheerDwellerVictimAnimationNamePhaseTwo : NameString();
}

float DravonEmotionalInfluenceConfig::GetCheerDwellerAnimationDistance(i32 setIndex) const
{
    const DravonCheerAnimationSet* set = EmotionalInfluenceCheerSet(m_cheerDwellerAnimationSets, setIndex);
    return set != nullptr ? set->m_animationDistance : DravonCheerAnimationSet().m_animationDistance;
}

i32 DravonEmotionalInfluenceConfig::GetRandomCheerAnimationSetIndex(const DravonGameEntity* a,
                                                                    const DravonGameEntity* b) const
{
    const i32 setCount = m_cheerDwellerAnimationSets.Size();
    if (setCount == 0)
        return -1;
    const bool kid = (a != nullptr && a->HasTag("Kid")) || (b != nullptr && b->HasTag("Kid"));

    Dynarray<i32> candidates;
    for (i32 i = 0; i < setCount; ++i)
    {
        const NameString& tag = m_cheerDwellerAnimationSets[i].m_reqTag;
        if (!tag.IsEmpty() && (EmotionalInfluenceCarries(a, tag) || EmotionalInfluenceCarries(b, tag)))
            candidates.Add(i);
    }
    if (candidates.IsEmpty())
    {
        for (i32 i = 0; i < setCount; ++i)
        {
            if (m_cheerDwellerAnimationSets[i].m_kidRelation == kid)
                candidates.Add(i);
        }
    }
    const u32 draw = RandomMWC();
    if (candidates.IsEmpty())
        return static_cast<i32>(draw % static_cast<u32>(setCount));
    return candidates[static_cast<i32>(draw % static_cast<u32>(candidates.Size()))];
}

float DravonEmotionalInfluenceConfig::GetDepressionChangeOnCheer(DravonGameEntity* cheerer,
                                                                 DravonGameEntity* cheered) const
{
    if (cheerer == nullptr)
        return 0.0f;
    DravonPsycheInfo psyche;
    cheerer->SendGameEvent(DRAVON_EVENT_GETPSYCHEINFO, &psyche, false);

    float result = 0.0f;
    for (const DravonCheerDepressionChange& row : m_depressionChangeOnCheer)
    {
        if (row.m_psycheTag == psyche.psycheTag)
        {
            result = row.m_depressionChangeOnCheer;
            break;
        }
    }
    if (cheered != nullptr && cheered->HasTag("Kid"))
    {
        DravonChildProtectorQuery protector;
        cheered->SendGameEvent(DRAVON_EVENT_GETCHILDPROTECTOR, &protector, false);
        if (protector.protector == cheerer)
            result *= m_cheerKidByProtectorMultiplier;
    }
    return result;
}

const DravonParametersChangeSchemeData*
DravonEmotionalInfluenceConfig::FindParameterChangeScheme(const NameString& schemeName) const
{
    for (const DravonParametersChangeSchemeData& scheme : m_parameterChangeSchemes)
    {
        if (scheme.m_schemeName == schemeName)
            return &scheme;
    }
    return nullptr;
}

#include "game/characters/DravonEmotionalInfluenceConfig.h"

static const RTTIRegistration<DravonEmotionalInfluenceConfig> s_emotionalInfluenceConfigRegistration;

namespace
{
DravonEmotionalInfluenceConfig g_emotionalInfluenceConfig;
} // namespace

DravonEmotionalInfluenceConfig& GetDravonEmotionalInfluenceConfig()
{
    return g_emotionalInfluenceConfig;
}

DravonEmotionalInfluenceConfig::~DravonEmotionalInfluenceConfig()
{
    EmptyAndRestoreDefaults();
}

void DravonEmotionalInfluenceConfig::Reset()
{
    Remember(ConfigRequest::Reset);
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
    m_schemes.Free();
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

void DravonEmotionalInfluenceConfig::RegisterRTTI(RTTIClassBuilder<DravonEmotionalInfluenceConfig>& builder)
{
    builder.Add("ParameterChangeSchemes", &DravonEmotionalInfluenceConfig::m_parameterChangeSchemes);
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

#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/characters/DravonParametersChangeSchemeData.h"
#include "game/characters/DravonRobberyData.h"
#include "game/config/DravonConfigStandIn.h"

// How events, anger, cheering up, music, robberies and children move the
// dwellers' emotions, and which biography texts a dweller earns. Of its keys
// the game reads only the parameter-change schemes
// ("ParameterChangeSchemes"); it already holds what its Reset empties and
// restores, so that emptying the table can be checked.
class DravonEmotionalInfluenceConfig
    : public RTTIReflected<DravonEmotionalInfluenceConfig, DravonConfigStandIn>
{
public:
    static constexpr const char* kRTTIClassName = "DravonEmotionalInfluenceConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonEmotionalInfluenceConfig>& builder);

    // Values a reset restores (and a new object starts with).
    static constexpr float kDefaultChildSpectatorMultiplier = 1.2f;
    static constexpr float kDefaultCheerKidByProtectorMultiplier = 2.0f;
    static constexpr i32 kDefaultDaysToNewProtector = 0;

    DravonEmotionalInfluenceConfig() = default;
    // Empties the object as Reset does, without remembering a request: the
    // request list may already be gone when globals are destroyed at exit.
    ~DravonEmotionalInfluenceConfig() override;

    const char* GetFileName() const override { return "EmotionalInfluenceConfig"; }
    const char* GetDisplayName() const override { return "Emotion Config"; }
    const char* GetScriptClassName() const override { return "DravonEmotionalInfluenceConfig"; }
    // Remembers the request; frees every list and clears every text below,
    // then restores the two multipliers, the days to a new protector and both
    // robbery records.
    void Reset() override;

    // The lists hold names until their element records come with the
    // configuration's keys; only the impact thresholds have their final type.
    Dynarray<float> m_impactLevelMaxDepressionValues;
    DynarraySafe<NameString> m_eventsData;
    DynarraySafe<NameString> m_traumaEffects;
    DynarraySafe<NameString> m_bioLogSettings;
    DynarraySafe<NameString> m_helpDwellerSettings;
    DynarraySafe<NameString> m_guitarTracks;
    DynarraySafe<NameString> m_cheerDwellerAnimationSets;
    DynarraySafe<NameString> m_depressionChangeOnCheer;
    DynarraySafe<NameString> m_interactions;
    DynarraySafe<NameString> m_schemes;
    DynarraySafe<DravonParametersChangeSchemeData> m_parameterChangeSchemes;

    NameString m_cheerDwellerConversationId;
    NameString m_cheerKidConversationId;
    NameString m_cheerDwellerGiverRole;
    NameString m_cheerDwellerTakerRole;
    NameString m_bioLogAbstinentText;
    NameString m_bioLogSmokerText;
    NameString m_bioLogCoffeeDrinkerText;
    NameString m_foodTag;
    NameString m_medicineTag;
    NameString m_bandagesTag;

    float m_childSpectatorProtectorHeroEmoInfluenceMultiplier = kDefaultChildSpectatorMultiplier;
    float m_cheerKidByProtectorMultiplier = kDefaultCheerKidByProtectorMultiplier;
    i32 m_daysToNewProtector = kDefaultDaysToNewProtector;
    DravonRobberyData m_leftAndRobbedTraumaData;
    DravonRobberyData m_angryRobberyData;

    // The first parameter-change scheme named `schemeName` (interned
    // identity); null when there is none.
    const DravonParametersChangeSchemeData* FindParameterChangeScheme(const NameString& schemeName) const;

private:
    void EmptyAndRestoreDefaults();
};

// The game's one emotional influence configuration, built before main and
// destroyed at exit.
DravonEmotionalInfluenceConfig& GetDravonEmotionalInfluenceConfig();

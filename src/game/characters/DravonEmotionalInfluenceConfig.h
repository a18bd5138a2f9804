#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/characters/DravonBioLogRecords.h"
#include "game/characters/DravonCheerRecords.h"
#include "game/characters/DravonEmotionalEventData.h"
#include "game/characters/DravonParametersChangeSchemeData.h"
#include "game/characters/DravonRobberyData.h"
#include "game/characters/DravonShelterLeaveProbability.h"
#include "game/characters/DravonTraumaEffectData.h"
#include "game/config/DravonConfigBase.h"
#include "platform/Types.h"

class DravonGameEntity;

// How events, anger, cheering up, music, robberies and children move the
// dwellers' emotions, which trauma effects exist, and which biography texts
// a dweller earns. The emotional components and the trauma rules read it on
// every event; the guitar player, child and defence components, the daily
// simulation, the ambient sound player and the character panel read single
// fields. Filled when the configurations load, emptied by Reset before a
// reload; read-only in between (main thread only).
//
// The object owns every list, record and polymorphic element.
class DravonEmotionalInfluenceConfig : public RTTIReflected<DravonEmotionalInfluenceConfig, DravonConfigBase>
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
    DravonEmotionalInfluenceConfig(const DravonEmotionalInfluenceConfig&) = delete;
    DravonEmotionalInfluenceConfig& operator=(const DravonEmotionalInfluenceConfig&) = delete;
    // Deletes the polymorphic elements.
    ~DravonEmotionalInfluenceConfig() override;

    const char* GetFileName() const override { return "EmotionalInfluenceConfig"; }
    const char* GetDisplayName() const override { return "Emotion Config"; }
    const char* GetScriptClassName() const override { return "DravonEmotionalInfluenceConfig"; }
    // Frees every list (deleting the polymorphic elements) and clears the
    // cheer conversation texts, the three bio-log texts and the three item
    // tags; restores both robbery records, the days to a new protector and
    // the two multipliers. The trauma formula's factors, the bio-log
    // threshold, the music values, the two anger numbers and the leave
    // probabilities keep their values.
    void Reset() override;

    // ---- Look-ups ----
    // Names compare as interned names (exact) unless said otherwise.

    // The first event definition of `group` and `eventId`; null when none.
    const DravonEmotionalEventData* FindEventData(const NameString& group, const NameString& eventId) const;
    // Appends every event definition of `group`, in list order.
    void CollectEventsOfGroup(const NameString& group,
                              Dynarray<const DravonEmotionalEventData*>& events) const;
    // How many leading impact thresholds are not above `change` (counting
    // stops at the first one above it); 0 without thresholds.
    i32 GetImpactLevel(float change) const;
    // The leave probability of the psyche `psycheTag` (ignoring case) at
    // `angryPoints`: its last row at or below the points. 0 for a psyche
    // without an entry, and when no row is at or below the points.
    float GetAngryLeaveProbability(const NameString& psycheTag, u32 angryPoints) const;
    // The first trauma effect definition of `effectId`; null when none.
    const DravonTraumaEffectData* FindTraumaEffect(u32 effectId) const;
    // The number of passes of the daily trauma choice: the largest
    // ProcessingPass plus 1; 1 without effects.
    u32 GetTraumaPassCount() const;

    // The first help entry of `itemName` gives its speech, its action and
    // its victim animation; the empty name when there is none.
    NameString GetHelpDwellerSpeak(const NameString& itemName) const;
    NameString GetHelpDwellerAnimationName(const NameString& itemName) const;
    NameString GetHelpDwellerVictimAnimationName(const NameString& itemName) const;

    // The cheer-up scene's animation sets. A set index outside the list gives
    // the empty name (distance 1.0, the record's default).
    i32 GetCheerDwellerAnimationSetCount() const { return m_cheerDwellerAnimationSets.Size(); }
    NameString GetCheerDwellerAnimationName(i32 setIndex) const;
    NameString GetCheerDwellerVictimAnimationName(i32 setIndex) const;
    NameString GetCheerDwellerAnimationNamePhaseTwo(i32 setIndex) const;
    NameString GetCheerDwellerVictimAnimationNamePhaseTwo(i32 setIndex) const;
    float GetCheerDwellerAnimationDistance(i32 setIndex) const;
    // A set for a cheer-up between `a` and `b` (either may be null), drawn
    // with one RandomMWC draw: among the sets whose ReqTag either carries,
    // else among those whose KidRelation says whether a kid takes part,
    // else among all. -1 (and no draw) without sets.
    i32 GetRandomCheerAnimationSetIndex(const DravonGameEntity* a, const DravonGameEntity* b) const;
    // The depression change `cheered` gets from `cheerer`: the row of the
    // cheerer's psyche (0 without one), times "CheerKidByProtectorMultiplier"
    // when `cheered` is a kid whose protector is the cheerer. 0 for a null
    // cheerer.
    float GetDepressionChangeOnCheer(DravonGameEntity* cheerer, DravonGameEntity* cheered) const;

    // The first parameter-change scheme named `schemeName`; null when none.
    const DravonParametersChangeSchemeData* FindParameterChangeScheme(const NameString& schemeName) const;
    // ---- End of look-ups ----

    // Trauma.
    float m_linearScaleFactor = 0.1f;
    float m_parabolicFactor = 1.2f;
    DynarrayOfPointers<DravonTraumaEffectData> m_traumaEffects;

    // Events.
    float m_childSpectatorProtectorHeroEmoInfluenceMultiplier = kDefaultChildSpectatorMultiplier;
    // Ascending.
    DynarraySafe<float> m_impactLevelMaxDepressionValues;
    DynarrayOfPointers<DravonEmotionalEventData> m_eventsData;

    // Bio log.
    DynarraySafe<DravonBioLogSettingsEntry> m_bioLogSettings;
    float m_bioLogAbsDepressionValue = 0.0f;
    NameString m_bioLogAbstinentText;
    NameString m_bioLogSmokerText;
    NameString m_bioLogCoffeeDrinkerText;

    // Anger.
    u32 m_fadeAngryPointAfter = 0;
    u32 m_angryPointLimit = 0;
    NameString m_foodTag;
    NameString m_medicineTag;
    NameString m_bandagesTag;
    DynarraySafe<DravonShelterLeaveProbability> m_shelterLeaveProbabilities;

    // Other.
    DynarraySafe<DravonHelpDwellerConfig> m_helpDwellerSettings;
    NameString m_cheerDwellerConversationId;
    NameString m_cheerKidConversationId;
    NameString m_cheerDwellerGiverRole;
    NameString m_cheerDwellerTakerRole;
    DynarraySafe<DravonCheerAnimationSet> m_cheerDwellerAnimationSets;
    DynarraySafe<DravonCheerDepressionChange> m_depressionChangeOnCheer;
    DynarraySafe<DravonGuitarTrackConfig> m_guitarTracks;
    float m_avgDepressionChangeForCheerfulMusic = -20.0f;
    float m_fadeOutAmbient = 0.35f;
    float m_cheerKidByProtectorMultiplier = kDefaultCheerKidByProtectorMultiplier;

    // Parameter change schemes ("Schemes").
    DynarraySafe<DravonParametersChangeSchemeData> m_parameterChangeSchemes;

    // Robberies.
    DravonRobberyData m_leftAndRobbedTraumaData;
    DravonRobberyData m_angryRobberyData;

    // Children.
    DynarraySafe<DravonChildInteractionData> m_interactions;
    i32 m_daysToNewProtector = kDefaultDaysToNewProtector;

private:
    void EmptyAndRestoreDefaults();
};

// The game's one emotional influence configuration, built before main and
// destroyed at exit.
DravonEmotionalInfluenceConfig& GetDravonEmotionalInfluenceConfig();

#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/characters/DravonMoraleLevel.h"
#include "game/characters/DravonPsycheInfo.h"
#include "game/content/DravonMoraleTraumaProbability.h"
#include "platform/Types.h"
#include "reflection/RTTIPolyBaseClass.h"
#include "reflection/RTTIRegistration.h"

// The definitions of the trauma effects the emotional influence
// configuration lists under "Trauma Effects": which effect, in which pass of
// the daily choice, and its probabilities by psyche and by morale. Only
// their records and the probability rule live here; the daily choice and
// the effects' outcomes read them.

// The trauma effects; the names are also the event ids of the trauma diary
// entries.
enum TraumaEffectId : u32
{
    TRAUMA_EFFECT_NONE = 0,
    TRAUMA_EFFECT_SUICIDE = 1,
    TRAUMA_EFFECT_AFFRAY = 2,
    TRAUMA_EFFECT_CRY = 3,
    TRAUMA_EFFECT_LEFT_SHELTER = 4,
    TRAUMA_EFFECT_LEFT_AND_ROBBED_SHELTER = 5,
    TRAUMA_EFFECT_CHAT = 6,
    TRAUMA_EFFECT_FIGHT = 7,
    TRAUMA_EFFECT_INSOMNIA = 8,
    TRAUMA_EFFECT_CIGARETTE_TRAUMA = 9,
    TRAUMA_EFFECT_DRUNK_TRAUMA = 10,
    TRAUMA_EFFECT_CHILD_HELP = 11,
    TRAUMA_EFFECT_CHILD_LEFT = 12,
    TRAUMA_EFFECT_PROTECTOR_LEFT = 13,
    TRAUMA_EFFECT_NIGHTMARES = 14,
    TRAUMA_EFFECT_PANIC_ATTACK = 15,
    TRAUMA_EFFECT_FIRE_START = 16,
    TRAUMA_EFFECT_ANGER = 17,
    TRAUMA_EFFECT_ATTENTION_DEMAND = 18,
    TRAUMA_EFFECT_WET_BED = 19,
    TRAUMA_EFFECT_REENACTMENT = 20,
    TRAUMA_EFFECT_CATATONIA = 21,
    TRAUMA_EFFECT_IMAGINARY_FRIEND = 22,
    TRAUMA_EFFECT_HIDING = 23,
    TRAUMA_EFFECT_FROZEN = 24,
};
// One past the last named effect: the id of a definition that names none.
inline constexpr u32 kTraumaEffectIdCount = 25;

// "None" to "Frozen", null terminated.
extern const char* const kTraumaEffectIdNames[kTraumaEffectIdCount + 1];
// The name of `effectId`; "" outside the table.
const char* GetTraumaEffectName(u32 effectId);

// The probability parameters of an effect for one psyche (and, when
// "Psyche tag modifier" is not empty, its traumatised variant).
class DravonTraumaEffectPsycheData : public RTTIReflected<DravonTraumaEffectPsycheData, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonTraumaEffectPsycheData";
    static void RegisterRTTI(RTTIClassBuilder<DravonTraumaEffectPsycheData>& builder);

    NameString m_psycheTag;
    NameString m_psycheTagModifier;
    u32 m_minDepressionToHappen = 50;
    float m_minDepressionProbability = 0.0f;
    float m_maxDepressionProbability = 0.0f;
};

// One trauma effect's definition. Owned by the emotional influence
// configuration, created by class name when its file is read.
class DravonTraumaEffectData : public RTTIReflected<DravonTraumaEffectData, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "DravonTraumaEffectData";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    static void RegisterRTTI(RTTIClassBuilder<DravonTraumaEffectData>& builder);

    DravonTraumaEffectData() = default;
    explicit DravonTraumaEffectData(u32 effectId) : m_effectId(effectId) {}
    DravonTraumaEffectData(const DravonTraumaEffectData&) = delete;
    DravonTraumaEffectData& operator=(const DravonTraumaEffectData&) = delete;

    // The percentage chance of this effect for a dweller of `psyche` at
    // `depression` ("Depressed") and `moraleLevel`. The dweller's own psyche
    // row (tag and modifier) decides alone: 0 below its
    // MinDepressionToHappen, else the depression formula. Without one, the
    // row of the bare tag gives 0 below its minimum; otherwise the morale
    // table's row of the level wins, then the formula of the bare tag's row,
    // then 0. The formula's factors are the emotional influence
    // configuration's; its result may be NaN for depressions above 100,
    // which callers treat as no chance (not greater than 0).
    float GetProbability(const DravonPsycheInfo& psyche, float depression, u32 moraleLevel) const;

    // A TraumaEffectId.
    u32 m_effectId = kTraumaEffectIdCount;
    NameString m_eventGroupId = NameString("Trauma");
    u32 m_processingPass = 0;
    DynarraySafe<DravonTraumaEffectPsycheData> m_effectPsycheProbabilites;
    DynarraySafe<DravonMoraleTraumaProbability> m_effectMoraleProbabilities;
};

// Chatting through the night: the partner, when sleeping in bed, may be at
// most "MaxTiredValue" tired.
class DravonTraumaEffectChattingData
    : public RTTIReflected<DravonTraumaEffectChattingData, DravonTraumaEffectData>
{
public:
    static constexpr const char* kRTTIClassName = "DravonTraumaEffectChattingData";
    static void RegisterRTTI(RTTIClassBuilder<DravonTraumaEffectChattingData>& builder);

    DravonTraumaEffectChattingData() : RTTIReflected(TRAUMA_EFFECT_CHAT) {}

    float m_maxTiredValue = 80.0f;
};

// A kid's parameter at or above "MinParameterLevel" that one of
// "ItemsToConsume" (item names) helps.
class DravonTraumaEffectChildHelpDataParamEntry
    : public RTTIReflected<DravonTraumaEffectChildHelpDataParamEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonTraumaEffectChildHelpDataParamEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonTraumaEffectChildHelpDataParamEntry>& builder);

    DravonTraumaEffectChildHelpDataParamEntry() = default;
    DravonTraumaEffectChildHelpDataParamEntry(const DravonTraumaEffectChildHelpDataParamEntry& other)
    {
        *this = other;
    }
    DravonTraumaEffectChildHelpDataParamEntry&
    operator=(const DravonTraumaEffectChildHelpDataParamEntry& other);

    NameString m_parameterName;
    i32 m_minParameterLevel = 3;
    DynarraySafe<NameString> m_itemsToConsume;
};

// A kid asks for help with one of its parameters.
class DravonTraumaEffectChildHelpData
    : public RTTIReflected<DravonTraumaEffectChildHelpData, DravonTraumaEffectData>
{
public:
    static constexpr const char* kRTTIClassName = "DravonTraumaEffectChildHelpData";
    static void RegisterRTTI(RTTIClassBuilder<DravonTraumaEffectChildHelpData>& builder);

    DravonTraumaEffectChildHelpData() : RTTIReflected(TRAUMA_EFFECT_CHILD_HELP) {}

    DynarraySafe<DravonTraumaEffectChildHelpDataParamEntry> m_params;
};

// A kid's parameter level within [from, to] that may make it leave.
class DravonTraumaEffectChildLeftDataParamEntry
    : public RTTIReflected<DravonTraumaEffectChildLeftDataParamEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonTraumaEffectChildLeftDataParamEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonTraumaEffectChildLeftDataParamEntry>& builder);

    NameString m_parameterName;
    i32 m_fromParameterLevel = 3;
    i32 m_toParameterLevel = 6;
};

// A kid leaves the shelter.
class DravonTraumaEffectChildLeftData
    : public RTTIReflected<DravonTraumaEffectChildLeftData, DravonTraumaEffectData>
{
public:
    static constexpr const char* kRTTIClassName = "DravonTraumaEffectChildLeftData";
    static void RegisterRTTI(RTTIClassBuilder<DravonTraumaEffectChildLeftData>& builder);

    DravonTraumaEffectChildLeftData() : RTTIReflected(TRAUMA_EFFECT_CHILD_LEFT) {}

    DynarraySafe<DravonTraumaEffectChildLeftDataParamEntry> m_params;
};

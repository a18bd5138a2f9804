#pragma once
#include "core/names/NameString.h"
#include "game/characters/DravonMoraleLevel.h"
#include "reflection/RTTIRegistration.h"

// The plain records of an emotional event definition: a depression change by
// psyche, and a text said at one morale level.

// The depression change of an event for characters of one psyche (and, when
// "Psyche tag modifier" is not empty, only while they are traumatised with
// that variant).
class DravonPsycheValue : public RTTIReflected<DravonPsycheValue, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonPsycheValue";
    static void RegisterRTTI(RTTIClassBuilder<DravonPsycheValue>& builder);

    NameString m_psycheTag;
    NameString m_psycheTagModifier;
    float m_depressionModifier = 0.0f;
};

// A text key (a string-table path) that a character at morale level
// "Morale" may say about an event.
class DravonEventTextData : public RTTIReflected<DravonEventTextData, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonEventTextData";
    static void RegisterRTTI(RTTIClassBuilder<DravonEventTextData>& builder);

    NameString m_textsPath;
    // A MoraleLevel.
    u32 m_morale = MORALE_LEVEL_SAD;
};

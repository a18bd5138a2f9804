#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"

// The plain records of cheering up, helping and music: what one dweller says
// and plays when it helps another with an item, the animations of a cheer-up
// scene, the depression change a cheerer's psyche brings, a guitar track.

// Speech and animations when one dweller helps another with the item
// "ItemName".
class DravonHelpDwellerConfig : public RTTIReflected<DravonHelpDwellerConfig, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonHelpDwellerConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonHelpDwellerConfig>& builder);

    NameString m_itemName;
    NameString m_speakPath;
    NameString m_actionAnimationName;
    NameString m_victimAnimationName;
};

// One set of animations of a cheer-up scene: the cheerer's ("Action") and
// the cheered one's ("Victim"), each in two phases, played "AnimationDistance"
// apart. A set with "ReqTag" is preferred when either dweller carries the
// tag; otherwise sets whose "KidRelation" matches whether a kid takes part.
class DravonCheerAnimationSet : public RTTIReflected<DravonCheerAnimationSet, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonCheerAnimationSet";
    static void RegisterRTTI(RTTIClassBuilder<DravonCheerAnimationSet>& builder);

    NameString m_cheerDwellerActionAnimationName;
    NameString m_cheerDwellerActionAnimationNamePhaseTwo;
    NameString m_cheerDwellerVictimAnimationName;
    NameString m_cheerDwellerVictimAnimationNamePhaseTwo;
    NameString m_reqTag;
    float m_animationDistance = 1.0f;
    bool m_kidRelation = false;
};

// The depression change of a cheered dweller when the cheerer's psyche is
// "PsycheTag".
class DravonCheerDepressionChange : public RTTIReflected<DravonCheerDepressionChange, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonCheerDepressionChange";
    static void RegisterRTTI(RTTIClassBuilder<DravonCheerDepressionChange>& builder);

    NameString m_psycheTag;
    float m_depressionChangeOnCheer = 0.0f;
};

// A track the guitar player may play (a sound table entry), for the players
// carrying one of "GuitarTags".
class DravonGuitarTrackConfig : public RTTIReflected<DravonGuitarTrackConfig, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonGuitarTrackConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonGuitarTrackConfig>& builder);

    DravonGuitarTrackConfig() = default;
    DravonGuitarTrackConfig(const DravonGuitarTrackConfig& other) { *this = other; }
    DravonGuitarTrackConfig& operator=(const DravonGuitarTrackConfig& other);

    NameString m_soundTableEntryName;
    DynarraySafe<NameString> m_guitarTags;
};

// The points a child's interaction "InteractionName" is worth.
class DravonChildInteractionData : public RTTIReflected<DravonChildInteractionData, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonChildInteractionData";
    static void RegisterRTTI(RTTIClassBuilder<DravonChildInteractionData>& builder);

    NameString m_interactionName;
    float m_interactionPoints = 0.0f;
};

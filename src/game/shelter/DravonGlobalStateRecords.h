#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/BitVector.h"
#include "reflection/RTTIRegistration.h"
#include "reflection/SimpleGUID.h"

// The small records the campaign state keeps in its lists. Each is a plain
// reflected record; only DravonUnlockLocationData carries a class version.

// Which floor areas of the shelter scene have been seen: bit i stands for
// floor area i.
class DravonShelterState : public RTTIReflected<DravonShelterState, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonShelterState";
    static void RegisterRTTI(RTTIClassBuilder<DravonShelterState>& builder);

    BitVector m_roomVisibilityFlags;
};

// One scavenge location open to the player: since which day, and whether it
// is a shelter the campaign can move to.
class DravonUnlockLocationData : public RTTIReflected<DravonUnlockLocationData, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonUnlockLocationData";
    static constexpr u32 kClassVersion = 2;
    static void RegisterRTTI(RTTIClassBuilder<DravonUnlockLocationData>& builder);

    NameString m_location;
    u32 m_unlockedOnDay = 0;
    bool m_isShelterToChange = false;
};

// Per location, how many chopping components the winter took away.
class DravonWinterLocationData : public RTTIReflected<DravonWinterLocationData, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonWinterLocationData";
    static void RegisterRTTI(RTTIClassBuilder<DravonWinterLocationData>& builder);

    NameString m_location;
    u32 m_removedChoppingComponents = 0;
};

// One radio event of a channel: the day it was heard (0: not yet) and its
// place in the radio log.
class DravonRadioEventData : public RTTIReflected<DravonRadioEventData, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonRadioEventData";
    static void RegisterRTTI(RTTIClassBuilder<DravonRadioEventData>& builder);

    i32 m_day = 0;
    i32 m_log = 0;
};

// One radio channel's events. The campaign keeps two arrays of these: in
// the first element i belongs to event i of the channel; in the second the
// elements' bytes hold the channel's name.
class DravonRadioChannelData : public RTTIReflected<DravonRadioChannelData, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonRadioChannelData";
    static void RegisterRTTI(RTTIClassBuilder<DravonRadioChannelData>& builder);

    DravonRadioChannelData() = default;
    DravonRadioChannelData(const DravonRadioChannelData& other) { *this = other; }
    // The events by Assign; assigning a channel to itself keeps it.
    DravonRadioChannelData& operator=(const DravonRadioChannelData& other)
    {
        if (this != &other)
            m_events.Assign(other.m_events);
        return *this;
    }
    DravonRadioChannelData(DravonRadioChannelData&&) noexcept = default;
    DravonRadioChannelData& operator=(DravonRadioChannelData&&) noexcept = default;

    DynarraySafe<DravonRadioEventData> m_events;
};

// A layer shown or hidden by a story sequence, applied again on every day.
class DravonLayerVisibilityData : public RTTIReflected<DravonLayerVisibilityData, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonLayerVisibilityData";
    static void RegisterRTTI(RTTIClassBuilder<DravonLayerVisibilityData>& builder);

    NameString m_layerName;
    bool m_visibility = false;
};

// A dweller carried over to another shelter: its entity and its template.
// Run-time only.
struct DravonDwellerIdPair
{
    SimpleGUID m_entityGUID;
    SimpleGUID m_templateGUID;
};

// One line of the radio log: the event's text, the channel's shown name,
// the day it was heard and its log number.
struct DravonRadioLogLine
{
    NameString m_text;
    NameString m_channelName;
    i32 m_day = 0;
    i32 m_log = 0;
};

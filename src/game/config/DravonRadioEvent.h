#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// One broadcast of a radio channel and the conditions under which the
// channel carries it. A value record: copies share the names.
//
// Day window: "Start day" 9999 or more means no window; "End day" 0 means
// the window has no end. The game set-up's copies keep the run-time
// "FirstDay" (the day the broadcast was first chosen as current, 0 = never);
// the configuration's own events never change.
class DravonRadioEvent : public RTTIReflected<DravonRadioEvent, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonRadioEvent";
    static constexpr u32 kClassVersion = 2;
    static void RegisterRTTI(RTTIClassBuilder<DravonRadioEvent>& builder);
    // Adds the keys a file of `classVersion` holds, in file order.
    static void RegisterKeys(RTTIClassBuilder<DravonRadioEvent>& builder, u32 classVersion);

    // An editor note: kept out of the solid form (0x4000) and shown as a
    // comment (0x10).
    static constexpr u32 kCommentFlags = 0x4010;
    // Editor hint of the run-time bookkeeping key.
    static constexpr u32 kFirstDayFlags = 0x2;
    // "Start day" at or above this: the event has no day window.
    static constexpr i32 kNoDayWindow = 9999;

    DravonRadioEvent();

    i32 m_startDay = 0;
    i32 m_endDay = 0;
    i32 m_firstDay = 0;
    i32 m_daysAfterTriggerEntered = 0;
    i32 m_daysAfterEvent = 0;
    NameString m_localizedText;
    NameString m_soundTableEntryName;
    NameString m_triggerName;
    NameString m_requiredEvent;
    NameString m_eventAfterListen;
    NameString m_eventGroupAfterListen;
    NameString m_locationToUnlock;
    NameString m_comment;
    NameString m_blockIfEvent;
    NameString m_blockIfTrigger;
    NameString m_speachComment;
};

// The broadcasts of one channel for the running game's timeline, as the game
// set-up holds them ("RadioChannelEvents"). Built by
// DravonRadioConfig::CollectTimelineEvents.
class DravonRadioChannelEvents : public RTTIReflected<DravonRadioChannelEvents, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonRadioChannelEvents";
    static void RegisterRTTI(RTTIClassBuilder<DravonRadioChannelEvents>& builder);

    DravonRadioChannelEvents() = default;
    DravonRadioChannelEvents(const DravonRadioChannelEvents& other) : RTTIReflected(other) { *this = other; }
    DravonRadioChannelEvents& operator=(const DravonRadioChannelEvents& other);

    // Always false for lists built from the configuration's FM channels.
    bool m_isAmChannel = false;
    NameString m_channelName;
    DynarraySafe<DravonRadioEvent> m_events;
};

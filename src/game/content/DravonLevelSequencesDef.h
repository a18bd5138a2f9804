#pragma once
#include "core/names/NameString.h"
#include "game/content/DravonEventDef.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// The cinematic sequences of a timeline: in the morning of a day in a
// location, and at the end of a day some days after an event.

// A morning sequence played in the location `LocationName` from the day
// `From Day` on, once its required event has happened; it plays on one day
// only (the day it was marked used) unless the data never marks it.
class DravonLevelSequencesDef : public RTTIReflected<DravonLevelSequencesDef, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonLevelSequencesDef";
    static constexpr u32 kClassVersion = 2;
    static void RegisterRTTI(RTTIClassBuilder<DravonLevelSequencesDef>& builder);
    static void RegisterKeys(RTTIClassBuilder<DravonLevelSequencesDef>& builder, u32 classVersion);

    // True when all hold: the diary's current day is at least `From Day`;
    // the required event is set (both names) and has happened; `LocationName`
    // is set and is the running scene's location; and the sequence is not
    // used, or was marked used today. Without a required event or a running
    // scene it never plays.
    bool CanPlay() const;
    // Sets `IsUsed` and remembers the diary's current day as the day of use.
    void MarkUsed();

    i32 m_fromDay = -1;
    NameString m_reqEventId;
    NameString m_reqEventGroupId;
    NameString m_locationName;
    NameString m_sequence;
    bool m_skipDayIntro = false;
    bool m_isUsed = false;
    // The day MarkUsed ran; -1 before. Not stored: after a load a used
    // sequence does not play again.
    i32 m_dayOfUse = -1;
};

// A sequence played at the end of the day on which the days since `Event`
// equal `DaysFromEvent`, once `SecondRequiredEvent` (when set) has happened.
class DravonEndDaySequenceDef : public RTTIReflected<DravonEndDaySequenceDef, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonEndDaySequenceDef";
    static void RegisterRTTI(RTTIClassBuilder<DravonEndDaySequenceDef>& builder);

    // Whether this entry gives today's end-day sequence: the diary's days
    // since `Event` (-1 when it never happened) equal `DaysFromEvent`, and
    // `SecondRequiredEvent` is not set or has happened.
    bool IsDue() const;

    DravonEventDef m_event;
    i32 m_daysFromEvent = 0;
    DravonEventDef m_secondRequiredEvent;
    NameString m_sequenceName;
};

#pragma once
#include "game/flow/DravonTime.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// The running clock of the war: the day of the war, day or night, how far
// the current day or night has run and the time of day derived from that.
// Saved in every saved game as a reflected record. The campaign state sets
// it at each day begin (SetDayOfWar, then "Day", "LengthInSeconds" and
// SetProgress), the night's scavenging advances it every frame, and the HUD
// clock, the diary and the panels read it.
//
// The clock's hours come from the main parameters: DayBeginHour,
// DayEndHour, NightEndHour, NightSecondsPerGameHour and the two
// granularities of the displayed minutes.
//
// Main thread only.
class DravonCurrentDateTime : public RTTIReflected<DravonCurrentDateTime, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonCurrentDateTime";
    static void RegisterRTTI(RTTIClassBuilder<DravonCurrentDateTime>& builder);

    // A new day (or night) of the war: DayOfWar = `day`, Progress 0, then
    // the time of day is derived.
    void SetDayOfWar(u32 day);
    // Progress = `progress`, then the time of day is derived.
    void SetProgress(float progress);

    // Daytime: DayBeginHour at progress 0 to DayEndHour at 1 (a DayEndHour
    // below DayBeginHour gains 24 in the main parameters, for the rest of the
    // run); never exactly on DayBeginHour (hh:01 instead).
    // Night: ends at NightEndHour and starts LengthInSeconds /
    // NightSecondsPerGameHour game hours before; never exactly on
    // NightEndHour (one minute before instead) or on DayEndHour (hh:01).
    // The minutes are rounded down to the granularity of the day or night
    // (at least 1). A clock too far off to read (not a finite number of
    // minutes) shows 00:00 before those rules.
    void DeriveTime();

    u32 m_dayOfWar = 0;
    DravonTime m_time;
    // Daytime, else night.
    bool m_day = true;
    // 0 at the begin of the current day or night, 1 at its end.
    float m_progress = 0.0f;
    // Real seconds the current day or night lasts.
    float m_lengthInSeconds = 0.0f;
};

// The game's one clock, built before main with every field zero ("Day"
// false) until the first day begins.
DravonCurrentDateTime& GetDravonCurrentDateTime();

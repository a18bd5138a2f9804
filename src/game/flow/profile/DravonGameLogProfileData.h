#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/config/DravonKeyValueNameString.h"
#include "reflection/RTTIRegistration.h"

// One run in the game log: its scenario and location pack, how far it got
// and how it ended, and free key/value notes.
class DravonPlaythroughInfo : public RTTIReflected<DravonPlaythroughInfo, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonPlaythroughInfo";
    static void RegisterRTTI(RTTIClassBuilder<DravonPlaythroughInfo>& builder);

    NameString m_scenarioName;
    NameString m_locationPackName;
    // The day number of the run's last morning save.
    u32 m_daysSurvived = 0;
    bool m_survivedTheWar = false;
    bool m_finished = false;
    DynarraySafe<DravonKeyValueNameString> m_additionalData;
};

// The profile's log of playthroughs, one record per run in start order.
// Stored as the profile blob "gamelog".
//
// Main thread only.
class DravonGameLogProfileData : public RTTIReflected<DravonGameLogProfileData, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonGameLogProfileData";
    static void RegisterRTTI(RTTIClassBuilder<DravonGameLogProfileData>& builder);

    // What a failed read of the blob leaves: an empty log.
    void ResetAfterFailedRead();

    // Appends a record for the running game (a new run starts).
    void StartNewPlaythrough();
    // The last record's days survived; starts a playthrough first when the
    // log is empty.
    void SetDaysSurvived(u32 day);
    // Marks the last record finished, won or lost; nothing with an empty log.
    void SetFinished(bool victory);

    DynarraySafe<DravonPlaythroughInfo> m_playthroughs;
};

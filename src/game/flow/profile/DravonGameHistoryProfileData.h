#pragma once
#include "core/containers/Dynarray.h"
#include "game/content/DravonGameSetupInfo.h"
#include "reflection/RTTIRegistration.h"

class DravonGameLogProfileData;

// The profile's history of game set-ups and its count of relevant games
// (games played past the minimum number of days), which decides the
// player's complication tier. Stored as the profile blob "gamehistory".
//
// Main thread only.
class DravonGameHistoryProfileData : public RTTIReflected<DravonGameHistoryProfileData, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonGameHistoryProfileData";
    static void RegisterRTTI(RTTIClassBuilder<DravonGameHistoryProfileData>& builder);

    // What a failed read of the blob leaves: no relevant games, no pending
    // relevant day and an empty list; "AnniversaryInfo" and
    // "SeenSequelPanel" keep their values.
    void ResetAfterFailedRead();

    // The morning rule, run by the morning save with the campaign's day.
    void OnSaveBeforeDay(u32 day);
    // Raises the relevant-games count from what the game log shows of
    // play at higher complication tiers; run at every login.
    void RaiseRelevantGamesFromLog(const DravonGameLogProfileData& gameLog);
    // The tier of the relevant-games count.
    i32 GetComplicationTier() const;
    // The history dump.
    void Print() const;

    DynarraySafe<DravonGameSetupInfo> m_gameInfoHistory;
    i32 m_relevantGamesCount = 0;
    bool m_anniversaryInfo = false;
    // Set on the morning before the relevant-day threshold; not stored.
    bool m_relevantDayPending = false;
    u32 m_seenSequelPanel = 0;
};

#pragma once
#include "core/containers/Dynarray.h"
#include "game/content/DravonGameSetupInfo.h"
#include "reflection/RTTIRegistration.h"

class DravonGameLogProfileData;

// The profile's history of game set-ups and its count of relevant games
// (games played past the minimum number of days, "MinDaysToStoreGameHistory"
// of the main parameters), which decides the player's complication tier.
// Stored as the profile blob "gamehistory".
//
// The history keeps the set-ups of at most kMostGameInfoEntries recent
// games, oldest first; the game set-up prefers location packs that occur
// in it less often.
//
// Main thread only.
class DravonGameHistoryProfileData : public RTTIReflected<DravonGameHistoryProfileData, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonGameHistoryProfileData";
    static void RegisterRTTI(RTTIClassBuilder<DravonGameHistoryProfileData>& builder);

    static constexpr i32 kMostGameInfoEntries = 100;

    // What a failed read of the blob leaves: no relevant games, no pending
    // relevant day and an empty list; "AnniversaryInfo" and
    // "SeenSequelPanel" keep their values.
    void ResetAfterFailedRead();

    // The morning rule, run by the morning save with the campaign's day:
    // on day 0 the running game's set-up joins the list (unless all its
    // names are empty; the oldest entries leave beyond the limit). The
    // morning before the relevant-day threshold marks the day pending; the
    // threshold morning then counts a relevant game, unless the stories mode
    // is on. So a classic game counts when both mornings pass in one run of
    // the program: the pending mark is never stored.
    void OnSaveBeforeDay(u32 day);
    // One more relevant game. Needs a logged-in profile (without one nothing
    // happens); when the count moves the tier, the list is compacted: of the
    // entries sharing a timeline one stays, drawn with the engine's shared
    // multiply-with-carry generator (one draw per timeline with two or more
    // entries, timelines in order of first appearance), the others leave;
    // the rest keep their order.
    void CountRelevantGame();
    // Logs the old and the new count (severity 1, channel 4), then sets it.
    void SetRelevantGamesCount(i32 count);
    // Raises the relevant-games count from what the game log shows of play
    // at higher complication tiers, run at every login: when the highest
    // tier of a scenario with any recorded play is above the count's tier,
    // the count rises to just below that tier's bound, or to the number of
    // scenarios played to at least one day short of the threshold when
    // that is more. The count never falls here.
    void RaiseRelevantGamesFromLog(const DravonGameLogProfileData& gameLog);
    // The tier of the relevant-games count (DravonMainParams::
    // GetComplicationTier; 0 when the main parameters list no bounds).
    i32 GetComplicationTier() const;
    // How many list entries name the location pack `name`.
    u32 CountGamesWithLocationPack(const NameString& name) const;
    // Logs the list, severity 1 on channel 4: a header, the entry count and,
    // per entry, its location pack, timeline, shelter set-up and dweller set.
    void Print() const;

    DynarraySafe<DravonGameSetupInfo> m_gameInfoHistory;
    i32 m_relevantGamesCount = 0;
    bool m_anniversaryInfo = false;
    // Set on the morning before the relevant-day threshold; not stored.
    bool m_relevantDayPending = false;
    u32 m_seenSequelPanel = 0;

private:
    // Keeps one entry of every timeline, drawn at random; see
    // CountRelevantGame.
    void CompactByTimeline();
};

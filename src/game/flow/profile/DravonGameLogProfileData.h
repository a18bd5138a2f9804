#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/config/DravonKeyValueNameString.h"
#include "reflection/RTTIRegistration.h"

// One run in the game log: its scenario and location pack, how far it got
// and how it ended, and free key/value notes (the only one written is
// "ZK3_Victory" with the third story episode's ending).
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
// Stored as the profile blob "gamelog". The story episodes, the scenario
// selection and the achievements read it.
//
// Main thread only.
class DravonGameLogProfileData : public RTTIReflected<DravonGameLogProfileData, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonGameLogProfileData";
    static void RegisterRTTI(RTTIClassBuilder<DravonGameLogProfileData>& builder);

    // From this many records on, a new run first makes room (see
    // StartNewPlaythrough).
    static constexpr i32 kPlaythroughsBeforeMakingRoom = 100;

    // What a failed read of the blob leaves: an empty log.
    void ResetAfterFailedRead();

    // Appends a record for the running game (its scenario and location pack
    // names; the rest at defaults). With kPlaythroughsBeforeMakingRoom or
    // more records, the first record whose scenario occurred in an earlier
    // one is weighed against that first earlier one and the weaker of the
    // two leaves: the unfinished one when only one is finished, else the
    // later one unless it survived more days. When no scenario repeats
    // nothing leaves, so the log may pass the limit.
    void StartNewPlaythrough();
    // The last record's days survived; starts a playthrough first when the
    // log is empty.
    void SetDaysSurvived(u32 day);
    // Marks the last record finished, won when `victory`; records nothing
    // with an empty log.
    void SetFinished(bool victory);

    // The best record of the scenario `scenarioName`, or null: the first
    // won one; else the one with the most days (the later of equal ones),
    // a finished record beating an unfinished best whatever its days.
    const DravonPlaythroughInfo* FindBestPlaythrough(const NameString& scenarioName) const;
    // The same rule on the records' location pack names.
    const DravonPlaythroughInfo* FindBestPlaythroughByLocationPack(const NameString& locationPackName) const;

    // Run on a victory in the third story episode: the diary's ending entry
    // (the first of "ZK_Story3_Backbone_EndingV1" to "...V4" in the group
    // "ZK_Story3_Backbone" that exists) is noted in the last record as
    // "ZK3_Victory" = "V1" to "V4" (nothing with an empty log); then every
    // ending noted anywhere in the log is logged (severity 0, channel 0).
    // When all four endings occur in the log, the achievement
    // kStoryThreeAllEndingsAchievement is unlocked and the answer is true.
    bool CheckStoryThreeEndings();

    DynarraySafe<DravonPlaythroughInfo> m_playthroughs;
};

// The achievement for all four endings of the third story episode.
inline constexpr const char* kStoryThreeAllEndingsAchievement = "STORIES_ALL_ZK3_ENDINGS";

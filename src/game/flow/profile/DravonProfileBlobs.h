#pragma once
#include "platform/Types.h"

// The profile's data files ("blobs"): names, tags and stamp counters, and the
// stories-mode switch that picks which saved-games blob is in use.
//
// Main thread only, apart from the counters, which the save worker never
// touches (the profile file service raises them as it queues).

enum class DravonProfileBlob : u32
{
    SavedGames = 0,
    StoriesSavedGames = 1,
    GameHistory = 2,
    GameLog = 3,
    Achievements = 4,
};

inline constexpr u32 kDravonProfileBlobCount = 5;

// The blob's file name ("savedgames", "storiessavedgames", "gamehistory",
// "gamelog", "achievements").
const char* GetDravonProfileBlobName(DravonProfileBlob blob);
// The 32-bit tag that opens the blob's file. "gamehistory" and "gamelog"
// share one: their names alone tell them apart.
u32 GetDravonProfileBlobTag(DravonProfileBlob blob);
// The blob's process-wide stamp counter: raised by each store, set to the
// loaded file's stamp by each successful read. 0 at start.
u32* GetDravonProfileBlobStampCounter(DravonProfileBlob blob);

// The stories-mode switch (false at start): while on, the saved games are
// read and written as "storiessavedgames".
bool IsDravonStoriesMode();
void SetDravonStoriesMode(bool on);
// The saved-games blob of the current mode.
DravonProfileBlob GetDravonSavedGamesBlob();

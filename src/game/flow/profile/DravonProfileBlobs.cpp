/*
 * Keeps a fixed name, a tag and a running stamp counter for each profile blob, all reached through
 * one index made from the enum value. The stories-mode flag is separate state that only changes
 * which blob GetDravonSavedGamesBlob answers.
 */
#include "game/flow/profile/DravonProfileBlobs.h"

namespace
{
struct ProfileBlobEntry
{
    const char* name;
    u32 tag;
};

// Rows stand in the order of the enum values, which index them directly.
constexpr ProfileBlobEntry kProfileBlobTable[kDravonProfileBlobCount] = {
    {"savedgames", 0xEB63EEF9u}, {"storiessavedgames", 0xBABEFACEu}, {"gamehistory", 0xBCEB100Du},
    {"gamelog", 0xBCEB100Du},    {"achievements", 0xBCEB111Du},
};

u32 g_profileBlobStamps[kDravonProfileBlobCount] = {};
bool g_profileBlobStoriesMode = false;

u32 ProfileBlobIndex(DravonProfileBlob blob)
{
    const u32 index = static_cast<u32>(blob);
    // An out-of-range value, such as 7, falls back to row 0, "savedgames".
    return index < kDravonProfileBlobCount ? index : 0;
}
} // namespace

const char* GetDravonProfileBlobName(DravonProfileBlob blob)
{
    return kProfileBlobTable[ProfileBlobIndex(blob)].name;
}

u32 GetDravonProfileBlobTag(DravonProfileBlob blob)
{
    return kProfileBlobTable[ProfileBlobIndex(blob)].tag;
}

u32* GetDravonProfileBlobStampCounter(DravonProfileBlob blob)
{
    return &g_profileBlobStamps[ProfileBlobIndex(blob)];
}

bool IsDravonStoriesMode()
{
    return g_profileBlobStoriesMode;
}

void SetDravonStoriesMode(bool on)
{
    g_profileBlobStoriesMode = on;
}

DravonProfileBlob GetDravonSavedGamesBlob()
{
    return g_profileBlobStoriesMode ? DravonProfileBlob::StoriesSavedGames : DravonProfileBlob::SavedGames;
}

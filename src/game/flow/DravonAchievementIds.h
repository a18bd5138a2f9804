#pragma once
#include "platform/Types.h"

// The store ids of the game's achievements, in the order the list is built.
// They must match the store's achievement definitions (data/README.md lists
// the ones of our own naming).
inline constexpr u32 kDravonAchievementCount = 56;
extern const char* const kDravonAchievementIds[kDravonAchievementCount];

// Ids the game's own code asks for by name.
inline constexpr const char* kAchievementUseRadio3Times = "USE_RADIO_3_TIMES";
inline constexpr const char* kAchievementStoryItemFrom5Locations = "STORYITEM_FROM_5_LOCATIONS";
inline constexpr const char* kAchievementArdenhallGraffitiCompleted = "DLC_ARDENHALL_GRAFFITI_COMPLETED";
// The second episode's radio achievement: enough broadcasts from the shelter.
inline constexpr const char* kAchievementTaveshOnDuty = "STORIES_TAVESH_ON_DUTY";

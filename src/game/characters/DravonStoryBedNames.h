#pragma once

// Data names the shelter's content uses for the story's special sleepers:
// the sleep placement gives them their beds and the night set-up counts
// those beds, so both read the names from here.
namespace DravonStoryBedNames
{
// A bed kept for a child.
inline constexpr const char* kReservedChildBedTag = "ReservedChildBed";
// The story's sick character: it keeps a bed of its own.
inline constexpr const char* kSickChildTag = "SickChild";
// The trigger around the one bed a defective dweller may sleep in.
inline constexpr const char* kStoryFloorTriggerName = "StoryFloorTrigger";
} // namespace DravonStoryBedNames

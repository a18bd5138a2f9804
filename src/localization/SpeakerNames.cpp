/*
 * Holds the speaker names in index order and bounds-checks access to them.
 */
#include "localization/SpeakerNames.h"

const char* const kSpeakerNames[kSpeakerNameCount + 1] = {
    "none",      "Narrator", "Radio",    "Visitor", "Trader",     "Child",     "Soldier",
    "Scavenger", "Doctor",   "Cook",     "Teacher", "Priest",     "Neighbour", "Stranger",
    "Bandit",    "Guard",    "Mother",   "Father",  "Elder",      "Refugee",   "Deserter",
    "Smuggler",  "Nurse",    "Mechanic", "Farmer",  "Journalist", "Announcer", nullptr,
};

const char* GetSpeakerName(u32 speaker)
{
    // Index 26 gives "Announcer"; 27, the terminator's slot, and everything above it give null.
    return speaker < kSpeakerNameCount ? kSpeakerNames[speaker] : nullptr;
}

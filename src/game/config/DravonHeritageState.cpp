/*
 * Turns a heritage state number into its script name through a table indexed by the state's value.
 */
#include "game/config/DravonHeritageState.h"

const char* GetHeritageStateName(u32 state)
{
    // Order matters: each name's position is its state's value, as with
    // "HERITAGE_STATE_BURNING_PREP" at 12. A state added without a name would leave a null pointer
    // here.
    static const char* const kNames[kHeritageStateCount] = {
        "HERITAGE_STATE_DEFAULT",      "HERITAGE_STATE_SECURING_PREP",   "HERITAGE_STATE_SECURING",
        "HERITAGE_STATE_SECURE",       "HERITAGE_STATE_EVACUATING_PREP", "HERITAGE_STATE_EVACUATING",
        "HERITAGE_STATE_EVACUATED",    "HERITAGE_STATE_SENT_TO_MUSEUM",  "HERITAGE_STATE_BURNT",
        "HERITAGE_STATE_STOLEN",       "HERITAGE_STATE_DESTROYED",       "HERITAGE_STATE_UNKNOWN",
        "HERITAGE_STATE_BURNING_PREP",
    };
    return state < kHeritageStateCount ? kNames[state] : "???";
}

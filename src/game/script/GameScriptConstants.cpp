/*
 * Publishes the game's named numbers to scripts, one family at a time, from the single table
 * kGameScriptConstants. Most of the code works while compiling: static assertions look names up in
 * that table and compare the values with the game's own enumerators and constants, so a number
 * changed on one side alone stops the build. At run time only the registration function does
 * anything: it walks the whole table and adds the rows of the requested family. The caller picks
 * both the family and the script table that receives it.
 */
#include "game/script/GameScriptConstants.h"

#include "game/config/DravonHeritageState.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/VCDravonItemAction.h"
#include "game/items/equipment/DravonStimulantComponent.h"
#include "game/movement/DravonWalkingGraphRecords.h"
#include "game/story/entries/DravonDiaryEntry.h"
#include "game/story/heritage/DravonCollectionContainerComponent.h"
#include "game/story/heritage/DravonCollectionContainerComponentConfig.h"
#include "script/binding/LuaBinder.h"

// Scripts and game code must agree on every number: the table is checked
// against the game's own enumerations wherever the game has one.
namespace GameScriptConstantsCheck
{
// The enumerators convert to double to match the lookup's result, and 32-bit integers convert
// exactly, so == is a precise test here. For DRAVON_SPECIALNODETYPE_RUBBLE the table must give
// 2.0. Being constexpr lets the assertions below call it.
constexpr bool Is(const char* name, double value)
{
    return GameScriptConstantValue(name) == value;
}

// Adding or removing a row breaks this until the number is updated. The assertions below compare
// 60 names, fewer than the 63 rows, so a new row also needs its own comparison where the game has
// a matching value.
static_assert(kGameScriptConstantCount == 63);

// The quoted name is what scripts use, and it is separate from the enumerator beside it: renaming
// the enumerator, odd spelling included, leaves the script's name as it was.
static_assert(Is("DRAVON_GROUP_ROOM", DRAVON_GROUP_ROOM) &&
              Is("DRAVON_GROUP_DWELLER", DRAVON_GROUP_DWELLER) &&
              Is("DRAVON_GROUP_ENEMY", DRAVON_GROUP_ENEMY) &&
              Is("DRAVON_GROUP_DESTROYABLE", DRAVON_GROUP_DESTROYABLE) &&
              Is("DRAVON_GROUP_ELECTRIC", DRAVON_GROUP_ELECTRIC) &&
              Is("DRAVON_GROUP_CLICKABLE", DRAVON_GROUP_CLICKABLE) &&
              Is("DRAVON_GROUP_INGOREVISIBILITY", DRAVON_GROUP_INGOREVISIBILITY) &&
              Is("DRAVON_GROUP_ITEM", DRAVON_GROUP_ITEM) &&
              Is("DRAVON_GROUP_VISIBLETOSENSORS", DRAVON_GROUP_VISIBLETOSENSORS) &&
              Is("DRAVON_GROUP_ATTACKABLE", DRAVON_GROUP_ATTACKABLE) &&
              Is("DRAVON_GROUP_GAMEENTITY", DRAVON_GROUP_GAMEENTITY) &&
              Is("DRAVON_GROUP_TAKEN", DRAVON_GROUP_TAKEN));

static_assert(Is("DRAVON_EVENT_SETSPEECHVARIANT", DRAVON_EVENT_SETSPEECHVARIANT) &&
              Is("DRAVON_EVENT_CLEARDIALOGUETAGS", DRAVON_EVENT_CLEARDIALOGUETAGS) &&
              Is("DRAVON_EVENT_ADDDIALOGUETAG", DRAVON_EVENT_ADDDIALOGUETAG) &&
              Is("DRAVON_EVENT_DEBUGPRINTPSYCHE", DRAVON_EVENT_DEBUGPRINTPSYCHE) &&
              Is("DRAVON_EVENT_FORCEFINISHCONVERSATION", DRAVON_EVENT_FORCEFINISHCONVERSATION) &&
              Is("DRAVON_EVENT_UPDATEITEMACTION", DRAVON_EVENT_UPDATEITEMACTION) &&
              Is("DRAVON_EVENT_UPDATEACTIONDURATION", DRAVON_EVENT_UPDATEACTIONDURATION) &&
              Is("DRAVON_EVENT_UPDATEMORALE", DRAVON_EVENT_UPDATEMORALE));

// MAX follows the last kind, so a kind inserted before it as 3 moves MAX to 4 and fails here until
// the table follows.
static_assert(Is("DRAVON_SPECIALNODETYPE_NONE", DRAVON_SPECIALNODETYPE_NONE) &&
              Is("DRAVON_SPECIALNODETYPE_CRATE", DRAVON_SPECIALNODETYPE_CRATE) &&
              Is("DRAVON_SPECIALNODETYPE_RUBBLE", DRAVON_SPECIALNODETYPE_RUBBLE) &&
              Is("DRAVON_SPECIALNODETYPE_MAX", DRAVON_SPECIALNODETYPE_MAX));

// The script names differ from the game's here, so this pairing is what ties SUCCESS to
// kResultCompleted.
static_assert(Is("DRAVON_ACTIONCOMPLETE_SUCCESS", VCDravonItemAction::kResultCompleted) &&
              Is("DRAVON_ACTIONCOMPLETE_FAILURE", VCDravonItemAction::kResultFailed) &&
              Is("DRAVON_ACTIONCOMPLETE_INTERRUPT", VCDravonItemAction::kResultInterrupted));

static_assert(Is("STIMULANT_INVALID", STIMULANT_INVALID) && Is("STIMULANT_COFFEE", STIMULANT_COFFEE) &&
              Is("STIMULANT_CIGARETTE", STIMULANT_CIGARETTE) && Is("STIMULANT_BOOZE", STIMULANT_BOOZE));

static_assert(Is("DRAVON_DIARYFLAG_TYPE_EVENT", DRAVON_DIARYFLAG_TYPE_EVENT) &&
              Is("DRAVON_DIARYFLAG_TYPE_DWELLER", DRAVON_DIARYFLAG_TYPE_DWELLER) &&
              Is("DRAVON_DIARYFLAG_TYPE_SHELTER", DRAVON_DIARYFLAG_TYPE_SHELTER) &&
              Is("DRAVON_DIARYFLAG_TYPE_MAJOR", DRAVON_DIARYFLAG_TYPE_MAJOR) &&
              Is("DRAVON_DIARYFLAG_COMMENTDISABLED", DRAVON_DIARYFLAG_COMMENTDISABLED) &&
              Is("DRAVON_DIARYFLAG_SCAVENGE", DRAVON_DIARYFLAG_SCAVENGE) &&
              Is("DRAVON_DIARYFLAG_DISABLED", DRAVON_DIARYFLAG_DISABLED));

static_assert(Is("CONTAINER_MODE_TO_SECURE", kContainerModeToSecure) &&
              Is("CONTAINER_MODE_COLLECTION", kContainerModeCollection) &&
              Is("CONTAINER_MODE_TRUCK", kContainerModeTruck) &&
              Is("CONTAINER_STATE_SAFE", kContainerStateSafe) &&
              Is("CONTAINER_STATE_FLOODING_STARTED", kContainerStateFloodingStarted) &&
              Is("CONTAINER_STATE_FLOODED", kContainerStateFlooded) &&
              Is("CONTAINER_STATE_ENDANGERED", kContainerStateEndangered) &&
              Is("CONTAINER_STATE_DESTROYED", kContainerStateDestroyed) &&
              Is("CONTAINER_STATE_INACTIVE", kContainerStateInactive));

// The closing count catches what the comparisons cannot: a fourteenth state would leave all 13 of
// them true.
static_assert(Is("HERITAGE_STATE_DEFAULT", kHeritageStateDefault) &&
              Is("HERITAGE_STATE_SECURING_PREP", kHeritageStateSecuringPrep) &&
              Is("HERITAGE_STATE_SECURING", kHeritageStateSecuring) &&
              Is("HERITAGE_STATE_SECURE", kHeritageStateSecure) &&
              Is("HERITAGE_STATE_EVACUATING_PREP", kHeritageStateEvacuatingPrep) &&
              Is("HERITAGE_STATE_EVACUATING", kHeritageStateEvacuating) &&
              Is("HERITAGE_STATE_EVACUATED", kHeritageStateEvacuated) &&
              Is("HERITAGE_STATE_SENT_TO_MUSEUM", kHeritageStateSentToMuseum) &&
              Is("HERITAGE_STATE_BURNT", kHeritageStateBurnt) &&
              Is("HERITAGE_STATE_STOLEN", kHeritageStateStolen) &&
              Is("HERITAGE_STATE_DESTROYED", kHeritageStateDestroyed) &&
              Is("HERITAGE_STATE_UNKNOWN", kHeritageStateUnknown) &&
              Is("HERITAGE_STATE_BURNING_PREP", kHeritageStateBurningPrep) && kHeritageStateCount == 13);
} // namespace GameScriptConstantsCheck

// Rows are added in table order, and a family without rows adds nothing.
void RegisterGameScriptConstants(LuaRowTable& table, GameScriptConstantFamily family)
{
    for (const GameScriptConstant& constant : kGameScriptConstants)
    {
        if (constant.family == family)
            table.Constant(constant.name, constant.value);
    }
}

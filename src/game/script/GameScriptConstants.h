#pragma once
#include <string_view>

class LuaRowTable;

// The numeric constants of the game's script package. Every constant is a
// plain number; all but the collection-container modes and states live in
// the global table, those nine in the class table
// "DravonCollectionContainerComponent". The names are the ones scripts and
// data have always used, slips included (DRAVON_GROUP_INGOREVISIBILITY).
enum class GameScriptConstantFamily
{
    WalkingLinkFlag,
    EntityGroup,
    HostEvent,
    SpecialNodeType,
    ActionCompletion,
    StimulantKind,
    DiaryFlag,
    CollectionContainer,
    HeritageState,
};

struct GameScriptConstant
{
    const char* name;
    double value;
    GameScriptConstantFamily family;
};

// Every constant, by family, in registration order within each family.
inline constexpr GameScriptConstant kGameScriptConstants[] = {
    {"DRAVON_WALKGRAPHLINK_ONLYDWELLER", 1, GameScriptConstantFamily::WalkingLinkFlag},

    // There is no group for the value 128.
    {"DRAVON_GROUP_ROOM", 1, GameScriptConstantFamily::EntityGroup},
    {"DRAVON_GROUP_DWELLER", 2, GameScriptConstantFamily::EntityGroup},
    {"DRAVON_GROUP_ENEMY", 4, GameScriptConstantFamily::EntityGroup},
    {"DRAVON_GROUP_DESTROYABLE", 8, GameScriptConstantFamily::EntityGroup},
    {"DRAVON_GROUP_ELECTRIC", 16, GameScriptConstantFamily::EntityGroup},
    {"DRAVON_GROUP_CLICKABLE", 32, GameScriptConstantFamily::EntityGroup},
    {"DRAVON_GROUP_INGOREVISIBILITY", 64, GameScriptConstantFamily::EntityGroup},
    {"DRAVON_GROUP_ITEM", 256, GameScriptConstantFamily::EntityGroup},
    {"DRAVON_GROUP_VISIBLETOSENSORS", 512, GameScriptConstantFamily::EntityGroup},
    {"DRAVON_GROUP_ATTACKABLE", 1024, GameScriptConstantFamily::EntityGroup},
    {"DRAVON_GROUP_GAMEENTITY", 2048, GameScriptConstantFamily::EntityGroup},
    {"DRAVON_GROUP_TAKEN", 4096, GameScriptConstantFamily::EntityGroup},

    // The host events scripts raise themselves; the others are raised by the
    // rows that wrap them.
    {"DRAVON_EVENT_SETSPEECHVARIANT", 113, GameScriptConstantFamily::HostEvent},
    {"DRAVON_EVENT_CLEARDIALOGUETAGS", 114, GameScriptConstantFamily::HostEvent},
    {"DRAVON_EVENT_ADDDIALOGUETAG", 115, GameScriptConstantFamily::HostEvent},
    {"DRAVON_EVENT_DEBUGPRINTPSYCHE", 81, GameScriptConstantFamily::HostEvent},
    {"DRAVON_EVENT_FORCEFINISHCONVERSATION", 105, GameScriptConstantFamily::HostEvent},
    {"DRAVON_EVENT_UPDATEITEMACTION", 14, GameScriptConstantFamily::HostEvent},
    {"DRAVON_EVENT_UPDATEACTIONDURATION", 289, GameScriptConstantFamily::HostEvent},
    {"DRAVON_EVENT_UPDATEMORALE", 82, GameScriptConstantFamily::HostEvent},

    {"DRAVON_SPECIALNODETYPE_NONE", 0, GameScriptConstantFamily::SpecialNodeType},
    {"DRAVON_SPECIALNODETYPE_CRATE", 1, GameScriptConstantFamily::SpecialNodeType},
    {"DRAVON_SPECIALNODETYPE_RUBBLE", 2, GameScriptConstantFamily::SpecialNodeType},
    {"DRAVON_SPECIALNODETYPE_MAX", 3, GameScriptConstantFamily::SpecialNodeType},

    // There is no completion code 3.
    {"DRAVON_ACTIONCOMPLETE_SUCCESS", 0, GameScriptConstantFamily::ActionCompletion},
    {"DRAVON_ACTIONCOMPLETE_FAILURE", 1, GameScriptConstantFamily::ActionCompletion},
    {"DRAVON_ACTIONCOMPLETE_EMOFAILURE", 2, GameScriptConstantFamily::ActionCompletion},
    {"DRAVON_ACTIONCOMPLETE_INTERRUPT", 4, GameScriptConstantFamily::ActionCompletion},
    {"DRAVON_ACTIONCOMPLETE_WRONGUSER", 5, GameScriptConstantFamily::ActionCompletion},

    {"STIMULANT_INVALID", 0, GameScriptConstantFamily::StimulantKind},
    {"STIMULANT_COFFEE", 1, GameScriptConstantFamily::StimulantKind},
    {"STIMULANT_CIGARETTE", 2, GameScriptConstantFamily::StimulantKind},
    {"STIMULANT_BOOZE", 4, GameScriptConstantFamily::StimulantKind},

    {"DRAVON_DIARYFLAG_TYPE_EVENT", 0, GameScriptConstantFamily::DiaryFlag},
    {"DRAVON_DIARYFLAG_TYPE_DWELLER", 1, GameScriptConstantFamily::DiaryFlag},
    {"DRAVON_DIARYFLAG_TYPE_SHELTER", 2, GameScriptConstantFamily::DiaryFlag},
    {"DRAVON_DIARYFLAG_TYPE_MAJOR", 4, GameScriptConstantFamily::DiaryFlag},
    {"DRAVON_DIARYFLAG_COMMENTDISABLED", 8, GameScriptConstantFamily::DiaryFlag},
    {"DRAVON_DIARYFLAG_SCAVENGE", 16, GameScriptConstantFamily::DiaryFlag},
    {"DRAVON_DIARYFLAG_DISABLED", 32, GameScriptConstantFamily::DiaryFlag},

    {"CONTAINER_MODE_TO_SECURE", 0, GameScriptConstantFamily::CollectionContainer},
    {"CONTAINER_MODE_COLLECTION", 1, GameScriptConstantFamily::CollectionContainer},
    {"CONTAINER_MODE_TRUCK", 2, GameScriptConstantFamily::CollectionContainer},
    {"CONTAINER_STATE_SAFE", 0, GameScriptConstantFamily::CollectionContainer},
    {"CONTAINER_STATE_FLOODING_STARTED", 1, GameScriptConstantFamily::CollectionContainer},
    {"CONTAINER_STATE_FLOODED", 2, GameScriptConstantFamily::CollectionContainer},
    {"CONTAINER_STATE_ENDANGERED", 3, GameScriptConstantFamily::CollectionContainer},
    {"CONTAINER_STATE_DESTROYED", 4, GameScriptConstantFamily::CollectionContainer},
    {"CONTAINER_STATE_INACTIVE", 5, GameScriptConstantFamily::CollectionContainer},

    {"HERITAGE_STATE_DEFAULT", 0, GameScriptConstantFamily::HeritageState},
    {"HERITAGE_STATE_SECURING_PREP", 1, GameScriptConstantFamily::HeritageState},
    {"HERITAGE_STATE_SECURING", 2, GameScriptConstantFamily::HeritageState},
    {"HERITAGE_STATE_SECURE", 3, GameScriptConstantFamily::HeritageState},
    {"HERITAGE_STATE_EVACUATING_PREP", 4, GameScriptConstantFamily::HeritageState},
    {"HERITAGE_STATE_EVACUATING", 5, GameScriptConstantFamily::HeritageState},
    {"HERITAGE_STATE_EVACUATED", 6, GameScriptConstantFamily::HeritageState},
    {"HERITAGE_STATE_SENT_TO_MUSEUM", 7, GameScriptConstantFamily::HeritageState},
    {"HERITAGE_STATE_BURNT", 8, GameScriptConstantFamily::HeritageState},
    {"HERITAGE_STATE_STOLEN", 9, GameScriptConstantFamily::HeritageState},
    {"HERITAGE_STATE_DESTROYED", 10, GameScriptConstantFamily::HeritageState},
    {"HERITAGE_STATE_UNKNOWN", 11, GameScriptConstantFamily::HeritageState},
    {"HERITAGE_STATE_BURNING_PREP", 12, GameScriptConstantFamily::HeritageState},
};

inline constexpr int kGameScriptConstantCount =
    sizeof(kGameScriptConstants) / sizeof(kGameScriptConstants[0]);

// The value of the constant `name`; -1 for a name the table lacks (no
// constant is negative).
constexpr double GameScriptConstantValue(std::string_view name)
{
    for (const GameScriptConstant& constant : kGameScriptConstants)
    {
        if (name == constant.name)
            return constant.value;
    }
    return -1;
}

// Registers the family's constants, in table order, in the rows of `table`
// (the global module, or the class table a class family lives in).
void RegisterGameScriptConstants(LuaRowTable& table, GameScriptConstantFamily family);

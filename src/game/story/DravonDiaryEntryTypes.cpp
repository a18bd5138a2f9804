/*
 * Maps a diary entry's numeric type id to a fixed name through one constant table. The id is
 * checked against the table's size before it is used as an index, so every u32 is accepted and the
 * caller gets a string literal, never null and never to be freed.
 */
#include "game/story/DravonDiaryEntryTypes.h"

namespace
{
// The position is the type id (4 is "DwellerDied", 22 is "WarEnded"), so inserting or swapping a
// name renames other ids. A missing name would leave a null pointer at the end.
const char* const kDiaryEntryTypeNames[kDravonDiaryEntryTypeCount] = {
    "PlainText",
    "Quest",
    "LocationVisited",
    "ItemsStolen",
    "DwellerDied",
    "CharacterKilled",
    "CharacterJoinShelter",
    "CharacterEnterTrigger",
    "CharacterRequestFulfilled",
    "ShelterAttacked",
    "LateFromScavenge",
    "ReturnedFromScavenge",
    "DwellerSickness",
    "DwellerWounded",
    "ShelterHeatLevel",
    "DwellerAttacked",
    "DwellerAggrassion",
    "Trauma",
    "DwellerHistory",
    "Visit",
    "DwellerHungry",
    "PLAINTEXTWITHITEMS",
    "WarEnded",
    "ForceCheerUp",
    "ReturnFromVisit",
    "StimulantsShortage",
    "BeatAndItemsStolen",
    "FewCharactersKilled",
    "ManyCharactersKilled",
    "GroupWounded",
    "GroupSick",
    "GroupHungry",
    "DwellerWellFed",
    "DwellerSicknessNoEffect",
    "DwellerAngry",
    "Victory",
    "ChildNewHome",
    "Winter",
    "DwellerMorale",
    "EndOfMourning",
    "ShelterAttackedWithChildAlone",
    "ChildLeftAlone",
    "ChildLonely",
    "ChildWorkHard",
    "ProtectorDied",
    "Escaped",
    "ZK_1_DwellerDied",
    "Dillema",
    "SpecialEnding",
};
} // namespace

const char* GetDravonDiaryEntryTypeName(u32 type)
{
    // Id 48 is the last valid index; 49, or a -1 turned into u32, takes the second branch.
    return type < kDravonDiaryEntryTypeCount ? kDiaryEntryTypeNames[type] : "INVALID_TYPE";
}

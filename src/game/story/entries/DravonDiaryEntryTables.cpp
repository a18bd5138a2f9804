/*
 * Holds the name tables that turn small numeric ids into event names, with a bounds-checked lookup
 * for each, and the list tests that entries with several characters use. The lookups return
 * pointers to string literals, so the caller frees nothing. The kid and protector tests take the
 * entry as well, because it is the entry that resolves a name to a character.
 */
#include "game/story/entries/DravonDiaryEntryTables.h"

#include "game/story/entries/DravonDiaryEntry.h"

const char* const DiaryMoraleEntityNames[kDiaryMoraleEntityNameCount] = {
    "Unknown", "Soldier", "Bandit", "Civilian", "DefencelessVictim", "Quest", "MAX"};
const char* const DiaryVisitResultNames[kDiaryVisitResultNameCount] = {"VisitSucceeded", "VisitFailed",
                                                                       "VisitCantMakeIt", "VisitIgnored"};
const char* const DiaryStimulantNames[kDiaryStimulantNameCount] = {"INVALID", "COFFEE", "CIGARETTE", "BOOZE"};

namespace
{
constexpr const char* kDiaryTablesInvalidType = "INVALID_TYPE";
} // namespace

const char* GetDiaryMoraleEntityName(u32 entity)
{
    // The index is unsigned, so one comparison covers both ends: 6 gives "MAX", 7 gives the empty
    // text.
    return entity < kDiaryMoraleEntityNameCount ? DiaryMoraleEntityNames[entity] : "";
}

const char* GetDiaryVisitResultName(u32 result)
{
    return result < kDiaryVisitResultNameCount ? DiaryVisitResultNames[result] : kDiaryTablesInvalidType;
}

const char* GetDiaryStimulantName(u32 id)
{
    // The first name stands for "no stimulant": ids outside the table read as it.
    return id < kDiaryStimulantNameCount ? DiaryStimulantNames[id] : DiaryStimulantNames[0];
}

bool DiaryNamesHold(const DynarraySafe<NameString>& names, const NameString& name)
{
    for (const NameString& listed : names)
    {
        if (listed == name)
            return true;
    }
    return false;
}

bool DiaryNamesHoldKid(const DravonDiaryEntry& entry, const DynarraySafe<NameString>& names)
{
    for (const NameString& listed : names)
    {
        // One match is enough, and an empty list yields false.
        if (entry.IsKidByName(listed))
            return true;
    }
    return false;
}

bool DiaryNamesHoldProtector(const DravonDiaryEntry& entry, const DynarraySafe<NameString>& names)
{
    for (const NameString& listed : names)
    {
        if (entry.HasChildByName(listed))
            return true;
    }
    return false;
}

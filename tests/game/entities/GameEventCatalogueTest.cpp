/*
 * Event names and ids are looked up in both directions and must agree, with -1 for an unknown name
 * and null for an id out of range. Selected spellings are pinned to fixed numbers, a few
 * enumerators are tied to their names, and a loop then covers the whole range.
 */
#include "game/entities/DravonGameEvents.h"

#include <gtest/gtest.h>

TEST(GameEventCatalogue, NamesAreFoundExactlyAsTheCatalogueSpellsThem)
{
    // Misspelled names are paired with their corrected spelling, which must give -1, so tidying a
    // name in the table fails here.
    const struct
    {
        const char* name;
        i32 id;
    } cases[] = {
        {"DRAVON_EVENT_UPDATE", 0},
        {"DRAVON_EVENT_ONAFTERSETUPLAYERS", 300},
        {"DRAVON_EVENT_ISDURINGMOVEMENT", 42},
        // Three names without "EVENT".
        {"DRAVON_GET_TRAUMAINFO", 237},
        {"DRAVON_GET_DWELLERHISTORYINFO", 238},
        {"DRAVON_UPDATE_DWELLERHISTORYINFO", 239},
        {"DRAVON_EVENT_GET_TRAUMAINFO", -1},
        // Names whose slips are part of them.
        {"DRAVON_EVENT_ITEMACTION_INTERUPTED", 16},
        {"DRAVON_EVENT_ITEMACTION_INTERRUPTED", -1},
        {"DRAVON_EVENT_GETCONCLICTRESOLUTIONPRIORITY", 41},
        {"DRAVON_EVENT_HASSHOTOCCURED", 44},
        {"DRAVON_EVENT_GETCONSUMETIMEOFRISTCRAFTEDITEM", 166},
        {"DRAVON_EVENT_GETNAMEOFRISTCRAFTEDITEM", 167},
        {"DRAVON_EVENT_PROCESSPARAMTERCHANGES", 215},
        // Case matters; the end marker and the count are no events.
        {"dravon_event_update", -1},
        {"Dravon_Event_Die", -1},
        {"DRAVON_EVENT_MAX", -1},
        {"", -1},
        {nullptr, -1},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(FindGameEventId(entry.name), entry.id) << (entry.name ? entry.name : "(null)");
}

TEST(GameEventCatalogue, EnumeratorsAndTheNameTableAgree)
{
    // The ids and the name table are written apart: a few enumerators,
    // spread over the catalogue, tie them together.
    EXPECT_EQ(FindGameEventId("DRAVON_EVENT_DIE"), DRAVON_EVENT_DIE);
    EXPECT_EQ(FindGameEventId("DRAVON_EVENT_DAYBEGIN"), DRAVON_EVENT_DAYBEGIN);
    EXPECT_EQ(FindGameEventId("DRAVON_EVENT_ONSTORYEVENT"), DRAVON_EVENT_ONSTORYEVENT);
    EXPECT_EQ(FindGameEventId("DRAVON_EVENT_ONAFTERALLINIT"), DRAVON_EVENT_ONAFTERALLINIT);
    // One past the last id: the highest event above is 300, so the valid range is 0 to 300.
    EXPECT_EQ(DRAVON_EVENT_MAX, 301);
    EXPECT_FALSE(IsValidGameEventId(DRAVON_EVENT_MAX));
    EXPECT_FALSE(IsValidGameEventId(-1));
}

TEST(GameEventCatalogue, EveryIdNamesTheEventItsNameFinds)
{
    for (i32 id = 0; id < DRAVON_EVENT_MAX; ++id)
    {
        ASSERT_NE(GetGameEventName(id), nullptr) << id;
        // Also proves the names unique: if two ids shared one, the search could return only one of
        // them and the other would fail.
        EXPECT_EQ(FindGameEventId(GetGameEventName(id)), id) << GetGameEventName(id);
    }
    EXPECT_STREQ(GetGameEventName(DRAVON_EVENT_REQUEST_SLEEP), "DRAVON_EVENT_REQUEST_SLEEP");
    EXPECT_EQ(GetGameEventName(-1), nullptr);
    EXPECT_EQ(GetGameEventName(DRAVON_EVENT_MAX), nullptr);
}

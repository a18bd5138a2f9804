// The visit a full bucket brings: for quests the waiting story visits by the
// configuration's weights, otherwise a choice among the pool's qualifying
// records that prefers an exact-day visit opening earliest and a visit
// gated on a trigger or event, each looked at on half the draws once
// something is preferred.
#include "game/story/visits/VisitsMorningFixture.h"

#include <algorithm>

namespace visitsmorningtest
{
// Weights 0.5 / 0.25 / 0.25 (the fixture's): x = draw / 65535 decides; at
// x = 1 the simple quest still comes.
TEST_F(VisitsMorningTest, PendingStoryVisitsOpeningsAndSimpleQuestsShareTheQuestByWeight)
{
    struct Case
    {
        const char* what;
        bool pending;
        u32 draw;
        // "pending" for the pending visit MWC picks, "pool" for the MWC
        // pick among all quests.
        const char* expected;
        i32 lcgDraws;
    };
    const Case cases[] = {
        {"x at 0: a pending story goes on", true, 0, "pending", 1},
        {"x just below the first weight", true, 32767, "pending", 1},
        {"x just above it: a new story opens", true, 32768, "Ola", 1},
        {"x just below the second bound", true, 49151, "Ola", 1},
        {"x past it: a simple quest", true, 49152, "Sim", 1},
        {"x at the top", true, 65535, "Sim", 1},
        {"no pending story: any quest, no weight drawn", false, 0, "pool", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        DravonVisitsSystem& visits = System();
        visits.Clear();
        MorningVisit* opening = nullptr;
        PoolVisit("Ola", kVisitTypeQuest, &opening);
        opening->m_storyEnabled = true;
        opening->m_initialVisit = true;
        // A story's later visit is never offered by the pool.
        MorningVisit* followUp = nullptr;
        PoolVisit("Fol", kVisitTypeQuest, &followUp);
        followUp->m_storyEnabled = true;
        PoolVisit("Sim", kVisitTypeQuest);
        PoolVisit("Tra", kVisitTypeTrader);
        std::vector<std::string> pending;
        if (c.pending)
        {
            for (const char* name : {"Ava", "Ben", "Cid"})
            {
                visits.m_pendingStoryVisits.Add(&UsedVisit(name));
                pending.emplace_back(name);
            }
        }
        const u32 mwc = PeekMwc();
        const u32 seed = c.draw << 16;
        SeedRandomLCG(seed);

        DravonVisitEntry* chosen = visits.PickVisitOfType(kVisitTypeQuest);

        ASSERT_NE(chosen, nullptr);
        std::string expected = c.expected;
        if (expected == "pending")
        {
            const size_t index = mwc % 3;
            expected = pending[index];
            pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(index));
        }
        else if (expected == "pool")
        {
            expected = mwc % 2 == 0 ? "Ola" : "Sim";
        }
        EXPECT_EQ(chosen->m_name.c_str(), expected);
        EXPECT_EQ(Names(visits.m_pendingStoryVisits), pending);
        EXPECT_EQ(LcgDrawsSince(seed), c.lcgDraws);
        // The caller marks the record; the choice does not.
        if (!c.pending || std::string(c.expected) != "pending")
            EXPECT_FALSE(IsUsed(chosen));
    }
}

TEST_F(VisitsMorningTest, NothingToOfferGivesNoVisit)
{
    EXPECT_EQ(System().PickVisitOfType(kVisitTypeQuest), nullptr);
    PoolVisit("Tra", kVisitTypeTrader).m_isUsed = true;
    EXPECT_EQ(System().PickVisitOfType(kVisitTypeTrader), nullptr);
    EXPECT_EQ(System().PickVisitOfType(kVisitTypeHelper), nullptr);
}

// Records in pool order: E1 (exact day, opens day 5), E2 (exact day, opens
// day 3), then a plain one. E1 is preferred with no draw; every later
// preference test draws, two per record.
TEST_F(VisitsMorningTest, AnExactDayVisitOpeningEarlierIsPreferredOnHalfTheDraws)
{
    struct Case
    {
        const char* what;
        std::initializer_list<bool> lowDraws;
        const char* expected;
    };
    const Case cases[] = {
        {"E2's first test passes its draw", {false, true, false, false, false}, "E2"},
        {"E2's first test misses its draw", {true, false, true, true, true}, "E1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        System().Clear();
        SetDay(6);
        DravonVisit& e1 = PoolVisit("E1", kVisitTypeTrader);
        e1.m_exactDay = true;
        e1.m_validFromDay = 5;
        DravonVisit& e2 = PoolVisit("E2", kVisitTypeTrader);
        e2.m_exactDay = true;
        e2.m_validFromDay = 3;
        PoolVisit("Plain", kVisitTypeTrader);
        const u32 seed = SeedForHalves(c.lowDraws);
        SeedRandomLCG(seed);

        DravonVisitEntry* chosen = System().PickVisitOfType(kVisitTypeTrader);

        ASSERT_NE(chosen, nullptr);
        EXPECT_STREQ(chosen->m_name.c_str(), c.expected);
        EXPECT_EQ(LcgDrawsSince(seed), 5);
    }
}

// Records: E1 (exact day, opens day 2), G (waits on a trigger, opens day 8,
// not exact), E3 (exact day, opens day 5). Draws: E1's second test, G's
// two tests, E3's two tests. G takes over with its own opening day, so E3
// then competes against day 8 and wins, where against E1's day 2 it loses.
TEST_F(VisitsMorningTest, AGatedVisitIsPreferredOnHalfTheDrawsWhateverItsDay)
{
    struct Case
    {
        const char* what;
        std::initializer_list<bool> lowDraws;
        const char* expected;
    };
    const Case cases[] = {
        {"G taken, E3 misses", {false, false, true, false, false}, "G"},
        {"G taken, E3 opens before G", {false, false, true, true, false}, "E3"},
        {"G missed, E3 opens after E1", {false, false, false, true, false}, "E1"},
        {"both missed", {true, true, false, false, true}, "E1"},
    };
    SetDay(9);
    GetDravonDiary().LogCharacterEnterTrigger(NameString("Marta"), NameString("CellarDoor"), true, 0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        System().Clear();
        DravonVisit& e1 = PoolVisit("E1", kVisitTypeDweller);
        e1.m_exactDay = true;
        e1.m_validFromDay = 2;
        DravonVisit& gated = PoolVisit("G", kVisitTypeDweller);
        gated.m_validFromEnterTrigger = NameString("CellarDoor");
        gated.m_validFromDay = 8;
        DravonVisit& e3 = PoolVisit("E3", kVisitTypeDweller);
        e3.m_exactDay = true;
        e3.m_validFromDay = 5;
        const u32 seed = SeedForHalves(c.lowDraws);
        SeedRandomLCG(seed);

        DravonVisitEntry* chosen = System().PickVisitOfType(kVisitTypeDweller);

        ASSERT_NE(chosen, nullptr);
        EXPECT_STREQ(chosen->m_name.c_str(), c.expected);
        EXPECT_EQ(LcgDrawsSince(seed), 5);
    }
}

// Only records that are unused, of the type, available and within their
// conditions are candidates; with none preferred the MWC picks one and the
// LCG is not touched.
TEST_F(VisitsMorningTest, WithoutAPreferredVisitTheMwcPicksAmongTheQualifyingRecords)
{
    SetDay(6);
    PoolVisit("Used", kVisitTypeTrader).m_isUsed = true;
    PoolVisit("Helper", kVisitTypeHelper);
    MorningVisit* unavailable = nullptr;
    PoolVisit("Away", kVisitTypeTrader, &unavailable);
    unavailable->m_unavailable = true;
    PoolVisit("Cand1", kVisitTypeTrader);
    PoolVisit("Later", kVisitTypeTrader).m_validFromDay = 9;
    PoolVisit("Gone", kVisitTypeTrader).m_validToDay = 4;
    PoolVisit("Missed", kVisitTypeTrader).m_validFromEnterTrigger = NameString("NeverEntered");
    PoolVisit("Cand2", kVisitTypeTrader);

    std::vector<std::string> chosen;
    // The high half of w sets the draw's lowest bit.
    for (u32 w : {0x00000007u, 0x00010007u, 0x00020007u, 0x00030007u})
    {
        SeedRandomMWC(11u, w);
        const std::string expected = PeekMwc() % 2 == 0 ? "Cand1" : "Cand2";
        SeedRandomLCG(kLcgSeed);
        DravonVisitEntry* entry = System().PickVisitOfType(kVisitTypeTrader);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->m_name.c_str(), expected);
        EXPECT_EQ(LcgDrawsSince(kLcgSeed), 0);
        chosen.push_back(entry->m_name.c_str());
    }
    // The seeds reach both candidates, so the pick is not a fixed one.
    EXPECT_NE(std::find(chosen.begin(), chosen.end(), "Cand1"), chosen.end());
    EXPECT_NE(std::find(chosen.begin(), chosen.end(), "Cand2"), chosen.end());
}
} // namespace visitsmorningtest

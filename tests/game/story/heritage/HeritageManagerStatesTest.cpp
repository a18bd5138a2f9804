/*
 * Checks the heritage manager from outside: a test puts items straight into a starting state, asks
 * for a change, then reads back the stored state, the captured log and the diary's events. A
 * regular change has to pass both the transition table and the carrier rule before it is stored.
 * Quest events, the burned count and the attempt at the achievement follow from such a stored
 * change. The order of steps inside a test matters, because the log, the diary and the burned
 * count add up as it runs.
 */
#include "HeritageManagerFixture.h"

#include <string>

namespace heritagetest
{
namespace
{
// The allowed moves, written out by hand: row `from`, one character per new
// state, 'x' allowed.
// clang-format off
constexpr const char* kExpectedMoves[kHeritageStateCount] = {
    //           0123456789ABC
    /* 0  */ "xx.x...x..x..",
    /* 1  */ ".xx.......x..",
    /* 2  */ "..xx......x..",
    /* 3  */ "...xx..x.xx.x",
    /* 4  */ "....xx....x..",
    /* 5  */ ".....xx......",
    /* 6  */ "......x......",
    /* 7  */ "x......x.....",
    /* 8  */ "........x....",
    /* 9  */ "...x.....x...",
    /* 10 */ "..........x..",
    /* 11 */ "...x.....x.x.",
    /* 12 */ "...x....x.x.x",
};
// clang-format on

bool NeedsCarrier(u32 state)
{
    // The pair loop passes a carrier for exactly these two states. A missing or an extra carrier
    // is refused even on an allowed move, so without this choice the loop would see refusals that
    // have nothing to do with the table.
    return state == kHeritageStateSecuring || state == kHeritageStateEvacuating;
}
} // namespace

// Tries all 13 by 13 pairs, 169 moves, against the hand-written rows, so a deliberate change to
// the manager's moves has to be repeated there. In row 3, for instance, the x in column 4 lets 3
// -> 4 through, while the dot in column 8 refuses 3 -> 8. The diagonal is x throughout: setting
// the state an item already has succeeds.
TEST_F(HeritageManagerTest, EveryPairOfStatesFollowsTheTransitionTable)
{
    DravonGameEntity carrier;
    carrier.SetName("Marek");
    for (u32 from = 0; from < kHeritageStateCount; ++from)
    {
        for (u32 to = 0; to < kHeritageStateCount; ++to)
        {
            // Put back for every pair, because an allowed move has changed the state and the next
            // pair would otherwise start from the wrong row.
            Manager().PutItemForTesting(N("Clock"), from);
            const bool allowed = kExpectedMoves[from][to] == 'x';
            // A fresh capture per pair keeps the count of refusals below at exactly 0 or 1.
            LogCapture log;
            const bool stored =
                Manager().SetHeritageState(N("Clock"), to, NeedsCarrier(to) ? &carrier : nullptr);
            EXPECT_EQ(stored, allowed) << from << " -> " << to;
            EXPECT_EQ(Manager().IsTransitionAllowed(from, to), allowed) << from << " -> " << to;
            EXPECT_EQ(State("Clock"), allowed ? to : from) << from << " -> " << to;
            const std::string refusal = std::string("Invalid transition - trying to move from state ") +
                                        GetHeritageStateName(from) + " to state " + GetHeritageStateName(to) +
                                        " on item \"Clock\".";
            EXPECT_EQ(log.Count(refusal), allowed ? 0 : 1) << log.All();
        }
    }
    // State numbers past the last one are refused on either side of the move: 12 is the last row,
    // so 13 is the first number outside.
    EXPECT_FALSE(DravonHeritageManager::IsTransitionAllowed(3, 13));
    EXPECT_FALSE(DravonHeritageManager::IsTransitionAllowed(99, 3));
}

// Every move in the list is allowed by the table (1 -> 2, 4 -> 5, 2 -> 3, 0 -> 1), so the refusals
// here come from the carrier rule alone. A new case should keep to that, or it would fail for the
// other reason.
TEST_F(HeritageManagerTest, TheCarrierIsGivenExactlyForTheCarriedStates)
{
    DravonGameEntity carrier;
    carrier.SetName("Marek");
    struct Case
    {
        u32 from, to;
        bool withCarrier;
        bool stored;
        const char* error;
    };
    const Case cases[] = {
        {1, 2, true, true, nullptr},
        {4, 5, true, true, nullptr},
        {1, 2, false, false,
         "Trying to set state HERITAGE_STATE_SECURING without carrier on item \"Clock\"."},
        {4, 5, false, false,
         "Trying to set state HERITAGE_STATE_EVACUATING without carrier on item \"Clock\"."},
        {2, 3, true, false, "Trying to set state HERITAGE_STATE_SECURE with carrier on item \"Clock\"."},
        {0, 1, true, false,
         "Trying to set state HERITAGE_STATE_SECURING_PREP with carrier on item \"Clock\"."},
    };
    for (const Case& c : cases)
    {
        Manager().PutItemForTesting(N("Clock"), c.from);
        LogCapture log;
        EXPECT_EQ(Manager().SetHeritageState(N("Clock"), c.to, c.withCarrier ? &carrier : nullptr), c.stored);
        EXPECT_EQ(State("Clock"), c.stored ? c.to : c.from);
        if (c.error != nullptr)
            EXPECT_TRUE(log.Contains(c.error)) << log.All();
        // The call is logged with its new state and carrier whether or not it is stored, so this
        // line is expected in the refused cases too.
        EXPECT_TRUE(log.Contains(std::string("SetHeritageState: \"Clock\", state: ") +
                                 GetHeritageStateName(c.to) +
                                 ", carrier: " + (c.withCarrier ? "Marek" : "NULL")))
            << log.All();
    }

    // The carrier is kept only while carried, and is who carries the item.
    Manager().PutItemForTesting(N("Clock"), 1);
    ASSERT_TRUE(Manager().SetHeritageState(N("Clock"), 2, &carrier));
    DynarraySafe<NameString> carried;
    Manager().GetHeritagesCarriedBy(&carrier, carried);
    ASSERT_EQ(carried.Size(), 1);
    EXPECT_EQ(carried[0], N("Clock"));
    ASSERT_TRUE(Manager().SetHeritageState(N("Clock"), 3));
    // Cleared so that the empty result below speaks for the second query and not for what the
    // first one left in the array.
    carried.Clear();
    Manager().GetHeritagesCarriedBy(&carrier, carried);
    EXPECT_TRUE(carried.IsEmpty());
}

// One capture spans the whole test, so the messages of the refused set, the read and the forced
// change are all looked up in the same log.
TEST_F(HeritageManagerTest, UnknownItemsAreLoggedInEnglishAndChangeNothing)
{
    Manager().PutItemForTesting(N("Clock"), 3);
    LogCapture log;
    EXPECT_FALSE(Manager().SetHeritageState(N("Lamp"), 3));
    // Reading an unknown item falls back to the default state and logs a message of its own, the
    // second one expected below.
    EXPECT_EQ(State("Lamp"), kHeritageStateDefault);
    Manager().DebugForceSetHeritageState(N("Lamp"), 8);
    EXPECT_TRUE(
        log.Contains("[DravonHeritageManager] Attempt to set the state of an unknown item: \"Lamp\"."));
    EXPECT_TRUE(
        log.Contains("[DravonHeritageManager] Attempt to read the state of an unknown item: \"Lamp\"."));
    EXPECT_TRUE(log.Contains("[DravonHeritageManager][DebugForceSetHeritageState] Test change of the state "
                             "of an unknown item: \"Lamp\"."));
    // Neither the set, the read nor the forced change has added an entry for Lamp.
    EXPECT_EQ(Manager().GetItems().Size(), 1);

    // The forced change skips the table and raises nothing.
    Manager().DebugForceSetHeritageState(N("Clock"), 8);
    // Row 3 has no move to 8, so a regular change would have been refused. The burned count stays
    // 0 although the item now reads burnt: it follows regular changes and is not a tally of the
    // current states.
    EXPECT_EQ(State("Clock"), 8u);
    EXPECT_TRUE(log.Contains("ATTENTION! We force changes \"Clock\" state to HERITAGE_STATE_BURNT"));
    EXPECT_FALSE(Happened("Heir", "ClockBurnt"));
    EXPECT_EQ(Manager().GetTotalBurnedHeritagesCount(), 0u);
}

TEST_F(HeritageManagerTest, SecuringEvacuatingAndBurningRaiseTheEntriesEvents)
{
    DravonGameEntity carrier;
    // PutAll comes first and the two exceptions after it; the other way round it would overwrite
    // them.
    PutAll(kHeritageStateSecuring);
    Manager().PutItemForTesting(N("Icon"), kHeritageStateEvacuating);
    Manager().PutItemForTesting(N("Atlas"), kHeritageStateBurningPrep);
    ASSERT_TRUE(Manager().SetHeritageState(N("Clock"), kHeritageStateSecure));
    ASSERT_TRUE(Manager().SetHeritageState(N("Icon"), kHeritageStateEvacuated));
    ASSERT_TRUE(Manager().SetHeritageState(N("Atlas"), kHeritageStateBurnt));
    EXPECT_TRUE(Happened("Heir", "ClockSecured"));
    EXPECT_TRUE(Happened("Heir", "IconEvacuated"));
    EXPECT_TRUE(Happened("Heir", "AtlasBurnt"));
    EXPECT_FALSE(Happened("Heir", "ClockEvacuated"));
    EXPECT_FALSE(Happened("Heir", "IconSecured"));
    EXPECT_EQ(Manager().GetTotalBurnedHeritagesCount(), 1u);

    // Setting the same state again raises nothing.
    GetDravonDiary().Clear();
    // The diary was emptied just before, so ClockSecured could be found only if this repeated
    // change had raised it again. The call still returns true.
    ASSERT_TRUE(Manager().SetHeritageState(N("Clock"), kHeritageStateSecure));
    EXPECT_FALSE(Happened("Heir", "ClockSecured"));

    // An entry with half an event reference raises nothing.
    Entry(0).m_onSecureEvent.m_eventGroupId = NameString();
    // Starting from another state makes the next change a real one. A repeat of secure raises
    // nothing anyway and would say nothing about the half reference.
    Manager().PutItemForTesting(N("Clock"), kHeritageStateStolen);
    // Drops the calls recorded for the earlier changes, so that the empty list below speaks for
    // this change alone.
    ClearGameSystemCalls();
    ASSERT_TRUE(Manager().SetHeritageState(N("Clock"), kHeritageStateSecure));
    EXPECT_TRUE(CallsStartingWith("DravonDiary::LogQuestEvent").empty());
}

// The tier is set to 2 burned items: the first burn makes the count 1 and does not fire it, the
// second makes it 2 and does, the third makes it 3 and leaves it alone.
TEST_F(HeritageManagerTest, ABurningTierFiresOnceAtItsExactCount)
{
    // Grow's result serves as the index of the added tier. The reference is taken after the array
    // has grown and no further tier is added while it is in use.
    DravonHeritageBurningTier& tier = Timeline().m_burningTiers[Timeline().m_burningTiers.Grow(1, true)];
    tier.m_burnedCount = 2;
    tier.m_onBurnEvent = Event("Heir", "TwoBurnt");
    PutAll(kHeritageStateBurningPrep);

    ASSERT_TRUE(Manager().SetHeritageState(N("Clock"), kHeritageStateBurnt));
    EXPECT_FALSE(Happened("Heir", "TwoBurnt"));
    ASSERT_TRUE(Manager().SetHeritageState(N("Icon"), kHeritageStateBurnt));
    EXPECT_TRUE(Happened("Heir", "TwoBurnt"));
    EXPECT_EQ(Manager().GetTotalBurnedHeritagesCount(), 2u);
    const size_t raisedAtTwo = CallsStartingWith("DravonDiary::LogQuestEvent").size();
    // A tier that fired at or above its count would add a second call here, which is why the calls
    // are counted and not just looked up by name.
    ASSERT_TRUE(Manager().SetHeritageState(N("Atlas"), kHeritageStateBurnt));
    EXPECT_EQ(Manager().GetTotalBurnedHeritagesCount(), 3u);
    // Only the item's own burn event this time.
    EXPECT_EQ(CallsStartingWith("DravonDiary::LogQuestEvent").size(), raisedAtTwo + 1);
}

TEST_F(HeritageManagerTest, TheSecuringAchievementWaitsForEveryRequiredItem)
{
    // The unlock attempt is recognised by this message, which is logged when the achievement
    // cannot be found. A run that gets as far as this line was not blocked.
    constexpr const char* kReport = "STORIES_EVERYTHING_SECURED not found";
    constexpr const char* kBlocked =
        "Cannot unlock achievement STORIES_EVERYTHING_SECURED yet - heritage Icon";
    struct Case
    {
        u32 otherState;
        bool blocks;
    };
    // All 13 states are listed for Icon. States 0, 1, 2, 10 and 11 hold the achievement back; the
    // other eight, burnt among them, do not.
    const Case cases[] = {{0, true},  {1, true},  {2, true},  {10, true}, {11, true}, {3, false}, {4, false},
                          {5, false}, {6, false}, {7, false}, {8, false}, {9, false}, {12, false}};
    for (const Case& c : cases)
    {
        PutAll(kHeritageStateSecure);
        // Clock starts as stolen so that the change to secure is a real one, while PutAll has left
        // the remaining items secure and Icon alone decides the outcome.
        Manager().PutItemForTesting(N("Clock"), kHeritageStateStolen);
        Manager().PutItemForTesting(N("Icon"), c.otherState);
        LogCapture log;
        ASSERT_TRUE(Manager().SetHeritageState(N("Clock"), kHeritageStateSecure));
        EXPECT_EQ(log.Count(kBlocked), c.blocks ? 1 : 0) << c.otherState << log.All();
        EXPECT_EQ(log.Count(kReport), c.blocks ? 0 : 1) << c.otherState << log.All();
    }

    // An item not required does not block, and the report comes again on
    // every change to secure.
    Entry(1).m_requiredForSecuringAchievement = false;
    Manager().PutItemForTesting(N("Icon"), kHeritageStateDefault);
    LogCapture log;
    for (int i = 0; i < 2; ++i)
    {
        Manager().PutItemForTesting(N("Clock"), kHeritageStateStolen);
        ASSERT_TRUE(Manager().SetHeritageState(N("Clock"), kHeritageStateSecure));
    }
    EXPECT_EQ(log.Count(kReport), 2) << log.All();
}

// Without a configuration the state change itself is still stored; only what would be read from
// the timeline is missing, and the getters answer with 0, false or null.
TEST_F(HeritageManagerTest, WithoutATimelineNothingIsRaisedAndTheValuesAreZero)
{
    SetTimeline("Elsewhere");
    PutAll(kHeritageStateSecuring);
    LogCapture log;
    ASSERT_TRUE(Manager().SetHeritageState(N("Clock"), kHeritageStateSecure));
    EXPECT_FALSE(Happened("Heir", "ClockSecured"));
    EXPECT_TRUE(log.Contains("[DravonHeritageManager] No configuration for timeline \"Elsewhere\"."));
    EXPECT_EQ(Manager().GetHeritageBoxCapacity(), 0);
    EXPECT_EQ(Manager().GetContainerEndangeredThreshold(), 0.0f);
    EXPECT_EQ(Manager().GetCollapsingAITriggerThreshold(), 0.0f);
    EXPECT_FALSE(Manager().IsFirstShelter());
    EXPECT_FALSE(Manager().IsEvacuation());
    EXPECT_EQ(Manager().GetHeritageEntry(N("Clock")), nullptr);

    SetTimeline("Heirlooms");
    EXPECT_EQ(Manager().GetHeritageBoxCapacity(), Timeline().m_heritageBoxCapacity);
    // With the timeline found again, an item it does not list still gives null, now with a message
    // about the item.
    EXPECT_EQ(Manager().GetHeritageEntry(N("Lamp")), nullptr);
    EXPECT_TRUE(log.Contains("[DravonHeritageManager] No configuration for item \"Lamp\"."));
}

TEST_F(HeritageManagerTest, TheShelterAndEvacuationEventsAnswerTheStoryQueries)
{
    // False as long as the timeline names no shelter change event. Once one is named, the answer
    // is true until that event happens, whereas the evacuation query turns true when its event
    // happens.
    EXPECT_FALSE(Manager().IsFirstShelter());
    Timeline().m_shelterChangeEvent = Event("Heir", "Moved");
    Timeline().m_evacuateEvent = Event("Heir", "Evacuate");
    EXPECT_TRUE(Manager().IsFirstShelter());
    EXPECT_FALSE(Manager().IsEvacuation());
    HappenEvent("Heir", "Moved");
    HappenEvent("Heir", "Evacuate");
    EXPECT_FALSE(Manager().IsFirstShelter());
    EXPECT_TRUE(Manager().IsEvacuation());
}
} // namespace heritagetest

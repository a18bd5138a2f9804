// The scavengers' return over the sample dweller, the real entity manager,
// campaign, diary and shelter stock: the night's end (ended early, time run
// out inside and outside a safe area, watchers), the morning and the
// running day (two due together, delayed and tagged returns, late entries),
// loot counting, a shelter change, returns that fail, the protector case,
// forced and immediate returns, and an empty table.
#include "ScavengeReturnShelter.h"
#include "game/characters/DravonChildProtectorQuery.h"
#include "game/characters/DravonSensorQueries.h"
#include "game/characters/DravonTraumaSystem.h"
#include "game/config/DravonNameStringConstants.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/shelter/DravonSceneArrivals.h"
#include "game/story/entries/DravonDiaryDwellerEntries.h"
#include "game/story/entries/DravonDiaryEntryShelterAttacked.h"
#include "game/story/entries/DravonDiaryScavengeEntries.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>

// Runs during static initialization, before the tests start. It stands in this source and not in
// the header, so the class is registered once for the test program.
static const RTTIRegistration<scavengereturntest::ReturnEventRecorderConfig>
    s_returnEventRecorderRegistration;

namespace scavengereturntest
{
namespace
{
// The strings have the form EventsOf produces. This one is the bare event number; the tests append
// ":" and a GUID, or ":-" for nobody.
const std::string kBack = std::to_string(DRAVON_EVENT_BACKFROMSCAVENGE);
const std::string kWound1 = std::to_string(DRAVON_EVENT_REDUCEPARAMLEVEL) + ":Wounded:1";
const std::string kWound2 = std::to_string(DRAVON_EVENT_REDUCEPARAMLEVEL) + ":Wounded:2";
const std::string kParameterChanges = std::to_string(DRAVON_EVENT_PROCESSPARAMTERCHANGES);
const std::string kPlacedAtRandom = std::to_string(DRAVON_EVENT_PLACE_IN_RANDOM_POSITION);

// Writes a GUID the way ReturnEventRecorder does, with the same call and buffer size, so the
// expected text and the recorded detail can be compared directly.
std::string Text(const SimpleGUID& guid)
{
    char text[64] = {};
    guid.ToString(text, sizeof(text));
    return text;
}

// An enemy whose sight answers for one dweller.
class WatcherSight : public DravonComponent
{
public:
    explicit WatcherSight(const SimpleGUID& seen) : m_seen(seen) { SubscribeTo(DRAVON_EVENT_ISINRANGE); }
    void HandleGameEvent(DravonComponentHost&, i32, void* payload, void*) override
    {
        // The query carries the answer back to the sender. For other subjects it is left
        // untouched, so the watcher never turns an answer given by somebody else into a no.
        auto& query = *static_cast<DravonInRangeQuery*>(payload);
        if (query.Subject != nullptr && query.Subject->GetGUID() == m_seen)
            query.InSight = true;
    }

private:
    SimpleGUID m_seen;
};

// A child's answer about its protector.
class ChildWithProtector : public DravonComponent
{
public:
    explicit ChildWithProtector(const SimpleGUID& protector) : m_protector(protector)
    {
        SubscribeTo(DRAVON_EVENT_GETCHILDPROTECTOR);
    }
    void HandleGameEvent(DravonComponentHost&, i32, void* payload, void*) override
    {
        // The answer is written into the sender's query, without asking which child is meant.
        static_cast<DravonChildProtectorQuery*>(payload)->protectorGuid = m_protector;
    }

private:
    SimpleGUID m_protector;
};

class ScavengeReturn : public ScavengeReturnShelter
{
protected:
    // The game's own return system, the same object that the fixture empties before and after a
    // test.
    DravonScavengeReturnSystem& returns = GetDravonScavengeReturnSystem();
};

// Follows one whole night: two scavengers are recorded on day 3, the night ends by choice, and on
// the morning of day 4 one call brings both back, with their diary entries and the events to the
// dweller at home.
TEST_F(ScavengeReturn, ANightEndedEarlyBringsBothBackTheNextMorningInTableOrderAtTheReturnPoint)
{
    Entity* point = Marker("ReturnPoint", 40.0f);
    DravonItemEntity* home = Dweller(0.0f);
    DravonItemEntity* first = Dweller(1.0f);
    DravonItemEntity* second = Dweller(2.0f);
    ASSERT_TRUE(point && home && first && second);
    const SimpleGUID firstGUID = SendOut(*m_scene, *first, true);
    const SimpleGUID secondGUID = SendOut(*m_scene, *second, true);
    // At the location the player ends the night: nobody is delayed.
    Leave(*home);
    // False says that time did not run out, and the false result says that nobody was delayed.
    // Both records then get the current day, 3.0, as their return time.
    EXPECT_FALSE(returns.SetReturnTimes(false));
    ASSERT_EQ(returns.GetScavengerCount(), 2);
    for (const DravonScavengerData& record : returns.GetTable())
    {
        EXPECT_FLOAT_EQ(record.m_returnTime, 3.0f);
        EXPECT_FALSE(record.m_delayedReturn);
        EXPECT_FALSE(record.m_seenByEnemies);
    }
    // The originals leave the scene before the return rebuilds them under the same GUIDs.
    // LiveDweller looks up by GUID, so an original still in the scene could be taken for the
    // returnee.
    Leave(*first);
    Leave(*second);
    // The dweller at home is created once the others have gone; his recorder is the one that must
    // hear of both returns.
    DravonItemEntity* waiting = Dweller(5.0f);
    ASSERT_NE(waiting, nullptr);
    campaign.m_currentDay = 4;

    // The arguments are the fraction of the day that has passed, the morning flag and the
    // running-day flag; the morning calls pass true and false.
    DravonGameEntity* back = returns.ProcessReturns(0.0f, true, false);

    DravonGameEntity* firstBack = LiveDweller(firstGUID);
    DravonGameEntity* secondBack = LiveDweller(secondGUID);
    ASSERT_TRUE(firstBack && secondBack) << m_log.All();
    EXPECT_EQ(back, secondBack) << "the last one brought back";
    EXPECT_TRUE(returns.IsEmpty());
    // Two returnees and the dweller waiting at home.
    EXPECT_EQ(m_scene->GetDwellerCount(), 3);
    for (const DravonGameEntity* returnee : {firstBack, secondBack})
    {
        EXPECT_EQ(X(returnee), 40.0f);
        EXPECT_EQ(returnee->GetLayer(), FindRootLayerId("Default"));
        EXPECT_FALSE(IsAwayAtHome(returnee->GetGUID())) << "the away mark went";
        EXPECT_TRUE(returnee->HasTagName(GetDravonScavengeReturnConfig().m_fewGoodsTag))
            << "tagged, not delayed";
        EXPECT_FALSE(returnee->HasTag("BackFromScavenge")) << "the morning's walk-in tags its own";
        // Neither was seen by an enemy or delayed, so no wound of one or two levels may have been
        // sent.
        EXPECT_EQ(CountEvent(returnee->GetGUID(), kWound1) + CountEvent(returnee->GetGUID(), kWound2), 0);
    }
    const DynarraySafe<const DravonDiaryEntry*> entries =
        DiaryEntries("DravonDiaryEntryReturnedFromScavenge");
    // Fatal, since the next lines take the first two entries. Their order shows that the returns
    // followed the table.
    ASSERT_EQ(entries.Size(), 2);
    EXPECT_EQ(entries[0]->m_dwellerGuid, firstGUID);
    EXPECT_EQ(entries[1]->m_dwellerGuid, secondGUID);
    EXPECT_EQ(entries[0]->m_flags & DRAVON_DIARYFLAG_TYPE_SHELTER, DRAVON_DIARYFLAG_TYPE_SHELTER);
    EXPECT_TRUE(DiaryEntries("DravonDiaryEntryLateFromScavenge").IsEmpty());
    // Each return told the dweller at home.
    EXPECT_EQ(CountEvent(waiting->GetGUID(), kBack + ":" + Text(firstGUID)), 1);
    EXPECT_EQ(CountEvent(waiting->GetGUID(), kBack + ":" + Text(secondGUID)), 1);
}

TEST_F(ScavengeReturn, TimeRunningOutDelaysOnlyTheScavengerOutsideTheSafeAreaWithOneDrawForTheNight)
{
    // With both bounds at 0.5 the draw cannot change the result: the delay is 0.5 plus one day, so
    // the late scavenger is due at 3 + 1.5 = 4.5.
    GetDravonMainParams().m_scavengeReturnInDaysMin = 0.5f;
    GetDravonMainParams().m_scavengeReturnInDaysMax = 0.5f;
    Entity* safe = Marker("SafeReturnTrigger", 10.0f);
    ASSERT_NE(safe, nullptr);
    // The box reaches one unit each way from the marker at 10, so along x the safe area runs from
    // 9 to 11. A dweller at 11 stands exactly on its edge and still counts as inside; one at 20
    // does not.
    safe->SetLocalBoundingBox(
        BoundingBox4{Vector(-1.0f, -1.0f, -1.0f, 1.0f), Vector(1.0f, 1.0f, 1.0f, 1.0f)});
    ASSERT_TRUE(Marker("ReturnPoint", 40.0f) && Marker("LateReturnPoint", 50.0f));
    DravonItemEntity* inside = Dweller(11.0f); // on the box's face
    DravonItemEntity* outside = Dweller(20.0f);
    ASSERT_TRUE(inside && outside);
    const SimpleGUID insideGUID = SendOut(*m_scene, *inside, true);
    const SimpleGUID outsideGUID = SendOut(*m_scene, *outside, true);
    auto* watcher = new DravonGameEntity();
    watcher->SetParent(Manager.GetRootEntity());
    watcher->SetGroup(DRAVON_GROUP_ENEMY);
    // The watcher answers for the outside dweller alone, so the seen flag has to differ between
    // the two records.
    watcher->AddComponent(new WatcherSight(outsideGUID));
    SeedRandomLCG(12345u);

    // True means that time ran out, and the true result that at least one scavenger is delayed.
    EXPECT_TRUE(returns.SetReturnTimes(true));

    // The expected seed is one step of the generator from 12345, in unsigned arithmetic that
    // wraps. A draw for each scavenger would have moved it on twice.
    EXPECT_EQ(ReadRandomLCGSeed(), 12345u * 214013u + 2531011u) << "one draw for the night";
    ASSERT_EQ(returns.GetScavengerCount(), 2);
    const DravonScavengerData& early = returns.GetTable()[0];
    const DravonScavengerData& late = returns.GetTable()[1];
    EXPECT_EQ(early.m_entityGUID, insideGUID) << "sorted by return time";
    EXPECT_FLOAT_EQ(early.m_returnTime, 3.0f);
    EXPECT_FALSE(early.m_delayedReturn);
    EXPECT_FALSE(early.m_seenByEnemies);
    EXPECT_EQ(late.m_entityGUID, outsideGUID);
    EXPECT_NEAR(late.m_returnTime, 4.5f, 1e-5f);
    EXPECT_TRUE(late.m_delayedReturn);
    EXPECT_TRUE(late.m_seenByEnemies);
    // The first record is due at 3.0 and the day is still 3, so nothing is left to wait.
    EXPECT_NEAR(returns.GetTimeToNextReturn(), 0.0f, 1e-6f);

    // The morning: the safe one is back, the other is late.
    m_scene->RemoveEntityNow(watcher);
    Leave(*inside);
    Leave(*outside);
    DravonItemEntity* waiting = Dweller(5.0f);
    ASSERT_NE(waiting, nullptr);
    campaign.m_currentDay = 4;
    // Cleared before the morning, so the radio call counted at the end covers the morning and the
    // running day together.
    ClearGameSystemCalls();
    const DravonGameEntity* morningBack = returns.ProcessReturns(0.0f, true, false);
    EXPECT_EQ(morningBack, LiveDweller(insideGUID));
    EXPECT_NE(morningBack, nullptr);
    ASSERT_EQ(returns.GetScavengerCount(), 1);
    // The remaining record is due at 4.5 and the day is now 4.
    EXPECT_NEAR(returns.GetTimeToNextReturn(), 0.5f, 1e-5f);
    const DynarraySafe<const DravonDiaryEntry*> lateEntries =
        DiaryEntries("DravonDiaryEntryLateFromScavenge");
    // The morning notes the scavenger who is still missing, while his record stays in the table.
    ASSERT_EQ(lateEntries.Size(), 1);
    EXPECT_EQ(lateEntries[0]->m_dwellerGuid, outsideGUID);

    // The running day: due only once the fraction reaches half a day.
    EXPECT_EQ(returns.ProcessReturns(0.49f, false, true), nullptr);
    // Day 4 plus 0.5 reaches the 4.5 of the record, so an exact match counts as due; at 0.49 it
    // was not yet.
    DravonGameEntity* back = returns.ProcessReturns(0.5f, false, true);
    ASSERT_NE(back, nullptr) << m_log.All();
    EXPECT_EQ(back->GetGUID(), outsideGUID);
    // The ordinary point stands at 40, so 50 shows that a late return uses its own.
    EXPECT_EQ(X(back), 50.0f) << "the late return point";
    EXPECT_TRUE(back->HasTag("BackFromScavenge"));
    EXPECT_TRUE(back->HasTag("LateFromScavenge"));
    // The seen flag set during the night turns into a wound of two levels at the return.
    EXPECT_EQ(CountEvent(outsideGUID, kWound2), 1) << "seen by the enemy";
    EXPECT_EQ(CountEvent(outsideGUID, kParameterChanges), 1);
    EXPECT_EQ(CallCount("DravonBroadcastRadioConfig::ReleaseActiveAnnouncements"), 1);
    EXPECT_FALSE(back->HasTagName(GetDravonScavengeReturnConfig().m_fewGoodsTag))
        << "a delayed return: no tags";
    EXPECT_EQ(DiaryEntries("DravonDiaryEntryLateFromScavenge").Size(), 1) << "only mornings miss him";
    EXPECT_TRUE(returns.IsEmpty());
}

TEST_F(ScavengeReturn, TheDelayOfANightLiesBetweenTheBoundsWithTheOuterTenthsLeftOut)
{
    GetDravonMainParams().m_scavengeReturnInDaysMin = 0.5f;
    GetDravonMainParams().m_scavengeReturnInDaysMax = 2.5f;
    DravonItemEntity* dweller = Dweller(20.0f);
    ASSERT_NE(dweller, nullptr);
    SendOut(*m_scene, *dweller, true);
    // The smallest and the largest 16-bit draws, and one between.
    for (const u32 seed : {0x0000FFFFu, 0xFFFF0000u, 0x80000000u})
    {
        SCOPED_TRACE(seed);
        SeedRandomLCG(seed);
        // The same record is timed again for each seed. The call replaces the return time, as an
        // added delay would leave the range in the second round.
        ASSERT_TRUE(returns.SetReturnTimes(true));
        const float delay = returns.GetTable()[0].m_returnTime - 3.0f;
        EXPECT_GE(delay, 1.0f + 0.1f * 2.5f + 0.9f * 0.5f - 1e-5f);
        EXPECT_LE(delay, 1.0f + 0.9f * 2.5f + 0.1f * 0.5f + 1e-5f);
        // The draw is the upper 16 bits of the seed. 0x0000FFFF gives 0, so e is 0.1 and the delay
        // 3.3, the longest; 0xFFFF0000 gives 65535, so e is about 0.9 and the delay about 1.7;
        // 0x80000000 gives 32768, so e is about 0.5 and the delay about 2.5.
        const float e = 0.1f + static_cast<float>(seed >> 16) * 1.22070305e-05f;
        EXPECT_FLOAT_EQ(delay, (1.0f - e) * 2.5f + e * 0.5f + 1.0f);
    }
}

TEST_F(ScavengeReturn, BoundsThatGiveNoDelayBringTheScavengerBackInADay)
{
    DravonItemEntity* dweller = Dweller(20.0f);
    ASSERT_NE(dweller, nullptr);
    SendOut(*m_scene, *dweller, true);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Two ways to get no usable delay: a NaN bound makes the whole sum NaN, which fails any
    // comparison of size, and -5 for both gives -5 + 1 = -4. In both cases one day is used
    // instead.
    for (const auto& [low, high] : {std::pair{nan, 1.0f}, std::pair{-5.0f, -5.0f}})
    {
        SCOPED_TRACE(high);
        GetDravonMainParams().m_scavengeReturnInDaysMin = low;
        GetDravonMainParams().m_scavengeReturnInDaysMax = high;
        ASSERT_TRUE(returns.SetReturnTimes(true));
        EXPECT_FLOAT_EQ(returns.GetTable()[0].m_returnTime, 4.0f) << "day 3 and one day";
    }
}

// Both scavengers set out with 3 Water. One comes back with 5 Water and 2 Wood, the other with 1
// Water, so the loot is 2 Water and 2 Wood for the first and nothing for the second.
TEST_F(ScavengeReturn, TheLootIsWhatCameBackBeyondTheInitialEquipmentAndAllOfItGoesToTheStock)
{
    ASSERT_NE(Marker("ReturnPoint", 40.0f), nullptr);
    DravonItemEntity* rich = Dweller(1.0f);
    DravonItemEntity* poor = Dweller(2.0f);
    ASSERT_TRUE(rich && poor);
    for (DravonItemEntity* dweller : {rich, poor})
        Carry(*dweller, "Water", 3);
    const SimpleGUID richGUID = SendOut(*m_scene, *rich, true);
    const SimpleGUID poorGUID = SendOut(*m_scene, *poor, true);
    // The record took down the equipment at the moment of sending out; what is carried from here
    // on counts as found.
    ASSERT_EQ(returns.GetTable()[0].m_initialEquipment.GetItemCount(NameString("Water")), 3);
    // The night's haul: one finds more, the other drinks.
    Carry(*rich, "Water", 2);
    Carry(*rich, "Wood", 2);
    poor->GetEquipmentContainer().RemoveItems(NameString("Water"), 2, false);
    // The returnee is rebuilt from his home state and not from the dweller in the scene, so the
    // haul has to be stored there before he leaves.
    KeepHaul(*rich);
    KeepHaul(*poor);
    Leave(*rich);
    Leave(*poor);
    ClearGameSystemCalls();

    returns.ProcessReturns(0.0f, true, false);

    // The stock takes everything carried, not just the loot: 5 Water from one and 1 from the
    // other.
    EXPECT_EQ(StockOf("Water"), 6);
    EXPECT_EQ(StockOf("Wood"), 2);
    const DynarraySafe<const DravonDiaryEntry*> entries =
        DiaryEntries("DravonDiaryEntryReturnedFromScavenge");
    ASSERT_EQ(entries.Size(), 2);
    // The entries were selected by this class name, so the cast fits.
    const auto* richEntry = static_cast<const DravonDiaryEntryReturnedFromScavenge*>(entries[0]);
    const auto* poorEntry = static_cast<const DravonDiaryEntryReturnedFromScavenge*>(entries[1]);
    EXPECT_EQ(richEntry->m_dwellerGuid, richGUID);
    ASSERT_EQ(richEntry->m_items.Size(), 2);
    EXPECT_EQ(richEntry->m_items[0].m_name, NameString("Water"));
    EXPECT_EQ(richEntry->m_items[0].m_count, 2u);
    EXPECT_EQ(richEntry->m_items[1].m_name, NameString("Wood"));
    EXPECT_EQ(richEntry->m_items[1].m_count, 2u);
    EXPECT_STREQ(richEntry->GetEventID(), "WithItems");
    EXPECT_EQ(poorEntry->m_dwellerGuid, poorGUID);
    // The 2 Water he used up do not become a negative count or an entry.
    EXPECT_TRUE(poorEntry->m_items.IsEmpty()) << "less than he took: no loot";
    for (const SimpleGUID& guid : {richGUID, poorGUID})
    {
        const DravonItemEntity* back = DravonItemEntity::From(LiveDweller(guid));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetEquipmentContainer().GetTotalItemCount(), 0) << "everything went to the stock";
    }
    // One call for each of the two returnees.
    EXPECT_EQ(CallCount("DravonHeritageManager::AutoReturnStolenHeritages"), 2);
}

// With the shelter-change flag set, a return is reduced to unloading: the 4 Wood reach the stock
// and the record goes, but no dweller, diary entry or returned pointer comes of it.
TEST_F(ScavengeReturn, AfterAShelterChangeOnlyTheCarriedEquipmentArrives)
{
    DravonItemEntity* mover = Dweller(1.0f);
    ASSERT_NE(mover, nullptr);
    Carry(*mover, "Wood", 4);
    const SimpleGUID guid = SendOut(*m_scene, *mover);
    campaign.m_justShelterChanged = true;

    EXPECT_EQ(returns.ProcessReturns(0.0f, true, false), nullptr);

    EXPECT_EQ(StockOf("Wood"), 4);
    EXPECT_TRUE(returns.IsEmpty());
    EXPECT_EQ(LiveDweller(guid), nullptr) << "nobody is restored";
    EXPECT_TRUE(GetDravonDiary().GetEntries().IsEmpty());
}

// Takes away in turn what a rebuild needs: the home state, its away mark and a template that can
// be found. The last case repeats the first by day, where the record is dropped as well but no
// death is written.
TEST_F(ScavengeReturn, AScavengerWhoCannotBeRebuiltDiesInTheMorningOnlyAndTheOthersAreTold)
{
    const struct
    {
        const char* what;
        bool keepState;
        bool away;
        bool unknownTemplate;
        bool morning;
    } cases[] = {
        {"no home state", false, false, false, true},
        {"the away mark cleared", true, false, false, true},
        {"a template no longer known", true, true, true, true},
        {"no home state, by day", false, false, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        GetDravonDiary().Clear();
        // Drops the states of the earlier case, so the lookup below finds the one made by this
        // SendOut.
        campaign.m_homeEntities.Reset();
        ReceivedEvents().clear();
        DravonItemEntity* lost = Dweller(1.0f);
        ASSERT_NE(lost, nullptr);
        const SimpleGUID guid = SendOut(*m_scene, *lost);
        // Looked up while the state still exists. The pointer must not be used once the home
        // states are reset below, which is why that step comes last.
        DravonGameStateEntityState* state = campaign.FindDwellerRecord(guid);
        ASSERT_NE(state, nullptr);
        if (!c.away)
            state->m_flags = 0;
        if (c.unknownTemplate)
            state->m_templateGUID.FromString("00000000-0000-4000-8000-00000000DEAD");
        if (!c.keepState)
            campaign.m_homeEntities.Reset();
        DravonItemEntity* waiting = Dweller(5.0f);
        ASSERT_NE(waiting, nullptr);

        EXPECT_EQ(returns.ProcessReturns(0.0f, c.morning, !c.morning), nullptr);

        // A failed return uses up its record too, so it is not tried again at the next call.
        EXPECT_TRUE(returns.IsEmpty());
        EXPECT_EQ(LiveDweller(guid), nullptr);
        EXPECT_FALSE(IsAwayAtHome(guid)) << "every attempt clears the mark";
        const DynarraySafe<const DravonDiaryEntry*> deaths = DiaryEntries("DravonDiaryEntryDwellerDied");
        ASSERT_EQ(deaths.Size(), c.morning ? 1 : 0);
        if (c.morning)
        {
            const auto* death = static_cast<const DravonDiaryEntryDwellerDied*>(deaths[0]);
            EXPECT_EQ(death->m_dwellerGuid, guid);
            EXPECT_EQ(death->m_deathCause, NameString("KilledOnScavenge"));
            // Both flags must be set: the mask keeps just those two bits, and the comparison asks
            // for both.
            EXPECT_EQ(death->m_flags & (DRAVON_DIARYFLAG_TYPE_MAJOR | DRAVON_DIARYFLAG_SCAVENGE),
                      DRAVON_DIARYFLAG_TYPE_MAJOR | DRAVON_DIARYFLAG_SCAVENGE);
        }
        EXPECT_EQ(CountEvent(waiting->GetGUID(), kBack + ":-"), 1) << "told that nobody came";
        EXPECT_TRUE(DiaryEntries("DravonDiaryEntryReturnedFromScavenge").IsEmpty());
        // Otherwise the next case would start with this dweller still at home.
        Leave(*waiting);
    }
}

// Runs the same return twice, without and with a raid in the diary. Only the raid sends the
// protector to 60 and the child to 70; without it he uses the ordinary point at 40 and the child
// stays at 0.
TEST_F(ScavengeReturn, TheProtectorOfAChildRaidedAloneComesInAtHisPointAndTheChildAtItsOwn)
{
    Entity* normal = Marker("ReturnPoint", 40.0f);
    Entity* protectorPoint = Marker("ProtectorPoint", 60.0f);
    Entity* childPoint = Marker("ChildPoint", 70.0f);
    ASSERT_TRUE(normal && protectorPoint && childPoint);
    DravonItemEntity* protector = Dweller(1.0f);
    ASSERT_NE(protector, nullptr);
    const SimpleGUID guid = SendOut(*m_scene, *protector);
    auto* child = new DravonGameEntity();
    child->SetParent(Manager.GetRootEntity());
    child->AddTag(NameString("Kid"));
    // The child names the scavenger by his GUID, so the answer still fits after he has been
    // rebuilt as a new entity.
    child->AddComponent(new ChildWithProtector(guid));
    m_scene->AddDweller(child);

    // The pass without a raid has to come first: the other one moves the child and tags it, and
    // neither is undone in between.
    for (const bool raidedToday : {false, true})
    {
        SCOPED_TRACE(raidedToday);
        GetDravonDiary().Clear();
        if (raidedToday)
        {
            auto* raid = new DravonDiaryEntryShelterAttacked();
            GetDravonDiary().AddEntry(raid, true);
        }
        // A copy, so the call does not work on a record inside the table.
        DravonScavengerData record = returns.GetTable()[0];
        DravonGameEntity* back = returns.RestoreScavenger(record, false, true);
        ASSERT_NE(back, nullptr) << m_log.All();
        EXPECT_EQ(X(back), raidedToday ? 60.0f : 40.0f);
        EXPECT_EQ(X(child), raidedToday ? 70.0f : 0.0f);
        EXPECT_EQ(child->HasTag("AlreadyRepositioned"), raidedToday);
        // Sent out again for the second pass.
        campaign.m_homeEntities.Reset();
        // He keeps his GUID, so the child's answer about its protector holds for the second pass
        // as well.
        SendOut(*m_scene, *back);
    }
}

// No marker is created here, so the lookup of the return point must fail. The scavenger is still
// brought back; the missing point costs him just the placement.
TEST_F(ScavengeReturn, AMissingReturnPointIsLoggedAndTheReturneeStaysWhereHeWasMade)
{
    DravonItemEntity* dweller = Dweller(1.0f);
    ASSERT_NE(dweller, nullptr);
    const SimpleGUID guid = SendOut(*m_scene, *dweller);

    DravonGameEntity* back = returns.ProcessReturns(0.0f, true, false);

    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetGUID(), guid);
    // The text is matched letter for letter, so a change to the system's message needs the same
    // change here.
    EXPECT_TRUE(
        m_log.Contains("Cannot find entitiy named 'Entrance'. It's required by the scavenging system"))
        << m_log.All();
}

// One scavenger can be rebuilt and one cannot. Forced returns skip the return times, so the test
// neither calls SetReturnTimes nor moves the day on.
TEST_F(ScavengeReturn, ForcedReturnsWoundEverybodyBringTheHaulInAndGiveNoTags)
{
    DravonItemEntity* seen = Dweller(1.0f);
    DravonItemEntity* lost = Dweller(2.0f);
    ASSERT_TRUE(seen && lost);
    Carry(*seen, "Water", 1);
    const SimpleGUID seenGUID = SendOut(*m_scene, *seen, true);
    const SimpleGUID lostGUID = SendOut(*m_scene, *lost);
    // Added after sending out, so the 2 Stew are loot, while the Water he left with goes to the
    // stock without being listed.
    Carry(*seen, "Stew", 2);
    KeepHaul(*seen);
    Leave(*seen);
    // Set by hand, because the night's end that would normally find the watchers is not run here.
    returns.GetTable()[0].m_seenByEnemies = true;
    // Removes the state of the second one sent out; the assertion below makes sure it was his.
    campaign.m_homeEntities.RemoveStateAt(1);
    ASSERT_EQ(campaign.FindDwellerRecord(lostGUID), nullptr);
    DravonItemEntity* waiting = Dweller(5.0f);
    ASSERT_NE(waiting, nullptr);
    ClearGameSystemCalls();

    returns.ForceReturnAll();

    EXPECT_TRUE(returns.IsEmpty());
    DravonGameEntity* back = LiveDweller(seenGUID);
    ASSERT_NE(back, nullptr) << m_log.All();
    // The dweller's own controller asks for placements too: at least one.
    EXPECT_GE(CountEvent(seenGUID, kPlacedAtRandom), 1);
    // The seen flag gives the wound of two levels, although the record was never marked as
    // delayed.
    EXPECT_EQ(CountEvent(seenGUID, kWound2), 1) << "delayed or not";
    EXPECT_FALSE(back->HasTagName(GetDravonScavengeReturnConfig().m_fewGoodsTag));
    EXPECT_FALSE(IsAwayAtHome(seenGUID));
    EXPECT_EQ(StockOf("Water"), 1);
    EXPECT_EQ(StockOf("Stew"), 2);
    // Differs from the ordinary morning, where this is called for each returnee.
    EXPECT_EQ(CallCount("DravonHeritageManager::AutoReturnStolenHeritages"), 0);
    const DynarraySafe<const DravonDiaryEntry*> returned =
        DiaryEntries("DravonDiaryEntryReturnedFromScavenge");
    ASSERT_EQ(returned.Size(), 1);
    // The ordinary morning return sets this flag on its entry; a forced one leaves it off.
    EXPECT_EQ(returned[0]->m_flags & DRAVON_DIARYFLAG_TYPE_SHELTER, 0u) << "an event entry";
    const auto* loot = static_cast<const DravonDiaryEntryReturnedFromScavenge*>(returned[0]);
    ASSERT_EQ(loot->m_items.Size(), 1);
    EXPECT_EQ(loot->m_items[0].m_name, NameString("Stew"));
    // A forced return that fails counts as a death, as it does in the morning.
    const DynarraySafe<const DravonDiaryEntry*> deaths = DiaryEntries("DravonDiaryEntryDwellerDied");
    ASSERT_EQ(deaths.Size(), 1);
    EXPECT_EQ(deaths[0]->m_dwellerGuid, lostGUID);
    EXPECT_EQ(CountEvent(waiting->GetGUID(), kBack + ":" + Text(seenGUID)), 1);
    EXPECT_EQ(CountEvent(waiting->GetGUID(), kBack + ":-"), 1);
}

// First the empty table: no call may return anybody or write to the diary. Then two scavengers, of
// whom ReturnFirstNow may take just the first.
TEST_F(ScavengeReturn, TheFirstScavengerComesAtOnceWithWhatHeCarriesAndAnEmptyTableAnswersNothing)
{
    EXPECT_EQ(returns.ReturnFirstNow(), nullptr);
    // The largest finite float, so a caller that compares it with a time in days sees a return
    // that is not due.
    EXPECT_EQ(returns.GetTimeToNextReturn(), 3.4028235e38f);
    EXPECT_EQ(returns.ProcessReturns(1.0f, true, false), nullptr);
    returns.ForceReturnAll();
    EXPECT_TRUE(GetDravonDiary().GetEntries().IsEmpty());

    DravonItemEntity* first = Dweller(1.0f);
    DravonItemEntity* second = Dweller(2.0f);
    ASSERT_TRUE(first && second);
    Carry(*first, "Wood", 3);
    const SimpleGUID firstGUID = SendOut(*m_scene, *first);
    const SimpleGUID secondGUID = SendOut(*m_scene, *second);

    DravonGameEntity* back = returns.ReturnFirstNow();

    ASSERT_NE(back, nullptr) << m_log.All();
    EXPECT_EQ(back->GetGUID(), firstGUID);
    // He keeps the 3 Wood; this way back does not unload into the stock, unlike the ordinary
    // return.
    EXPECT_EQ(DravonItemEntity::From(back)->GetEquipmentContainer().GetItemCount(NameString("Wood")), 3);
    EXPECT_EQ(StockOf("Wood"), 0);
    ASSERT_EQ(returns.GetScavengerCount(), 1);
    EXPECT_TRUE(returns.IsScavenger(secondGUID));
    EXPECT_FALSE(returns.IsScavenger(firstGUID));
    // A default GUID belongs to nobody and must not match while another record is in the table.
    EXPECT_FALSE(returns.IsScavenger(SimpleGUID()));
}

TEST_F(ScavengeReturn, ADwellerRecordedTwiceInOneNightKeepsHisFirstRecord)
{
    DravonItemEntity* dweller = Dweller(1.0f);
    ASSERT_NE(dweller, nullptr);
    Carry(*dweller, "Water", 1);
    const SimpleGUID guid = SendOut(*m_scene, *dweller, true);
    // A scene change of the night brings him through again with his finds.
    Carry(*dweller, "Wood", 5);
    // Offered again with 5 Wood, he must keep his first record. A new one would count the Wood as
    // initial equipment, and it would be missing from his loot.
    returns.AddScavenger(dweller);
    // Null is accepted and adds no record, as the count of 1 below shows.
    returns.AddScavenger(nullptr);
    ASSERT_EQ(returns.GetScavengerCount(), 1);
    EXPECT_EQ(returns.GetTable()[0].m_entityGUID, guid);
    EXPECT_EQ(returns.GetTable()[0].m_initialEquipment.GetItemCount(NameString("Wood")), 0);
    KeepHaul(*dweller);
    Leave(*dweller);

    ASSERT_NE(returns.ProcessReturns(0.0f, true, false), nullptr);
    const DynarraySafe<const DravonDiaryEntry*> entries =
        DiaryEntries("DravonDiaryEntryReturnedFromScavenge");
    ASSERT_EQ(entries.Size(), 1);
    // A second record would find the away mark already cleared by the first return, and a morning
    // return without that mark ends in a death entry.
    EXPECT_TRUE(DiaryEntries("DravonDiaryEntryDwellerDied").IsEmpty()) << "no second record to die";
}
} // namespace
} // namespace scavengereturntest

namespace scavengereturntest
{
namespace
{
// The trauma system's case for ReturnFirstNow: a child left with nobody at
// home takes the first scavenger, rebuilt at once, along when it leaves.
TEST_F(ScavengeReturn, AChildLeftAloneLeavesWithTheFirstScavengerBroughtBackAtOnce)
{
    DravonItemEntity* scavenger = Dweller(1.0f);
    ASSERT_NE(scavenger, nullptr);
    const SimpleGUID guid = SendOut(*m_scene, *scavenger);
    auto* kid = new DravonGameEntity();
    kid->SetParent(Manager.GetRootEntity());
    kid->AddTag(NameString("Kid"));
    // The child is the one dweller present, as the scavenger has been sent out.
    m_scene->AddDweller(kid);

    // Reaches ReturnFirstNow through the trauma system, so the test covers the caller as well as
    // the return itself.
    GetDravonTraumaSystem().ApplyTraumaEffect(kid, TRAUMA_EFFECT_CHILD_LEFT);

    // The record is used up and the away mark gone, the same state a direct call leaves behind.
    EXPECT_TRUE(returns.IsEmpty());
    EXPECT_FALSE(IsAwayAtHome(guid));
    bool protectorLeft = false;
    // Any diary entry under the scavenger's GUID will do, whatever its class. ReturnFirstNow was
    // not shown to write one itself, so the entry is taken as the sign that he left with the
    // child.
    for (const DravonDiaryEntry* entry : GetDravonDiary().GetEntries())
        protectorLeft = protectorLeft || entry->m_dwellerGuid == guid;
    EXPECT_TRUE(protectorLeft) << "the returned scavenger went with the child";
}
} // namespace
} // namespace scavengereturntest

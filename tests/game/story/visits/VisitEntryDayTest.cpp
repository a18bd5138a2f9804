// A visit through its day: whether it may be chosen (the story gate and the
// child dependency against the running scene and the real diary), its
// per-frame update on the game clock (the spawn hour, the exit hour, the
// visitors gone after the visit began) and the day's end by state.
#include "VisitEntryFixture.h"

#include "game/characters/DravonPersonalInfo.h"
#include "game/story/entries/DravonDiaryDwellerEntries.h"
#include "game/story/entries/DravonDiaryTraumaEntries.h"

namespace
{
using namespace visitentrytest;

// Moves visits through a day by setting the world around them and calling IsAvailable, Update or
// Leave, then checks state, diary and visitors. Availability reads the scene's dwellers and the
// diary. Update compares the clock from SetClock with the spawn and exit hours, and Leave closes
// the visit according to m_state. Most cases build their own TestVisit and set m_state directly to
// reach a stage without playing the steps before it. The diary outlives a single case, so loops
// that check its entries clear it first.
class VisitEntryDay : public VisitEntryTest
{
protected:
    // The cast is unchecked, so the fixture's first template must be a DravonGameEntityTemplate.
    DravonGameEntityTemplate& GuestTemplate() const
    {
        return *static_cast<DravonGameEntityTemplate*>(Templates[0].get());
    }
    // A dweller of the scene; a kid when `kid`.
    DravonGameEntity* Dweller(const char* name, bool kid)
    {
        DravonGameEntity* dweller = Place(&GuestTemplate(), name, spawntest::At(3.0f, 0.0f, 3.0f));
        if (kid)
            dweller->AddTag(NameString("Kid"));
        // Placing the entity is not enough: it must also be added to the scene's dwellers to count
        // as one.
        Scene->AddDweller(dweller);
        return dweller;
    }
    // Enters a character in the diary without putting anyone in the scene. Departure and death
    // entries carry only a name, so this record is what tells that Pip is a child and Bren is not.
    static void Record(const char* name, bool kid)
    {
        DravonPersonalInfo record;
        record.m_name = NameString(name);
        record.m_isKid = kid;
        GetDravonDiary().AddCharacter(record);
    }
};

enum class World
{
    Nobody,
    ChildAlive,
    ChildLeftTrauma,
    ChildLeftShelter,
    ChildRobbedShelter,
    AdultLeftShelter,
    ChildDied,
    AdultDied,
};
} // namespace

TEST_F(VisitEntryDay, AvailabilityFollowsTheStoryGateAndTheChildDependency)
{
    // Available for the dependencies 0, 1, 2, 3 and an unknown 9.
    const struct
    {
        World world;
        // Indexed like dependencies below. Read by column: 1 holds only while a child is alive in
        // the scene, 2 only while none is, and 3 only if there is no child now and none has left
        // or died. 0 and the unknown 9 set no condition.
        bool available[5];
    } cases[] = {
        {World::Nobody, {true, false, true, true, true}},
        {World::ChildAlive, {true, true, false, false, true}},
        {World::ChildLeftTrauma, {true, false, true, false, true}},
        {World::ChildLeftShelter, {true, false, true, false, true}},
        {World::ChildRobbedShelter, {true, false, true, false, true}},
        {World::AdultLeftShelter, {true, false, true, true, true}},
        {World::ChildDied, {true, false, true, false, true}},
        {World::AdultDied, {true, false, true, true, true}},
    };
    const u32 dependencies[] = {0, 1, 2, 3, 9};
    for (const auto& c : cases)
    {
        GetDravonDiary().Clear();
        // StartNew gives a new scene, so Scene must be reassigned or Dweller would add to the
        // previous one.
        Scene = &DravonScene::StartNew();
        // Both are recorded in every world. In Nobody, Pip is therefore known to the diary yet
        // counts neither as present nor as lost, and dependency 3 still holds.
        Record("Pip", true);
        Record("Bren", false);
        DravonDiary& diary = GetDravonDiary();
        switch (c.world)
        {
        case World::Nobody:
            break;
        case World::ChildAlive:
            Dweller("Pip", true);
            break;
        case World::ChildLeftTrauma:
        {
            auto* entry = new DravonDiaryEntryTraumaEffect();
            entry->m_description = NameString("ChildLeft");
            // The entry names the adult Bren, so the child's departure can be told only from the
            // description "ChildLeft".
            entry->m_dwellerName = NameString("Bren");
            diary.AddEntry(entry, true);
            break;
        }
        case World::ChildLeftShelter:
        case World::ChildRobbedShelter:
        case World::AdultLeftShelter:
        {
            auto* entry = new DravonDiaryEntryTraumaDwellerLeftShelter();
            entry->m_dwellerName = NameString(c.world == World::AdultLeftShelter ? "Bren" : "Pip");
            // Stolen items are the only difference from ChildLeftShelter, and the two rows expect
            // the same: a child who robs the shelter still counts as one who left.
            if (c.world == World::ChildRobbedShelter)
            {
                DravonSimpleItemListEntry item;
                item.m_name = NameString("Canned Beans");
                item.m_count = 2;
                entry->m_items.Add(item);
            }
            diary.AddEntry(entry, true);
            break;
        }
        case World::ChildDied:
        case World::AdultDied:
        {
            auto* entry = new DravonDiaryEntryDwellerDied();
            entry->m_dwellerName = NameString(c.world == World::ChildDied ? "Pip" : "Bren");
            diary.AddEntry(entry, true);
            break;
        }
        }
        for (int i = 0; i < 5; ++i)
        {
            // The last digit is the index into dependencies: ChildDied with dependency 3 gives 6 *
            // 10 + 3 = 63.
            SCOPED_TRACE(static_cast<int>(c.world) * 10 + i);
            TestVisit visit;
            visit.m_childDependency = dependencies[i];
            EXPECT_EQ(visit.IsAvailable(), c.available[i]);
            // A story follow-up never comes by itself; an opening one does.
            visit.m_storyEnabled = true;
            EXPECT_FALSE(visit.IsAvailable());
            visit.m_initialVisit = true;
            // The initial flag lifts only the story gate; the child dependency still decides.
            EXPECT_EQ(visit.IsAvailable(), c.available[i]);
        }
    }
}

TEST_F(VisitEntryDay, ADeadChildIsNotPresent)
{
    // Pip has no diary record in this test, so the scene's dweller with the Kid tag is enough to
    // count as a present child.
    DravonGameEntity* child = Dweller("Pip", true);
    TestVisit visit;
    visit.m_childDependency = DravonVisitEntry::kOnlyWhenChildPresent;
    EXPECT_TRUE(visit.IsAvailable());
    child->Die(NameString("Sickness"), 0, false, 0.0f);
    // The child is not taken out of the scene here, so the check has to look at life and not just
    // at the tag.
    EXPECT_FALSE(visit.IsAvailable());
}

TEST_F(VisitEntryDay, TheVisitorsComeAtTheFixedOrTheDaysSpawnHour)
{
    m_visit.m_templatesToSpawn.Add(NameString("VisitTestGuest"));
    // Hours are fractions: 9.5 is 9:30, so 9:29 is too early and 9:30 is just in time.
    GetDravonVisitsSystem().m_todaySpawnHour = 9.5f;
    const struct
    {
        // -1 means no fixed hour, and the day's hour applies. 0 is a real fixed hour: at 6:00 it
        // spawns, although 9.5 has not come yet.
        i32 fixedHour;
        u32 hours;
        u32 minutes;
        bool spawned;
    } cases[] = {
        {-1, 9, 29, false}, {-1, 9, 30, true}, {-1, 11, 0, true},
        {7, 6, 59, false},  {7, 7, 0, true},   {0, 6, 0, true},
    };
    for (const auto& c : cases)
    {
        // The cast keeps the sum signed for the -1 rows: -1 at 9:29 gives -10000 + 929 = -9071,
        // where unsigned arithmetic would wrap.
        SCOPED_TRACE(c.fixedHour * 10000 + static_cast<i32>(c.hours * 100 + c.minutes));
        TestVisit visit;
        visit.m_templatesToSpawn.Add(NameString("VisitTestGuest"));
        visit.m_fixedSpawnHour = c.fixedHour;
        SetClock(c.hours, c.minutes);
        visit.Update();
        EXPECT_EQ(visit.m_state, c.spawned ? DravonVisitEntry::kSpawned : DravonVisitEntry::kScheduled);
        EXPECT_EQ(visit.GetSpawnedVisitors().Size(), c.spawned ? 1 : 0);
        // Spawned once only.
        visit.Update();
        EXPECT_EQ(visit.GetSpawnedVisitors().Size(), c.spawned ? 1 : 0);
    }
}

TEST_F(VisitEntryDay, FromTheExitHourEveryVisitorIsToldToLeave)
{
    m_visit.m_fixedSpawnHour = 6;
    m_visit.m_fixedExitHour = 15;
    m_visit.m_templatesToSpawn.Add(NameString("VisitTestGuest"));
    m_visit.m_templatesToSpawn.Add(NameString("VisitTestGuest"));
    // Spawns both visitors at once, which needs the fixture's starting clock to be at 6:00 or
    // later.
    m_visit.Update();
    ASSERT_EQ(m_visit.GetSpawnedVisitors().Size(), 2);
    const auto leaving = [this](i32 index) { return Visitor(index)->HasTag("LeaveShelter"); };

    // The exit hour is inclusive: nothing happens at 14:59, and the tag is there at 15:00.
    SetClock(14, 59);
    m_visit.Update();
    EXPECT_FALSE(leaving(0));
    SetClock(15, 0);
    m_visit.Update();
    EXPECT_TRUE(leaving(0));
    EXPECT_TRUE(leaving(1));
    // Told again every frame: a tag taken away comes back.
    Visitor(1)->RemoveTag(NameString("LeaveShelter"));
    // Update has to pass over the missing first visitor and still reach the second, which keeps
    // its index 1.
    Scene->RemoveEntityNow(Visitor(0));
    m_visit.Update();
    EXPECT_TRUE(leaving(1));
    // Telling visitors to leave does not close the visit; its state stays as it was.
    EXPECT_EQ(m_visit.m_state, DravonVisitEntry::kSpawned);
}

TEST_F(VisitEntryDay, ABegunVisitWhoseVisitorsAreAllGoneCloses)
{
    for (const bool canHelp : {true, false})
    {
        SCOPED_TRACE(canHelp);
        GetDravonDiary().Clear();
        ClearGameSystemCalls();
        TestVisit visit;
        visit.m_name = NameString("Widow");
        visit.m_canHelp = canHelp;
        visit.m_fixedSpawnHour = 6;
        visit.m_templatesToSpawn.Add(NameString("VisitTestGuest"));
        visit.m_templatesToSpawn.Add(NameString("VisitTestGuest"));
        visit.Update();
        visit.m_state = DravonVisitEntry::kBegun;
        Scene->RemoveEntityNow(visit.GetSpawnedVisitors()[0].Get());
        visit.Update();
        // One visitor is still there, so the visit stays open. It closes only on the first Update
        // after the last one is gone.
        EXPECT_EQ(visit.m_state, DravonVisitEntry::kBegun);

        Scene->RemoveEntityNow(visit.GetSpawnedVisitors()[1].Get());
        visit.Update();
        EXPECT_EQ(visit.m_state, DravonVisitEntry::kFinished);
        // Entry code 1 when the shelter could have helped, 2 when it could not, the same codes the
        // day's end writes for a begun visit.
        EXPECT_EQ(VisitorEntries(), (std::vector<VisitorEntry>{{canHelp ? 1u : 2u, "Widow"}}));
        EXPECT_TRUE(Called("DravonHeritageManager::UpdateAllContainers"));
    }
}

TEST_F(VisitEntryDay, ASpawnedVisitWhoseVisitorsAreGoneWaitsForTheDaysEnd)
{
    m_visit.m_fixedSpawnHour = 6;
    m_visit.m_templatesToSpawn.Add(NameString("VisitTestGuest"));
    m_visit.Update();
    // Same loss of visitors as in the test above, but the visit never began, so Update leaves it
    // alone and writes nothing.
    Scene->RemoveEntityNow(Visitor(0));
    m_visit.Update();
    EXPECT_EQ(m_visit.m_state, DravonVisitEntry::kSpawned);
    EXPECT_TRUE(VisitorEntries().empty());
}

TEST_F(VisitEntryDay, TheDaysEndClosesAVisitByItsState)
{
    const struct
    {
        u32 state;
        bool important;
        bool canHelp;
        std::vector<VisitorEntry> diary;
        // A visit that was scheduled or spawned but never begun is retried whatever its
        // importance. A begun one is retried only if important, and a finished, away or postponed
        // one is not, even when important.
        bool retry;
        u32 after;
    } cases[] = {
        {DravonVisitEntry::kScheduled, false, true, {}, true, DravonVisitEntry::kFinished},
        {DravonVisitEntry::kSpawned, false, true, {{3, "default"}}, true, DravonVisitEntry::kFinished},
        {DravonVisitEntry::kBegun, false, true, {{1, "Widow"}}, false, DravonVisitEntry::kFinished},
        {DravonVisitEntry::kBegun, true, false, {{2, "Widow"}}, true, DravonVisitEntry::kFinished},
        {DravonVisitEntry::kFinished, true, true, {}, false, DravonVisitEntry::kFinished},
        {DravonVisitEntry::kCharacterAway, true, true, {}, false, DravonVisitEntry::kCharacterAway},
        {DravonVisitEntry::kPostponed, true, true, {}, false, DravonVisitEntry::kPostponed},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.state * 10 + (c.important ? 1 : 0));
        GetDravonDiary().Clear();
        TestVisit visit;
        visit.m_name = NameString("Widow");
        visit.m_isImportant = c.important;
        visit.m_canHelp = c.canHelp;
        visit.m_templatesToSpawn.Add(NameString("VisitTestGuest"));
        visit.SpawnVisitors();
        // A safe pointer copied before Leave, because the visit's own list is empty afterwards. It
        // reads null once the guest is gone.
        SafePointer<DravonGameEntity> guest = visit.GetSpawnedVisitors()[0];
        // Set after spawning, so that even the kScheduled row has a guest for Leave to remove.
        visit.m_state = c.state;

        visit.Leave();

        EXPECT_EQ(visit.m_state, c.after);
        EXPECT_EQ(visit.ShouldRetry(), c.retry);
        EXPECT_EQ(VisitorEntries(), c.diary);
        // Guests are gone and the list is empty.
        EXPECT_EQ(guest.Get(), nullptr);
        EXPECT_EQ(visit.GetSpawnedVisitors().Size(), 0);
    }
}

TEST_F(VisitEntryDay, AVisitorToldToLeaveFinishesTheVisitUnlessADwellerIsAway)
{
    const struct
    {
        u32 state;
        u32 after;
    } cases[] = {
        {DravonVisitEntry::kSpawned, DravonVisitEntry::kFinished},
        {DravonVisitEntry::kBegun, DravonVisitEntry::kFinished},
        {DravonVisitEntry::kCharacterAway, DravonVisitEntry::kCharacterAway},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.state);
        GetDravonDiary().Clear();
        TestVisit visit;
        visit.m_templatesToSpawn.Add(NameString("VisitTestGuest"));
        visit.SpawnVisitors();
        DravonGameEntity* visitor = visit.GetSpawnedVisitors()[0].Get();
        // With this tag on the visitor, the spawned and begun rows finish with no diary entry and
        // no retry. In the table above, without the tag, the spawned visit wrote entry 3 and was
        // retried.
        visitor->AddTag(NameString("LeaveShelter"));
        // Not a guest: it stays in the scene, but the visit forgets it.
        visitor->RemoveTag(NameString("Guest"));
        SafePointer<DravonGameEntity> kept(visitor);
        visit.m_state = c.state;

        visit.Leave();

        // kCharacterAway survives Leave here as it does in the table above, while the visitor list
        // is emptied all the same.
        EXPECT_EQ(visit.m_state, c.after);
        EXPECT_FALSE(visit.ShouldRetry());
        EXPECT_TRUE(VisitorEntries().empty());
        EXPECT_NE(kept.Get(), nullptr);
        EXPECT_EQ(visit.GetSpawnedVisitors().Size(), 0);
    }
}

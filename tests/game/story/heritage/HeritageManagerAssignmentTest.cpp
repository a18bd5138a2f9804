// Copying a whole heritage manager (what a script writing
// gDravonHeritageManager does): items, processed containers and counters
// become the source's; carriers follow, configuration entries are shared;
// the registered containers stay the destination's own.
#include "game/config/DravonHeritageRecords.h"
#include "game/config/DravonHeritageState.h"
#include "game/entities/DravonGameEntity.h"
#include "game/story/heritage/DravonCollectionContainerComponent.h"
#include "game/story/heritage/DravonHeritageManager.h"
#include "reflection/RTTIClass.h"

#include <gtest/gtest.h>

#include <memory>

namespace heritageassignmenttest
{
NameString N(const char* text)
{
    return NameString(text);
}

SimpleGUID Guid(u32 seed)
{
    SimpleGUID guid;
    guid.m_bytes[0] = static_cast<u8>(seed);
    return guid;
}

class HeritageManagerAssignment : public ::testing::Test
{
protected:
    void SetUp() override { GetDravonHeritageManager().Clear(); }
    void TearDown() override { GetDravonHeritageManager().Clear(); }
};

TEST_F(HeritageManagerAssignment, EveryMemberBecomesTheSourcesAndEntriesAreShared)
{
    DravonGameEntity carrier;
    // Owned by the test: the copy must neither delete nor duplicate it.
    auto entry = std::make_unique<DravonHeritageEntry>();

    DravonHeritageManager source;
    source.PutItemForTesting(N("Clock"), kHeritageStateSecuring);
    source.PutItemForTesting(N("Icon"), kHeritageStateBurnt);
    DravonHeritageItem* clock = source.FindItem(N("Clock"));
    clock->m_carrier = &carrier;
    clock->m_entry = entry.get();
    for (int i = 0; i < 2; ++i)
    {
        const_cast<DynarraySafe<SimpleGUID>&>(source.GetProcessedContainers()).Add(Guid(10 + i));
    }
    source.OnPillarReinforced();
    const RTTIClass* record = RTTIClassRegistry::GetInstance().FindClass("DravonHeritageManager");
    ASSERT_NE(record, nullptr);
    record->SetPropertyFromString(&source, "TotalBurnedHeritagesCount", "3");

    // A longer destination: its spare slots must come back as defaults.
    DravonHeritageManager target;
    for (const char* name : {"A", "B", "C", "D"})
    {
        target.PutItemForTesting(N(name), kHeritageStateStolen);
    }
    target = source;

    ASSERT_EQ(target.GetItems().Size(), 2);
    EXPECT_EQ(target.GetItems()[0].m_idName, N("Clock"));
    EXPECT_EQ(target.GetItems()[0].m_state, static_cast<i32>(kHeritageStateSecuring));
    EXPECT_EQ(target.GetItems()[0].m_carrier.Get(), &carrier);
    EXPECT_EQ(target.GetItems()[0].m_entry, entry.get());
    EXPECT_EQ(target.GetItems()[1].m_idName, N("Icon"));
    EXPECT_EQ(target.GetItems()[1].m_state, static_cast<i32>(kHeritageStateBurnt));
    EXPECT_EQ(target.GetItems()[1].m_entry, nullptr);
    const DynarraySafe<DravonHeritageItem>& items = target.GetItems();
    for (i32 spare = items.Size(); spare < items.MaxSize; ++spare)
    {
        EXPECT_TRUE(items.Data[spare].m_idName.IsEmpty());
        EXPECT_EQ(items.Data[spare].m_state, static_cast<i32>(kHeritageStateUnknown));
    }
    ASSERT_EQ(target.GetProcessedContainers().Size(), 2);
    EXPECT_EQ(target.GetProcessedContainers()[1], Guid(11));
    EXPECT_EQ(target.GetTotalBurnedHeritagesCount(), 3u);
    EXPECT_EQ(target.GetTotalReinforcedPillarsCount(), 1u);

    // The source keeps its own; the copy is independent of it.
    source.Clear();
    EXPECT_EQ(target.GetItems().Size(), 2);
    EXPECT_EQ(target.GetItems()[0].m_carrier.Get(), &carrier);
}

TEST_F(HeritageManagerAssignment, ACarrierGoneReadsNullInTheCopyToo)
{
    DravonHeritageManager source;
    source.PutItemForTesting(N("Clock"), kHeritageStateSecuring);
    DravonHeritageManager target;
    {
        DravonGameEntity carrier;
        source.FindItem(N("Clock"))->m_carrier = &carrier;
        target = source;
        EXPECT_EQ(target.FindItem(N("Clock"))->m_carrier.Get(), &carrier);
    }
    EXPECT_EQ(target.FindItem(N("Clock"))->m_carrier.Get(), nullptr);
}

TEST_F(HeritageManagerAssignment, TheGamesManagerKeepsItsLiveContainersAndSurvivesSelfAssignment)
{
    DravonHeritageManager& game = GetDravonHeritageManager();
    auto container = std::make_unique<DravonCollectionContainerComponent>(nullptr);
    ASSERT_EQ(game.GetContainers().Size(), 1);
    game.PutItemForTesting(N("Clock"), kHeritageStateSecure);

    game = game;
    ASSERT_EQ(game.GetItems().Size(), 1);
    EXPECT_EQ(game.GetItems()[0].m_idName, N("Clock"));
    EXPECT_EQ(game.GetContainers().Size(), 1);

    // A script's scratch manager knows no containers: writing it over the
    // game's leaves the registration of the live container in place.
    DravonHeritageManager scratch;
    scratch.PutItemForTesting(N("Icon"), kHeritageStateUnknown);
    game = scratch;
    EXPECT_EQ(game.GetItems().Size(), 1);
    EXPECT_EQ(game.GetItems()[0].m_idName, N("Icon"));
    ASSERT_EQ(game.GetContainers().Size(), 1);
    EXPECT_EQ(game.GetContainers()[0], container.get());

    // And a copy of the game's manager holds none that could outlive it.
    DravonHeritageManager copy;
    copy = game;
    EXPECT_EQ(copy.GetContainers().Size(), 0);
    container.reset();
    EXPECT_EQ(game.GetContainers().Size(), 0);
}
} // namespace heritageassignmenttest

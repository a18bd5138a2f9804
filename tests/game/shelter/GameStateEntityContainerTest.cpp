/*
 * Checks DravonGameStateEntityContainer at two levels. The plain tests fill it with made-up states
 * numbered from 1 and compare the ids left, in order, after clearing, adding, removing and saving.
 * The fixture tests capture live boxes, refresh or restore them through the container and read the
 * boxes' flags back. Two rules run through all of it: adding a state empties its source, and the
 * container's empty mark is separate from the number of states it holds.
 */
#include "GameStateEntityFixture.h"

#include <cstring>
#include <string>

// The entity-state container: its list operations on plain states, and its
// refresh and component restore over live sample boxes.
namespace entitystatetest
{
namespace
{
// A state told apart by the first byte of its GUID and its data.
DravonGameStateEntityState ContainerTestState(u8 id, u32 flags)
{
    // The id goes into a different byte of each GUID and also into the layer and data, so swapped
    // fields or data moved without its state would show up.
    DravonGameStateEntityState state;
    state.m_guid.m_bytes[0] = id;
    state.m_templateGUID.m_bytes[1] = id;
    state.m_flags = flags;
    state.m_layer = id;
    state.m_stateData.SetSize(3);
    std::memset(state.m_stateData.Data, id, 3);
    state.m_componentData.Grow(1, true);
    return state;
}

// Returns nothing because ASSERT macros need a void function. The state is built anew in each
// pass, since adding clears it.
void ContainerTestFill(DravonGameStateEntityContainer& container, const std::vector<u32>& flags)
{
    for (size_t i = 0; i < flags.size(); ++i)
    {
        DravonGameStateEntityState state = ContainerTestState(static_cast<u8>(i + 1), flags[i]);
        ASSERT_NE(container.AddState(state), nullptr);
    }
    container.m_disabledEntities.Grow(2, true);
    container.m_disabledPlainEntities.Grow(1, true);
    // Set even when no states were given, so a container without entries still counts as holding a
    // captured scene until it is cleared.
    container.SetEmpty(false);
}

// A cleared state that still occupies a slot shows up as id 0.
std::vector<u8> ContainerTestIds(const DravonGameStateEntityContainer& container)
{
    std::vector<u8> ids;
    for (const DravonGameStateEntityState& state : container.m_entities)
        ids.push_back(state.m_guid.m_bytes[0]);
    return ids;
}

// The layer is the exception: its cleared value is kLayerUnknown, while the flags go to 0.
bool ContainerTestIsCleared(const DravonGameStateEntityState& state)
{
    return state.m_guid.IsNull() && state.m_templateGUID.IsNull() && state.m_stateData.IsEmpty() &&
           state.m_componentData.IsEmpty() && state.m_flags == 0 &&
           state.m_layer == DravonGameStateEntityState::kLayerUnknown;
}

constexpr u32 kAway = DravonGameStateEntityState::kFlagAway;
} // namespace

TEST(GameStateEntityContainer, ClearingKeepsExactlyTheAwayStatesInTheirOrderWhenAsked)
{
    struct Case
    {
        const char* name;
        std::vector<u32> flags;
        bool keepAway;
        std::vector<u8> kept;
        bool empty;
    };
    // Ids follow position: in the second case slots 0, 2 and 4 are away, which keeps 1, 3 and 5.
    // The state with 0x8 added stays too, so away is tested as a bit and not by equality. The
    // container becomes empty whenever nothing is kept.
    const Case cases[] = {
        {"everything goes", {0, kAway, 0}, false, {}, true},
        {"the away ones stay in order", {kAway, 0, kAway | 0x8, 0, kAway}, true, {1, 3, 5}, false},
        {"other bits do not count as away", {0x2, 0x10}, true, {}, true},
        {"nothing away", {0, 0}, true, {}, true},
        {"an empty container", {}, true, {}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DravonGameStateEntityContainer container;
        ContainerTestFill(container, c.flags);
        container.Clear(c.keepAway);
        EXPECT_EQ(ContainerTestIds(container), c.kept);
        EXPECT_EQ(container.IsEmpty(), c.empty);
        EXPECT_TRUE(container.m_disabledEntities.IsEmpty());
        EXPECT_TRUE(container.m_disabledPlainEntities.IsEmpty());
        // Closing the gaps must move the data along with the GUID; the first data byte still has
        // to match the id.
        for (const DravonGameStateEntityState& state : container.m_entities)
        {
            EXPECT_EQ(state.m_stateData.Size(), 3) << "a kept state keeps its data";
            EXPECT_EQ(state.m_stateData[0], static_cast<char>(state.m_guid.m_bytes[0]));
        }
    }

    DravonGameStateEntityContainer container;
    ContainerTestFill(container, {kAway});
    container.Reset();
    EXPECT_TRUE(container.m_entities.IsEmpty());
    EXPECT_TRUE(container.IsEmpty()) << "a reset container holds no captured scene";
    EXPECT_TRUE(DravonGameStateEntityContainer().IsEmpty()) << "a new container is empty";
}

// The argument refers into the very list that grows, so the reference would dangle if the state
// were read after the old memory is freed. State 2 ends up in slot 3, and slot 1 stays in the list
// as a cleared state.
TEST(GameStateEntityContainer, AddingAStateOfTheSameListMovesItWhileTheListGrows)
{
    DravonGameStateEntityContainer container;
    ContainerTestFill(container, {0, kAway, 0});
    // Growing by one sizes the list to exactly its count: the next add moves
    // every state to new memory.
    ASSERT_EQ(container.m_entities.MaxSize, container.m_entities.Size());

    DravonGameStateEntityState* added = container.AddState(container.m_entities[1]);
    ASSERT_NE(added, nullptr);
    ASSERT_EQ(container.m_entities.Size(), 4);
    EXPECT_EQ(added, &container.m_entities[3]);
    EXPECT_EQ(added->m_guid.m_bytes[0], 2);
    EXPECT_EQ(added->m_templateGUID.m_bytes[1], 2);
    EXPECT_EQ(added->m_flags, kAway);
    EXPECT_EQ(added->m_layer, 2);
    ASSERT_EQ(added->m_stateData.Size(), 3);
    EXPECT_EQ(added->m_stateData[2], 2);
    EXPECT_EQ(added->m_componentData.Size(), 1);
    EXPECT_TRUE(ContainerTestIsCleared(container.m_entities[1])) << "the source is left cleared";
    EXPECT_EQ(container.m_entities[0].m_guid.m_bytes[0], 1);
    EXPECT_EQ(container.m_entities[2].m_guid.m_bytes[0], 3);

    // From outside the list: the source is cleared too.
    DravonGameStateEntityState outside = ContainerTestState(9, 0);
    ASSERT_NE(container.AddState(outside), nullptr);
    EXPECT_TRUE(ContainerTestIsCleared(outside));
    // The 0 is the emptied slot 1: adding does not remove its source from the list.
    EXPECT_EQ(ContainerTestIds(container), (std::vector<u8>{1, 0, 3, 2, 9}));
}

TEST(GameStateEntityContainer, StatesAreFoundByGUIDAndRemovedKeepingTheOrder)
{
    DravonGameStateEntityContainer container;
    ContainerTestFill(container, {0, 0, 0, 0});
    SimpleGUID third;
    third.m_bytes[0] = 3;
    ASSERT_NE(container.FindState(third), nullptr);
    EXPECT_EQ(container.FindState(third), &container.m_entities[2]);
    SimpleGUID missing;
    missing.m_bytes[0] = 7;
    EXPECT_EQ(container.FindState(missing), nullptr);

    container.RemoveStateAt(1);
    // Neither call removes anything: -1 is below the range, and after the first removal the valid
    // indexes are 0 to 2, so 3 is just past the end.
    container.RemoveStateAt(-1);
    container.RemoveStateAt(3);
    EXPECT_EQ(ContainerTestIds(container), (std::vector<u8>{1, 3, 4}));
    EXPECT_EQ(container.FindState(third), &container.m_entities[1]);
    // The freed slot beyond the count holds no state any more.
    EXPECT_TRUE(ContainerTestIsCleared(container.m_entities.Data[3]));
}

TEST(GameStateEntityContainer, TheSavedFormHoldsTheListsAndTheEmptyMarkButNotThePlainDisabledEntities)
{
    DravonGameStateEntityContainer container;
    ContainerTestFill(container, {0, kAway});
    // Marks one entry in each disabled list, so the loaded copy shows which list was saved, with
    // its content and not just its size.
    container.m_disabledEntities[1].m_layer = 4;
    container.m_disabledPlainEntities[0].m_layer = 6;

    DravonGameStateEntityContainer loaded;
    ASSERT_TRUE(ReadForm(WriteForm(container), loaded));
    EXPECT_EQ(ContainerTestIds(loaded), (std::vector<u8>{1, 2}));
    EXPECT_EQ(loaded.m_entities[1].m_flags, kAway);
    ASSERT_EQ(loaded.m_disabledEntities.Size(), 2);
    EXPECT_EQ(loaded.m_disabledEntities[1].m_layer, 4);
    EXPECT_FALSE(loaded.IsEmpty());
    EXPECT_TRUE(loaded.m_disabledPlainEntities.IsEmpty()) << "runtime only";
}

TEST_F(GameStateEntities, RefreshingAStateRewritesItsDataAndLeavesTemplateLayerAndFlags)
{
    DravonGameEntity* box = NewBox();
    ASSERT_NE(box, nullptr);
    DravonGameStateEntityState state;
    state.Capture(box);
    // Values the capture did not choose, so a refresh that overwrote them would be noticed. They
    // are set before adding, which clears this local state.
    state.m_flags = kAway;
    state.m_layer = 9;
    DravonGameStateEntityContainer container;
    ASSERT_NE(container.AddState(state), nullptr);

    // A box the container does not hold changes nothing.
    DravonGameEntity* stranger = NewBox();
    ASSERT_NE(stranger, nullptr);
    // Comparing the saved bytes covers all the saved fields at once.
    const std::vector<u8> before = WriteForm(container);
    container.UpdateEntityState(stranger, true);
    container.UpdateEntityState(nullptr, true);
    EXPECT_EQ(WriteForm(container), before);

    box->AddTag(NameString("Opened"));
    SetFlags(*box, 3, {true, true});
    container.UpdateEntityState(box, false);
    // Stays valid through the next refresh, since no state is added in between, and shows that
    // refresh's result as well.
    const DravonGameStateEntityState& refreshed = container.m_entities[0];
    EXPECT_TRUE(refreshed.m_componentData.IsEmpty()) << "without components the entries go";
    EXPECT_EQ(refreshed.m_flags, kAway);
    EXPECT_EQ(refreshed.m_layer, 9);
    EXPECT_EQ(refreshed.m_templateGUID, GUIDOf(kBoxTemplateGUID));
    // A fresh box lacks the tag, so finding it there proves that the stored data was rewritten.
    DravonGameEntity* probe = NewBox();
    ASSERT_NE(probe, nullptr);
    ASSERT_TRUE(refreshed.ApplyStateData(*probe));
    EXPECT_TRUE(probe->HasTag("Opened")) << "the entity's data is the box's of now";

    container.UpdateEntityState(box, true);
    ASSERT_EQ(refreshed.m_componentData.Size(), kBoxSavingComponents);
    DravonGameEntity* restored = NewBox();
    ASSERT_NE(restored, nullptr);
    refreshed.RestoreComponentStates(restored);
    EXPECT_EQ(FlagsAt(*restored, 3), (RemoveFlags{true, true}));
}

TEST_F(GameStateEntities, TheContainersRestoreReachesTheLiveBoxesThatAreAtHome)
{
    // Three live boxes with states of three entries (saved before the child
    // protector), one away, and a state whose entity is gone.
    DravonGameStateEntityContainer container;
    std::vector<DravonGameEntity*> boxes;
    for (int i = 0; i < 3; ++i)
    {
        DravonGameEntity* box = NewBox();
        ASSERT_NE(box, nullptr);
        boxes.push_back(box);
        DravonGameStateEntityState state;
        state.m_guid = box->GetGUID();
        for (const RemoveFlags& flags : {RemoveFlags{true, false}, RemoveFlags{false, true}, RemoveFlags{true, true}})
        {
            DravonGameStateCompomenetState entry = RemoveEntry(flags);
            // Grow returns the index of the new entry, which is then filled by moving.
            state.m_componentData[state.m_componentData.Grow(1, true)] = std::move(entry);
        }
        ASSERT_NE(container.AddState(state), nullptr);
    }
    container.m_entities[1].m_flags = kAway;
    DravonGameStateEntityState gone;
    // No live entity has this GUID; its entry must be passed over without a log line.
    gone.m_guid = GUIDOf("0F0E0D0C-0B0A-0908-0706-050403020100");
    gone.m_componentData.Grow(1, true);
    ASSERT_NE(container.AddState(gone), nullptr);
    const std::vector<RemoveFlags> untouched(3, RemoveFlags{});
    const std::vector<RemoveFlags> restored{{true, false}, {false, true}, {true, true}};

    m_log.Clear();
    // Tested before the real restore, while the boxes are still untouched. The states are all
    // present, so the mark alone stops it.
    container.SetEmpty(true);
    container.RestoreComponentStates();
    EXPECT_EQ(AllFlags(*boxes[0]), untouched) << "an empty container restores nothing";

    container.SetEmpty(false);
    container.RestoreComponentStates();
    EXPECT_EQ(AllFlags(*boxes[0]), restored);
    EXPECT_EQ(AllFlags(*boxes[1]), untouched) << "an away entity is not at home";
    EXPECT_EQ(AllFlags(*boxes[2]), restored);
    // The three saved entries leave the protector without one, which logs a line per restored box.
    // Boxes 0 and 2 make 2; the away box and the missing entity add none.
    EXPECT_EQ(m_log.Count("! RestoreComponentState: ignore DravonChildProtectorComponent"), 2) << m_log.All();
    EXPECT_FALSE(m_log.Contains("! ignore")) << m_log.All();
}
} // namespace entitystatetest

// Assigning one campaign state to another: the saved form, the run-time
// members, the spare slots of shortened lists, the weak pointers into the
// destination and self-assignment.
#include "core/weak/SafePointer.h"
#include "game/content/DravonTimelineDayRules.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/GlobalStateFill.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace globalstateassignmenttest
{
using globalstatefill::Append;
using globalstatefill::Fill;
using globalstatefill::Guid;
using globalstatefill::Name;

// The length is passed along with the pointer, so zero bytes in the saved form are kept and two
// states compare over their full length.
std::string SavedBytes(const DravonGlobalState& state)
{
    Dynarray<u8> buffer;
    EXPECT_TRUE(state.SaveToBuffer(buffer));
    return std::string(reinterpret_cast<const char*>(buffer.Data), static_cast<size_t>(buffer.Size()));
}

void AddPieces(DravonInventoryElement& stack, std::initializer_list<float> hps)
{
    for (const float hp : hps)
    {
        // A new entry for each value, so nothing but the hp is set on a piece.
        DravonInventoryElementEntry piece;
        piece.m_hp = hp;
        stack.AddEntry(piece);
    }
}

// The source: every saved property set, and the run-time members too, the
// ending and the memory hole pointing into its own set-up.
void FillSource(DravonGlobalState& s)
{
    // Has to run first: it appends the inventory stack and the custom endings that the lines below
    // reach by index.
    Fill(s);
    AddPieces(s.GetGlobalInventory().GetElements()[0], {0.5f, 0.25f});
    DravonDwellerIdPair& ids = Append(s.m_dwellerIds);
    ids.m_entityGUID = Guid(7);
    ids.m_templateGUID = Guid(8);
    s.m_scavengeSceneChangeRequested = true;
    s.m_gameClockPaused = true;
    s.m_scavengeSceneName = Name("Loc_Bridge");
    s.m_scavengeSceneDwellerName = Name("Dweller_Ana");
    // Element 2 has ending index 3, and so does element 1. A copy that looked for the first entry
    // with that index would point to the wrong one.
    s.SetCustomEnding(&s.GetGameSetup().m_customEndings[2]);
    Append(s.GetGameSetup().m_memoryHoles).m_dayFrom = 4;
    Append(s.GetGameSetup().m_memoryHoles).m_dayFrom = 9;
    // The address is taken after both appends, since growing the list may move its elements.
    s.m_currentMemoryHole = &s.GetGameSetup().m_memoryHoles[1];
}

// The destination: other values throughout and one element more in several
// lists, so that the copy shortens them.
void FillTarget(DravonGlobalState& s)
{
    // Starts from the same content as the source, so the lists extended below hold one element
    // more than the source's.
    Fill(s);
    s.m_currentDay = 99;
    s.m_townName = Name("Shelter_Other");
    Append(s.m_unlockedScavengeLocations).m_location = Name("Loc_Extra");
    DravonScavengeLocationState& extra = Append(s.m_scavengeLocationStates);
    extra.m_locationId = Name("Loc_Extra");
    extra.m_roomVisibilityFlags.Resize(70);
    extra.m_entities.SetEmpty(false);
    s.m_temperatureTable.Add(30.0f);
    globalstatefill::FillEntityState(Append(s.m_dwellers), 90);
    DravonInventoryContainer& stock = s.GetGlobalInventory();
    // Three pieces against the source's two, so the lists inside a stack are shortened as well as
    // the list of stacks.
    AddPieces(stock.GetElements()[0], {1.0f, 1.0f, 1.0f});
    Append(stock.GetElements());
    // Eight bits against the source's 40: here the copy has to grow the destination instead of
    // shortening it.
    s.m_shelterLocationState.m_roomVisibilityFlags.Resize(8);
    s.m_gameClockPaused = false;
}

// Both states live on the heap so that a test can destroy the source with reset() and then look at
// what the copy still holds.
class GlobalStateAssignment : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FillSource(*m_source);
        FillTarget(*m_target);
    }

    std::unique_ptr<DravonGlobalState> m_source = std::make_unique<DravonGlobalState>();
    std::unique_ptr<DravonGlobalState> m_target = std::make_unique<DravonGlobalState>();
};

TEST_F(GlobalStateAssignment, AFilledStateCopiedIntoAnotherEqualsItByItsSavedForm)
{
    const std::string sourceBytes = SavedBytes(*m_source);
    // If the two were already equal, the comparison after the assignment would prove nothing.
    ASSERT_NE(SavedBytes(*m_target), sourceBytes);

    *m_target = *m_source;
    EXPECT_EQ(SavedBytes(*m_target), sourceBytes);
    // With the source gone, a buffer or list still shared with it could no longer give the same
    // bytes.
    m_source.reset();
    EXPECT_EQ(SavedBytes(*m_target), sourceBytes) << "the copy owns everything it holds";

    const DravonGlobalState& copy = *m_target;
    // Members outside the saved form do not show in the byte comparison, so they are checked one
    // by one.
    EXPECT_TRUE(copy.m_scavengeSceneChangeRequested);
    EXPECT_TRUE(copy.IsGameClockPaused());
    EXPECT_EQ(copy.m_scavengeSceneName, Name("Loc_Bridge"));
    EXPECT_EQ(copy.m_scavengeSceneDwellerName, Name("Dweller_Ana"));
    EXPECT_TRUE(copy.m_continuedGame);
    EXPECT_EQ(copy.m_loadedOnDay, 6u);
    ASSERT_EQ(copy.m_dwellerIds.Size(), 1);
    EXPECT_TRUE(copy.m_dwellerIds[0].m_templateGUID == Guid(8));
    // The run-time pointers refer to the same entries of the copy's own
    // set-up, not into the source's.
    EXPECT_EQ(copy.GetCustomEnding(), &copy.GetGameSetup().m_customEndings[2]);
    // This is the ending index stored in the entry, not its position in the list: the pointer
    // above refers to position 2.
    EXPECT_EQ(copy.m_customEndingIndex, 3);
    EXPECT_EQ(copy.m_currentMemoryHole, &copy.GetGameSetup().m_memoryHoles[1]);
}

// Assigning a shorter list keeps the destination's storage, so MaxSize stays at 2 while Size drops
// to 1. The slot between them is read through Data and must look like a new element, with nothing
// left of the dropped one.
TEST_F(GlobalStateAssignment, ShortenedListsKeepDefaultElementsInTheirSpareSlots)
{
    *m_target = *m_source;
    const DravonGlobalState& copy = *m_target;

    ASSERT_EQ(copy.m_unlockedScavengeLocations.Size(), 1);
    ASSERT_EQ(copy.m_unlockedScavengeLocations.MaxSize, 2);
    const DravonUnlockLocationData& spareUnlock = copy.m_unlockedScavengeLocations.Data[1];
    EXPECT_TRUE(spareUnlock.m_location.IsEmpty());
    EXPECT_EQ(spareUnlock.m_unlockedOnDay, 0u);

    ASSERT_EQ(copy.m_scavengeLocationStates.Size(), 1);
    ASSERT_EQ(copy.m_scavengeLocationStates.MaxSize, 2);
    const DravonScavengeLocationState& spareLocation = copy.m_scavengeLocationStates.Data[1];
    EXPECT_TRUE(spareLocation.m_locationId.IsEmpty());
    EXPECT_EQ(spareLocation.m_roomVisibilityFlags.GetBitCount(), 0u);
    EXPECT_TRUE(spareLocation.m_entities.IsEmpty());

    ASSERT_EQ(copy.m_dwellers.Size(), 1);
    ASSERT_EQ(copy.m_dwellers.MaxSize, 2);
    EXPECT_EQ(copy.m_dwellers.Data[1].m_layer, DravonGameStateEntityState::kLayerUnknown);
    EXPECT_TRUE(copy.m_dwellers.Data[1].m_stateData.IsEmpty());

    ASSERT_EQ(copy.m_temperatureTable.Size(), 2);
    // Only a lower bound is needed: it keeps Data[2] inside the storage, whatever extra room Add
    // reserved.
    ASSERT_GE(copy.m_temperatureTable.MaxSize, 3);
    EXPECT_EQ(copy.m_temperatureTable.Data[2], 0.0f) << "the old value is zeroed";

    // The stacks go from two to one, and the pieces in the first from three to two.
    EXPECT_EQ(copy.GetGlobalInventory().GetElements().Size(), 1);
    EXPECT_EQ(copy.GetGlobalInventory().GetElements()[0].GetEntries().Size(), 2);
}

// The assignment has to write into the destination's existing objects. If it destroyed and rebuilt
// them, the weak pointers taken beforehand would lose their targets.
TEST_F(GlobalStateAssignment, WeakPointersIntoTheDestinationsStockStillReadIt)
{
    DravonInventoryContainer& stock = m_target->GetGlobalInventory();
    const SafePointer<DravonInventoryContainer> container(&stock);
    const SafePointer<DravonInventoryElement> stack(&stock.GetElements()[0]);
    // The second stack exists only in the destination, so the assignment drops it from the list.
    const SafePointer<DravonInventoryElement> dropped(&stock.GetElements()[1]);
    const SafePointer<DravonInventoryElementEntry> piece(&stock.GetElements()[0].GetEntries()[0]);
    const SafePointer<DravonInventoryContainer> sourceContainer(&m_source->GetGlobalInventory());

    *m_target = *m_source;

    EXPECT_EQ(container.Get(), &stock);
    EXPECT_NE(sourceContainer.Get(), &stock);
    EXPECT_EQ(stack.Get(), &stock.GetElements()[0]);
    // Asserted because the next line reads through the pointer. The piece held 1.0 before the
    // assignment.
    ASSERT_EQ(piece.Get(), &stock.GetElements()[0].GetEntries()[0]);
    EXPECT_EQ(piece->m_hp, 0.5f) << "the destination's piece holds the source's value";
    EXPECT_EQ(dropped.Get(), &stock.GetElements().Data[1]) << "a spare slot is the same object, emptied";
    EXPECT_TRUE(dropped->GetName().IsEmpty());

    // Destroying the source clears the weak pointer to its container and must leave those into the
    // destination alone.
    m_source.reset();
    EXPECT_EQ(container.Get(), &stock);
    EXPECT_TRUE(sourceContainer.IsNull());
}

TEST_F(GlobalStateAssignment, AssigningTheStateToItselfKeepsEverything)
{
    DravonGlobalState& state = *m_source;
    const std::string bytes = SavedBytes(state);
    // Notices a self-assignment that empties the lists before copying, since the piece would then
    // be lost or reset.
    const SafePointer<DravonInventoryElementEntry> piece(
        &state.GetGlobalInventory().GetElements()[0].GetEntries()[0]);
    const DravonCustomEndingDef* ending = state.GetCustomEnding();
    // A second name for the same object, because compilers may warn about a plain state = state.
    const DravonGlobalState& same = state;

    state = same;

    EXPECT_EQ(SavedBytes(state), bytes);
    EXPECT_EQ(state.GetCustomEnding(), ending);
    EXPECT_EQ(state.m_currentMemoryHole, &state.GetGameSetup().m_memoryHoles[1]);
    EXPECT_EQ(state.m_dwellerIds.Size(), 1);
    ASSERT_FALSE(piece.IsNull());
    EXPECT_EQ(piece->m_hp, 0.5f);
}
} // namespace globalstateassignmenttest

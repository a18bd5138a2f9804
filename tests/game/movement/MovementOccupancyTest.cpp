/*
 * Drives the link bits and the per-node destination counts up, down and out of range through the
 * functions of the occupancy namespace. The tables outlive a single test, so the fixture clears
 * them before and after it.
 */
#include "game/movement/DravonMovementOccupancy.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

// The two tables all characters share: exclusive links in use and how many
// characters go to each node.

namespace
{
class MovementOccupancy : public ::testing::Test
{
protected:
    void SetUp() override { DravonMovementOccupancy::Clear(); }
    void TearDown() override { DravonMovementOccupancy::Clear(); }
    LogCapture m_log;
};
} // namespace

TEST_F(MovementOccupancy, LinksAreTakenAndFreedByIdAndIdsOutsideTheTableReachNothing)
{
    namespace O = DravonMovementOccupancy;
    // The first id, one in the middle and the last valid one; 76 is checked below as the neighbour
    // of 77.
    for (const i32 id : {0, 77, O::kLinkCount - 1})
    {
        SCOPED_TRACE(id);
        EXPECT_FALSE(O::IsLinkOccupied(id));
        O::OccupyLink(id);
        EXPECT_TRUE(O::IsLinkOccupied(id));
    }
    EXPECT_FALSE(O::IsLinkOccupied(76)) << "one bit per link";
    O::FreeLink(77);
    EXPECT_FALSE(O::IsLinkOccupied(77));
    EXPECT_TRUE(O::IsLinkOccupied(0));

    // One id below the table and two past its end: taking such a link must leave it reading as
    // free.
    for (const i32 id : {-1, O::kLinkCount, 1 << 30})
    {
        SCOPED_TRACE(id);
        O::OccupyLink(id);
        EXPECT_FALSE(O::IsLinkOccupied(id));
        O::FreeLink(id);
    }
    // A graph that outgrew the table shows in the log, once.
    EXPECT_EQ(m_log.Count("beyond the 8192 links"), 1) << m_log.All();
}

TEST_F(MovementOccupancy, DestinationCountsSaturateAtBothEndsAndIgnoreNodesOutsideTheTable)
{
    namespace O = DravonMovementOccupancy;
    const i32 last = O::kDestinationNodeCount - 1;
    O::AddDestination(last);
    O::AddDestination(last);
    EXPECT_EQ(O::GetDestinationCount(last), 2);
    O::RemoveDestination(last);
    O::RemoveDestination(last);
    // The third removal meets a count of 0 and must leave it there.
    O::RemoveDestination(last);
    EXPECT_EQ(O::GetDestinationCount(last), 0) << "never below 0";
    for (i32 i = 0; i < 300; ++i)
        O::AddDestination(5);
    // An eight-bit count that wrapped would read 300 - 256 = 44. The removal below gives 254, so
    // additions past the cap are not remembered.
    EXPECT_EQ(O::GetDestinationCount(5), 255) << "never wraps round";
    O::RemoveDestination(5);
    EXPECT_EQ(O::GetDestinationCount(5), 254);

    for (const i32 node : {-1, O::kDestinationNodeCount})
    {
        SCOPED_TRACE(node);
        O::AddDestination(node);
        EXPECT_EQ(O::GetDestinationCount(node), 0);
        O::RemoveDestination(node);
    }
    // Node 5 still counts 254 here, so the clearing has something to empty.
    O::Clear();
    EXPECT_EQ(O::GetDestinationCount(5), 0);
}

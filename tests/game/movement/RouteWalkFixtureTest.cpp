#include "game/movement/RouteWalkFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The route-walking fixture itself: the graph lies on the running scene's
// world, and its characters stand on the nodes they were spawned at.

TEST_F(RouteWalkFixture, SpawnedCharactersStandOnTheirNodesOfTheScenesGraph)
{
    ASSERT_EQ(World().GetNode(G[5])->LinkCount, 2);
    EXPECT_EQ(LinkOf(S[3], U[12]).LinkId, kStairsLinkId);
    const std::vector<Walker> walkers = SpawnAtNodes({G[0], U[7], S[2]});
    ASSERT_EQ(m_walkers.size(), 3u);
    EXPECT_EQ(NearestNodeOf(walkers[0]), G[0]);
    EXPECT_EQ(NearestNodeOf(walkers[1]), U[7]);
    EXPECT_EQ(NearestNodeOf(walkers[2]), S[2]);
    // The go-to reaches the movement through the host.
    SendGoTo(walkers[0], G[8]);
    EXPECT_NE(m_log.All().find("received a go-to to 8.00 1.00 0.00"), std::string::npos) << m_log.All();
}

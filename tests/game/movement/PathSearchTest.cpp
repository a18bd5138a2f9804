// The search under the routes: its order among equal distances, what the
// walker's evaluator is asked (once per link id, the whole reachable graph),
// the game's own evaluator, the cost-only query, and corner cutting.
#include "game/config/DravonMainParams.h"
#include "game/movement/DravonEdgeEvaluator.h"
#include "game/movement/DravonNewMovementComponentEdgeEvaluator.h"
#include "game/movement/DravonPathSearch.h"
#include "game/movement/PathGraphFixture.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <map>
#include <set>
#include <vector>

namespace pathsearchtest
{
using graphfixture::At;

// Counts the questions per link id; refuses the ids in `refused` and
// multiplies the cost of those in `factors`.
class CountingEvaluator : public DravonEdgeEvaluator
{
public:
    bool CanPass(const DravonWalkingLink& link, const DravonWalkingNode&, const DravonWalkingNode&) override
    {
        ++asked[link.LinkId];
        return refused.count(link.LinkId) == 0;
    }
    float GetCostMultiplier(const DravonWalkingLink& link, const DravonWalkingNode&,
                            const DravonWalkingNode&) override
    {
        ++weighed;
        const auto factor = factors.find(link.LinkId);
        return factor != factors.end() ? factor->second : 1.0f;
    }

    std::map<i32, int> asked;
    int weighed = 0;
    std::set<i32> refused;
    std::map<i32, float> factors;
};

class PathSearch : public pathgraphfixture::PathGraphTest
{
protected:
    bool Route(const Vector& from, const Vector& to, DravonEdgeEvaluator* evaluator, float& cost)
    {
        m_route.SetSize(0);
        return DravonPathSearch::FindPath(*m_world, from, to, m_route, 0, -1, false, false, evaluator, -1,
                                          &cost, false);
    }

    // Whether the route climbs the ladder (passes U2) or the stairs (S2).
    bool Passes(i32 node) const
    {
        for (const DravonRoutePoint& point : m_route)
            if (point.Node == node)
                return true;
        return false;
    }

    Dynarray<DravonRoutePoint> m_route;
};

TEST_F(PathSearch, TheEvaluatorIsAskedOncePerLinkIdOverTheWholeReachableGraph)
{
    CountingEvaluator evaluator;
    float cost = 0.0f;
    ASSERT_TRUE(Route(At(7.3f, 1, 0), At(11.5f, 1, 4), &evaluator, cost));
    EXPECT_FLOAT_EQ(cost, 6.0f);
    EXPECT_TRUE(Passes(S[2]));
    // Eight links share the stairs' id, two the ladder's: one question
    // each. The search does not stop at the goal: the far end of the upper
    // floor (U2-U3, id 100) and the ground floor's start (G0-G1, id 0) are
    // asked about too.
    for (const auto& [id, count] : evaluator.asked)
        EXPECT_EQ(count, 1) << "link id " << id;
    EXPECT_EQ(evaluator.asked.count(kStairsLinkId), 1u);
    EXPECT_EQ(evaluator.asked.count(kLadderLinkId), 1u);
    EXPECT_EQ(evaluator.asked.count(100), 1u);
    EXPECT_EQ(evaluator.asked.count(0), 1u);
    // 8 ground + 10 upper pieces + ladder + stairs.
    EXPECT_EQ(evaluator.asked.size(), 20u);
    // The multiplier is asked for every link the search goes along.
    EXPECT_GT(evaluator.weighed, 20);

    // Refused once, the stairs stay shut for all four pieces: the route
    // goes back through the door and up the ladder.
    CountingEvaluator refusing;
    refusing.refused.insert(kStairsLinkId);
    ASSERT_TRUE(Route(At(7.3f, 1, 0), At(11.5f, 1, 4), &refusing, cost));
    EXPECT_EQ(refusing.asked[kStairsLinkId], 1);
    EXPECT_FLOAT_EQ(cost, 17.0f);
    EXPECT_TRUE(Passes(U[2]));
    EXPECT_FALSE(Passes(S[2]));

    // Its factor weighs the link: a ladder at double cost.
    CountingEvaluator weighing;
    weighing.refused.insert(kStairsLinkId);
    weighing.factors[kLadderLinkId] = 2.0f;
    ASSERT_TRUE(Route(At(7.3f, 1, 0), At(11.5f, 1, 4), &weighing, cost));
    EXPECT_FLOAT_EQ(cost, 20.0f);

    // A new search asks again.
    ASSERT_TRUE(Route(At(7.3f, 1, 0), At(11.5f, 1, 4), &refusing, cost));
    EXPECT_EQ(refusing.asked[kStairsLinkId], 2);
}

// The game's evaluator, with no running scene: no walker, no obstacles,
// the link kinds' cost factors of the main parameters.
TEST_F(PathSearch, TheGamesEvaluatorWeighsTheLinkKinds)
{
    DravonMainParams& params = GetDravonMainParams();
    const float savedStairs = params.m_stairsMoveCostMult;
    DravonNewMovementComponentEdgeEvaluator evaluator;
    float cost = 0.0f;
    ASSERT_TRUE(Route(At(7.3f, 1, 0), At(11.5f, 1, 4), &evaluator, cost));
    EXPECT_FLOAT_EQ(cost, 6.0f);
    EXPECT_TRUE(Passes(S[2]));
    // Stairs ten times dearer: 1 + 4 x 10 + 1 against the ladder's 17.
    params.m_stairsMoveCostMult = 10.0f;
    DravonNewMovementComponentEdgeEvaluator dearStairs;
    const bool found = Route(At(7.3f, 1, 0), At(11.5f, 1, 4), &dearStairs, cost);
    params.m_stairsMoveCostMult = savedStairs;
    ASSERT_TRUE(found);
    EXPECT_FLOAT_EQ(cost, 17.0f);
    EXPECT_TRUE(Passes(U[2]));
}

// A diamond A > B, A > C, B > D, C > D of equal links: B and C tie, and
// the one entered first leaves first and reaches D first.
class PathSearchTies : public graphfixture::GraphRoomTest
{
protected:
    void Lay(bool cFirst)
    {
        AddRoom("Diamond", graphfixture::WorldBox(-3, 0, -3, 5, 2, 5));
        Dravon& world = Build();
        a = world.FindOrCreateNode(0, 1, 0);
        b = world.FindOrCreateNode(1, 1, 1);
        c = world.FindOrCreateNode(1, 1, -1);
        d = world.FindOrCreateNode(2, 1, 0);
        if (cFirst)
            Link(a, c, 1);
        Link(a, b, 2);
        if (!cFirst)
            Link(a, c, 1);
        Link(b, d, 3);
        Link(c, d, 4);
    }

    void Link(i32 from, i32 to, i32 id)
    {
        DravonWalkingNode& node = *m_world->GetNode(from);
        DravonWalkingLink& link = node.Links[node.LinkCount++];
        link = DravonWalkingLink();
        link.Target = to;
        link.LinkId = id;
    }

    i32 a = -1, b = -1, c = -1, d = -1;
};

TEST_F(PathSearchTies, EqualDistancesLeaveFirstInFirstOut)
{
    for (const bool cFirst : {false, true})
    {
        SCOPED_TRACE(cFirst ? "C entered first" : "B entered first");
        Lay(cFirst);
        Dynarray<DravonSearchStep> steps;
        float cost = 0.0f;
        ASSERT_TRUE(DravonPathSearch::SearchPath(*m_world, a, d, 0, -1, nullptr, steps, &cost));
        ASSERT_EQ(steps.Size(), 3);
        EXPECT_EQ(steps[0].Node, a);
        EXPECT_EQ(steps[0].LinkId, -1);
        EXPECT_EQ(steps[0].EvaluatorSet, -1);
        EXPECT_EQ(steps[1].Node, cFirst ? c : b);
        EXPECT_EQ(steps[1].LinkId, cFirst ? 1 : 2);
        EXPECT_EQ(steps[2].Node, d);
        EXPECT_EQ(steps[2].LinkId, cFirst ? 4 : 3);
        EXPECT_FLOAT_EQ(cost, 2.0f);
        TearDown();
        SetUp();
    }
}

TEST_F(PathSearchTies, StartAtTheGoalNoPathAndNoNode)
{
    Lay(false);
    Dynarray<DravonSearchStep> steps;
    steps.Add(DravonSearchStep());
    float cost = -1.0f;
    EXPECT_TRUE(DravonPathSearch::SearchPath(*m_world, b, b, 0, -1, nullptr, steps, &cost));
    EXPECT_TRUE(steps.IsEmpty());
    EXPECT_EQ(cost, 0.0f);
    // The links lead one way only: D reaches nothing.
    steps.Add(DravonSearchStep());
    EXPECT_FALSE(DravonPathSearch::SearchPath(*m_world, d, a, 0, -1, nullptr, steps, &cost));
    EXPECT_TRUE(steps.IsEmpty());
    EXPECT_EQ(cost, DravonPathSearch::kUnreachedDistance);
    EXPECT_FALSE(DravonPathSearch::SearchPath(*m_world, a, Dravon::kNodeCount, 0, -1, nullptr, steps, &cost));
    EXPECT_FALSE(DravonPathSearch::SearchPath(*m_world, -1, a, 0, -1, nullptr, steps, &cost));
    EXPECT_EQ(cost, DravonPathSearch::kUnreachedDistance);
    // A link cost below nothing counts as nothing: no search runs round.
    m_world->GetNode(a)->Links[0].CostFactor = -5.0f;
    EXPECT_TRUE(DravonPathSearch::SearchPath(*m_world, a, d, 0, -1, nullptr, steps, &cost));
    EXPECT_FLOAT_EQ(cost, 1.0f);
}

TEST_F(PathSearch, ThePathCostIsTheSearchsBetweenTheNearestLinks)
{
    CountingEvaluator refusing;
    refusing.refused.insert(kStairsLinkId);
    struct Case
    {
        const char* name;
        float ax, az, bx, bz;
        u32 ignoreMask;
        DravonEdgeEvaluator* evaluator;
        float cost;
    };
    const Case cases[] = {
        {"through the door", 3.5f, 0, 7.5f, 0, 0, nullptr, 4},
        {"the door closed", 3.5f, 0, 7.5f, 0, DravonWalkingLink::kDoorMask, nullptr, 19},
        {"up the stairs", 7.3f, 0, 11.5f, 4, 0, nullptr, 6},
        {"up the ladder", 7.3f, 0, 11.5f, 4, 0, &refusing, 17},
        {"from one node of a link to the other", 3.2f, 0, 3.7f, 0, 0, nullptr, 1},
        {"both ends from one node", 3.2f, 0, 3.3f, 0, 0, nullptr, 0},
        {"no link near the goal", 3.5f, 0, 40, 40, 0, nullptr, FLT_MAX},
        {"no link near the start", 40, 40, 3.5f, 0, 0, nullptr, FLT_MAX},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DravonPathSearch::GetPathCost(*m_world, c.ax, c.az, c.bx, c.bz, c.ignoreMask, c.evaluator),
                  c.cost);
    }
    // No way round a closed door when the ladder's top is disabled.
    Disable(U[2]);
    EXPECT_EQ(
        DravonPathSearch::GetPathCost(*m_world, 3.5f, 0, 7.5f, 0, DravonWalkingLink::kDoorMask, nullptr),
        DravonPathSearch::kNoPathCost);
    EXPECT_EQ(DravonPathSearch::kNoPathCost, FLT_MAX);
}

// Routes laid by hand: a point at each position, each reached by link
// 10 + its index of type 0.
class SimplifyPath : public pathgraphfixture::PathGraphTest
{
protected:
    Dynarray<DravonRoutePoint> Lay(const std::vector<Vector>& positions)
    {
        Dynarray<DravonRoutePoint> route;
        for (const Vector& position : positions)
        {
            DravonRoutePoint point;
            point.Position = position;
            point.LinkIndex = 10 + route.Size();
            point.RemainingLength = -1.0f;
            route.Add(point);
        }
        return route;
    }

    static std::vector<i32> LinksOf(const Dynarray<DravonRoutePoint>& route)
    {
        std::vector<i32> links;
        for (const DravonRoutePoint& point : route)
            links.push_back(point.LinkIndex);
        return links;
    }
};

TEST_F(SimplifyPath, LevelCornersAreCutAndEveryOtherRunKept)
{
    // A set with an evaluator entry, and one without.
    const i32 gated = m_world->EvaluatorSets.Size();
    m_world->EvaluatorSets.Grow(2, true);
    m_world->EvaluatorSets[gated].Evaluators.Add(SafePointer<VCDravonWalkingLinkEvaluator>());
    const i32 empty = gated + 1;

    struct Case
    {
        const char* name;
        std::vector<Vector> positions;
        i32 flagged;
        i32 evaluatorSet;
        std::vector<i32> links;
    };
    const Case cases[] = {
        {"a level corner into the depth", {At(0, 1, 0), At(2, 1, 0), At(2, 3, 0)}, -1, -1, {10, 11}},
        {"a corner whose link has an empty evaluator set",
         {At(0, 1, 0), At(2, 1, 0), At(2, 3, 0)},
         -1,
         empty,
         {10, 11}},
        {"nearly square: cosine 0.05", {At(0, 1, 0), At(2, 1, 0), At(2.1f, 3, 0)}, -1, -1, {10, 11}},
        {"two corners in a row: the second looked at again",
         {At(0, 1, 0), At(2, 1, 0), At(2, 3, 0), At(4, 3, 0)},
         -1,
         -1,
         {10, 11, 13}},
        {"a straight run", {At(0, 1, 0), At(1, 1, 0), At(2, 1, 0)}, -1, -1, {10, 11, 12}},
        {"cosine 0.2 is no corner", {At(0, 1, 0), At(2, 1, 0), At(2.4f, 3, 0)}, -1, -1, {10, 11, 12}},
        {"a corner up a ladder", {At(0, 1, 0), At(2, 1, 0), At(2, 1, 4)}, -1, -1, {10, 11, 12}},
        {"a corner after a step up", {At(0, 1, 0), At(2, 1, 0.5f), At(2, 3, 0.5f)}, -1, -1, {10, 11, 12}},
        {"a flagged corner", {At(0, 1, 0), At(2, 1, 0), At(2, 3, 0)}, 1, -1, {10, 11, 12}},
        {"a corner before a flagged point", {At(0, 1, 0), At(2, 1, 0), At(2, 3, 0)}, 2, -1, {10, 11, 12}},
        {"a corner on a gated link", {At(0, 1, 0), At(2, 1, 0), At(2, 3, 0)}, -1, gated, {10, 11, 12}},
        {"a point on the one before", {At(0, 1, 0), At(0, 1, 0), At(2, 3, 0)}, -1, -1, {10, 11, 12}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Dynarray<DravonRoutePoint> route = Lay(c.positions);
        if (c.flagged >= 0)
            route[c.flagged].LinkFlag = 1;
        route[1].EvaluatorList = c.evaluatorSet;
        route[1].LinkType = DRAVON_LINKKIND_SIMPLENONSTOP;
        std::vector<float> before(c.positions.size(), 0.0f);
        for (i32 i = static_cast<i32>(c.positions.size()) - 2; i >= 0; --i)
            before[i] = before[i + 1] + (c.positions[i + 1] - c.positions[i]).Length3();

        DravonPathSearch::SimplifyPath(*m_world, route);
        EXPECT_EQ(LinksOf(route), c.links);
        // Lengths are those of the route before its corners went.
        EXPECT_NEAR(route[0].RemainingLength, before[0], 1e-5f);
        EXPECT_EQ(route.Last().RemainingLength, 0.0f);
        // The point after a cut corner takes over its link.
        if (c.links.size() == 2)
            EXPECT_EQ(route[1].LinkType, static_cast<i32>(DRAVON_LINKKIND_SIMPLENONSTOP));
    }
    Dynarray<DravonRoutePoint> none;
    DravonPathSearch::SimplifyPath(*m_world, none);
    EXPECT_TRUE(none.IsEmpty());
}
} // namespace pathsearchtest

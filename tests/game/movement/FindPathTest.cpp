// Routes between world points over a two-storey walking graph: where they
// start and end on the links nearest both points, masks and cost
// multipliers on the door, disabled nodes, a destination node that makes
// the route walk on, and the failures with their two log lines.
#include "game/movement/DravonPathSearch.h"
#include "game/movement/PathGraphFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace findpathtest
{
using graphfixture::At;

// Runs DravonPathSearch::FindPath on the fixture's graph and compares each result with a literal
// expectation. Describe turns a route into one line of text, with NameOf replacing raw node
// indexes by grid names, so a whole route is checked by a single string comparison. One test walks
// a table of searches that succeed, the other a table of searches that fail, and both capture the
// log around the call. Disabled nodes are state of the shared world: the first test enables them
// again after each case, while the second keeps one disabled throughout.
class FindPathQueries : public pathgraphfixture::PathGraphTest
{
protected:
    // Searches the three index tables in turn, so the expected routes depend on a node's place in
    // the graph and not on the index it was given.
    std::string NameOf(i32 node) const
    {
        for (i32 x = 0; x <= 8; ++x)
            if (G[x] == node)
                return "G" + std::to_string(x);
        for (i32 x = 2; x <= 12; ++x)
            if (U[x] == node)
                return "U" + std::to_string(x);
        for (i32 k = 1; k <= 3; ++k)
            if (S[k] == node)
                return "S" + std::to_string(k);
        // A negative node prints as "-", which is how the points beyond the destination node in
        // the stairs case appear. An index found in no table prints as "?" and its number, so a
        // mismatch still shows which node came back.
        return node < 0 ? "-" : "?" + std::to_string(node);
    }

    // Each point as "node:type#link" ("!" for the link flag) "@x,y,z",
    // points separated by spaces.
    std::string Describe(const Dynarray<DravonRoutePoint>& route) const
    {
        std::string text;
        for (const DravonRoutePoint& point : route)
        {
            char buffer[96];
            // %g keeps six significant digits, so 3.8f prints as 3.8 and the literals need no
            // rounding noise. The string returned by NameOf lives until the call ends, which keeps
            // its c_str() valid.
            std::snprintf(buffer, sizeof buffer, "%s:%d#%d%s@%g,%g,%g", NameOf(point.Node).c_str(),
                          point.LinkType, point.LinkIndex, point.LinkFlag != 0 ? "!" : "", point.Position.x,
                          point.Position.y, point.Position.z);
            if (!text.empty())
                text += " ";
            text += buffer;
        }
        return text;
    }
};

// The route G4 > G5 (door) > G6 > G7 and on to the goal point; the
// detour is G3 > G2 > ladder > U2 ... U12 > stairs > G8, 19 against 4.
constexpr const char* kThroughTheDoor =
    "G4:0#3@4,1,0 G5:7#4!@5,1,0 G6:8#5!@6,1,0 G7:0#6@7,1,0 G7:0#7@7.5,1,0";
// A point carries the type and index of the link that leads to it: U2 has the ladder's type 2, and
// S3 to G8 share stair link 500. G7 appears once here because it is approached from G8 over link
// 7, which the goal point cuts short at 7.5. Through the door G7 is reached at 7 over link 6
// first, and a second point then follows link 7 to the goal.
constexpr const char* kRoundTheDoor =
    "G3:0#3@3,1,0 G2:0#2@2,1,0 U2:2#400@2,1,4 U3:0#100@3,1,4 U4:0#101@4,1,4 U5:0#102@5,1,4 U6:0#103@6,1,4 "
    "U7:0#104@7,1,4 U8:0#105@8,1,4 U9:0#106@9,1,4 U10:0#107@10,1,4 U11:0#108@11,1,4 U12:0#109@12,1,4 "
    "S3:1#500@11,1,3 S2:1#500@10,1,2 S1:1#500@9,1,1 G8:1#500@8,1,0 G7:0#7@7.5,1,0";

TEST_F(FindPathQueries, RoutesStartOnTheWalkersLinkAndEndOnTheGoalPoint)
{
    struct Case
    {
        const char* name;
        Vector from;
        Vector to;
        // Selects the links that the multiplier acts on; 0 selects none, so the multiplier is then
        // without effect.
        u32 ignoreMask;
        // A negative value closes the selected links, a positive one scales their cost. The way
        // through the door costs 4, of which its two door links make up 2: doubled that gives 2 +
        // 4 = 6, still below the detour's 19, but times ten it gives 2 + 20 = 22 and the detour
        // wins.
        float multiplier;
        std::vector<i32> disabled;
        // A node index, or -1 for none.
        i32 destination;
        std::string route;
        // Not the length walked: the first case walks 0.6 and costs 1, and starting at 2.6 or at 3
        // costs the same 4.
        float cost;
    };
    const Case cases[] = {
        {"both points on one link: the goal point alone",
         At(3.2f, 1, 0),
         At(3.8f, 1, 0),
         0,
         -1,
         {},
         -1,
         "G4:0#3@3.8,1,0",
         1},
        {"across the stairs",
         At(7.3f, 1, 0),
         At(11.5f, 1, 4),
         0,
         -1,
         {},
         -1,
         "G8:0#7@8,1,0 S1:1#500@9,1,1 S2:1#500@10,1,2 S3:1#500@11,1,3 U12:1#500@12,1,4 U11:0#109@11.5,1,4",
         6},
        {"through the door", At(3.5f, 1, 0), At(7.5f, 1, 0), 0, -1, {}, -1, kThroughTheDoor, 4},
        {"the door bit closed",
         At(3.5f, 1, 0),
         At(7.5f, 1, 0),
         DravonWalkingLink::kDoorMask,
         -1,
         {},
         -1,
         kRoundTheDoor,
         19},
        {"the door's links at double cost",
         At(3.5f, 1, 0),
         At(7.5f, 1, 0),
         DravonWalkingLink::kDoorMask,
         2,
         {},
         -1,
         kThroughTheDoor,
         6},
        {"the door's links dearer than the detour",
         At(3.5f, 1, 0),
         At(7.5f, 1, 0),
         DravonWalkingLink::kDoorMask,
         10,
         {},
         -1,
         kRoundTheDoor,
         19},
        {"a mask the door's links do not carry",
         At(3.5f, 1, 0),
         At(7.5f, 1, 0),
         0x40,
         -1,
         {},
         -1,
         kThroughTheDoor,
         4},
        {"a disabled goal node is reached, then dropped",
         At(3.5f, 1, 0),
         At(7, 1, 0),
         0,
         -1,
         {G[7]},
         -1,
         "G4:0#3@4,1,0 G5:7#4!@5,1,0 G6:8#5!@6,1,0",
         4},
        {"a disabled node on the way is walked round",
         At(3.5f, 1, 0),
         At(7.5f, 1, 0),
         0,
         -1,
         {G[6]},
         -1,
         kRoundTheDoor,
         19},
        {"a walker on a node does not walk to it",
         At(3, 1, 0),
         At(7.5f, 1, 0),
         0,
         -1,
         {},
         -1,
         kThroughTheDoor,
         4},
        {"a walker off its first node walks to it over the start link",
         At(2.6f, 1, 0),
         At(7.5f, 1, 0),
         0,
         -1,
         {},
         -1,
         std::string("G3:0#2@3,1,0 ") + kThroughTheDoor,
         4},
        {"a door left at the door's depth",
         At(4.6f, 1, 0),
         At(7.5f, 1, 0),
         0,
         -1,
         {},
         -1,
         "G5:7#4!@5,1,0 G6:8#5!@6,1,0 G7:0#6@7,1,0 G7:0#7@7.5,1,0",
         2},
        {"a door left from another depth: first onto its link",
         At(4.6f, 2, 0),
         At(7.5f, 1, 0),
         0,
         -1,
         {},
         -1,
         "G5:0#4!@4.6,1,0 G5:7#4!@5,1,0 G6:8#5!@6,1,0 G7:0#6@7,1,0 G7:0#7@7.5,1,0",
         2},
        // S2's first link leads to S1: the goal link is S1-S2, where no
        // walker may stop, so the route walks on up the stairs to U12.
        {"a destination node on the stairs walks on to the top",
         At(7.3f, 1, 0),
         At(11.5f, 1, 4),
         0,
         -1,
         {},
         S[2],
         "G8:0#7@8,1,0 S1:1#500@9,1,1 -:1#500@10,1,2 -:1#500@11,1,3 -:1#500@12,1,4",
         3},
        {"a destination node on the goal link changes nothing",
         At(7.3f, 1, 0),
         At(11.5f, 1, 4),
         0,
         -1,
         {},
         U[12],
         "G8:0#7@8,1,0 S1:1#500@9,1,1 S2:1#500@10,1,2 S3:1#500@11,1,3 U12:1#500@12,1,4 U11:0#109@11.5,1,4",
         6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (const i32 node : c.disabled)
            Disable(node);
        Dynarray<DravonRoutePoint> route;
        // No case expects a negative cost, so a search that leaves the output unwritten fails the
        // comparison.
        float cost = -1.0f;
        LogCapture log;
        // Logging is switched on by the last argument, so the empty log checked below shows that a
        // successful search writes nothing even when it may.
        ASSERT_TRUE(DravonPathSearch::FindPath(*m_world, c.from, c.to, route, c.ignoreMask, c.multiplier,
                                               false, false, nullptr, c.destination, &cost, true));
        EXPECT_EQ(Describe(route), c.route);
        EXPECT_FLOAT_EQ(cost, c.cost);
        EXPECT_TRUE(log.Lines().empty()) << log.All();
        // Remaining lengths run back from 0 at the goal, point to point.
        float remaining = 0.0f;
        // Walks from the goal backwards, adding one straight segment per step. For the route
        // through the door this gives 0, 0.5, 1.5, 2.5 and 3.5 at G4.
        for (i32 i = route.Size() - 1; i >= 0; --i)
        {
            if (i + 1 < route.Size())
                remaining += (route[i + 1].Position - route[i].Position).Length3();
            EXPECT_NEAR(route[i].RemainingLength, remaining, 1e-4f) << i;
            EXPECT_EQ(route[i].Flags, 0);
            // Describe leaves out w, so it is checked here.
            EXPECT_EQ(route[i].Position.w, 1.0f);
        }
        // The next case must start with every node enabled again.
        for (const i32 node : c.disabled)
            Disable(node, false);
    }
}

TEST_F(FindPathQueries, EveryFailureLogsTwoLinesAndLeavesTheRoute)
{
    // Stays in force for the whole test and cuts the detour at U2, so closing the door is enough
    // to leave no route.
    Disable(U[2]);
    struct Case
    {
        const char* name;
        Vector from;
        Vector to;
        const char* reason;
        // Without a link at either end the output keeps its preset -1; only the search that ran
        // and found nothing writes the unreached distance.
        float cost;
        const char* header;
    };
    const Case cases[] = {
        {"no link near the start", At(40, 1, 40), At(3.5f, 1, 0), "[FindPath] startIndex1<0 && startIndex2<0",
         -1,
         "[FindPath] Cant Find path from [40.00, 1.00, 40.00] to [3.50, 1.00, 0.00], ignoreMask 128, "
         "maskCostMultiplier -1.00, withStubs true, onlySimpleLinks false, destinationNode 7"},
        {"no link near the goal", At(3.5f, 1, 0), At(-20, 1, 0.25f), "[FindPath] index2 < 0", -1,
         "[FindPath] Cant Find path from [3.50, 1.00, 0.00] to [-20.00, 1.00, 0.25], ignoreMask 128, "
         "maskCostMultiplier -1.00, withStubs true, onlySimpleLinks false, destinationNode 7"},
        // The door closed and the ladder's top disabled: nothing leads on.
        {"no path", At(3.5f, 1, 0), At(7.5f, 1, 0), "[FindPath] !res", DravonPathSearch::kUnreachedDistance,
         "[FindPath] Cant Find path from [3.50, 1.00, 0.00] to [7.50, 1.00, 0.00], ignoreMask 128, "
         "maskCostMultiplier -1.00, withStubs true, onlySimpleLinks false, destinationNode 7"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The flag may change only the log: result, route and cost are checked the same way in
        // both passes.
        for (const bool logged : {true, false})
        {
            Dynarray<DravonRoutePoint> route;
            DravonRoutePoint kept;
            kept.Node = 99;
            // A point already in the route shows that a failed search neither clears the array nor
            // appends to it.
            route.Add(kept);
            float cost = -1.0f;
            LogCapture log;
            // Node 7 is not in use: as a destination node it changes
            // nothing, and the line names it.
            EXPECT_FALSE(DravonPathSearch::FindPath(*m_world, c.from, c.to, route,
                                                    DravonWalkingLink::kDoorMask, -1, true, false, nullptr, 7,
                                                    &cost, logged));
            // Stops the test on a wrong size, since the next line indexes the first element.
            ASSERT_EQ(route.Size(), 1);
            EXPECT_EQ(route[0].Node, 99);
            EXPECT_FLOAT_EQ(cost, c.cost);
            if (!logged)
            {
                EXPECT_TRUE(log.Lines().empty()) << log.All();
                continue;
            }
            // Both lines are indexed below, the header first and then the reason, so the count has
            // to hold before going on.
            ASSERT_EQ(log.Lines().size(), 2u) << log.All();
            EXPECT_EQ(log.Lines()[0].text, c.header);
            EXPECT_EQ(log.Lines()[1].text, c.reason);
            for (const LogCapture::Line& line : log.Lines())
            {
                EXPECT_EQ(line.severity, 0);
                EXPECT_EQ(line.channel, 0);
            }
        }
    }
    // Without a cost output the failure is the same.
    Dynarray<DravonRoutePoint> route;
    // Repeats the case without a path, now with stubs off, no destination node and a null cost
    // pointer.
    EXPECT_FALSE(DravonPathSearch::FindPath(*m_world, At(3.5f, 1, 0), At(7.5f, 1, 0), route,
                                            DravonWalkingLink::kDoorMask, -1, false, false, nullptr, -1,
                                            nullptr, false));
    EXPECT_TRUE(route.IsEmpty());
}
} // namespace findpathtest

#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Vector.h"
#include "game/movement/DravonRoutePoint.h"
#include "game/movement/DravonSearchStep.h"
#include "platform/Types.h"

class Dravon;
class DravonEdgeEvaluator;

// The link of the walking graph nearest a point: the node it leads from,
// the node it leads to and the point on it nearest the given one (w = 1).
// Both nodes -1 when there is none.
struct DravonPointNodes
{
    i32 Source = -1;
    i32 Target = -1;
    Vector Nearest;
};

// How characters find their way over a world object's walking graph: the
// link nearest each end point, a shortest-path search between nodes with
// the walker's edge evaluator and link masks, and the route that starts
// where the walker stands and ends on the goal point.
//
// Main thread only. The searches share buffers of this module (the steps
// FindPath works on among them), cleared by every call: calls must not
// overlap, and an evaluator must not start a search of its own.
class DravonPathSearch
{
public:
    // A node's distance before the search reaches it; the cost a failed
    // search reports.
    static constexpr float kUnreachedDistance = 1000000.0f;
    // The cost GetPathCost answers when there is no path.
    static constexpr float kNoPathCost = 3.4028235e38f;

    // The route from `from` to `to`, its points appended to `route` (callers
    // pass it empty; points already there stay). A link whose Mask meets
    // `ignoreMask` is closed when `maskCostMultiplier` is negative and costs
    // that many times its cost otherwise. `onlySimpleLinks` asks for a goal
    // link on which paths may start; `withStubs` is only named in the
    // failure lines. `evaluator` (may be null) is asked about the links;
    // `destinationNode` (-1 none) makes the goal link one of that node's.
    // `cost` (may be null) receives the search's cost, also when the search
    // fails (kUnreachedDistance then), but not when an end has no link.
    // False when either end has no link or no path joins them; with `log`
    // the failure is logged in two lines ("[FindPath] Cant Find path from
    // ..." and the reason) at severity 0 on channel 0.
    static bool FindPath(const Dravon& world, const Vector& from, const Vector& to,
                         Dynarray<DravonRoutePoint>& route, u32 ignoreMask, float maskCostMultiplier,
                         bool withStubs, bool onlySimpleLinks, DravonEdgeEvaluator* evaluator,
                         i32 destinationNode, float* cost, bool log);

    // Dijkstra from node `start` to node `goal` over every node it can reach
    // (it does not stop at the goal). Links masked as in FindPath; disabled
    // nodes entered only when they are the goal; the evaluator asked
    // CanPass once per LinkId in this search, its first answer holding for
    // every link of that id. A link costs its CostFactor x (the evaluator's
    // multiplier x its type's MoveCost); a negative product counts as 0.
    // `steps` is cleared and receives the nodes from start to goal, each
    // with the link that reached it. `cost` (may be null) receives the
    // goal's distance: 0 when start is goal, kUnreachedDistance when it was
    // not reached. True for start = goal (no steps); false, no steps, when
    // the goal was not reached or a node is none.
    static bool SearchPath(const Dravon& world, i32 start, i32 goal, u32 ignoreMask, float maskCostMultiplier,
                           DravonEdgeEvaluator* evaluator, Dynarray<DravonSearchStep>& steps, float* cost);

    // The link nearest `point` among those reachable from the node nearest
    // it (disabled nodes included), each pair of nodes measured once, from
    // the side the breadth walk meets first; with `startType` only links on
    // whose type a path may start, with `simpleOnly` only "Simple" links.
    // Distances are squared 3D, or in the x/z plane with `plane`; a strictly
    // nearer link replaces the best. When the best point found in 3D lies
    // more than 1.0 above or below the point, the search is made again in
    // the x/z plane and its answer taken.
    static DravonPointNodes FindNodesForPoint(const Dravon& world, const Vector& point, bool startType,
                                              bool simpleOnly, bool plane = false);

    // The cost of the cheapest path between two x/z points (the goal looked
    // up at depth 0, the start at depth 1.0, both on links a path may start
    // on and simple), masked links closed; kNoPathCost when an end has no
    // link or there is no path.
    static float GetPathCost(const Dravon& world, float ax, float az, float bx, float bz, u32 ignoreMask,
                             DravonEdgeEvaluator* evaluator);

    // Cuts the corners of a route: after recomputing the remaining lengths,
    // removes the middle point of every three whose two segments are level
    // (height within 0.1) and nearly at right angles (absolute cosine below
    // 0.1), when neither of the last two carries a link flag and the middle
    // one's link has no script evaluators; the point after it takes its
    // link. Remaining lengths are left as they were before the removals.
    static void SimplifyPath(const Dravon& world, Dynarray<DravonRoutePoint>& route);

    // The least cost query until the route search lands.
    static bool FindPath(const Dravon& world, const Vector& from, const Vector& to, float* cost);
};

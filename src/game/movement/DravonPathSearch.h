#pragma once
#include "core/math/Vector.h"

class Dravon;

// How far a walker has to go between two points over a world object's
// walking graph.
//
// The least form until the real path search: a plain shortest-path search
// over enabled nodes, a link costing its length times its walk-link kind's
// Cost from the main parameters. No walker takes part (no edge evaluator,
// no link masks, no reservations), and it answers the cost alone, no route.
//
// Main thread only.
class DravonPathSearch
{
public:
    // Whether a path joins the enabled node nearest `from` and the enabled
    // node nearest `to` over enabled nodes; its cost in `cost` when given:
    // the straight distance from `from` to its node, the links' costs, then
    // the distance on to `to`. False, `cost` untouched, when either end has
    // no node near it or nothing joins them. Each node is settled once, so
    // the work is bounded by the graph's nodes and links.
    static bool FindPath(const Dravon& world, const Vector& from, const Vector& to, float* cost);
};

#pragma once
#include "core/containers/Dynarray.h"
#include "core/weak/SafePointer.h"
#include "game/movement/DravonWalkingGraphRecords.h"
#include "platform/Types.h"

class DravonGameEntity;
class VCDravonWalkingLinkEvaluator;

// What the path search hands an edge evaluator about one link and its two
// ends: the least the walking rules read of the walking graph's links,
// nodes and grid cells. The graph owns the records; an evaluator only reads
// them for the call it is given them in.

// What a grid cell of the walking graph knows beyond its nodes: the script
// evaluators of the walk links through it (not owned) and the room entity
// it belongs to (null when none).
struct DravonWalkingCellDescriptor
{
    DynarraySafe<VCDravonWalkingLinkEvaluator*> linkEvaluators;
    SafePointer<DravonGameEntity> roomEntity;
};

// One link as the evaluator sees it: its kind (an index of the main
// parameters' walk-link kind table: 0 "Simple" ... 9 "SimpleNonStop") and
// the descriptor of the grid cell it belongs to, null when that cell has
// none.
struct DravonEdgeLink
{
    u32 kind = 0;
    const DravonWalkingCellDescriptor* cell = nullptr;
};

// One end of a link: its place in the x/z plane (z up) and what stands on
// it, null when nothing does.
struct DravonEdgeNode
{
    float x = 0.0f;
    float z = 0.0f;
    const DravonSpecialNodeRecord* special = nullptr;
};

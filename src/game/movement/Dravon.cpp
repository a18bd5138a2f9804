// The world object's life: it starts with no grid and no graph, and takes
// its cells, its link evaluators and its graph storage with it.
#include "game/movement/Dravon.h"

static const RTTIRegistration<Dravon> s_dravonRegistration;

Dravon::Dravon()
{
    // No rooms measured yet: a box every point lies outside of.
    Bounds = BoundingBox4::INVALID;
}

Dravon::~Dravon()
{
    DestroyCells();
    ReleaseLinkEvaluators();
    Nodes.Free();
    SpecialRecords.Free();
    EvaluatorSets.Free();
    FreeNodes.Free();
    FreeLinkIds.Free();
    OwnedEvaluators.Free();
}

#include "game/movement/DravonPathLinkTypes.h"

#include "game/config/DravonMainParams.h"

static_assert(DravonPathLinkTypes::kTypeCount == DravonMainParams::kWalkLinkKindCount);

// The kind table's NoClimb flag: set for the kinds a walker can step onto
// from the floor.
bool DravonPathLinkTypes::CanStartPath(u32 type)
{
    DravonWalkLinkKind kind;
    return GetDravonMainParams().GetWalkLinkKind(type, kind) && kind.NoClimb != 0;
}

// The kind table's StopAllowed flag: a walker may stop anywhere on it.
bool DravonPathLinkTypes::CanEndPath(u32 type)
{
    DravonWalkLinkKind kind;
    return GetDravonMainParams().GetWalkLinkKind(type, kind) && kind.StopAllowed != 0;
}

void DravonPathLinkTypes::MoveCosts(float (&costs)[kTypeCount])
{
    const DravonMainParams& params = GetDravonMainParams();
    for (u32 type = 0; type < kTypeCount; ++type)
    {
        DravonWalkLinkKind kind;
        costs[type] = params.GetWalkLinkKind(type, kind) ? kind.Cost : 1.0f;
    }
}

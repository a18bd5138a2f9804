// Two characters placed side by side for a synchronised animation.
#include "game/shelter/DravonScene.h"

#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/movement/DravonRepositionRequest.h"

#include <cmath>

namespace
{
// The direction from the first character to the second when they stand at
// the same x: along the building.
const Vector kRepositionDefaultDirection(1.0f, 0.0f, 0.0f, 0.0f);
// At most this far apart in x, two characters have no direction.
constexpr float kRepositionShortestDirection = 0.0001f;
// The state each character enters once placed: the first stands (Idle),
// the second goes on in the state it was in.
constexpr i32 kRepositionFirstState = 0;
constexpr i32 kRepositionSecondState = -1;

Vector RepositionPoint(const Vector& position)
{
    return Vector(position.x, position.y, position.z, 1.0f);
}

// The unit direction from `from` to `to`; `fallback` when they meet.
Vector RepositionFacing(const Vector& from, const Vector& to, const Vector& fallback)
{
    const Vector along = (to - from).XYZ0();
    const float length = along.Length3();
    if (!(length > kRepositionShortestDirection) || !std::isfinite(length))
        return fallback;
    return along * (1.0f / length);
}
} // namespace

void DravonScene::TryToReposition(DravonGameEntity* a, DravonGameEntity* b, float distance, bool turn,
                                  bool aStays, bool bStays, bool reserved, u8 value)
{
    (void)reserved;
    if (a == nullptr || b == nullptr)
        return;
    const Vector aPosition = RepositionPoint(a->GetGlobalPosition());
    const Vector bPosition = RepositionPoint(b->GetGlobalPosition());
    // 1. Along x only.
    const float dx = bPosition.x - aPosition.x;
    const Vector u = std::fabs(dx) > kRepositionShortestDirection
                         ? Vector(dx > 0.0f ? 1.0f : -1.0f, 0.0f, 0.0f, 0.0f)
                         : kRepositionDefaultDirection;
    Vector middle = (aPosition + bPosition) * 0.5f;
    middle.y = GetDravonMainParams().m_depthOfMovement;
    // 2.
    Vector aTarget;
    Vector bTarget;
    if (aStays)
    {
        aTarget = aPosition;
        bTarget = aPosition + u * distance;
        bTarget.y = aPosition.y;
    }
    else if (bStays)
    {
        bTarget = bPosition;
        aTarget = bPosition - u * distance;
        aTarget.y = bPosition.y;
    }
    else
    {
        aTarget = middle - u * (distance * 0.5f);
        bTarget = middle + u * (distance * 0.5f);
    }
    aTarget.w = 1.0f;
    bTarget.w = 1.0f;
    // 3. Two targets that meet (no distance) still face each other.
    DravonRepositionRequest first;
    first.To = aTarget;
    first.Facing = RepositionFacing(aTarget, bTarget, u);
    first.State = kRepositionFirstState;
    first.WalkThere = turn && !aStays ? 1 : 0;
    first.KeepAction = value;
    DravonRepositionRequest second;
    second.To = bTarget;
    second.Facing = RepositionFacing(bTarget, aTarget, u * -1.0f);
    second.State = kRepositionSecondState;
    second.WalkThere = turn && !bStays ? 1 : 0;
    second.KeepAction = value;
    a->SendGameEvent(DRAVON_EVENT_REPOSITION, &first, true);
    b->SendGameEvent(DRAVON_EVENT_REPOSITION, &second, true);
}

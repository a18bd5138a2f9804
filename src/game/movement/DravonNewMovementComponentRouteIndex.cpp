#include "game/movement/DravonNewMovementComponent.h"

#include "game/entities/DravonGameEntity.h"
#include "game/movement/Dravon.h"
#include "game/shelter/DravonScene.h"
#include "scene/MeshEntity.h"

#include <cfloat>

// Where on its route a character stands: the end of a special link, the
// route index snapped to the character's position, and the point a run has
// to stop at.

namespace RouteIndexSnap
{
// A nearest point this far away or more is not passed over.
constexpr float kSnapReach = 1.25f;

bool IsClimbOrHole(i32 type)
{
    return type >= DRAVON_LINKKIND_LADDER && type <= DRAVON_LINKKIND_HOLE;
}

bool IsLadderOrEdge(i32 type)
{
    return type >= DRAVON_LINKKIND_LADDER && type <= DRAVON_LINKKIND_EDGERIGHT;
}

// Whether the door on walking node `node` of the running scene carries
// "Closed".
bool IsDoorClosedOnNode(i32 node)
{
    const DravonScene* scene = GetRunningDravonScene();
    const Dravon* world = scene != nullptr ? scene->GetDravonObject() : nullptr;
    const DravonWalkingNode* walkingNode = world != nullptr ? world->GetNode(node) : nullptr;
    const DravonSpecialNodeRecord* record =
        walkingNode != nullptr ? world->GetSpecialNodeRecord(*walkingNode) : nullptr;
    const DravonGameEntity* door = record != nullptr ? record->Door.Get() : nullptr;
    return door != nullptr && door->HasTag("Closed");
}
} // namespace RouteIndexSnap

void DravonNewMovementComponent::OnLinkFinished()
{
    m_runStartPlayed = false;
    if (m_linkIsClimb)
    {
        m_forceTurnCheck = true;
        m_speedInterpolator.SetCurrentValue(0.0f);
    }
    for (NameString* sound : {&m_linkFinishSound, &m_linkFinishSound2})
    {
        if (sound->IsEmpty())
            continue;
        const NameString soundId = *sound;
        *sound = NameString();
        PlaySound(soundId);
    }
    m_facingSign = GetBodyFacingSign();
    SnapRouteIndex(true);
    StartNextRouteLink(true);
    // Near the end the rest is walked, whatever the request asked.
    const i32 size = m_route.Size();
    if (m_routeIndex >= 0 && m_routeIndex < size && m_routeIndex >= size - 2)
    {
        m_goToMode = DravonGoToMode::WALK;
        m_locomotion = DravonLocomotion::Walk;
    }
    else if (m_routeIndex < 0 || m_routeIndex >= size)
    {
        // The route ended and the stop stood the character: only the mode
        // is lowered, the locomotion stays none.
        m_goToMode = DravonGoToMode::WALK;
    }
}

void DravonNewMovementComponent::SnapRouteIndex(bool refresh)
{
    using namespace RouteIndexSnap;
    const i32 size = m_route.Size();
    if (m_routeIndex >= 0 && size > 0)
    {
        if (refresh)
            ResetRouteRootAnimation();
        const Vector own = GetOwnPosition();
        // The nearest point, of the stairs only their first point: a
        // character is never snapped into the middle of a flight.
        i32 nearest = -1;
        float nearestDistance = FLT_MAX;
        bool stairsSeen = false;
        for (i32 i = 0; i < size; ++i)
        {
            if (m_route[i].LinkType == DRAVON_LINKKIND_STAIRS)
            {
                if (stairsSeen)
                    continue;
                stairsSeen = true;
            }
            Vector offset = m_route[i].Position - own;
            offset.w = 0.0f;
            const float distance = offset.Length3();
            if (distance < nearestDistance)
            {
                nearest = i;
                nearestDistance = distance;
            }
        }
        if (m_facingSign == 0)
            m_facingSign = GetBodyFacingSign();
        const Vector toNearest = m_route[nearest].Position - own;
        const bool last = nearest == size - 1;
        const bool ahead =
            (m_facingSign > 0 && toNearest.x >= 0.0f) || (m_facingSign < 0 && toNearest.x <= 0.0f);
        const bool nextIsNonStop = !last && m_route[nearest + 1].LinkType == DRAVON_LINKKIND_SIMPLENONSTOP;
        bool resetWalk = false;
        m_routeIndex = nearest;
        if (nearestDistance >= kSnapReach || last || ahead || nextIsNonStop)
        {
            resetWalk = size == 1;
        }
        else
        {
            // Behind the character: it goes on to the next point, unless
            // that is a climb, a hole or an action's end.
            const DravonRoutePoint& next = m_route[nearest + 1];
            if (!IsClimbOrHole(next.LinkType) && (next.Flags & kRoutePointLeadsToAction) == 0)
            {
                m_routeIndex = nearest + 1;
            }
            else
            {
                if (m_savedGoToMode == -1)
                    m_savedGoToMode = m_goToMode;
                resetWalk = true;
            }
        }
        if (resetWalk)
        {
            m_goToMode = DravonGoToMode::WALK;
            m_locomotion = DravonLocomotion::Walk;
            m_speedInterpolator.SetCurrentValue(0.0f);
            return;
        }
    }
    UpdateLookAhead();
    if (m_routeIndex >= 0 && m_routeIndex < m_route.Size() &&
        !RouteLinkEvaluatorsAllow(m_routeIndex, false, nullptr))
        StopMovement(false, false, false, true);
}

void DravonNewMovementComponent::ComputeRunStopPoint(bool checkClosedDoors)
{
    using namespace RouteIndexSnap;
    const i32 size = m_route.Size();
    if (size == 0)
    {
        const MeshEntity* body = GetMesh();
        m_runStopPosition = body != nullptr ? body->GetGlobalPosition() : GetOwnPosition();
        return;
    }
    m_runStopPosition = m_route[size - 1].Position;
    const i32 first = m_routeIndex == size - 1 ? m_routeIndex : m_routeIndex + 1;
    // The route is read again at every point: an evaluator's script may
    // change it.
    for (i32 i = first > 1 ? first : 1; i < m_route.Size(); ++i)
    {
        const i32 type = m_route[i].LinkType;
        const i32 node = m_route[i].Node;
        // A run ends before the first link it cannot run onto: a climb, a
        // link whose evaluators refuse the character, a closed door.
        bool endsRun = IsLadderOrEdge(type) || !RouteLinkEvaluatorsAllow(i, true, nullptr);
        if (GetEntity() == nullptr || i >= m_route.Size())
            return;
        endsRun = endsRun || (checkClosedDoors && type == DRAVON_LINKKIND_DOORIN && IsDoorClosedOnNode(node));
        if (endsRun)
        {
            m_runStopPosition = m_route[i - 1].Position;
            return;
        }
    }
}

#include "game/movement/DravonNewMovementComponent.h"

#include "game/movement/Dravon.h"
#include "game/movement/DravonPathLinkTypes.h"
#include "game/shelter/DravonScene.h"

#include <cmath>
#include <utility>
#include <vector>

// What a gamepad stick can point at around the character: its neighbours
// and the far sides of doors on its floor, and the nearest ways up and
// down (stairs, ladders, wall edges) and hole within a few steps.

namespace DravonNewMovementComponentGamepadSurvey
{
// Nodes closer than this in height lie on one floor.
constexpr float kSameFloor = 0.1f;
// How many plain steps the search walks out from the node under the
// character.
constexpr i32 kSearchDepth = 4;

bool OnOneFloor(const DravonWalkingNode& a, const DravonWalkingNode& b)
{
    return std::fabs(b.Position[2] - a.Position[2]) < kSameFloor;
}

float SquaredDistance(const Vector& from, const DravonWalkingNode& node)
{
    const float dx = node.Position[0] - from.x;
    const float dy = node.Position[1] - from.y;
    const float dz = node.Position[2] - from.z;
    return dx * dx + dy * dy + dz * dz;
}

bool IsVisited(const std::vector<u8>& visited, i32 node)
{
    return node < 0 || node >= static_cast<i32>(visited.size()) || visited[static_cast<size_t>(node)] != 0;
}

void MarkVisited(std::vector<u8>& visited, i32 node)
{
    if (node >= 0 && node < static_cast<i32>(visited.size()))
        visited[static_cast<size_t>(node)] = 1;
}

// Where a stairs chain entered at `entry` leaves: walking on from node to
// node, the first target reached by a link a path may end on. Each step
// marks at least one node visited, so a chain whose links all lead back to
// visited nodes (content that never ends its stairs on such a link) gives
// -1 within as many steps as the graph has nodes, never an endless walk.
i32 FindStairsExit(const Dravon& world, i32 entry, std::vector<u8>& visited)
{
    i32 current = entry;
    for (i32 step = 0; step < world.GetNodeCount(); ++step)
    {
        const DravonWalkingNode* node = world.GetNode(current);
        if (node == nullptr)
            return -1;
        i32 remembered = -1;
        for (u16 l = 0; l < node->LinkCount; ++l)
        {
            const DravonWalkingLink& link = node->Links[l];
            if (world.GetNode(link.Target) == nullptr || IsVisited(visited, link.Target))
                continue;
            MarkVisited(visited, link.Target);
            if (DravonPathLinkTypes::CanEndPath(link.Type))
                return link.Target;
            remembered = link.Target;
        }
        if (remembered < 0)
            return -1;
        current = remembered;
    }
    return -1;
}

// The "DoorOut" links of the door node `door` to nodes on its floor further
// on in `direction` (their x offset from the door has its sign): the last
// such target, -1 without one.
i32 FindBeyondDoor(const Dravon& world, const DravonWalkingNode& door, float direction)
{
    const float doorX = door.Position[0];
    i32 beyond = -1;
    for (u16 l = 0; l < door.LinkCount; ++l)
    {
        const DravonWalkingLink& link = door.Links[l];
        const DravonWalkingNode* target = world.GetNode(link.Target);
        if (link.Type != DRAVON_LINKKIND_DOOROUT || target == nullptr || !OnOneFloor(door, *target))
            continue;
        if ((target->Position[0] - doorX) * direction > 0.0f)
            beyond = link.Target;
    }
    return beyond;
}

// A candidate by distance: replaced only by a strictly nearer one.
void OfferCandidate(i32& target, i32& start, float& best, i32 candidate, i32 from, float distance)
{
    if (distance < best)
    {
        target = candidate;
        start = from;
        best = distance;
    }
}
} // namespace DravonNewMovementComponentGamepadSurvey

void DravonNewMovementComponent::SurveyGamepadNeighbourhood(i32 goToMode, GamepadSurvey& survey) const
{
    using namespace DravonNewMovementComponentGamepadSurvey;
    survey = GamepadSurvey();
    const DravonScene* scene = GetRunningDravonScene();
    const Dravon* world = scene != nullptr ? scene->GetDravonObject() : nullptr;
    if (world == nullptr)
        return;

    // On a ladder its two ends are the only ways.
    if (m_movementState >= 3 && m_movementState <= 10 && m_linkIsLadder)
    {
        const DravonWalkingNode* occupied = world->GetNode(m_occupiedNode);
        const DravonWalkingNode* previous = world->GetNode(m_previousNode);
        if (occupied == nullptr || previous == nullptr)
            return;
        const bool occupiedIsUp = occupied->Position[2] >= previous->Position[2];
        survey.UpTarget = occupiedIsUp ? m_occupiedNode : m_previousNode;
        survey.DownTarget = occupiedIsUp ? m_previousNode : m_occupiedNode;
        survey.OnLadder = true;
        return;
    }

    const Vector own = GetOwnPosition();
    const i32 start = world->FindClosestWalkingNode(own.x, own.y, own.z, true);
    const DravonWalkingNode* startNode = world->GetNode(start);
    if (startNode == nullptr)
        return;

    // The neighbours on the floor, and the far sides of the doors next to
    // the character or under it.
    const float startX = startNode->Position[0];
    for (u16 l = 0; l < startNode->LinkCount; ++l)
    {
        const DravonWalkingLink& link = startNode->Links[l];
        const DravonWalkingNode* target = world->GetNode(link.Target);
        if (target == nullptr || !OnOneFloor(*startNode, *target))
            continue;
        const bool toLeft = target->Position[0] < startX;
        switch (link.Type)
        {
        case DRAVON_LINKKIND_SIMPLE:
        case DRAVON_LINKKIND_SIMPLENONSTOP:
            (toLeft ? survey.LeftNeighbour : survey.RightNeighbour) = link.Target;
            survey.Mandatory = link.Mandatory != 0;
            break;
        case DRAVON_LINKKIND_DOOROUT:
            (toLeft ? survey.LeftBeyondDoor : survey.RightBeyondDoor) = link.Target;
            break;
        case DRAVON_LINKKIND_DOORIN:
        {
            const float direction = target->Position[0] - startX;
            const i32 beyond = FindBeyondDoor(*world, *target, direction);
            if (beyond >= 0)
                (target->Position[0] > startX ? survey.RightBeyondDoor : survey.LeftBeyondDoor) = beyond;
            break;
        }
        default:
            break;
        }
    }

    // Breadth first over the plain links, a few steps out; every node is
    // looked at once, by whichever rule reaches it first.
    std::vector<u8> visited(static_cast<size_t>(world->GetNodeCount()), 0);
    std::vector<std::pair<i32, i32>> queue;
    queue.emplace_back(start, kSearchDepth);
    MarkVisited(visited, start);
    float bestUp = 3.4028235e38f;
    float bestDown = 3.4028235e38f;
    for (size_t next = 0; next < queue.size(); ++next)
    {
        const i32 from = queue[next].first;
        const i32 depth = queue[next].second;
        const DravonWalkingNode* node = world->GetNode(from);
        if (node == nullptr)
            continue;
        const float distance = SquaredDistance(own, *node);
        for (u16 l = 0; l < node->LinkCount; ++l)
        {
            const DravonWalkingLink& link = node->Links[l];
            const i32 x = link.Target;
            const DravonWalkingNode* target = world->GetNode(x);
            if (target == nullptr || IsVisited(visited, x))
                continue;
            MarkVisited(visited, x);
            const float targetX = target->Position[0];
            const float targetZ = target->Position[2];
            switch (link.Type)
            {
            case DRAVON_LINKKIND_STAIRS:
            {
                const i32 exit = FindStairsExit(*world, x, visited);
                if (exit < 0)
                    break;
                if (own.z >= targetZ)
                {
                    if (distance < bestDown)
                        survey.StairsSide = targetX > own.x;
                    OfferCandidate(survey.DownTarget, survey.DownStart, bestDown, exit, from, distance);
                }
                else
                {
                    if (distance < bestUp)
                        survey.StairsSide = targetX < own.x;
                    OfferCandidate(survey.UpTarget, survey.UpStart, bestUp, exit, from, distance);
                }
                break;
            }
            case DRAVON_LINKKIND_LADDER:
            case DRAVON_LINKKIND_LADDERLONG:
                if (own.z >= targetZ)
                    OfferCandidate(survey.DownTarget, survey.DownStart, bestDown, x, from, distance);
                else
                    OfferCandidate(survey.UpTarget, survey.UpStart, bestUp, x, from, distance);
                break;
            case DRAVON_LINKKIND_EDGELEFT:
            case DRAVON_LINKKIND_EDGERIGHT:
                if (own.z > targetZ)
                    OfferCandidate(survey.DownTarget, survey.DownStart, bestDown, x, from, distance);
                else if (scene->IsThereAClimableItemNextTo(node->Position[0], node->Position[2]))
                    OfferCandidate(survey.UpTarget, survey.UpStart, bestUp, x, from, distance);
                break;
            case DRAVON_LINKKIND_HOLE:
                if (survey.Hole < 0 || distance < survey.HoleDistance)
                {
                    survey.Hole = x;
                    survey.HoleDistance = distance;
                    survey.HoleSide = own.x > targetX ? -1 : 1;
                }
                break;
            case DRAVON_LINKKIND_DOORIN:
            {
                // Running, the stick goes through a door on the way.
                if (goToMode != DravonGoToMode::RUN)
                    break;
                for (u16 d = 0; d < target->LinkCount; ++d)
                {
                    const DravonWalkingLink& out = target->Links[d];
                    const DravonWalkingNode* beyond = world->GetNode(out.Target);
                    if (out.Type != DRAVON_LINKKIND_DOOROUT || beyond == nullptr ||
                        !OnOneFloor(*target, *beyond) ||
                        !((beyond->Position[0] - targetX) * (targetX - own.x) > 0.0f))
                        continue;
                    survey.LeftNeighbour = -1;
                    survey.RightNeighbour = -1;
                    (targetX > own.x ? survey.RightBeyondDoor : survey.LeftBeyondDoor) = out.Target;
                }
                break;
            }
            case DRAVON_LINKKIND_SIMPLE:
            case DRAVON_LINKKIND_DOOROUT:
            case DRAVON_LINKKIND_SIMPLENONSTOP:
                if (depth > 0)
                    queue.emplace_back(x, depth - 1);
                break;
            default:
                break;
            }
        }
    }
}

DravonNewMovementComponent::GamepadRouteAhead DravonNewMovementComponent::LookAheadForGamepad() const
{
    constexpr i32 kPointsAhead = 4;
    GamepadRouteAhead ahead;
    if (m_routeIndex < 0)
        return ahead;
    for (i32 i = m_routeIndex; i < m_route.Size() && i < m_routeIndex + kPointsAhead; ++i)
    {
        const i32 type = m_route[i].LinkType;
        ahead.Stairs = ahead.Stairs || type == DRAVON_LINKKIND_STAIRS;
        ahead.Climb = ahead.Climb || type == DRAVON_LINKKIND_STAIRS || type == DRAVON_LINKKIND_LADDER ||
                      type == DRAVON_LINKKIND_LADDERLONG;
        ahead.Hole = ahead.Hole || type == DRAVON_LINKKIND_HOLE;
    }
    return ahead;
}

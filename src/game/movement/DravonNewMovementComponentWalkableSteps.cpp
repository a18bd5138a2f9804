#include "game/movement/DravonNewMovementComponent.h"

#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/movement/Dravon.h"
#include "game/movement/VCDravonWalkingLinkEvaluator.h"
#include "game/shelter/DravonScene.h"

#include <cmath>

// How far the ground goes on in one direction: single-step links followed
// node by node over the running scene's walking graph.

namespace WalkableSteps
{
// The nearest node must lie closer than this to where the walk starts, in
// x and in z.
constexpr float kStartReach = 1.2f;
// A link is followed when its direction lies this close to the one asked.
constexpr float kSameDirection = 0.9f;

// The walk-link kind table's single-step flag.
bool IsSingleStep(u32 type)
{
    DravonWalkLinkKind kind;
    return GetDravonMainParams().GetWalkLinkKind(type, kind) && kind.SimpleMove != 0;
}

bool DoorOfNodeIsOpen(const Dravon& world, i32 node)
{
    const DravonWalkingNode* walkingNode = world.GetNode(node);
    const DravonSpecialNodeRecord* record =
        walkingNode != nullptr ? world.GetSpecialNodeRecord(*walkingNode) : nullptr;
    const DravonGameEntity* door = record != nullptr ? record->Door.Get() : nullptr;
    return door != nullptr && door->HasTag("Open");
}

// Whether the link's x-z direction from `from` to its target lies within
// the limit of (dx, dz); a link of no length has no direction.
bool RunsAlong(const DravonWalkingNode& from, const DravonWalkingNode& to, float dx, float dz)
{
    const float x = to.Position[0] - from.Position[0];
    const float z = to.Position[2] - from.Position[2];
    const float length = std::sqrt(x * x + z * z);
    if (!(length > 0.0f))
        return false;
    return (x * dx + z * dz) / length > kSameDirection;
}
// Whether `world` is still the running scene's walking graph.
bool StillWalkingGraph(const Dravon* world)
{
    const DravonScene* scene = GetRunningDravonScene();
    return scene != nullptr && scene->GetDravonObject() == world;
}
} // namespace WalkableSteps

bool DravonNewMovementComponent::CountWalkableSteps(i32 steps, const Vector& direction,
                                                    DravonWalkingNode* outNode, i32* outSteps,
                                                    const Vector* position, i32* outNodeIndex)
{
    using namespace WalkableSteps;
    if (outSteps != nullptr)
        *outSteps = 0;
    if (outNodeIndex != nullptr)
        *outNodeIndex = -1;
    const DravonScene* scene = GetRunningDravonScene();
    Dravon* world = scene != nullptr ? scene->GetDravonObject() : nullptr;
    if (world == nullptr)
        return false;
    const Vector from = position != nullptr ? *position : GetOwnPosition();
    i32 current = world->FindClosestWalkingNode(from.x, from.y, from.z, false);
    if (world->GetNode(current) == nullptr)
        return false;

    const auto report = [&](i32 done)
    {
        if (outSteps != nullptr)
            *outSteps = done;
        if (outNodeIndex != nullptr)
            *outNodeIndex = current;
        if (outNode != nullptr)
            *outNode = *world->GetNode(current);
    };
    const DravonWalkingNode* start = world->GetNode(current);
    if (std::fabs(start->Position[0] - from.x) >= kStartReach ||
        std::fabs(start->Position[2] - from.z) >= kStartReach)
    {
        report(0);
        return false;
    }

    // Each step moves the walk on along the direction, so it never comes
    // back to a node: it ends within the graph's nodes.
    i32 done = 0;
    while (done < steps)
    {
        const DravonWalkingNode* node = world->GetNode(current);
        if (node == nullptr || !node->IsEnabled())
            break;
        const bool moreThanOneLeft = steps - done > 1;
        i32 next = -1;
        for (u16 l = 0; next < 0; ++l)
        {
            // The node is read again for every link: an evaluator's script
            // may change the graph.
            node = world->GetNode(current);
            if (node == nullptr || l >= node->LinkCount)
                break;
            const DravonWalkingLink link = node->Links[l];
            const DravonWalkingNode* target = world->GetNode(link.Target);
            if (target == nullptr || !target->IsEnabled() ||
                !RunsAlong(*node, *target, direction.x, direction.z))
                continue;
            const bool steppable = link.Type == DRAVON_LINKKIND_DOOROUT ||
                                   (link.Type == DRAVON_LINKKIND_DOORIN && moreThanOneLeft &&
                                    DoorOfNodeIsOpen(*world, link.Target)) ||
                                   IsSingleStep(link.Type);
            if (!steppable)
                continue;
            bool allowed = true;
            for (i32 i = 0; allowed; ++i)
            {
                const DravonLinkEvaluatorSet* set = world->GetEvaluatorSet(link.EvaluatorSet);
                if (set == nullptr || i >= set->Evaluators.Size())
                    break;
                VCDravonWalkingLinkEvaluator* evaluator = set->Evaluators[i].Get();
                allowed = evaluator == nullptr || evaluator->Evaluate(GetEntity(), true);
                // A script that replaced the scene's graph ends the walk:
                // the graph it walked is gone.
                if (!StillWalkingGraph(world))
                    return false;
            }
            if (allowed)
                next = link.Target;
        }
        if (next < 0)
            break;
        current = next;
        ++done;
    }
    report(done);
    return done >= steps;
}

// The world object's link evaluators: making them, attaching the ones
// scripts ask for to the links into a node, and releasing them when the
// world dies. Evaluator sets hold evaluators weakly; OwnedEvaluators is the
// one list that owns them.
#include "game/movement/Dravon.h"

#include "game/movement/VCDravonWalkingLinkEvaluator.h"

#include <utility>

VCDravonWalkingLinkEvaluator* Dravon::OwnLinkEvaluator(const NameString& luaClassName)
{
    auto* evaluator = new VCDravonWalkingLinkEvaluator(luaClassName);
    OwnedEvaluators.Add(SafePointer<VCDravonWalkingLinkEvaluator>(evaluator));
    return evaluator;
}

VCDravonWalkingLinkEvaluator* Dravon::CreateLinkEvaluator(const NameString& luaClassName)
{
    if (luaClassName.IsEmpty())
        return nullptr;
    return OwnLinkEvaluator(luaClassName);
}

VCDravonWalkingLinkEvaluator* Dravon::AddLinkEvaluator(float x, float z, const NameString& luaClassName)
{
    const i32 nodeIndex = FindClosestWalkingNode(x, kLinkEvaluatorProbeDepth, z, false);
    if (GetNode(nodeIndex) == nullptr)
        return nullptr;
    // Made before the walk over the links: "Init" may run any script.
    VCDravonWalkingLinkEvaluator* evaluator = OwnLinkEvaluator(luaClassName);
    const SafePointer<VCDravonWalkingLinkEvaluator> attached(evaluator);

    // The node is read afresh for every link: a set made on the way may move
    // the sets, never the nodes, but nothing here leans on that.
    for (u16 slot = 0;; ++slot)
    {
        const DravonWalkingNode* node = GetNode(nodeIndex);
        if (node == nullptr || slot >= node->LinkCount || slot >= DravonWalkingNode::kMaxLinks)
            break;
        DravonWalkingNode* target = GetNode(node->Links[slot].Target);
        if (target == nullptr)
            continue;
        // Only the first of the target's links back is gated.
        const u16 count = target->LinkCount < DravonWalkingNode::kMaxLinks ? target->LinkCount
                                                                           : DravonWalkingNode::kMaxLinks;
        for (u16 back = 0; back < count; ++back)
        {
            DravonWalkingLink& link = target->Links[back];
            if (link.Target != nodeIndex)
                continue;
            if (DravonLinkEvaluatorSet* set = GetEvaluatorSet(link, true))
                set->Evaluators.Add(attached);
            break;
        }
    }
    return attached.Get();
}

void Dravon::ReleaseLinkEvaluators()
{
    // Taken out first: a release that reaches scripts finds the list empty
    // and cannot release one twice.
    DynarraySafe<SafePointer<VCDravonWalkingLinkEvaluator>> owned(std::move(OwnedEvaluators));
    OwnedEvaluators.Clear();
    for (i32 i = 0; i < owned.Size(); ++i)
    {
        if (VCDravonWalkingLinkEvaluator* evaluator = owned[i].Get())
            evaluator->DestroyFromScript();
    }
}

#include "scene/MeshEntity.h"
#include "scene/animation/AnimationParams.h"
#include "scene/animation/ProceduralTargetingAnimation.h"

ProceduralTargetingAnimation* MeshEntity::StartProceduralTargetingAnimation(const char* treeNode, u32 flags)
{
    AnimationParams params;
    params.Flags = flags;
    // Full weight at once: the animations it replaces on the node stop at
    // once too.
    params.AttackTime = 0.0f;
    auto* animation = new ProceduralTargetingAnimation(params);
    if (AttachAnimation(treeNode, animation))
        return animation;
    delete animation;
    return nullptr;
}

#pragma once
#include "scene/animation/BaseAnimation.h"

// A running animation that computes its poses instead of sampling data. The
// hierarchy instance gives it weight only on its tree node's first bone, so
// it turns that bone alone and leaves the rest of the node to the animations
// beneath it.
class ProceduralAnimation : public BaseAnimation
{
public:
    explicit ProceduralAnimation(const AnimationParams& params) : BaseAnimation(params)
    {
        SetState(kStateProcedural);
    }
};

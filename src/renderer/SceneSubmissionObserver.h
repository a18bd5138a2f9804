#pragma once
#include "platform/Types.h"

class RenderingContextBase;

// Hears what the main thread hands the renderer's scene gathering (render
// tasks 40, 63 and 41), as it is posted. Main thread only; tools and tests
// install one with VornexRenderer::SetSceneSubmissionObserver.
class SceneSubmissionObserver
{
public:
    virtual ~SceneSubmissionObserver() = default;
    virtual void OnBeginSceneGathering() {}
    virtual void OnGatherRenderingContext(RenderingContextBase* context, u32 flags)
    {
        (void)context;
        (void)flags;
    }
    virtual void OnRenderScenePass(u32 flags) { (void)flags; }
};

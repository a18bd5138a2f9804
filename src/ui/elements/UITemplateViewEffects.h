#pragma once
#include "core/math/Matrix.h"
#include "platform/Types.h"

class RenderingContextBase;

// How template views draw the effect instances they play. Effects sit above
// the user interface, so the interface owns this callback and the effects
// implement it; the shell registers the implementation. With none registered
// template views draw no effects.
class UITemplateViewEffectDrawer
{
public:
    virtual ~UITemplateViewEffectDrawer() = default;

    // Render thread, inside the UI draw. Places `effect` at `world` (mirrored
    // when `parity` is 1), restarts every element of it first when `restart`
    // is set, and draws it with the camera in use.
    virtual void DrawTemplateViewEffect(RenderingContextBase& effect, const Matrix& world, u8 parity,
                                        bool restart) = 0;
};

// The registered drawer (null: none). Set it before the render thread draws
// UI and clear it after the last UI draw (the shell does both at start-up
// and close, while the render thread is idle).
void SetUITemplateViewEffectDrawer(UITemplateViewEffectDrawer* drawer);
UITemplateViewEffectDrawer* GetUITemplateViewEffectDrawer();

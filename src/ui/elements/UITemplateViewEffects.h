#pragma once
#include "core/math/Matrix.h"
#include "core/math/Vector.h"
#include "platform/Types.h"

class EntityTemplate;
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

// What template views need, on the main thread, of the mesh and effect
// template kinds, which sit above the user interface: the scene and the
// effects implement it and the shell registers the implementation. With
// none registered a view shows no mesh (no rendering data, the default box,
// shader preset 0) and plays no effect.
class UITemplateViewContent
{
public:
    virtual ~UITemplateViewContent() = default;

    // A mesh template's rendering data (null when it has none) and its
    // bounding box. False, outputs untouched, when `mesh` is no mesh
    // template this implementation knows.
    virtual bool GetMeshTemplateView(EntityTemplate& mesh, void*& renderingData, Vector& boundsMin,
                                     Vector& boundsMax) = 0;
    // The index of the shader preset `name` (compared ignoring case) in a
    // mesh template's preset list; -1 when it has none of that name.
    virtual i32 FindShaderPresetIndex(EntityTemplate& mesh, const char* name) = 0;
    // Makes a new instance of an effect template: no entity, the given
    // rendering flags, nesting level 0, bound to the template's effect
    // definition and placed with the identity matrix. Null when it cannot.
    // The view owns the instance until it hands it to ReleaseEffect.
    virtual RenderingContextBase* MakeEffect(EntityTemplate& effectTemplate, u32 renderingFlags) = 0;
    // The named element of the instance (every element when `elementName`
    // is null) stops looping and plays out.
    virtual void BreakEffectLoop(RenderingContextBase& effect, const char* elementName) = 0;
    // Hands the instance to the render thread, which deletes it after every
    // command posted before; the caller forgets it.
    virtual void ReleaseEffect(RenderingContextBase& effect) = 0;
};

// The registered content services (null: none). Main thread; set at
// start-up before any view is made, cleared after the last view is gone.
void SetUITemplateViewContent(UITemplateViewContent* content);
UITemplateViewContent* GetUITemplateViewContent();

#pragma once
#include "ui/elements/UITemplateViewEffects.h"

// What template views of the interface need of the mesh and effect
// templates: mesh templates' rendering data, boxes and shader presets from
// the scene, effect instances made, broken out of their loops, released and
// drawn by the effects. The interface owns both callback interfaces; this is
// the program's implementation of them.
//
// Threads: the content operations on the main thread; DrawTemplateViewEffect
// on the render thread inside the UI draw.
class TemplateViewServices final : public UITemplateViewContent, public UITemplateViewEffectDrawer
{
public:
    // The current mesh data of a mesh template (null while it has none) and
    // its static bounding box.
    bool GetMeshTemplateView(EntityTemplate& mesh, void*& renderingData, Vector& boundsMin,
                             Vector& boundsMax) override;
    i32 FindShaderPresetIndex(EntityTemplate& mesh, const char* name) override;
    // An effect context without an entity, built from the effect template's
    // definition at the identity placement as a preview; it starts playing
    // at its first draw.
    RenderingContextBase* MakeEffect(EntityTemplate& effectTemplate, u32 renderingFlags) override;
    void BreakEffectLoop(RenderingContextBase& effect, const char* elementName) override;
    void ReleaseEffect(RenderingContextBase& effect) override;

    // Places the effect at `world`, (re)starts it from the beginning when
    // `restart` is set, and draws it in the forward pass's manner with the
    // camera in use.
    void DrawTemplateViewEffect(RenderingContextBase& effect, const Matrix& world, u8 parity,
                                bool restart) override;
};

// Registers one program-wide instance with the interface (start-up, before
// any view is made and before the render thread draws UI), and clears the
// registration again (close, once the last view is gone and the render
// thread is idle).
void InstallTemplateViewServices();
void RemoveTemplateViewServices();

/*
 * Gives the interface's template views their mesh data and their preview effects. An effect is
 * made by MakeEffect, drawn any number of times through DrawTemplateViewEffect and finally handed
 * to ReleaseEffect; the calls in between cast the base reference back to SFXContext, so they
 * accept only what MakeEffect returned. One static object serves as both the content provider and
 * the drawer.
 */
#include "effects/views/TemplateViewServices.h"

#include "effects/sfx/SFXContext.h"
#include "effects/sfx/SFXTemplate.h"
#include "renderer/passes/SceneLists.h"
#include "scene/templates/MeshTemplate.h"

#include <new>

namespace
{
// Effect instances of views are previews: no entity, built at the identity
// placement.
constexpr u32 kNoEntityId = 0;
constexpr u8 kPreviewBuild = 1;
constexpr u8 kStartFromTheBeginning = 0;
// Drawn as outside a scene window: every element that draws in any pass.
constexpr u32 kViewDrawFlags = 0;

TemplateViewServices s_services;
} // namespace

bool TemplateViewServices::GetMeshTemplateView(EntityTemplate& mesh, void*& renderingData, Vector& boundsMin,
                                               Vector& boundsMax)
{
    // A template that is not a mesh gives null here, and the three outputs are then left
    // unwritten.
    const MeshTemplate* meshTemplate = MeshTemplate::Of(&mesh);
    if (meshTemplate == nullptr)
        return false;
    renderingData = meshTemplate->GetCurrentMeshData();
    boundsMin = meshTemplate->GetStaticBounds().min;
    boundsMax = meshTemplate->GetStaticBounds().max;
    return true;
}

i32 TemplateViewServices::FindShaderPresetIndex(EntityTemplate& mesh, const char* name)
{
    const MeshTemplate* meshTemplate = MeshTemplate::Of(&mesh);
    // -1 stands for a template that is not a mesh, so callers need no type check of their own.
    return meshTemplate != nullptr ? meshTemplate->FindShaderPresetNoCase(name) : -1;
}

RenderingContextBase* TemplateViewServices::MakeEffect(EntityTemplate& effectTemplate, u32 renderingFlags)
{
    SFXTemplate* sfx = SFXTemplate::Of(&effectTemplate);
    // Checked before anything is allocated, because the element contexts below are built from this
    // definition.
    if (sfx == nullptr || sfx->GetDefinition() == nullptr)
        return nullptr;
    auto* context = new (std::nothrow) SFXContext(kNoEntityId, nullptr, sfx, renderingFlags, false);
    if (context == nullptr)
        return nullptr;
    // Only builds the elements. Playback waits for a draw call with restart set.
    context->BuildElementContexts(sfx->GetDefinition(), Matrix::ONE, false, kPreviewBuild);
    return context;
}

void TemplateViewServices::BreakEffectLoop(RenderingContextBase& effect, const char* elementName)
{
    // Every instance a view holds was made by MakeEffect.
    static_cast<SFXContext&>(effect).PostBreakLoop(elementName);
}

void TemplateViewServices::ReleaseEffect(RenderingContextBase& effect)
{
    effect.Destroy();
}

void TemplateViewServices::DrawTemplateViewEffect(RenderingContextBase& effect, const Matrix& world,
                                                  u8 parity, bool restart)
{
    auto& sfx = static_cast<SFXContext&>(effect);
    // Placed before the restart and the render, so both work with this draw's matrix rather than
    // the previous one.
    sfx.SetWorldMatrix(world, parity != 0);
    if (restart)
    {
        // The old run is reset first, then a new one begins at 0; a draw without restart skips
        // both and continues the current run.
        sfx.Restart();
        sfx.Start(kStartFromTheBeginning);
    }
    sfx._Render(Vector(1.0f, 1.0f, 1.0f, 1.0f), kViewDrawFlags, kScenePassImmediate);
}

void InstallTemplateViewServices()
{
    SetUITemplateViewContent(&s_services);
    SetUITemplateViewEffectDrawer(&s_services);
}

void RemoveTemplateViewServices()
{
    // Unregistered in the reverse order of installation.
    SetUITemplateViewEffectDrawer(nullptr);
    SetUITemplateViewContent(nullptr);
}

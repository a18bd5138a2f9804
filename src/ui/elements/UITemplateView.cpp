/*
 * Draws a mesh template, an effect or both inside a UI element. Render commands fill the m_render
 * fields, and Render reads only those, so a change shows from the next frame drawn after its
 * command ran. A mesh is first fitted to the element's rectangle, while an effect goes to the one
 * drawer installed for all views and is skipped when there is none.
 */
#include "ui/elements/UITemplateView.h"

#include "rendercore/RenderTaskStream.h"
#include "renderer/RenderingContextBase.h"
#include "renderer/VornexRenderer.h"
#include "renderer/meshes/MeshTemplateRenderingData.h"
#include "ui/UIElementCommands.h"
#include "ui/UIFrameState.h"
#include "ui/elements/UITemplateViewEffects.h"

#include <algorithm>
#include <cmath>

namespace
{
// Render thread only (set while it is idle).
UITemplateViewEffectDrawer* s_effectDrawer = nullptr;
} // namespace

// The pointer is kept without ownership or locking, so the drawer must outlive its use here. Null
// turns effects off for every view.
void SetUITemplateViewEffectDrawer(UITemplateViewEffectDrawer* drawer)
{
    s_effectDrawer = drawer;
}

UITemplateViewEffectDrawer* GetUITemplateViewEffectDrawer()
{
    return s_effectDrawer;
}

UITemplateView::UITemplateView(const char* templateName)
{
    SetLuaClassName("UITemplateView");
    if (templateName != nullptr && templateName[0] != '\0')
        SetTemplate(templateName, nullptr);
}

// Fits the sphere around the box into the shorter side, so turning the content never makes it
// outgrow the rectangle. A box from -1 to 1 on each axis has radius 1.73; in a 200 by 100 element
// the scale is 50 / 1.73 = 28.9.
Matrix UITemplateView::MeshContentMatrix(const Matrix& content, const Vector& boundsMin,
                                         const Vector& boundsMax, const Vector& size)
{
    const Vector centre((boundsMin.x + boundsMax.x) * 0.5f, (boundsMin.y + boundsMax.y) * 0.5f,
                        (boundsMin.z + boundsMax.z) * 0.5f, 1.0f);
    const float dx = boundsMax.x - boundsMin.x;
    const float dy = boundsMax.y - boundsMin.y;
    const float dz = boundsMax.z - boundsMin.z;
    const float radius = 0.5f * std::sqrt(dx * dx + dy * dy + dz * dz);
    const float side = std::min(size.x, size.y);
    // NaN sizes and boxes fail the comparisons and scale to nothing too.
    const float scale = radius > 0.0f && side > 0.0f ? 0.5f * side / radius : 0.0f;
    Matrix placed;
    // The size needs its own test because std::min can hide a bad component: (100, NaN) yields
    // side 100 and a valid scale, but a NaN translation.
    if (!(scale > 0.0f) || !std::isfinite(scale) || !std::isfinite(size.x) || !std::isfinite(size.y))
    {
        placed.LoadZero();
        return placed;
    }
    Matrix toCentre;
    toCentre.LoadTranslation(-centre.x, -centre.y, -centre.z);
    Matrix fit;
    // Y is mirrored because it grows downwards in the element. The z offset of one scaled radius
    // keeps the whole sphere at z 0 or above.
    fit.Set(Vector(scale, 0.0f, 0.0f, 0.0f), Vector(0.0f, -scale, 0.0f, 0.0f),
            Vector(0.0f, 0.0f, scale, 0.0f), Vector(size.x * 0.5f, size.y * 0.5f, radius * scale, 1.0f));
    // Mul(a, b): b acts first.
    placed.Mul(content, toCentre);
    placed.Mul(fit, placed);
    return placed;
}

void UITemplateView::Render(const Matrix& anchoredMatrix, const Vector& color, u8 parity)
{
    RenderingContextBase* effect = m_renderEffect.Get();
    const bool drawsEffect = effect != nullptr && s_effectDrawer != nullptr;
    if (m_renderMeshData == nullptr && !drawsEffect)
        return;
    VornexRenderer& renderer = GetVornexRenderer();
    const bool orthographic = (RenderState().flags & UIFLAG_ORTHOPROJECTION) != 0;
    // This must be a copy taken before the switch, since it is put back after both draws.
    const Matrix savedProjection = renderer.GetRenderCamera().GetRawProjection();
    if (orthographic)
        renderer._SetProjectionMatrix(GetUIFrameState().orthographic);
    if (m_renderMeshData != nullptr)
    {
        Matrix world;
        world.Mul(anchoredMatrix, MeshContentMatrix(m_renderContentMatrix, m_renderBoundsMin,
                                                    m_renderBoundsMax, RenderState().size));
        renderer._DrawMeshTemplate(m_renderMeshData, world,
                                   BoundingBox4{m_renderBoundsMin, m_renderBoundsMax}, color, 1.0f, parity,
                                   m_renderShaderPreset, m_renderSecondPresetValue);
    }
    if (drawsEffect)
    {
        Matrix world;
        // The effect gets the content matrix unfitted, so that matrix alone sets its size and
        // place.
        world.Mul(anchoredMatrix, m_renderContentMatrix);
        const bool restart = m_renderRestartPending != 0;
        // Cleared only when the effect is drawn: a restart waits while there is no drawer, and
        // several before one frame count as one.
        m_renderRestartPending = 0;
        s_effectDrawer->DrawTemplateViewEffect(*effect, world, parity, restart);
    }
    if (orthographic)
        renderer._SetProjectionMatrix(savedProjection);
}

void UITemplateView::_OnRenderCommand(u32 kind, RenderTaskReader& reader)
{
    if (UIElement* element = reader.ReadPointer<UIElement>())
        static_cast<UITemplateView*>(element)->_ExecuteRenderCommand(kind, reader);
}

void UITemplateView::_ExecuteRenderCommand(u32 kind, RenderTaskReader& reader)
{
    switch (kind)
    {
    case kUITemplateViewSetTemplate:
        m_renderMeshData = reader.ReadPointer<MeshTemplateRenderingData>();
        m_renderBoundsMin = reader.Read<Vector>();
        m_renderBoundsMax = reader.Read<Vector>();
        return;
    case kUITemplateViewShaderPreset:
        m_renderShaderPreset = reader.Read<i32>();
        return;
    case kUITemplateViewRestart:
        m_renderEffect = reader.ReadPointer<RenderingContextBase>();
        m_renderRestartPending = 1;
        return;
    case kUITemplateViewContentMatrix:
        m_renderContentMatrix = reader.Read<Matrix>();
        return;
    default:
        break;
    }
    // Kinds of this range without a case above end here with their payload unread; all others go
    // to the base class.
    if (kind >= kUITemplateViewCommandFirst && kind < kUIRoundedRectCommand)
        return;
    UIElement::_ExecuteRenderCommand(kind, reader);
}

#include "ui/elements/UITemplateView.h"

#include "rendercore/RenderTaskStream.h"
#include "renderer/RenderingContextBase.h"
#include "renderer/VornexRenderer.h"
#include "ui/UIElementCommands.h"
#include "ui/UIFrameState.h"
#include "ui/elements/UITemplateViewEffects.h"

namespace
{
// Render thread only (set while it is idle).
UITemplateViewEffectDrawer* s_effectDrawer = nullptr;
} // namespace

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

void UITemplateView::Render(const Matrix& anchoredMatrix, const Vector& color, u8 parity)
{
    (void)color;
    RenderingContextBase* effect = m_renderEffect.Get();
    // The mesh template's draw comes with the renderer's mesh-template
    // drawing; until then only effects are drawn.
    if (effect == nullptr || s_effectDrawer == nullptr)
        return;
    VornexRenderer& renderer = GetVornexRenderer();
    const bool orthographic = (RenderState().flags & UIFLAG_ORTHOPROJECTION) != 0;
    const Matrix savedProjection = renderer.GetRenderCamera().GetRawProjection();
    if (orthographic)
        renderer._SetProjectionMatrix(GetUIFrameState().orthographic);
    Matrix world;
    world.Mul(anchoredMatrix, m_renderContentMatrix);
    const bool restart = m_renderRestartPending != 0;
    m_renderRestartPending = 0;
    s_effectDrawer->DrawTemplateViewEffect(*effect, world, parity, restart);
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
        // The rendering data is only drawn once mesh templates are: its
        // address is read past and not kept (a bare address could outlive
        // the template).
        reader.ReadPointer<void>();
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
    if (kind >= kUITemplateViewCommandFirst && kind < kUIRoundedRectCommand)
        return;
    UIElement::_ExecuteRenderCommand(kind, reader);
}

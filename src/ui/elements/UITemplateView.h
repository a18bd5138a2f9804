#pragma once
#include "core/weak/SafePointer.h"
#include "renderer/RenderingContextBase.h"
#include "ui/UIElement.h"

class EntityTemplate;

// Shows a mesh template or plays an effect template inside the interface.
// Main thread, except the render members.
class UITemplateView : public UIElement
{
public:
    // The named template is shown once template views load templates; an
    // empty or null name shows nothing.
    explicit UITemplateView(const char* templateName = nullptr);

    bool IsUITemplateView() const override { return true; }

    EntityTemplate* GetTemplate() const { return m_template; }
    const Matrix& GetRenderContentMatrix() const { return m_renderContentMatrix; }
    const Vector& GetRenderBoundsMin() const { return m_renderBoundsMin; }
    const Vector& GetRenderBoundsMax() const { return m_renderBoundsMax; }
    i32 GetRenderShaderPreset() const { return m_renderShaderPreset; }
    i32 GetRenderSecondPresetValue() const { return m_renderSecondPresetValue; }
    bool IsRenderRestartPending() const { return m_renderRestartPending != 0; }
    // Render thread: the effect instance played, null once it is gone.
    RenderingContextBase* GetRenderEffect() const { return m_renderEffect.Get(); }

    // Render thread. The content is placed by the content matrix followed by
    // the anchored matrix; with UIFLAG_ORTHOPROJECTION the camera's
    // projection is the canvas's orthographic one for this draw. A living
    // effect instance is drawn through the registered effect drawer
    // (restarted first when a restart is pending); a template or effect that
    // is gone draws nothing. Mesh templates draw nothing until the renderer
    // draws mesh templates.
    void Render(const Matrix& anchoredMatrix, const Vector& color, u8 parity) override;

    // Kinds 68 (u64 template rendering data, Vector minimum, Vector maximum),
    // 69 (i32 shader preset), 71 (u64 effect instance; restart pending) and
    // 72 (Matrix content matrix).
    static void _OnRenderCommand(u32 kind, RenderTaskReader& reader);
    void _ExecuteRenderCommand(u32 kind, RenderTaskReader& reader) override;

private:
    EntityTemplate* m_template = nullptr;
    Matrix m_renderContentMatrix = Matrix::ONE;
    Vector m_renderBoundsMin{-1.0f, -1.0f, -1.0f, 1.0f};
    Vector m_renderBoundsMax{1.0f, 1.0f, 1.0f, 1.0f};
    i32 m_renderShaderPreset = 0;
    i32 m_renderSecondPresetValue = -1;
    u8 m_renderRestartPending = 0;
    SafePointer<RenderingContextBase> m_renderEffect;
};

#pragma once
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
};

#pragma once
#include "ui/UIElement.h"

// Shows a blurred copy of what was drawn behind it. It flushes the pending
// quads before drawing (UIFLAG_DRAWPENDINGUIELEMENTSBEFORE) and blends
// nothing itself. Main thread, except the render members.
class UIBlur : public UIElement
{
public:
    UIBlur();

    // Main thread: the blur's softness and pass count. The count is held to
    // 1..8 (the panel's first out-of-range count is logged).
    void SetBlurParams(float softness = 0.0f, i32 passCount = 0);
    // Main thread: the saturation of the blurred image (1: unchanged).
    void SetSaturation(float saturation = 0.0f);

    float GetRenderSoftness() const { return m_renderSoftness; }
    i32 GetRenderPassCount() const { return m_renderPassCount; }
    float GetRenderSaturation() const { return m_renderSaturation; }

    // Render thread. At an effects quality level of 2 or more: the screen
    // under the element is blurred and drawn in its place, tinted by the
    // colour (and desaturated with the saturation technique). Below that, a
    // dark panel of 84 % of the colour's alpha stands in for the blur, as it
    // does while the renderer's blur passes are not ready.
    void Render(const Matrix& anchoredMatrix, const Vector& color, u8 parity) override;

    // Kinds 74 (f32 softness, i32 pass count) and 75 (f32 saturation; the
    // saturation technique is chosen at an effects quality level of 2 or
    // more).
    static void _OnRenderCommand(u32 kind, RenderTaskReader& reader);
    void _ExecuteRenderCommand(u32 kind, RenderTaskReader& reader) override;

private:
    // Main thread: a clamped pass count was logged for this panel.
    bool m_passCountClampLogged = false;
    float m_renderSoftness = 4.0f;
    i32 m_renderPassCount = 1;
    float m_renderSaturation = 1.0f;
};

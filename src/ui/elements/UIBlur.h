#pragma once
#include "ui/UIElement.h"

// Shows a blurred copy of what was drawn behind it. It flushes the pending
// quads before drawing (UIFLAG_DRAWPENDINGUIELEMENTSBEFORE) and blends
// nothing itself. Main thread, except the render members.
class UIBlur : public UIElement
{
public:
    UIBlur();

    float GetRenderSoftness() const { return m_renderSoftness; }
    i32 GetRenderPassCount() const { return m_renderPassCount; }
    float GetRenderSaturation() const { return m_renderSaturation; }

    // The blur's kinds come with its setters and read nothing until then.
    static void _OnRenderCommand(u32 kind, RenderTaskReader& reader);
    void _ExecuteRenderCommand(u32 kind, RenderTaskReader& reader) override;

private:
    float m_renderSoftness = 4.0f;
    i32 m_renderPassCount = 1;
    float m_renderSaturation = 1.0f;
};

// INTERIM (walk): replaced by the screen's render commands.
#include "rendercore/RenderTaskStream.h"
#include "ui/UIScreen.h"

void UIScreen::_PostFrameState(const Matrix&, const Matrix&, Time, Time, float, float, float, float,
                               const Vector&)
{
}
void UIScreen::_PostDraw() {}
void UIScreen::_OnRenderCommand(u32, RenderTaskReader&) {}
void UIScreen::_ExecuteRenderCommand(u32 kind, RenderTaskReader& reader)
{
    UIElement::_ExecuteRenderCommand(kind, reader);
}
void UIScreen::_DrawFrame() {}
void UIScreen::_BeginLoadingScreenFrame(const Matrix&, const Matrix&, float, float, float, float, Time) {}
void UIScreen::RemoveAllLoadingActions() {}
void UIScreen::SetLoadingColour(const Vector&) {}
void UIScreen::FadeLoadingColourTo(const Vector&, float) {}
void UIScreen::SetLoadingDrawParameters(const Matrix&, const Matrix&, float, float, float, float,
                                        const Vector&)
{
}

#include "renderer/VornexRenderer.h"
#include "renderer/screen/ScreenQuadBatch.h"
#include "ui/UIElement.h"

void UIElement::Render(const Matrix& anchoredMatrix, const Vector& color, u8 parity)
{
    // The unit square scaled to the element's size, then placed.
    Matrix sizeScale;
    sizeScale.LoadScale(Vector(m_render.size.x, m_render.size.y, 1.0f, 1.0f));
    Matrix quadMatrix;
    quadMatrix.Mul(anchoredMatrix, sizeScale);
    VornexRenderer& renderer = GetVornexRenderer();
    ScreenQuadBatch& batch = renderer.GetQuadBatch(0);
    renderer._SetQuadBatchState(batch, m_render.blendMode, m_render.drawTechnique, nullptr, 0, nullptr, 0);
    renderer._AddQuad(batch, quadMatrix, color, parity != 0, Vector2{1.0f, 1.0f}, Vector2{0.0f, 0.0f});
}

void UIElement::GetCorners(Vector (&corners)[4]) const
{
    const float w = m_render.size.x;
    const float h = m_render.size.y;
    corners[0] = Vector(0.0f, 0.0f, 0.0f, 1.0f);
    corners[1] = Vector(w, 0.0f, 0.0f, 1.0f);
    corners[2] = Vector(w, h, 0.0f, 1.0f);
    corners[3] = Vector(0.0f, h, 0.0f, 1.0f);
}

// INTERIM (drawing): replaced by the drawing's immediate quad.
void UIElement::_DrawRect(const Matrix&, const Vector&, u8, RenderingTexture*, u32, const Vector&,
                          const Vector&, const Vector&)
{
}

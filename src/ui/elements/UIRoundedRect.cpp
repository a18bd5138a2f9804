#include "ui/elements/UIRoundedRect.h"

#include "rendercore/RenderTaskStream.h"
#include "ui/UIElementCommands.h"
#include "ui/elements/UIPicture.h"

#include <algorithm>
#include <new>

namespace
{
// The pieces in their order: three strips, then the four corners.
constexpr i32 kRoundedRectTopStrip = 0;
constexpr i32 kRoundedRectMiddleBand = 1;
constexpr i32 kRoundedRectBottomStrip = 2;
constexpr i32 kRoundedRectFirstCorner = 3;
constexpr i32 kRoundedRectStripCount = 3;
// The corner texture is the bottom-right quarter circle; the other three
// corners show it turned about the piece's origin.
constexpr float kRoundedRectCornerTurns[4] = {180.0f, -90.0f, 90.0f, 0.0f};

void PlaceRoundedRectPiece(UIPicture* piece, float x, float y, float degrees, float width, float height)
{
    if (piece == nullptr)
        return;
    piece->_SetRenderPosition(Vector(x, y, 0.0f, 0.0f));
    piece->_SetRenderRotation(Vector(0.0f, 0.0f, degrees, 0.0f));
    piece->_ApplySize(Vector(width, height, 0.0f, 0.0f));
}
} // namespace

UIRoundedRect::UIRoundedRect(bool, const char*)
{
    SetLuaClassName("UIRoundedRect");
    constexpr u32 kOwnFlags = UIFLAG_TRANSPARENT | UIFLAG_HIERARCHICALANCHOR;
    RenderState().flags |= kOwnFlags;
    RaiseFlag(kOwnFlags);
    for (i32 i = 0; i < kPieceCount; ++i)
    {
        UIPicture* piece = new (std::nothrow) UIPicture();
        m_pieces[i] = piece;
        if (piece == nullptr)
            continue;
        piece->SetColorMode(UICOLOR_MULTIPLYBYPARENTCOLOR);
        // The render side's starting values of a new picture: the strips
        // show one texel of the corner texture as a flat colour, and all
        // seven share quad batch 0.
        UIPictureRenderState& pieceRender = piece->PictureRenderState();
        if (i < kRoundedRectStripCount)
            pieceRender.mappingScale = Vector(0.0f, 0.0f, 0.0f, 0.0f);
        pieceRender.renderGatheringChannel = 0;
    }
    // Laid out for the starting size before the render side can see them.
    _ApplySize(RenderState().size);
    for (UIPicture* piece : m_pieces)
        AddChild(piece);
}

void UIRoundedRect::SetCornerRadius(float radius)
{
    BeginCommand(&UIRoundedRect::_OnRenderCommand, kUIRoundedRectCommand, sizeof(float)).Write(radius);
}

void UIRoundedRect::SetCornerTexture(const char* name)
{
    for (UIPicture* piece : m_pieces)
        if (piece != nullptr)
            piece->SetTexture(name, 0, -1);
}

void UIRoundedRect::_ApplySize(const Vector& size)
{
    UIElement::_ApplySize(size);
    const float w = size.x;
    const float h = size.y;
    const float r = std::max(0.0f, std::min(std::min(h, w), m_renderCornerRadius));
    const float cornerX[4] = {r, w - r, r, w - r};
    const float cornerY[4] = {r, r, h - r, h - r};
    for (i32 i = 0; i < 4; ++i)
        PlaceRoundedRectPiece(m_pieces[kRoundedRectFirstCorner + i], cornerX[i], cornerY[i],
                              kRoundedRectCornerTurns[i], r, r);
    // Where the corners meet (a radius above half the side) the strips
    // between them are empty rather than turned inside out.
    const float stripWidth = std::max(0.0f, w - 2.0f * r);
    const float bandHeight = std::max(0.0f, h - 2.0f * r);
    PlaceRoundedRectPiece(m_pieces[kRoundedRectTopStrip], r, 0.0f, 0.0f, stripWidth, r);
    PlaceRoundedRectPiece(m_pieces[kRoundedRectMiddleBand], 0.0f, r, 0.0f, w, bandHeight);
    PlaceRoundedRectPiece(m_pieces[kRoundedRectBottomStrip], r, h - r, 0.0f, stripWidth, r);
}

void UIRoundedRect::_OnRenderCommand(u32 kind, RenderTaskReader& reader)
{
    if (UIElement* element = reader.ReadPointer<UIElement>())
        static_cast<UIRoundedRect*>(element)->_ExecuteRenderCommand(kind, reader);
}

void UIRoundedRect::_ExecuteRenderCommand(u32 kind, RenderTaskReader& reader)
{
    if (kind == kUIRoundedRectCommand)
    {
        m_renderCornerRadius = reader.Read<float>();
        _ApplySize(RenderState().size);
        return;
    }
    UIElement::_ExecuteRenderCommand(kind, reader);
}

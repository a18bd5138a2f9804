#pragma once
#include "ui/UIElement.h"

class UIPicture;

// A rectangle with rounded corners, drawn only through its seven child
// pictures: three strips (top, middle band, bottom), then the four corners.
// Main thread, except the render members.
class UIRoundedRect : public UIElement
{
public:
    static constexpr i32 kPieceCount = 7;

    // Both arguments are accepted for the script constructor and ignored.
    UIRoundedRect(bool unusedFlag = false, const char* unusedText = nullptr);

    // Piece `index` in the order above; null out of range.
    UIPicture* GetPiece(i32 index) const
    {
        return index >= 0 && index < kPieceCount ? m_pieces[index] : nullptr;
    }
    float GetRenderCornerRadius() const { return m_renderCornerRadius; }

    // Main thread: the render side lays the pieces out again with the new
    // radius.
    void SetCornerRadius(float radius = 0.0f);
    // Main thread: the texture `name` (a quarter circle) on all seven
    // pieces, strips first, with the default sampler mode.
    void SetCornerTexture(const char* name);

    // Render thread: the size, then the pieces laid out with r = the
    // smallest of width, height and radius: corners of r x r, the top and
    // bottom strips between them, the middle band across the whole width.
    void _ApplySize(const Vector& size) override;

    // Kind 73 (f32 corner radius).
    static void _OnRenderCommand(u32 kind, RenderTaskReader& reader);
    void _ExecuteRenderCommand(u32 kind, RenderTaskReader& reader) override;

private:
    // Children of this element: released and freed with it.
    UIPicture* m_pieces[kPieceCount] = {};
    float m_renderCornerRadius = 10.0f;
};

#pragma once
#include "core/math/Matrix.h"
#include "platform/Types.h"

#include <vector>

class VornexRenderer;

// Nested scissor clipping of the UI: a stack of screen rectangles in
// normalised device coordinates (left, top, right, bottom; x to the right,
// y upwards, so top >= bottom), each the intersection of an element's
// rectangle with the one below. The device's scissor rectangle follows the
// top; the test is on while the stack holds anything. Pending screen quads
// are drawn before the scissor changes, so each is clipped by the rectangle
// that was current when it was added; UI quads also clamp themselves to the
// top (GetTop).
//
// One instance for the program (GetScreenClipStack), working on the
// program's renderer. Render thread only, not locked.
class ScreenClipStack
{
public:
    // Pushes the element's screen rectangle, its corners (0, 0) to `size`
    // placed by `transform` and then by the render camera's view-projection,
    // intersected with the current top; a rectangle that lies outside its
    // parent collapses to zero width or height at the parent's border.
    void Push(const Matrix& transform, const Vector& size);
    // Drops the top: the scissor rectangle follows the new top, or the
    // scissor test goes off when the stack is empty. Nothing (logged) on an
    // empty stack.
    void Pop();
    // The top rectangle; false when the stack is empty.
    bool GetTop(Vector& rectangle) const;
    u32 GetDepth() const { return static_cast<u32>(m_rectangles.size()); }

    // The scissor rectangle in target pixels of a rectangle in normalised
    // device coordinates, with the letterbox offset (offsetX, offsetY) and
    // the viewport size: left and top at least 0, right and bottom at least
    // 1.
    struct PixelRect
    {
        i32 left = 0;
        i32 top = 0;
        i32 right = 0;
        i32 bottom = 0;
    };
    static PixelRect ToPixels(const Vector& rectangle, i32 offsetX, i32 offsetY, u32 viewportWidth,
                              u32 viewportHeight);

private:
    void ApplyTop(VornexRenderer& renderer) const;

    std::vector<Vector> m_rectangles;
};

ScreenClipStack& GetScreenClipStack();

// The UI's nested scissor rectangles. Render thread only.
#include "renderer/screen/ScreenClipStack.h"

#include "core/log/GameConsole.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "renderer/VornexRenderer.h"

#include <algorithm>

// The stack is built on the first call, and later calls return the same object, so nested elements
// share one stack.
ScreenClipStack& GetScreenClipStack()
{
    static ScreenClipStack stack;
    return stack;
}

ScreenClipStack::PixelRect ScreenClipStack::ToPixels(const Vector& rectangle, i32 offsetX, i32 offsetY,
                                                     u32 viewportWidth, u32 viewportHeight)
{
    const float width = static_cast<float>(viewportWidth);
    const float height = static_cast<float>(viewportHeight);
    // Normalised x -1..1 runs over the viewport's columns left to right,
    // y 1..-1 over its rows top to bottom; partial pixels are cut toward the
    // edge the coordinate came from.
    PixelRect pixels;
    // The inner product is zero or negative for x of -1 or more, so subtracting the truncated
    // value adds whole pixels. With a width of 1280 and offset 0, x = 0 gives -640 and so column
    // 640.
    pixels.left = offsetX - static_cast<i32>((rectangle.x + 1.0f) * -0.5f * width);
    pixels.top = offsetY - static_cast<i32>((rectangle.y * 0.5f - 0.5f) * height);
    pixels.right = offsetX - static_cast<i32>((rectangle.z + 1.0f) * -0.5f * width);
    pixels.bottom = offsetY - static_cast<i32>((rectangle.w * 0.5f - 0.5f) * height);
    // Only the low side is limited here; a right or bottom edge beyond the viewport passes through
    // unchanged.
    pixels.left = std::max(pixels.left, 0);
    pixels.top = std::max(pixels.top, 0);
    pixels.right = std::max(pixels.right, 1);
    pixels.bottom = std::max(pixels.bottom, 1);
    return pixels;
}

// Needs a non-empty stack, since it reads back(). Entries stay normalised, and the letterbox and
// viewport are read afresh on each call.
void ScreenClipStack::ApplyTop(VornexRenderer& renderer) const
{
    const DeviceSettings& settings = renderer.GetRenderSettings();
    RenderingDeviceDirectXPC& device = renderer.GetDevice();
    const PixelRect pixels = ToPixels(m_rectangles.back(), static_cast<i32>(settings.letterboxX),
                                      static_cast<i32>(settings.letterboxY), device.GetViewportWidth(),
                                      device.GetViewportHeight());
    device.SetScissorRect(pixels.left, pixels.top, pixels.right, pixels.bottom);
}

void ScreenClipStack::Push(const Matrix& transform, const Vector& size)
{
    VornexRenderer& renderer = GetVornexRenderer();
    Matrix placement;
    placement.Mul(renderer.GetRenderCamera().GetViewProjection(), transform); // the element's transform first
    // All four corners are needed because a rotated element can have any of them outermost; the
    // clip is then its axis-aligned bounding box, not the rotated shape.
    const Vector corners[4] = {
        Vector(0.0f, 0.0f, 0.0f, 1.0f),
        Vector(size.x, 0.0f, 0.0f, 1.0f),
        Vector(0.0f, size.y, 0.0f, 1.0f),
        Vector(size.x, size.y, 0.0f, 1.0f),
    };
    Vector rectangle;
    for (u32 i = 0; i < 4; ++i)
    {
        Vector corner = corners[i];
        corner.TransformHomogen(placement);
        if (i == 0)
        {
            // The first corner seeds both extremes, so the box needs no artificial starting
            // limits.
            rectangle = Vector(corner.x, corner.y, corner.x, corner.y);
            continue;
        }
        rectangle.x = std::min(rectangle.x, corner.x);
        rectangle.y = std::max(rectangle.y, corner.y);
        rectangle.z = std::max(rectangle.z, corner.x);
        rectangle.w = std::min(rectangle.w, corner.y);
    }
    // Pending quads keep the scissor they were added under.
    renderer._FlushAllQuadBatches();
    if (m_rectangles.empty())
    {
        renderer.GetDevice().SetScissorTest(true);
    }
    else
    {
        // The intersection takes the inner edge on each side; as y points up, that is the lower
        // top and the higher bottom.
        const Vector& parent = m_rectangles.back();
        rectangle.x = std::max(rectangle.x, parent.x);
        rectangle.y = std::min(rectangle.y, parent.y);
        rectangle.z = std::min(rectangle.z, parent.z);
        rectangle.w = std::max(rectangle.w, parent.w);
    }
    // Without overlap the edges cross: a child at 0.7..0.9 in a parent at -0.5..0.5 gives left
    // 0.7, right 0.5, and right becomes 0.7. Anything pushed on top of it collapses too.
    if (rectangle.z <= rectangle.x)
        rectangle.z = rectangle.x;
    if (rectangle.y <= rectangle.w)
        rectangle.y = rectangle.w;
    m_rectangles.push_back(rectangle);
    ApplyTop(renderer);
}

void ScreenClipStack::Pop()
{
    if (m_rectangles.empty())
    {
        GameConsole::PrintWarningMessage(kChannelRenderer, "Screen clip stack popped while empty");
        return;
    }
    VornexRenderer& renderer = GetVornexRenderer();
    // Must come before the scissor changes, so pending quads are still clipped by the entry being
    // removed.
    renderer._FlushAllQuadBatches();
    m_rectangles.pop_back();
    if (m_rectangles.empty())
        renderer.GetDevice().SetScissorTest(false);
    else
        ApplyTop(renderer);
}

bool ScreenClipStack::GetTop(Vector& rectangle) const
{
    // On an empty stack the caller's rectangle is left untouched.
    if (m_rectangles.empty())
        return false;
    rectangle = m_rectangles.back();
    return true;
}

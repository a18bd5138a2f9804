// The rectangles of the scene copies, computed without the graphics
// interface.
#include "rendercore/device/RenderingDeviceBase.h"

#include <algorithm>

namespace
{
// trunc(size x fraction) clamped to 0..size; NaN counts as 0.
i32 CopyRectScaled(i32 size, float fraction)
{
    // Double holds every i32 exactly, which float does not above 2^24.
    const double value = static_cast<double>(size) * static_cast<double>(fraction);
    if (!(value > 0.0))
        return 0;
    // Tested before the cast, since converting a double outside the i32 range is undefined.
    if (value >= static_cast<double>(size))
        return size;
    return static_cast<i32>(value);
}
} // namespace

void RenderingDeviceBase::CopySceneRegionClamped(i32 left, i32 top, i32 right, i32 bottom)
{
    // The cap keeps the cast from turning negative, which would give std::clamp a low bound above
    // its high one.
    const i32 width = static_cast<i32>(std::min<u32>(m_frameConfiguration.renderWidth, 0x7FFFFFFFu));
    const i32 height = static_cast<i32>(std::min<u32>(m_frameConfiguration.renderHeight, 0x7FFFFFFFu));
    left = std::clamp(left, 0, width);
    right = std::clamp(right, 0, width);
    top = std::clamp(top, 0, height);
    bottom = std::clamp(bottom, 0, height);
    // A region outside the frame collapses here: at width 1280, edges 1300 and 1400 both become
    // 1280 and nothing is copied.
    if (left < right && top < bottom)
        CopySceneRegion(left, top, right, bottom);
}

void RenderingDeviceBase::ComputeCopyRects(const float* region, TargetRect& source, TargetRect& reduced,
                                           i32 width, i32 height, i32 offsetX, i32 offsetY) const
{
    const FrameConfiguration& frame = m_frameConfiguration;
    if (width == -1)
        width = static_cast<i32>(frame.renderWidth);
    if (height == -1)
        height = static_cast<i32>(frame.renderHeight);
    const float w = region[0];
    const float h = region[1];
    const float x = region[2];
    const float y = region[3];
    // Edges are truncated separately and the offset is added after the clamp: width 1000, x 0.25,
    // w 0.5 and offset 40 give 290 to 790.
    source.left = CopyRectScaled(width, x) + offsetX;
    source.right = CopyRectScaled(width, x + w) + offsetX;
    source.top = CopyRectScaled(height, y) + offsetY;
    source.bottom = CopyRectScaled(height, y + h) + offsetY;
    const i32 reducedWidth = static_cast<i32>(frame.reducedWidth);
    const i32 reducedHeight = static_cast<i32>(frame.reducedHeight);
    // The reduced rectangle takes the same fractions of its own size, without the offset or the
    // caller's width and height.
    reduced.left = CopyRectScaled(reducedWidth, x);
    reduced.right = CopyRectScaled(reducedWidth, x + w);
    reduced.top = CopyRectScaled(reducedHeight, y);
    reduced.bottom = CopyRectScaled(reducedHeight, y + h);
}

/*
 * Turns a world-placed box into the pixel rectangle around its projection. The extent is gathered
 * over the corners in -1..1 screen units, then flipped vertically, widened and scaled to pixels.
 */
#include "renderer/thread/RefractionRegion.h"

#include "core/math/Vector.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kRefractionMargin = 0.01f;
constexpr i32 kRefractionPixelMargin = 10;

float RefractionClamp01(float value)
{
    return std::min(std::max(value, 0.0f), 1.0f);
}
} // namespace

RefractionRect ComputeRefractionRect(const BoundingBox4& box, const Matrix& world,
                                     const Matrix& viewProjection, u32 width, u32 height)
{
    Matrix toClip;
    toClip.Mul(viewProjection, world); // world acts first
    // The extent starts inverted at the opposite screen edges. A box wholly off the right, with x
    // in 2..3, therefore keeps minX at 1 and ends as a thin strip at the right edge.
    float minX = 1.0f;
    float minY = 1.0f;
    float maxX = -1.0f;
    float maxY = -1.0f;
    bool behind = false;
    for (u32 corner = 0; corner < 8 && !behind; ++corner)
    {
        Vector point;
        box.GetVertex(point, corner);
        point.w = 1.0f;
        Vector clip;
        Vector::Transform(clip, toClip, point);
        // Dividing by a negative w would mirror the corner to the other side of the screen, so one
        // such corner makes the whole extent meaningless.
        if (clip.w < 0.0f)
        {
            behind = true;
            break;
        }
        const float x = clip.x / clip.w;
        const float y = clip.y / clip.w;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    if (behind)
    {
        minX = -1.0f;
        minY = -1.0f;
        maxX = 1.0f;
        maxY = 1.0f;
    }
    // Texture space runs downwards: the top edge comes from the largest y.
    const float u0 = RefractionClamp01(0.5f + 0.5f * minX - kRefractionMargin);
    const float u1 = RefractionClamp01(0.5f + 0.5f * maxX + kRefractionMargin);
    const float v0 = RefractionClamp01(0.5f - 0.5f * maxY - kRefractionMargin);
    const float v1 = RefractionClamp01(0.5f - 0.5f * minY + kRefractionMargin);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    RefractionRect rect;
    // With width 1000 and x in -0.5..0.5, u runs 0.24..0.76, giving left 230 and right 770. The
    // clamp to 0..1 came earlier, so left can reach -10 and right width + 10.
    rect.left = static_cast<i32>(std::lround(u0 * w)) - kRefractionPixelMargin;
    rect.top = static_cast<i32>(std::lround(v0 * h)) - kRefractionPixelMargin;
    rect.right = static_cast<i32>(std::lround(u1 * w)) + kRefractionPixelMargin;
    rect.bottom = static_cast<i32>(std::lround(v1 * h)) + kRefractionPixelMargin;
    return rect;
}

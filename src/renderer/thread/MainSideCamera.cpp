/*
 * Derives a camera's matrices, frustum planes and bounding box from its view and projection. The
 * combined matrix and its inverse come first, because the planes are made from the one and the box
 * from the other.
 */
#include "renderer/thread/MainSideCamera.h"

#include <algorithm>

namespace
{
// A point is inside where ax + by + cz + d >= 0. In order: z >= 0, z <= 1, x <= 1, x >= -1, y <=
// 1, y >= -1.
constexpr Vector kClipSpacePlanes[MainSideCamera::kFrustumPlanes] = {
    Vector(0.0f, 0.0f, 1.0f, 0.0f), Vector(0.0f, 0.0f, -1.0f, 1.0f), Vector(-1.0f, 0.0f, 0.0f, 1.0f),
    Vector(1.0f, 0.0f, 0.0f, 1.0f), Vector(0.0f, -1.0f, 0.0f, 1.0f), Vector(0.0f, 1.0f, 0.0f, 1.0f)};
} // namespace

void MainSideCamera::Compute(const Matrix& view, const Matrix& projection)
{
    View = view;
    Projection = projection;
    ViewProjection.Mul(projection, view); // view acts first
    InverseView.Inverse(view);
    TransposedInverseView.Transpose(InverseView);
    InverseViewProjection.Inverse(ViewProjection);

    Matrix transposed;
    // Planes transform by the inverse transpose. Going back from clip space that is the transpose
    // of ViewProjection itself, so no further inverse is needed.
    transposed.Transpose(ViewProjection);
    for (int i = 0; i < kFrustumPlanes; ++i)
        Vector::TransformPlane(FrustumPlanes[i], transposed, kClipSpacePlanes[i]);

    BoundingBox4 box = BoundingBox4::INVALID;
    for (int corner = 0; corner < 8; ++corner) // x fastest, then y, then z
    {
        Vector point;
        // Each bit of `corner` picks one side: corner 5 (binary 101) is x = 1, y = -1, z = 1.
        // Depth runs from 0 to 1, matching the planes above.
        point.LoadTransformHomogen(InverseViewProjection,
                                   Vector((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                                          (corner & 4) ? 1.0f : 0.0f, 1.0f));
        box.min = Vector(std::min(box.min.x, point.x), std::min(box.min.y, point.y),
                         std::min(box.min.z, point.z), 1.0f);
        box.max = Vector(std::max(box.max.x, point.x), std::max(box.max.y, point.y),
                         std::max(box.max.z, point.z), 1.0f);
    }
    FrustumBox = box;
}

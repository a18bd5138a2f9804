#include "renderer/PathDebugGeometry.h"

namespace
{
Dynarray<Vector>& DisplayedPath()
{
    static Dynarray<Vector> path;
    return path;
}
} // namespace

void PathDebugGeometry::ReleaseDeviceBuffers()
{
    // No debug path lines hold device buffers yet.
}

void PathDebugGeometry::SetPath(const Vector* points, i32 count)
{
    Dynarray<Vector>& path = DisplayedPath();
    path.Clear();
    if (points == nullptr || count <= 0)
        return;
    if (!path.SetSize(count))
        return;
    for (i32 i = 0; i < count; ++i)
        path[i] = Vector(points[i].x, points[i].y, points[i].z, 1.0f);
}

const Dynarray<Vector>& PathDebugGeometry::GetPath()
{
    return DisplayedPath();
}

#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Vector.h"
#include "platform/Types.h"

// The character controllers' debug path lines: the renderer draws the last
// route a controller posted, as a list of points. The drawing itself is not
// here yet; the posted list is kept for its readers. Main thread.
class PathDebugGeometry
{
public:
    // Releases the lines' device buffers through the renderer, waiting.
    static void ReleaseDeviceBuffers();

    // Replaces the displayed route by `count` points (x, y, z of each used);
    // a count of 0 (or null points) clears the display.
    static void SetPath(const Vector* points, i32 count);
    static void ClearPath() { SetPath(nullptr, 0); }
    // The route on display, empty when cleared.
    static const Dynarray<Vector>& GetPath();
};

#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Vector.h"
#include "platform/Types.h"

// The character controllers' debug path lines: the last route a controller
// posted, drawn once per rendered frame as a line strip through its points
// in one colour over the picture, with the "Simple" states and the render
// camera.
//
// The main thread keeps the posted route (GetPath). Draw hands a route that
// changed since the last Draw to the render thread in pieces that fit the
// task blocks, then posts the draw (a deferred call); the render thread
// keeps its copy of the points and the vertex buffer made from them, which
// ReleaseDeviceBuffers drops (before a device reset and at engine close), as
// does the device's own close, and the next draw makes again. Main thread, except where noted.
class PathDebugGeometry
{
public:
    // The lines' colour (linear).
    static constexpr float kColour[4] = {1.0f, 0.85f, 0.1f, 1.0f};

    // Releases the lines' device buffer on the render thread and waits for
    // it; nothing when the renderer does not run.
    static void ReleaseDeviceBuffers();

    // Replaces the displayed route by `count` points (x, y, z of each used);
    // a count of 0 (or null points) clears the display.
    static void SetPath(const Vector* points, i32 count);
    static void ClearPath() { SetPath(nullptr, 0); }
    // The route on display, empty when cleared.
    static const Dynarray<Vector>& GetPath();

    // Once per rendered frame: sends a changed route, then draws a route of
    // two points or more. Nothing while the renderer does not run.
    static void Draw();

    // Render thread: drops the lines' device buffer. The renderer calls it
    // when its device closes, so that no buffer outlives the device that
    // made it; the next device makes its own at the next draw.
    static void _ReleaseDeviceBuffer();
    // Render thread: whether the lines hold a device buffer (tests).
    static bool _HasDeviceBuffer();
};

/*
 * Carries a debug route from the main thread to the render thread and draws it there as a line
 * strip. SetPath only replaces the main-side points and marks them changed; Draw sends a changed
 * route as a begin command and a run of appends, then posts the draw. RunPathCommand turns these
 * into the render-side copy, from which the next draw makes the vertex buffer. Each side keeps its
 * own static state, and the route crosses between them only through the command stream.
 */
#include "renderer/PathDebugGeometry.h"

#include "core/math/Matrix.h"
#include "rendercore/RenderTaskStream.h"
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/shaders/ShaderConstantRegistry.h"
#include "rendercore/thread/RenderThread.h"
#include "renderer/VornexRenderer.h"
#include "renderer/passes/DeviceObjectRelease.h"

#include <algorithm>
#include <vector>

namespace
{
// Sub-commands of the lines' deferred call; the draw is command 2.
enum PathDebugCommand : u32
{
    kPathBegin = 1,   // point count (4): the new route's length; its points follow
    kPathDraw = 2,    // none
    kPathAppend = 3,  // count (4), count points of 12 bytes
    kPathRelease = 4, // none
};

struct PathPoint
{
    float x;
    float y;
    float z;
};
// Points are read from the stream as raw bytes and the array is uploaded as it stands, so padding
// would break both.
static_assert(sizeof(PathPoint) == 12);

// Points per append: well inside one task block.
constexpr u32 kPointsPerAppend = 256;
// Drawn over the picture without touching its depth.
constexpr u32 kPathDepthAlways = 0;
constexpr u32 kPathDepthNoWrites = 0;

struct PathConstants
{
    Matrix ModelViewProjection;
    Vector MappingTransform;
    Vector Color;
};
static_assert(sizeof(PathConstants) == 96);
constexpr u32 kPathAutoConstants[] = {1, 0, 0};

// Main thread.
struct MainSidePath
{
    Dynarray<Vector> points;
    // The render thread's copy is not this route.
    bool changed = false;
};

MainSidePath& MainSide()
{
    static MainSidePath path;
    return path;
}

// Render thread.
struct RenderSidePath
{
    std::vector<PathPoint> points;
    DeviceVertexBuffer* buffer = nullptr;
    // The buffer holds other points than `points`.
    bool bufferStale = true;
};

RenderSidePath& RenderSide()
{
    static RenderSidePath path;
    return path;
}

void DrawRenderSidePath()
{
    RenderSidePath& path = RenderSide();
    // Fewer than two points make no line, and the check also keeps the size() - 1 below from
    // wrapping.
    if (path.points.size() < 2)
        return;
    VornexRenderer& renderer = GetVornexRenderer();
    const PipelineStateSets& sets = renderer.GetPipelineStateSets();
    RenderingPipelineStateBase* state = sets.GetSimpleState(PipelineStateSets::kSimplePositionOpaque);
    VertexDeclarationBase* declaration = sets.GetDeclaration(PipelineStateSets::kDeclarationPosition);
    if (state == nullptr || declaration == nullptr)
        return;
    // The buffer is sized to the exact point count, so a changed route needs a new one. If
    // creation fails, the stale mark is already cleared but the null buffer makes the next draw
    // try again.
    if (path.bufferStale || path.buffer == nullptr)
    {
        ReleaseDeviceBuffer(path.buffer);
        path.buffer = renderer.CreateVertexBuffer(static_cast<u32>(path.points.size() * sizeof(PathPoint)), 0,
                                                  0, path.points.data());
        path.bufferStale = false;
        if (path.buffer == nullptr)
            return;
    }
    RenderingDeviceDirectXPC& device = renderer.GetDevice();
    device.SelectDepthStencilState(kPathDepthAlways, kPathDepthNoWrites);
    device.SetMeshGeometry(declaration, path.buffer, nullptr, nullptr);
    device.ApplyPipelineState(state);
    PathConstants constants{};
    constants.Color = Vector(PathDebugGeometry::kColour[0], PathDebugGeometry::kColour[1],
                             PathDebugGeometry::kColour[2], PathDebugGeometry::kColour[3]);
    device.SetVertexShaderConstants(kShaderBlockPerDrawCall, &constants, sizeof(constants),
                                    kPathAutoConstants, Matrix::ONE);
    // A strip of n points has n - 1 lines: 5 points draw 4.
    device.DrawPrimitives(d3d::kLineStrip, 0, static_cast<u32>(path.points.size() - 1));
}

void RunPathCommand(u32 subCommand, RenderTaskReader& reader)
{
    RenderSidePath& path = RenderSide();
    switch (subCommand)
    {
    case kPathBegin:
        // The count is the route's length; its points follow in appends.
        reader.Read<u32>();
        path.points.clear();
        path.bufferStale = true;
        break;
    case kPathAppend:
    {
        // A count past the bytes left keeps only the whole points there.
        const u32 count = reader.Read<u32>();
        for (u32 i = 0; i < count; ++i)
        {
            PathPoint point{};
            if (!reader.Read(&point, sizeof(point)))
                break;
            path.points.push_back(point);
        }
        path.bufferStale = true;
        break;
    }
    case kPathDraw:
        DrawRenderSidePath();
        break;
    case kPathRelease:
        PathDebugGeometry::_ReleaseDeviceBuffer();
        break;
    default:
        break;
    }
}

// The begin command is sent even for an empty route, which is how clearing reaches the render-side
// copy. A route of 600 points goes out as one begin and appends of 256, 256 and 88 points.
void SendRoute(const Dynarray<Vector>& points)
{
    const u32 total = static_cast<u32>(points.Size());
    RenderTaskStream::BeginDeferredCall(&RunPathCommand, kPathBegin, sizeof(u32)).Write(total);
    for (u32 first = 0; first < total; first += kPointsPerAppend)
    {
        const u32 count = std::min(kPointsPerAppend, total - first);
        // The size covers the count and the points written below: 4 + 256 * 12 = 3076 bytes for a
        // full append.
        RenderTaskWriter writer = RenderTaskStream::BeginDeferredCall(
            &RunPathCommand, kPathAppend, static_cast<u32>(sizeof(u32) + count * sizeof(PathPoint)));
        writer.Write(count);
        for (u32 i = first; i < first + count; ++i)
        {
            const Vector& p = points[static_cast<i32>(i)];
            writer.Write(PathPoint{p.x, p.y, p.z});
        }
    }
}
} // namespace

void PathDebugGeometry::ReleaseDeviceBuffers()
{
    VornexRenderer& renderer = GetVornexRenderer();
    if (!renderer.IsRunning())
        return;
    RenderTaskStream::BeginDeferredCall(&RunPathCommand, kPathRelease, 0);
    // Waits, so that the buffer has been released by the time the caller goes on.
    renderer.FlushTasks(true);
}

void PathDebugGeometry::SetPath(const Vector* points, i32 count)
{
    MainSidePath& path = MainSide();
    // Set before the early returns, so that clearing the route is sent as a change too.
    path.changed = true;
    path.points.Clear();
    if (points == nullptr || count <= 0)
        return;
    if (!path.points.SetSize(count))
        return;
    for (i32 i = 0; i < count; ++i)
        path.points[i] = Vector(points[i].x, points[i].y, points[i].z, 1.0f);
}

const Dynarray<Vector>& PathDebugGeometry::GetPath()
{
    return MainSide().points;
}

void PathDebugGeometry::Draw()
{
    // Returning before the changed mark is cleared keeps a route posted while the renderer is
    // stopped; the first Draw after it starts sends it.
    if (!GetVornexRenderer().IsRunning())
        return;
    MainSidePath& path = MainSide();
    if (path.changed)
    {
        SendRoute(path.points);
        path.changed = false;
    }
    if (path.points.Size() >= 2)
        RenderTaskStream::BeginDeferredCall(&RunPathCommand, kPathDraw, 0);
}

// The points stay, so the next draw can rebuild the buffer without the route being sent again.
void PathDebugGeometry::_ReleaseDeviceBuffer()
{
    RenderSidePath& path = RenderSide();
    ReleaseDeviceBuffer(path.buffer);
    path.bufferStale = true;
}

bool PathDebugGeometry::_HasDeviceBuffer()
{
    return RenderSide().buffer != nullptr;
}

#pragma once
#include "platform/Types.h"
#include "rendercore/states/VertexDeclarationDesc.h"
#include "renderer/passes/DeviceLifetimeHook.h"

class DeviceIndexBuffer;
class DeviceVertexBuffer;
class VertexDeclarationBase;

// The small vertex buffers every graph entity draws through. They hold no
// positions of any graph: each vertex says where it lies along and across
// one item (x along 0..1, y across -0.5..0.5) and in z which slot of the
// constant batch places it; the "Graph" vertex shaders put it in the world
// from the batched vectors. So one set serves every graph.
//
//   segments  kSegmentsPerBatch quads; quad i: (0, -0.5, i), (1, -0.5, i),
//             (1, 0.5, i), (0, 0.5, i), indices 4i + (0, 1, 2, 0, 2, 3)
//   curves    kCurvesPerBatch strips of kCurvePoints point pairs; point j of
//             strip i: (j / 7, -0.5, i) then (j / 7, 0.5, i); for
//             g = 2j + 16i (j < 7) the indices g, g + 3, g + 1, g, g + 2, g + 3
//   markers   kMarkersPerBatch triangles, no indices; triangle i:
//             (0, -0.5, i), (0, 0.5, i), (1, 0, i)
//
// They follow the device's lifetime through the renderer's graph-entity hook
// slot (see InstallGraphRendering). Render thread only.
class GraphDeviceGeometry final : public DeviceLifetimeHook
{
public:
    static constexpr u32 kSegmentsPerBatch = 8;
    static constexpr u32 kCurvesPerBatch = 4;
    static constexpr u32 kMarkersPerBatch = 8;
    static constexpr u32 kCurvePoints = 8;
    static constexpr u32 kVerticesPerSegment = 4;
    static constexpr u32 kTrianglesPerSegment = 2;
    static constexpr u32 kVerticesPerCurve = 2 * kCurvePoints;
    static constexpr u32 kTrianglesPerCurve = 2 * (kCurvePoints - 1);
    static constexpr u32 kVertexStride = 12;

    // One FLOAT3 POSITION element in stream 0, stride 12.
    static VertexDeclarationDesc DeclarationDescription();

    // Releases what exists, then makes the declaration and the five buffers;
    // what the device cannot make stays null.
    void Create(RenderingDeviceBase& device);
    // Releases whatever exists; harmless twice.
    void Release();
    void CreateDeviceObjects(RenderingDeviceBase& device) override { Create(device); }
    void ReleaseDeviceObjects(RenderingDeviceBase& device) override
    {
        (void)device;
        Release();
    }

    // Null while not created.
    VertexDeclarationBase* GetDeclaration() const { return m_declaration; }
    DeviceVertexBuffer* GetSegmentVertices() const { return m_segmentVertices; }
    DeviceIndexBuffer* GetSegmentIndices() const { return m_segmentIndices; }
    DeviceVertexBuffer* GetCurveVertices() const { return m_curveVertices; }
    DeviceIndexBuffer* GetCurveIndices() const { return m_curveIndices; }
    DeviceVertexBuffer* GetMarkerVertices() const { return m_markerVertices; }

private:
    VertexDeclarationBase* m_declaration = nullptr;
    DeviceVertexBuffer* m_segmentVertices = nullptr;
    DeviceIndexBuffer* m_segmentIndices = nullptr;
    DeviceVertexBuffer* m_curveVertices = nullptr;
    DeviceIndexBuffer* m_curveIndices = nullptr;
    DeviceVertexBuffer* m_markerVertices = nullptr;
};

// The one instance the graph contexts draw with.
GraphDeviceGeometry& GetGraphDeviceGeometry();

/*
 * Builds the shared vertex and index buffers for line quads, curve strips and arrow triangles.
 * Create fills two CPU arrays for one shape at a time, uploads them and reuses the arrays for the
 * next shape. The z of each vertex is its slot number, which must match the order in which the
 * graph contexts fill their constant batches. Create and Release run as the device comes and goes,
 * and one process-wide instance holds the results.
 */
#include "scene/rendering/GraphDeviceGeometry.h"

#include "rendercore/device/RenderingDeviceBase.h"
#include "rendercore/states/VertexDeclaration.h"
#include "renderer/passes/DeviceObjectRelease.h"
#include "renderer/passes/PipelineStateSets.h"

#include <vector>

namespace
{
struct GraphVertex
{
    float x, y, z;
};
// The vertex arrays are uploaded as raw bytes, so the struct must be exactly three packed floats
// to fit the declaration's stride.
static_assert(sizeof(GraphVertex) == GraphDeviceGeometry::kVertexStride);

// Edges at -0.5 and 0.5 make an item one unit wide in total, so a width scale multiplies the full
// width and not half of it.
constexpr float kHalfWidth = 0.5f;

// Size in bytes, not elements: the 32 segment vertices give 32 * 12 = 384.
template <typename Item> u32 Bytes(const std::vector<Item>& items)
{
    return static_cast<u32>(items.size() * sizeof(Item));
}

// Static buffers in the default pool: the hook makes them again after every
// reset.
DeviceVertexBuffer* MakeVertices(RenderingDeviceBase& device, const std::vector<GraphVertex>& vertices)
{
    return device.CreateVertexBuffer(vertices.data(), Bytes(vertices), false, false);
}

DeviceIndexBuffer* MakeIndices(RenderingDeviceBase& device, const std::vector<u16>& indices)
{
    return device.CreateIndexBuffer(indices.data(), Bytes(indices), false, false);
}
} // namespace

VertexDeclarationDesc GraphDeviceGeometry::DeclarationDescription()
{
    // The renderer's own position declaration is exactly this one.
    return PipelineStateSets::DeclarationDescription(PipelineStateSets::kDeclarationPosition);
}

void GraphDeviceGeometry::Create(RenderingDeviceBase& device)
{
    // Releasing first lets Create be called again without leaking the previous set of objects.
    Release();
    m_declaration = device.GetVertexDeclaration(DeclarationDescription());

    std::vector<GraphVertex> vertices;
    std::vector<u16> indices;
    for (u32 i = 0; i < kSegmentsPerBatch; ++i)
    {
        const float slot = static_cast<float>(i);
        vertices.push_back({0.0f, -kHalfWidth, slot});
        vertices.push_back({1.0f, -kHalfWidth, slot});
        vertices.push_back({1.0f, kHalfWidth, slot});
        vertices.push_back({0.0f, kHalfWidth, slot});
        // Both triangles share the diagonal from corner 0 to corner 2. For segment 1 the base is
        // 4, giving 4, 5, 6, 4, 6, 7; the last segment ends at index 31.
        for (u16 corner : {0, 1, 2, 0, 2, 3})
            indices.push_back(static_cast<u16>(kVerticesPerSegment * i + corner));
    }
    m_segmentVertices = MakeVertices(device, vertices);
    m_segmentIndices = MakeIndices(device, indices);

    vertices.clear();
    indices.clear();
    for (u32 i = 0; i < kCurvesPerBatch; ++i)
    {
        const float slot = static_cast<float>(i);
        for (u32 j = 0; j < kCurvePoints; ++j)
        {
            // Dividing by the number of gaps, 7, and not by the 8 points makes the last pair land
            // exactly on 1, the end of the curve.
            const float along = static_cast<float>(j) / static_cast<float>(kCurvePoints - 1);
            vertices.push_back({along, -kHalfWidth, slot});
            vertices.push_back({along, kHalfWidth, slot});
        }
        // Eight point pairs bound seven quads, so the loop stops one pair early; each quad also
        // uses the pair after its own.
        for (u32 j = 0; j + 1 < kCurvePoints; ++j)
        {
            const u32 g = 2 * j + kVerticesPerCurve * i;
            // Even vertices lie on the -0.5 edge and odd ones on the 0.5 edge. With j = 0 and i =
            // 1, g is 16 and the quad is 16, 19, 17, 16, 18, 19. The highest index is 12 + 48 + 3
            // = 63, well within 16 bits.
            for (u32 offset : {0u, 3u, 1u, 0u, 2u, 3u})
                indices.push_back(static_cast<u16>(g + offset));
        }
    }
    m_curveVertices = MakeVertices(device, vertices);
    m_curveIndices = MakeIndices(device, indices);

    // Markers are drawn straight from the vertex list, so no index array is prepared and the old
    // indices may stay.
    vertices.clear();
    for (u32 i = 0; i < kMarkersPerBatch; ++i)
    {
        const float slot = static_cast<float>(i);
        vertices.push_back({0.0f, -kHalfWidth, slot});
        vertices.push_back({0.0f, kHalfWidth, slot});
        vertices.push_back({1.0f, 0.0f, slot});
    }
    m_markerVertices = MakeVertices(device, vertices);
}

void GraphDeviceGeometry::Release()
{
    ReleaseDeviceBuffer(m_segmentVertices);
    ReleaseDeviceBuffer(m_segmentIndices);
    ReleaseDeviceBuffer(m_curveVertices);
    ReleaseDeviceBuffer(m_curveIndices);
    ReleaseDeviceBuffer(m_markerVertices);
    ReleaseStateObject(m_declaration);
}

GraphDeviceGeometry& GetGraphDeviceGeometry()
{
    // Constructed on the first call with all pointers null, so callers can get the instance before
    // any device exists and must check what they take from it.
    static GraphDeviceGeometry s_geometry;
    return s_geometry;
}

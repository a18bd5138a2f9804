#pragma once
#include "core/math/Matrix.h"
#include "platform/Types.h"

#include <vector>

struct BoundingBox4;
class RenderingContextBase;
class RenderingDeviceDirectXPC;
class DeviceIndexBuffer;
class DeviceVertexBuffer;
struct SceneContextEntry;
class VornexRenderer;

// What the grid projects boxes with: the render camera's view-projection,
// the render size (the pixel margin: 3 pixels on every side; none when
// either size is 0), whether the device uses the simplified pipeline (no
// pixel margin) and the project's "Mobile Outline margin offset" (clip
// units added on every side).
struct OutlineGridView
{
    Matrix viewProjection = Matrix::ONE;
    u32 renderWidth = 0;
    u32 renderHeight = 0;
    bool simplified = false;
    float marginOffset = 0.0f;

    // The renderer's render camera and device, the project configuration.
    static OutlineGridView FromRenderer(VornexRenderer& renderer);
};

// The coarse screen grid the outline passes draw through: the screen
// rectangles of the outlined contexts marked on 40 x 24 cells, then turned
// into quads per outline class (class 0 any group, classes 1-4 the groups
// 1-4), whose indices index one static grid of 41 x 25 points. Only these
// quads are ever drawn by the outline passes. Render thread only.
class OutlineCoverageGrid
{
public:
    static constexpr u32 kColumns = 40;
    static constexpr u32 kRows = 24;
    static constexpr u32 kClasses = 5;
    static constexpr u32 kGridVertices = (kColumns + 1) * (kRows + 1);
    static constexpr u32 kIndexBufferBytes = 115200;

    // Nothing outlined, all cells and quad counts 0.
    void Reset();
    // The projection the next builds mark with (see OutlineGridView).
    void SetView(const OutlineGridView& view) { m_view = view; }
    const OutlineGridView& GetView() const { return m_view; }
    // Marks every entry whose outline mask (for the entry's flags) shares a
    // bit with `mask` and builds the quads; with mask 0 only clears (the
    // index list and buffers keep their contents).
    void Build(u32 mask, u32 count, const SceneContextEntry* entries);
    // Marks one context's placed box with its outline bits.
    void _MarkBounds(const BoundingBox4& box, const Matrix& world, u32 bits);
    // Runs per class into the index list, the upload and the class starts.
    void _BuildIndices();

    // Device objects: the grid points and the two index buffers (zeroed, so
    // that a draw before the first upload reads only vertex 0). Created with
    // the post-processing states, kept across resets; the device takes the
    // uploads of later builds until ReleaseDeviceObjects. Tests may ask for
    // smaller index buffers.
    void CreateDeviceObjects(RenderingDeviceDirectXPC& device, u32 indexBufferBytes = kIndexBufferBytes);
    void ReleaseDeviceObjects();
    DeviceVertexBuffer* GetVertexBuffer() const { return m_vertexBuffer; }
    // The index buffer written last.
    DeviceIndexBuffer* GetDrawIndexBuffer() const;

    u8 GetPresentBits() const { return m_presentBits; }
    u8 GetCell(u32 row, u32 column) const { return m_cells[row][column]; }
    u32 GetQuadCount(u32 outlineClass) const { return m_quadCounts[outlineClass]; }
    u32 GetClassStart(u32 outlineClass) const { return m_classStarts[outlineClass]; }
    const std::vector<u16>& GetIndices() const { return m_indices; }
    bool GetUploadToggle() const { return m_uploadToggle; }

private:
    u8 m_presentBits = 0;
    u8 m_cells[kRows][kColumns] = {};
    u32 m_quadCounts[kClasses] = {};
    u32 m_classStarts[kClasses] = {};
    DeviceVertexBuffer* m_vertexBuffer = nullptr;
    DeviceIndexBuffer* m_indexBuffers[2] = {};
    // The index list: its storage stays between builds.
    std::vector<u16> m_indices;
    // Set: the next upload writes the first index buffer, clear: the
    // second; flips after each upload. Starts clear.
    bool m_uploadToggle = false;
    // The device of the buffers (null: builds upload nothing).
    RenderingDeviceDirectXPC* m_device = nullptr;
    OutlineGridView m_view;
};

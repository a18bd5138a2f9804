// The outline coverage grid.
#include "renderer/post/OutlineCoverageGrid.h"

void OutlineCoverageGrid::Reset()
{
    m_presentBits = 0;
    for (auto& row : m_cells)
        for (u8& cell : row)
            cell = 0;
    for (u32& count : m_quadCounts)
        count = 0;
}

void OutlineCoverageGrid::Build(u32 mask, u32 count, const SceneContextEntry* entries)
{
    (void)mask;
    (void)count;
    (void)entries;
    Reset();
}

void OutlineCoverageGrid::_MarkBounds(const BoundingBox4& box, const Matrix& world, u32 bits)
{
    (void)box;
    (void)world;
    (void)bits;
}

void OutlineCoverageGrid::_BuildIndices() {}
void OutlineCoverageGrid::CreateDeviceObjects(RenderingDeviceDirectXPC& device)
{
    (void)device;
}
void OutlineCoverageGrid::ReleaseDeviceObjects() {}

DeviceIndexBuffer* OutlineCoverageGrid::GetDrawIndexBuffer() const
{
    return m_indexBuffers[m_uploadToggle ? 1 : 0];
}

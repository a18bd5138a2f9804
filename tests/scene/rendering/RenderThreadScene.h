#pragma once
#include "core/math/Matrix.h"
#include "rendercore/RenderTaskStream.h"
#include "renderer/VornexRenderer.h"
#include "renderer/thread/ShadowCasterGrid.h"
#include "scene/rendering/EntityRenderingContext.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <utility>

namespace rendertest
{
// Runs the render task stream on its own thread over a 100 x 100
// shadow-caster grid of 10 x 10 cells (origin 0, 0), so every command is decoded by the
// real handler on another thread. Checks at the end that every deferred call
// read exactly its bytes.
class RenderThreadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GetVornexRenderer().ResetShadowCasterGrid(
            BoundingBox4{Vector(0.0f, -10.0f, 0.0f, 1.0f), Vector(100.0f, 10.0f, 100.0f, 1.0f)}, 10.0f);
        m_misreadAtStart = RenderTaskStream::GetMisreadTaskCount();
        RenderTaskStream::StartThread();
    }
    void TearDown() override
    {
        RenderTaskStream::StopThread();
        EXPECT_EQ(RenderTaskStream::GetMisreadTaskCount(), m_misreadAtStart);
        GetVornexRenderer().ResetShadowCasterGrid(BoundingBox4::INVALID, 0.0f);
    }
    static void Sync() { RenderTaskStream::FlushTasks(true); }

private:
    u64 m_misreadAtStart = 0;
};

using CellSet = std::set<std::pair<i32, i32>>;

// Every grid cell listing `context`; checks each cell stays sorted by
// address on the way.
inline CellSet CellsOf(const EntityRenderingContext* context)
{
    CellSet cells;
    ShadowCasterGrid& grid = GetVornexRenderer().GetShadowCasterGrid();
    for (u32 x = 0; x < grid.GetCellsAlongX(); ++x)
    {
        for (u32 z = 0; z < grid.GetCellsAlongZ(); ++z)
        {
            const Dynarray<ShadowCasterEntry>& cell = grid.GetCell(x, z).Casters;
            for (i32 i = 1; i < cell.Size(); ++i)
                EXPECT_LE(cell[i - 1].Context, cell[i].Context);
            if (ShadowCasterGridCell::Contains(cell, context))
                cells.insert({static_cast<i32>(x), static_cast<i32>(z)});
        }
    }
    return cells;
}

inline CellSet Rect(i32 x0, i32 z0, i32 x1, i32 z1)
{
    CellSet cells;
    for (i32 x = x0; x < x1; ++x)
        for (i32 z = z0; z < z1; ++z)
            cells.insert({x, z});
    return cells;
}

inline Matrix At(float x, float z)
{
    Matrix m = Matrix::ONE;
    m.rows[3] = Vector(x, 0.0f, z, 1.0f);
    return m;
}

// A context that reports where it was deleted and where its grid cells were
// last updated.
class ProbeContext : public EntityRenderingContext
{
public:
    ProbeContext(u32 id, u32 flags, std::atomic<int>* deletedOnRenderThread = nullptr)
        : EntityRenderingContext(id, nullptr, flags), m_deleted(deletedOnRenderThread)
    {
    }
    ~ProbeContext() override
    {
        if (m_deleted)
            m_deleted->store(RenderTaskStream::IsRenderThread() ? 1 : 2);
    }
    void OnGridCellsUpdated() override
    {
        GridUpdates.fetch_add(1);
        if (!RenderTaskStream::IsRenderThread())
            OffThreadUpdates.fetch_add(1);
    }

    std::atomic<int> GridUpdates{0};
    std::atomic<int> OffThreadUpdates{0};

private:
    std::atomic<int>* m_deleted;
};

inline const BoundingBox4 kUnitBox = BoundingBox4::UNITCUBE3D;
} // namespace rendertest

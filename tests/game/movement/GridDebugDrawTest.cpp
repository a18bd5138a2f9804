// The world grid's debug drawing through the real renderer (an OpenGL
// device on a hidden window, a draw recorder on it): each switch of the
// main parameters draws its boxes as the renderer's wire boxes, one per
// cell.
#include "core/math/BoundingBox4.h"
#include "core/math/Matrix.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonRoomEntity.h"
#include "game/entities/DravonRoomEntityTemplate.h"
#include "game/movement/Dravon.h"
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "renderer/RendererWithShaders.h"
#include "renderer/screen/RecordingDrawObserver.h"
#include "scene/CompoundEntity.h"
#include "support/RunningRenderer.h"

#include <gtest/gtest.h>

#include <memory>

namespace griddrawtest
{
using Sets = PipelineStateSets;

class GridDebugDraw : public RendererWithShaders
{
protected:
    void SetUp() override
    {
        if (!StartRenderer("vx-grid-debug", 160, 90))
        {
            if (!m_skipReason.empty())
                GTEST_SKIP() << m_skipReason;
            return;
        }
        testsupport::RenderThreadCall([&] { Renderer().GetDevice().SetDrawObserver(&m_recorder); });
        DravonMainParams& params = GetDravonMainParams();
        m_saved[0] = params.m_drawCells;
        m_saved[1] = params.m_drawWalkingGraph;
        m_saved[2] = params.m_drawOutdoorCells;
        m_savedSizes[0] = params.m_cellSizeX;
        m_savedSizes[1] = params.m_cellSizeZ;
        // Cells of 50: the room of x 0 to 3 and z 0 to 2 gets 4 x 4 of them.
        params.m_cellSizeX = 50.0f;
        params.m_cellSizeZ = 50.0f;
        m_template.SetStaticBounds(
            BoundingBox4{Vector(-1.5f, -1.0f, -1.0f, 1.0f), Vector(1.5f, 1.0f, 1.0f, 1.0f)});
        m_room = std::make_unique<DravonRoomEntity>();
        m_room->InitFromTemplate(&m_template, CompoundEntity::kCreationFlagNoParts);
        Matrix world = Matrix::ONE;
        world[3] = Vector(1.5f, 0.0f, 1.0f, 1.0f);
        m_room->SetGlobalLocationMatrix(world);
        m_rooms.Add(SafePointer<DravonRoomEntity>(m_room.get()));
        m_world.BuildGrid(m_rooms);
    }
    void TearDown() override
    {
        DravonMainParams& params = GetDravonMainParams();
        params.m_drawCells = m_saved[0];
        params.m_drawWalkingGraph = m_saved[1];
        params.m_drawOutdoorCells = m_saved[2];
        params.m_cellSizeX = m_savedSizes[0];
        params.m_cellSizeZ = m_savedSizes[1];
        if (Renderer().IsRunning())
            testsupport::RenderThreadCall([&] { Renderer().GetDevice().SetDrawObserver(nullptr); });
        StopRenderer();
    }

    // The wire boxes one DrawDebug posts; any other draw fails the test.
    size_t DrawnBoxes(bool cells, bool walkingGraph, bool outdoorCells)
    {
        DravonMainParams& params = GetDravonMainParams();
        params.m_drawCells = cells;
        params.m_drawWalkingGraph = walkingGraph;
        params.m_drawOutdoorCells = outdoorCells;
        m_recorder.Clear();
        m_world.DrawDebug();
        Renderer().FlushTasks(true);
        const u32 boxVertices = Renderer().GetPipelineStateSets().GetMesh(Sets::kMeshUnitBox).vertexCount;
        for (const screentest::RecordedDraw& draw : m_recorder.Draws)
        {
            EXPECT_EQ(draw.State.VertexCount, boxVertices);
            EXPECT_EQ(draw.State.PrimitiveType, d3d::kLineList);
        }
        return m_recorder.Draws.size();
    }

    screentest::RecordingDrawObserver m_recorder;
    DravonRoomEntityTemplate m_template;
    std::unique_ptr<DravonRoomEntity> m_room;
    DynarraySafe<SafePointer<DravonRoomEntity>> m_rooms;
    Dravon m_world;
    bool m_saved[3] = {};
    float m_savedSizes[2] = {1.0f, 1.0f};
};
} // namespace griddrawtest

using namespace griddrawtest;

TEST_F(GridDebugDraw, EachSwitchDrawsItsCellsAsWireBoxes)
{
    ASSERT_EQ(m_world.GetCellCountX() * m_world.GetCellCountZ(), 16u);
    EXPECT_EQ(DrawnBoxes(false, false, false), 0u);
    EXPECT_EQ(DrawnBoxes(true, false, false), 16u);
    // Without nodes the walking graph adds nothing to the cells.
    EXPECT_EQ(DrawnBoxes(true, true, false), 16u);
    // The outdoor grid of 2 x 3 cells, once from each corner.
    EXPECT_EQ(DrawnBoxes(false, false, true), 0u);
    m_world.OutdoorCounts[0] = 2;
    m_world.OutdoorCounts[1] = 3;
    EXPECT_EQ(DrawnBoxes(false, false, true), 12u);
    EXPECT_EQ(DrawnBoxes(true, false, true), 28u);
}

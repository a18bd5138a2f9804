// The outline grid's device objects on the real device: the static grid
// points, and the index uploads alternating between the two buffers, with
// a failed lock keeping the toggle and the previous upload.
#include "core/math/BoundingBox4.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/states/DeviceBuffers.h"
#include "renderer/VornexRenderer.h"
#include "renderer/post/OutlineCoverageGrid.h"
#include "support/RunningRenderer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace outlinegriduploadtest
{
template <typename T>
std::vector<T> ReadBack(RenderingDeviceDirectXPC& device, DeviceGeometryBuffer* buffer, u32 count)
{
    std::vector<T> values(count);
    const void* mapped =
        device.LockBuffer(buffer, 0, count * sizeof(T), RenderingDeviceDirectXBase::kLockReadOnly);
    EXPECT_NE(mapped, nullptr);
    if (mapped != nullptr)
        std::memcpy(values.data(), mapped, count * sizeof(T));
    device.UnlockBuffer(buffer);
    return values;
}

// Marks the one cell (row, column) with group 1 (and so class 0).
void MarkCell(OutlineCoverageGrid& grid, u32 row, u32 column)
{
    const float x = static_cast<float>(column) / 20.0f - 1.0f;
    const float y = static_cast<float>(row) / 12.0f - 1.0f;
    BoundingBox4 box;
    box.min = Vector(x + 0.01f, y + 0.01f, 0.0f, 1.0f);
    box.max = Vector(x + 0.04f, y + 0.07f, 0.0f, 1.0f);
    grid._MarkBounds(box, Matrix::ONE, 0x2);
}

class OutlineGridUploadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string why;
        if (!m_renderer.Start("vx-outline-grid", 64, 64, why))
            GTEST_SKIP() << why;
    }
    void TearDown() override { m_renderer.Stop(); }

    testsupport::RunningRenderer m_renderer;
};

TEST_F(OutlineGridUploadTest, TheGridPointsSpanTheScreen)
{
    testsupport::RenderThreadCall(
        [&]
        {
            RenderingDeviceDirectXPC& device = GetVornexRenderer().GetDevice();
            OutlineCoverageGrid grid;
            grid.CreateDeviceObjects(device);
            ASSERT_NE(grid.GetVertexBuffer(), nullptr);
            EXPECT_EQ(grid.GetVertexBuffer()->GetLength(), 12300u);
            const std::vector<float> points = ReadBack<float>(device, grid.GetVertexBuffer(), 3 * 1025);
            struct Point
            {
                u32 index;
                float x, y;
            };
            // Vertex r x 41 + c at (c / 20 - 1, r / 12 - 1, 0).
            const Point cases[] = {{0, -1.0f, -1.0f},
                                   {40, 1.0f, -1.0f},
                                   {12 * 41 + 20, 0.0f, 0.0f},
                                   {3 * 41 + 7, -0.65f, -0.75f},
                                   {1024, 1.0f, 1.0f}};
            for (const Point& p : cases)
            {
                EXPECT_FLOAT_EQ(points[3 * p.index], p.x) << p.index;
                EXPECT_FLOAT_EQ(points[3 * p.index + 1], p.y) << p.index;
                EXPECT_EQ(points[3 * p.index + 2], 0.0f) << p.index;
            }
            grid.ReleaseDeviceObjects();
        });
}

TEST_F(OutlineGridUploadTest, UploadsAlternateAndAFailedLockKeepsThePreviousUpload)
{
    testsupport::RenderThreadCall(
        [&]
        {
            RenderingDeviceDirectXPC& device = GetVornexRenderer().GetDevice();
            OutlineCoverageGrid grid;
            grid.Reset();
            // Room for one cell's two quads (classes 0 and 1): 12 indices.
            constexpr u32 kBytes = 24;
            grid.CreateDeviceObjects(device, kBytes);
            ASSERT_NE(grid.GetDrawIndexBuffer(), nullptr);
            DeviceIndexBuffer* const first = grid.GetDrawIndexBuffer();
            // Before any upload the buffers hold index 0 only.
            EXPECT_EQ(ReadBack<u16>(device, first, 12), std::vector<u16>(12, 0));

            // Toggle clear: the upload writes the second buffer, which the
            // draws then bind.
            MarkCell(grid, 2, 3);
            grid._BuildIndices();
            EXPECT_TRUE(grid.GetUploadToggle());
            DeviceIndexBuffer* const second = grid.GetDrawIndexBuffer();
            EXPECT_NE(second, first);
            const std::vector<u16> upload1 = grid.GetIndices();
            EXPECT_EQ(ReadBack<u16>(device, second, 12), upload1);

            // The next one writes the first buffer.
            grid.Reset();
            MarkCell(grid, 5, 9);
            grid._BuildIndices();
            EXPECT_FALSE(grid.GetUploadToggle());
            EXPECT_EQ(grid.GetDrawIndexBuffer(), first);
            const std::vector<u16> upload2 = grid.GetIndices();
            EXPECT_NE(upload2, upload1);
            EXPECT_EQ(ReadBack<u16>(device, first, 12), upload2);

            // Two cells do not fit: the lock fails, nothing is written and
            // the draws keep the buffer of the last upload.
            grid.Reset();
            MarkCell(grid, 0, 0);
            MarkCell(grid, 0, 2);
            grid._BuildIndices();
            EXPECT_EQ(grid.GetIndices().size(), 24u);
            EXPECT_FALSE(grid.GetUploadToggle());
            EXPECT_EQ(grid.GetDrawIndexBuffer(), first);
            EXPECT_EQ(ReadBack<u16>(device, first, 12), upload2);
            EXPECT_EQ(ReadBack<u16>(device, second, 12), upload1);

            // An empty build uploads nothing.
            grid.Build(0, 0, nullptr);
            EXPECT_FALSE(grid.GetUploadToggle());
            grid.ReleaseDeviceObjects();
            EXPECT_EQ(grid.GetVertexBuffer(), nullptr);
            EXPECT_EQ(grid.GetDrawIndexBuffer(), nullptr);
        });
}
} // namespace outlinegriduploadtest

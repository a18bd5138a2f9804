// A mesh data block through the real renderer: read into device objects,
// read back from the device and written again to the same bytes; the system
// copies the reader keeps.
#include "MeshBlockTestKit.h"

#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/states/DeviceBuffers.h"
#include "renderer/RendererWithShaders.h"
#include "resources/Resource.h"
#include "support/RunningRenderer.h"

namespace meshblocktest
{
namespace
{
// Starts a renderer for each test and owns the meshes loaded in it, so that TearDown can retire
// them while the device still exists.
class MeshDataBlockRoundTrip : public RendererWithShaders
{
protected:
    // A skip here keeps the test body from running, but TearDown is still called, so it has to
    // work with an empty mesh list.
    void SetUp() override
    {
        if (!StartRenderer("vx-mesh-data", 64, 64))
        {
            if (!m_skipReason.empty())
                GTEST_SKIP() << m_skipReason;
        }
    }
    void TearDown() override
    {
        // Retired before the renderer stops: the hook hands every device
        // object back, so the suite's later tests find the caches as they
        // were.
        m_meshes.clear();
        // Clearing the list only hands the meshes to the render thread; the flush lets those
        // deletions run before the renderer stops.
        Renderer().FlushTasks(true);
        StopRenderer();
    }

    // The reference stays valid when later loads make m_meshes grow, because the vector moves the
    // owning pointers and not the meshes. A failed load is reported, and the mesh is returned all
    // the same.
    MeshTemplateRenderingData& Load(const std::vector<u8>& bytes)
    {
        m_meshes.push_back(NewMeshData());
        EXPECT_TRUE(ReadBlock(*m_meshes.back(), bytes, kMeshDataVersion)) << m_log.All();
        return *m_meshes.back();
    }

    static std::vector<u8> Save(MeshTemplateRenderingData& data, u32 modeFlags)
    {
        Dynarray<u8> out;
        EXPECT_TRUE(data.SaveBinary(out, modeFlags));
        return std::vector<u8>(out.begin(), out.end());
    }

    // The device buffer's bytes, read on the render thread.
    static std::vector<u8> DeviceBytes(DeviceGeometryBuffer* buffer)
    {
        std::vector<u8> bytes;
        // The lambda fills a local by reference, so the call has to finish before this function
        // returns. If the lock gives null, the result stays empty and cannot equal the sample's
        // bytes.
        testsupport::RenderThreadCall(
            [&]
            {
                RenderingDeviceDirectXBase& device = GetVornexRenderer().GetDevice();
                if (const void* mapped =
                        device.LockBuffer(buffer, 0, 0, RenderingDeviceDirectXBase::kLockReadOnly))
                {
                    const u8* at = static_cast<const u8*>(mapped);
                    // Copied before the unlock, after which the mapped address must no longer be
                    // read.
                    bytes.assign(at, at + buffer->GetLength());
                    device.UnlockBuffer(buffer);
                }
            });
        return bytes;
    }

    std::vector<MeshDataPtr> m_meshes;
};

// Follows one block from system memory to the device and back: load, compare fields and buffer
// bytes, save, load that save and save again.
TEST_F(MeshDataBlockRoundTrip, ABlockReadAndWrittenAgainKeepsItsBytes)
{
    const SampleMesh sample;
    MeshTemplateRenderingData& first = Load(sample.Write(0));
    ExpectSameMeshData(*sample.data, first);
    // The buffers must exist before DeviceBytes asks them for their length, hence ASSERT for these
    // three and EXPECT for the declarations.
    ASSERT_NE(first.m_vertexBuffer, nullptr);
    ASSERT_NE(first.m_triangleIndexBuffer, nullptr);
    ASSERT_NE(first.m_lineIndexBuffer, nullptr);
    EXPECT_NE(first.m_vertexDeclaration, nullptr);
    EXPECT_NE(first.m_instancingDeclaration, nullptr);
    EXPECT_EQ(DeviceBytes(first.m_vertexBuffer), sample.vertices);
    EXPECT_EQ(DeviceBytes(first.m_triangleIndexBuffer), sample.triangles);
    EXPECT_EQ(DeviceBytes(first.m_lineIndexBuffer), sample.lines);
    EXPECT_TRUE(first.IsReady());
    const Resource* texture = first.m_shaderPresets[0].m_materials[0].m_textures[0].texture;
    ASSERT_NE(texture, nullptr);
    EXPECT_STREQ(texture->GetName(), "Textures/Crate.dds");
    EXPECT_EQ(first.m_shaderPresets[0].m_materials[0].m_textures[1].texture, nullptr) << "empty name";

    // Written from the device's buffers, read, written again: the same bytes.
    for (u32 mode : {0u, kMeshWriteByteSwapped | kMeshWriteTranslateIndexFormat})
    {
        SCOPED_TRACE(mode);
        const std::vector<u8> saved = Save(first, mode);
        if (mode == 0)
        {
            MeshTemplateRenderingData& second = Load(saved);
            ExpectSameMeshData(first, second, false);
            // Compared with the first save, not with the sample's own block: both saves take their
            // shader texts from loaded materials, so they can match byte for byte.
            EXPECT_EQ(Save(second, 0), saved);
        }
        else
        {
            // The swapped form is not loaded again; it only has to differ from the plain save of
            // the same mesh.
            EXPECT_NE(saved, Save(first, 0));
        }
    }
}

// The record's size and the line count are cleared together, since a line count without index
// bytes fails the load. The second pass shows that saving a mesh with no line buffer also works
// and gives none back.
TEST_F(MeshDataBlockRoundTrip, WithoutLineDataTheMeshHasNoLineBuffer)
{
    SampleMesh sample;
    sample.lineRecord.size = 0;
    sample.data->m_lineCount = 0;
    MeshTemplateRenderingData& loaded = Load(sample.Write(0));
    EXPECT_NE(loaded.m_triangleIndexBuffer, nullptr);
    EXPECT_EQ(loaded.m_lineIndexBuffer, nullptr);
    MeshTemplateRenderingData& again = Load(Save(loaded, 0));
    EXPECT_EQ(again.m_lineIndexBuffer, nullptr);
    EXPECT_EQ(again.m_lineIndexDescription.size, 0u);
}
} // namespace
} // namespace meshblocktest

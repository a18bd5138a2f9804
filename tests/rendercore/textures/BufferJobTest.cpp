// Buffer creation, update and read-back jobs on the headless device, the
// declaration, shader and pipeline-state jobs, and the retries that end a
// buffer job nothing can create.
#include "JobDeviceDrawTest.h"
#include "rendercore/device/BufferCreationJobs.h"
#include "rendercore/device/BufferSerializationJobs.h"
#include "rendercore/device/RenderJobDevice.h"
#include "rendercore/states/DeviceBuffers.h"
#include "rendercore/states/DeviceShader.h"
#include "rendercore/states/RenderingPipelineState.h"
#include "rendercore/states/VertexDeclaration.h"
#include "support/LogCapture.h"

#include <cstring>
#include <memory>
#include <vector>

namespace
{
// Byte i is seed + 13 * i modulo 256, so seed 1 gives 1, 14, 27. Since 13 is odd, no value repeats
// within 256 bytes, and a copy shifted by any smaller offset fails the comparison.
std::vector<u8> BufferBytes(u32 count, u8 seed)
{
    std::vector<u8> bytes(count);
    for (u32 i = 0; i < count; ++i)
        bytes[i] = static_cast<u8>(seed + i * 13);
    return bytes;
}

// Posts a serialization job for the buffer and returns its copy as a vector. The bytes are copied
// out before the local job goes out of scope. Job has to be named by the caller, while Buffer is
// deduced from the argument.
template <typename Job, typename Buffer> std::vector<u8> ReadBack(Buffer* buffer)
{
    Job job(false, buffer);
    job.Post(true);
    return std::vector<u8>(job.GetCopy(), job.GetCopy() + job.GetCopyLength());
}

using BufferJobTest = drawtest::JobDeviceDrawTest;
} // namespace

TEST_F(BufferJobTest, BuffersCreatedUpdatedAndReadBackHoldTheirData)
{
    const std::vector<u8> first = BufferBytes(96, 1);
    VornexRendererVertexBufferCreationJob create(false, 96, kBufferUsageWriteOnly, 0, kBufferPoolManaged,
                                                 drawtest::CopyToEngineMemory(first), 96, true, nullptr,
                                                 false);
    // The job is posted with true and its result read on the next line, so the work has to be
    // finished when Post returns.
    create.Post(true);
    DeviceVertexBuffer* vertices = create.GetBuffer();
    ASSERT_NE(vertices, nullptr);
    EXPECT_EQ((ReadBack<VornexRendererVertexBufferSerializationJob>(vertices)), first);

    // An update copies into the given buffer and makes none.
    const std::vector<u8> second = BufferBytes(96, 77);
    // Same job class as above, but with an existing buffer as the target instead of null. Seeds 1
    // and 77 with the same step differ at every position, so a partly written update would show.
    VornexRendererVertexBufferCreationJob update(
        false, 96, 0, 0, kBufferPoolManaged, drawtest::CopyToEngineMemory(second), 96, true, vertices, false);
    update.Post(true);
    EXPECT_EQ(update.GetBuffer(), vertices);
    EXPECT_EQ((ReadBack<VornexRendererVertexBufferSerializationJob>(vertices)), second);

    // Index buffers: 16-bit and kept across resets whatever was asked.
    const std::vector<u8> indices = BufferBytes(12, 5);
    // The request asks for dynamic usage, 32-bit indices and the default pool on purpose. The
    // checks below cover the length in bytes, 12, and the contents.
    VornexRendererIndexBufferCreationJob index(false, 12, kBufferUsageDynamic, d3d::kFormatIndex32,
                                               kBufferPoolDefault, drawtest::CopyToEngineMemory(indices), 12,
                                               true);
    index.Post(true);
    ASSERT_NE(index.GetBuffer(), nullptr);
    EXPECT_EQ(index.GetBuffer()->GetLength(), 12u);
    EXPECT_EQ((ReadBack<VornexRendererIndexBufferSerializationJob>(index.GetBuffer())), indices);

    // Nothing to read: no copy, and the job completes.
    VornexRendererVertexBufferSerializationJob none(false, nullptr);
    none.Post(true);
    EXPECT_EQ(none.GetCopy(), nullptr);
    EXPECT_EQ(none.GetCopyLength(), 0u);
    // The test deletes the buffers itself. The update job returned the same pointer as vertices,
    // so one delete covers both vertex jobs.
    delete index.GetBuffer();
    delete vertices;
}

TEST_F(BufferJobTest, DeclarationShaderAndPipelineStateJobsMakeTheirObjects)
{
    const char* vertexSource = drawtest::kColourVertexShader;
    // The first flag after the length picks the stage: true here gives a vertex shader, false
    // below a pixel shader. The length comes from strlen and leaves out the terminating null.
    VornexRendererShaderCreationJob vertex(false, "ColourVertex", const_cast<char*>(vertexSource),
                                           static_cast<u32>(std::strlen(vertexSource)), true, false);
    vertex.Post(true);
    const char* pixelSource = drawtest::kColourPixelShader;
    VornexRendererShaderCreationJob pixel(false, "ColourPixel", const_cast<char*>(pixelSource),
                                          static_cast<u32>(std::strlen(pixelSource)), false, false);
    pixel.Post(true);
    EXPECT_STREQ(vertex.GetName(), "ColourVertex");
    // TakeShader hands the shader over, so both results go into owners before the first ASSERT,
    // which could otherwise return early and leak one.
    std::unique_ptr<DeviceShader> vertexObject(vertex.TakeShader());
    std::unique_ptr<DeviceShader> pixelObject(pixel.TakeShader());
    ASSERT_NE(vertexObject, nullptr);
    ASSERT_NE(pixelObject, nullptr);
    EXPECT_EQ(vertexObject->GetStage(), DeviceShader::kVertexStage);
    EXPECT_EQ(pixelObject->GetStage(), DeviceShader::kPixelStage);
    EXPECT_EQ(vertex.TakeKeptCode(), nullptr) << "this device keeps no bytecode";

    const VertexDeclarationDesc description = drawtest::ColourDeclaration();
    VornexRendererNewVertexDeclarationCreationJob declaration(false, description);
    declaration.Post(true);
    ASSERT_NE(declaration.GetDeclaration(), nullptr);
    EXPECT_EQ(declaration.GetDeclaration(), m_device.GetVertexDeclaration(description)) << "shared";
    // Two releases for one shared object: one for the job's result, one for the lookup in the
    // comparison above.
    declaration.GetDeclaration()->Release();
    declaration.GetDeclaration()->Release();

    // States name shader objects, which hold device shaders such as these.
    const drawtest::ShaderPair objects = MakeShaders();
    PipelineStateKey key;
    key.vertexShader = objects.vertex;
    key.pixelShader = objects.pixel;
    VornexRendererPipelineStateCreationJob state("Colour", &key, &description);
    state.Post(true);
    ASSERT_NE(state.GetPipelineState(), nullptr);
    // Posted again with another key, as callers do.
    PipelineStateKey blended = key;
    blended.blendMode = 1;
    // Kept because the second Post replaces what GetPipelineState returns, and the first state
    // still has to be released.
    RenderingPipelineStateBase* first = state.GetPipelineState();
    state.SetKey(&blended);
    state.Post(true);
    ASSERT_NE(state.GetPipelineState(), nullptr);
    EXPECT_NE(state.GetPipelineState(), first);
    first->Release();
    state.GetPipelineState()->Release();
    // Purging comes after both releases, when the test no longer holds either state.
    m_device.PurgeUnusedStateObjects();
}

// A plain TEST without the device fixture: the device is set to null, so creation cannot succeed
// and Post has to return by giving up rather than retry for ever.
TEST(BufferJobRetries, AVertexBufferNothingCanCreateEndsWithANullResult)
{
    LogCapture log;
    RenderJobDevice::SetDevice(nullptr);
    VornexRendererVertexBufferCreationJob job(false, 64, 0, 0, kBufferPoolManaged, nullptr, 0, false, nullptr,
                                              false);
    job.Post(true);
    EXPECT_TRUE(job.WasGivenUp());
    EXPECT_EQ(job.GetBuffer(), nullptr);
    // The reported cost is still the creation cost, although no buffer was made.
    EXPECT_EQ(job.GetCost(), VornexRendererResourceCreationJob::kCreationCost);
}

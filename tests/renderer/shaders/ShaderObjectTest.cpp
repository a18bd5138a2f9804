// Render-side shader objects on the running renderer with its OpenGL device
// on a hidden window: device shaders are made, replaced and released by the
// creation and deletion jobs on the render thread, a compile error keeps the
// shader in use and hands its log back, and a thread with an open
// render-task block may create one.
#include "rendercore/shaders/ShaderObject.h"
#include "core/memory/Memory.h"
#include "rendercore/device/BufferCreationJobs.h"
#include "rendercore/device/RenderJobDevice.h"
#include "rendercore/device/RenderJobsTestSupport.h"
#include "rendercore/device/RenderingDeviceDirectXBase.h"
#include "rendercore/gl/GlCore.h"
#include "rendercore/states/DeviceShader.h"
#include "rendercore/states/DeviceShaderOwner.h"
#include "rendercore/states/PipelineStateKey.h"
#include "rendercore/states/RenderingPipelineState.h"
#include "rendercore/states/VertexDeclarationDesc.h"
#include "renderer/VornexRenderer.h"
#include "support/LogCapture.h"

#include "support/RunningRenderer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>

namespace
{
constexpr const char* kVertexSource = "#version 330 core\n"
                                      "layout(location = 0) in vec3 position;\n"
                                      "void main() { gl_Position = vec4(position, 1.0); }\n";
constexpr const char* kPixelSource = "#version 330 core\n"
                                     "out vec4 result;\n"
                                     "void main() { result = vec4(1.0); }\n";
constexpr const char* kBrokenSource = "#version 330 core\n"
                                      "void main() { gl_Position = undeclaredValue; }\n";

// Loader code: engine memory the object takes over.
u8* Code(const char* source)
{
    const size_t length = std::strlen(source);
    u8* code = static_cast<u8*>(MemAlloc(length));
    std::memcpy(code, source, length);
    return code;
}

u32 Length(const char* source)
{
    return static_cast<u32>(std::strlen(source));
}

bool IsLiveGlShader(u32 name)
{
    bool live = false;
    testsupport::RenderThreadCall call([&] { live = glIsShader(name) == GL_TRUE; });
    return live;
}

class CountingOwner final : public DeviceShaderOwner
{
public:
    void AddResourceRef() override { ++references; }
    void ReleaseResourceRef() override { --references; }
    std::atomic<int> references{0};
};

class ShaderObjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string why;
        if (!m_renderer.Start("vx-shader-objects", 32, 32, why))
            GTEST_SKIP() << why;
    }
    void TearDown() override { m_renderer.Stop(); }

    testsupport::RunningRenderer m_renderer;
    CountingOwner m_owner;
};
} // namespace

TEST_F(ShaderObjectTest, DeviceShadersAreMadeReplacedAndReleasedThroughTheJobs)
{
    auto* vertex = new VertexShaderObject(&m_owner, &m_owner);
    auto* pixel = new PixelShaderObject(&m_owner, &m_owner);
    EXPECT_TRUE(vertex->IsVertexShader());
    EXPECT_FALSE(vertex->IsPixelShader());
    EXPECT_TRUE(pixel->IsPixelShader());
    EXPECT_FALSE(vertex->HasDeviceShader());
    EXPECT_EQ(vertex->GetOwner(), &m_owner);

    u8* code = Code(kVertexSource);
    ASSERT_TRUE(vertex->Create(code, Length(kVertexSource)));
    EXPECT_EQ(code, nullptr) << "the object takes the code";
    EXPECT_EQ(vertex->GetKeptCode(), nullptr) << "this device keeps no bytecode";
    code = Code(kPixelSource);
    ASSERT_TRUE(pixel->Create(code, Length(kPixelSource)));
    DeviceShader* first = vertex->GetDeviceShader();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetStage(), DeviceShader::kVertexStage);
    EXPECT_EQ(pixel->GetDeviceShader()->GetStage(), DeviceShader::kPixelStage);
    const u32 firstName = first->GetGlShader();
    const u64 firstIdentity = first->GetIdentity();
    EXPECT_TRUE(IsLiveGlShader(firstName));
    EXPECT_TRUE(vertex->GetCompileLog().empty());

    // A pipeline state of the pair keeps the owner referenced through the
    // objects.
    PipelineStateKey key;
    key.vertexShader = vertex;
    key.pixelShader = pixel;
    VertexDeclarationDesc declaration;
    declaration.Init();
    VornexRendererPipelineStateCreationJob state("pair", &key, &declaration);
    state.Post(true);
    ASSERT_NE(state.GetPipelineState(), nullptr);
    EXPECT_EQ(m_owner.references.load(), 2);
    auto* made = static_cast<RenderingPipelineStateDirectXPC*>(state.GetPipelineState());

    // Replacing (a reload): a new device shader is made, then the previous
    // one released.
    code = Code(kVertexSource);
    ASSERT_TRUE(vertex->Create(code, Length(kVertexSource)));
    ASSERT_TRUE(vertex->HasDeviceShader());
    const u64 secondIdentity = vertex->GetDeviceShader()->GetIdentity();
    EXPECT_NE(secondIdentity, firstIdentity);
    const u32 secondName = vertex->GetDeviceShader()->GetGlShader();
    EXPECT_NE(secondName, firstName);
    EXPECT_FALSE(IsLiveGlShader(firstName));

    // The state made before the reload binds the new shader, in a program
    // linked for it.
    u64 boundIdentity = 0;
    u32 boundProgram = 0;
    testsupport::RenderThreadCall apply(
        [&]
        {
            RenderJobDevice::GetDevice()->ApplyPipelineState(made);
            boundIdentity = made->GetProgramEntry() != nullptr ? made->GetProgramEntry()->vertexIdentity : 0;
            boundProgram = made->GetProgram();
        });
    EXPECT_EQ(boundIdentity, secondIdentity);
    EXPECT_NE(boundProgram, 0u);
    testsupport::RenderThreadCall release(
        [made]
        {
            made->Release();
            RenderJobDevice::GetDevice()->PurgeUnusedStateObjects();
        });
    EXPECT_EQ(m_owner.references.load(), 0);

    // Retiring releases the device shader on the render thread.
    const u32 pixelName = pixel->GetDeviceShader()->GetGlShader();
    vertex->Destroy(false, true);
    pixel->Destroy(false, true);
    EXPECT_FALSE(IsLiveGlShader(secondName));
    EXPECT_FALSE(IsLiveGlShader(pixelName));
}

TEST_F(ShaderObjectTest, ACompileErrorKeepsTheShaderInUseAndHandsTheLogBack)
{
    LogCapture log;
    auto* vertex = new VertexShaderObject(&m_owner);
    u8* code = Code(kBrokenSource);
    EXPECT_FALSE(vertex->Create(code, Length(kBrokenSource)));
    EXPECT_FALSE(vertex->HasDeviceShader()) << "nothing compiled yet";

    code = Code(kVertexSource);
    ASSERT_TRUE(vertex->Create(code, Length(kVertexSource)));
    DeviceShader* good = vertex->GetDeviceShader();
    const u64 goodIdentity = good->GetIdentity();
    const u32 goodName = good->GetGlShader();

    // A recompile that fails (a reload of a broken edit) leaves the last good
    // shader in place, alive.
    code = Code(kBrokenSource);
    EXPECT_FALSE(vertex->Create(code, Length(kBrokenSource)));
    EXPECT_EQ(code, nullptr);
    ASSERT_TRUE(vertex->HasDeviceShader());
    EXPECT_EQ(vertex->GetDeviceShader()->GetIdentity(), goodIdentity);
    EXPECT_TRUE(IsLiveGlShader(goodName));
    EXPECT_NE(vertex->GetCompileLog().find("undeclaredValue"), std::string::npos) << vertex->GetCompileLog();
    EXPECT_FALSE(log.Contains("compilation failed")) << "the caller reports the log under its own name";

    // No code at all changes nothing either.
    u8* none = nullptr;
    EXPECT_FALSE(vertex->Create(none, 0));
    EXPECT_EQ(vertex->GetDeviceShader()->GetIdentity(), goodIdentity);

    // A later good load replaces it.
    code = Code(kVertexSource);
    EXPECT_TRUE(vertex->Create(code, Length(kVertexSource)));
    EXPECT_TRUE(vertex->GetCompileLog().empty());
    EXPECT_NE(vertex->GetDeviceShader()->GetIdentity(), goodIdentity);
    vertex->Destroy(false, true);
}

TEST_F(ShaderObjectTest, CreatingWithAnOpenRenderTaskBlockHandsTheBlockOver)
{
    // The creation job is stamped behind the task written here; waiting for
    // it without handing the open block to the render thread would never
    // end.
    jobtest::TheRunLog().Take();
    jobtest::PostRecordingTask("task before the shader");
    auto* pixel = new PixelShaderObject(&m_owner);
    u8* code = Code(kPixelSource);
    {
        jobtest::HangGuard guard("shader creation behind an open task block", 30);
        EXPECT_TRUE(pixel->Create(code, Length(kPixelSource)));
    }
    EXPECT_EQ(jobtest::TheRunLog().Take(), (std::vector<std::string>{"task before the shader"}));
    pixel->Destroy(false, true);
}

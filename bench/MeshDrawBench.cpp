// A frame of 1,000 mesh entity contexts drawn through their Draw slot (the
// path of the scene passes: the context, the mesh data's preset drawing and
// the device layer) against a minimal GL loop drawing the same buffers with
// the same uploads in the same run, headless (SDL offscreen, Mesa's
// software rasteriser) into a 256 x 256 back buffer.
//
// Each context draws one small cube of one material. Ours runs the
// material's whole draw: the geometry binding, the per-object block with its
// model and inverse-transpose matrices (auto-constants), the depth bias, the
// pipeline state, the winding, the stencil-marking depth-stencil state, the
// texture-coordinate transform, the colour, the draw-call blocks and the
// indexed draw. The baseline binds one program and one vertex array for the
// frame and per cube computes the same two matrices, sends the same three
// blocks with glBufferSubData and calls glDrawElements. Both frames end with
// glFinish. "speedup" = baseline time / ours (above 1: ours is faster); the
// renderer runs no render thread here: the bench thread holds the device's
// context.
#include "BenchDevice.h"
#include "BenchRatio.h"
#include "BenchShaders.h"
#include "core/memory/Memory.h"
#include "platform/window/Window.h"
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/RenderJobDevice.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/gl/GlCore.h"
#include "rendercore/shaders/ShaderObject.h"
#include "rendercore/states/DeviceBuffers.h"
#include "rendercore/states/PipelineStateKey.h"
#include "rendercore/states/RenderingPipelineState.h"
#include "rendercore/states/VertexDeclarationDesc.h"
#include "renderer/VornexRenderer.h"
#include "renderer/meshes/MeshTemplateRenderingData.h"
#include "scene/rendering/MeshEntityRenderingContext.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <string>
#include <vector>

namespace
{
constexpr u32 kSize = 256;
constexpr u32 kContexts = 1000;
constexpr u32 kColumns = 40;
// Register bindings of the baseline's own blocks, apart from the device's.
constexpr GLuint kBaselineVertexBinding = 2;
constexpr GLuint kBaselinePixelBinding = 3;
constexpr u32 kPerObjectRegister = 46;
constexpr u32 kPerDrawRegister = 26;

const char* const kVertexSource = "#version 330 core\n"
                                  "layout(std140) uniform VertexRegisters { vec4 c[258]; } vr;\n"
                                  "layout(location = 0) in vec3 position;\n"
                                  "flat out vec4 colour;\n"
                                  "void main()\n"
                                  "{\n"
                                  "    mat4 viewProjection = mat4(vr.c[0], vr.c[1], vr.c[2], vr.c[3]);\n"
                                  "    mat4 model = mat4(vr.c[46], vr.c[47], vr.c[48], vr.c[49]);\n"
                                  "    gl_Position = viewProjection * (model * vec4(position, 1.0));\n"
                                  "    colour = vr.c[28];\n"
                                  "}\n";
const char* const kPixelSource = "#version 330 core\n"
                                 "layout(std140) uniform PixelRegisters { vec4 c[224]; } pr;\n"
                                 "flat in vec4 colour;\n"
                                 "out vec4 result;\n"
                                 "void main() { result = colour * pr.c[26]; }\n";

constexpr float kCubeCorners[8][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0},
                                      {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}};
constexpr u16 kCubeTriangles[36] = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                    2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};

// The GL bindings the baseline changes, put back when it is done, so that
// the device's record of what is bound stays true.
class KeptBindings
{
public:
    KeptBindings()
    {
        glGetIntegerv(GL_CURRENT_PROGRAM, &m_program);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &m_vertexArray);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &m_arrayBuffer);
        glGetIntegerv(GL_UNIFORM_BUFFER_BINDING, &m_uniformBuffer);
    }
    ~KeptBindings()
    {
        glUseProgram(static_cast<GLuint>(m_program));
        glBindVertexArray(static_cast<GLuint>(m_vertexArray));
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(m_arrayBuffer));
        glBindBuffer(GL_UNIFORM_BUFFER, static_cast<GLuint>(m_uniformBuffer));
    }
    KeptBindings(const KeptBindings&) = delete;
    KeptBindings& operator=(const KeptBindings&) = delete;

private:
    GLint m_program = 0;
    GLint m_vertexArray = 0;
    GLint m_arrayBuffer = 0;
    GLint m_uniformBuffer = 0;
};

class MeshDrawScene
{
public:
    bool Open()
    {
        if (!OpenBenchDevice(m_window, Device(), "vx-mesh-bench", kSize, 0, m_error))
            return false;
        // The stencil-marking table the materials choose from.
        Renderer()._CreatePipelineStateSets();
        MakeMesh();
        MakeBaseline();
        if (!m_error.empty())
            return false;
        for (u32 i = 0; i < kContexts; ++i)
        {
            Matrix scale;
            scale.LoadScale(0.08f);
            Matrix place;
            place.LoadTranslation(-2.0f + 0.1f * static_cast<float>(i % kColumns),
                                  -1.25f + 0.1f * static_cast<float>(i / kColumns), 0.0f);
            Matrix world;
            world.Mul(place, scale);
            auto* context = new MeshEntityRenderingContext(i, nullptr, kContextCreationNoGrid, nullptr, 0, -1,
                                                           Vector(1.0f, 0.8f, 0.6f, 1.0f));
            context->SetRenderingData(m_mesh);
            context->SetWorldMatrix(world, false);
            m_contexts.push_back(context);
        }
        m_view.LoadLookAtLH(Vector(0, 0, -4, 1), Vector(0, 0, 0, 1), Vector(0, 1, 0, 0));
        m_projection.LoadPerspectiveFovLH(60.0f, 1.0f, 0.5f, 20.0f);
        return true;
    }

    void Close()
    {
        for (MeshEntityRenderingContext* context : m_contexts)
            context->ReleaseSelf();
        m_contexts.clear();
        glDeleteVertexArrays(1, &m_baseArray);
        glDeleteBuffers(2, m_baseRegisters);
        glDeleteProgram(m_baseProgram);
        // The mesh gives back its buffers, declaration and state, then goes.
        if (m_mesh != nullptr)
            m_mesh->RenderThreadHook();
        m_mesh = nullptr;
        Renderer()._ReleasePipelineStateSets();
        Device().PurgeUnusedStateObjects();
        for (ShaderObject* shader : m_shaders)
            shader->Destroy(false, true);
        m_shaders.clear();
        Device().Shutdown();
        m_window.Destroy();
    }

    void OurFrame()
    {
        RenderingDeviceDirectXPC& device = Device();
        device.BeginFrame(nullptr);
        device.SetViewportSize(kSize, kSize);
        device.ClearFrame(0, 0, 0, 1);
        Renderer()._SetCameraMatrices(m_view, m_projection, Matrix::ONE);
        const u32 before = device.GetDrawCalls();
        const Vector white(1.0f, 1.0f, 1.0f, 1.0f);
        for (MeshEntityRenderingContext* context : m_contexts)
            context->_Render(white, 0, kMeshDrawGBuffer);
        m_lastDraws = device.GetDrawCalls() - before;
        device.EndFrame();
        glFinish();
    }

    // The raster state (depth, stencil marking, winding, no blending) is
    // the one our frame leaves, so both sides rasterise alike.
    void BaselineFrame()
    {
        {
            KeptBindings kept;
            DrawBaseline();
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glFinish();
    }

    // The back buffer after a frame, as bytes.
    std::vector<u8> Picture() const
    {
        std::vector<u8> pixels(static_cast<size_t>(kSize) * kSize * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, Device().GetBackBufferFramebuffer());
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        return pixels;
    }

    u32 DrawsOfLastFrame() const { return m_lastDraws; }
    const std::string& Error() const { return m_error; }

private:
    void DrawBaseline()
    {
        glBindFramebuffer(GL_FRAMEBUFFER, Device().GetBackBufferFramebuffer());
        glViewport(0, 0, kSize, kSize);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glUseProgram(m_baseProgram);
        glBindVertexArray(m_baseArray);
        Matrix viewProjection;
        viewProjection.Mul(m_projection, m_view);
        glBindBuffer(GL_UNIFORM_BUFFER, m_baseRegisters[0]);
        glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(Matrix), &viewProjection);
        const Vector colour(1.0f, 0.8f, 0.6f, 1.0f);
        m_lastDraws = 0;
        for (const MeshEntityRenderingContext* context : m_contexts)
        {
            // The per-object block: the model matrix and its inverse
            // transpose; the draw-call blocks: distortion, mapping, colour,
            // then the material's pixel block.
            alignas(16) Matrix object[2];
            object[0] = context->GetWorldMatrix();
            object[1].Inverse(object[0]);
            object[1].Transpose();
            alignas(16)
                Vector drawCall[3] = {m_material->m_vertexConstants[0], Vector(1.0f, 1.0f, 0.0f, 0.0f),
                                      Vector::Mul4(m_material->m_vertexConstants[2], colour)};
            glBindBuffer(GL_UNIFORM_BUFFER, m_baseRegisters[0]);
            glBufferSubData(GL_UNIFORM_BUFFER, kPerObjectRegister * 16, sizeof(object), object);
            glBufferSubData(GL_UNIFORM_BUFFER, kPerDrawRegister * 16, sizeof(drawCall), drawCall);
            glBindBuffer(GL_UNIFORM_BUFFER, m_baseRegisters[1]);
            glBufferSubData(GL_UNIFORM_BUFFER, kPerDrawRegister * 16, sizeof(m_material->m_pixelConstants),
                            m_material->m_pixelConstants);
            glDrawElements(GL_TRIANGLES, 36, GL_UNSIGNED_SHORT, nullptr);
            ++m_lastDraws;
        }
    }

    static VornexRenderer& Renderer() { return GetVornexRenderer(); }
    static RenderingDeviceDirectXPC& Device() { return GetVornexRenderer().GetDevice(); }

    // One cube of one G-buffer material, its buffers made by the device.
    void MakeMesh()
    {
        RenderingDeviceDirectXPC& device = Device();
        RenderJobDevice::SetDevice(&device);
        m_shaders.push_back(MakeBenchShaderObject<VertexShaderObject>(kVertexSource, m_error));
        m_shaders.push_back(MakeBenchShaderObject<PixelShaderObject>(kPixelSource, m_error));
        RenderJobDevice::SetDevice(nullptr);
        m_mesh = new MeshTemplateRenderingData();
        VertexDeclarationDesc& layout = m_mesh->m_vertexDeclarationDesc;
        layout.Init();
        layout.elements[0] = VertexElement::Make(0, 0, d3d::kDeclFloat3, d3d::kUsagePosition);
        layout.stride0 = 12;
        m_mesh->m_vertexDeclaration = device.GetVertexDeclaration(layout);
        m_mesh->m_vertexBuffer = device.CreateVertexBuffer(kCubeCorners, sizeof(kCubeCorners), false, true);
        m_mesh->m_triangleIndexBuffer =
            device.CreateIndexBuffer(kCubeTriangles, sizeof(kCubeTriangles), false, true);
        m_mesh->m_vertexCount = 8;
        m_mesh->m_triangleIndexCount = 36;
        if (m_mesh->m_vertexBuffer == nullptr || m_mesh->m_triangleIndexBuffer == nullptr)
            m_error = "the mesh buffers were not made";
        MeshShaderPreset preset;
        preset.m_name = NameString("Default");
        MeshMaterial material;
        material.m_flags = kMeshMaterialCategoryGBuffer;
        material.m_triangleCount = 12;
        material.m_cullMode = 2;
        material.m_vertexConstants[2] = Vector(0.9f, 0.9f, 0.9f, 1.0f);
        material.m_pixelConstants[0] = 0;
        PipelineStateKey key;
        key.vertexShader = m_shaders[0];
        key.pixelShader = m_shaders[1];
        key.stateFlag = 1;
        material.m_states[kMeshStatePlain] = device.GetPipelineState(key, layout, "Mesh");
        preset.m_materials.Add(material);
        m_mesh->m_shaderPresets.Add(preset);
        m_material = &m_mesh->m_shaderPresets[0].m_materials[0];
        const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        std::memcpy(m_material->m_pixelConstants, white, sizeof(white));
    }

    // The same shaders linked by hand with blocks of their own, over the
    // mesh's own buffers.
    void MakeBaseline()
    {
        KeptBindings kept;
        const GLuint vertex = CompileBaselineShader(GL_VERTEX_SHADER, kVertexSource);
        const GLuint pixel = CompileBaselineShader(GL_FRAGMENT_SHADER, kPixelSource);
        m_baseProgram = glCreateProgram();
        glAttachShader(m_baseProgram, vertex);
        glAttachShader(m_baseProgram, pixel);
        glLinkProgram(m_baseProgram);
        glDeleteShader(vertex);
        glDeleteShader(pixel);
        GLint linked = GL_FALSE;
        glGetProgramiv(m_baseProgram, GL_LINK_STATUS, &linked);
        if (linked != GL_TRUE)
        {
            m_error = "the baseline program does not link";
            return;
        }
        glUniformBlockBinding(m_baseProgram, glGetUniformBlockIndex(m_baseProgram, "VertexRegisters"),
                              kBaselineVertexBinding);
        glUniformBlockBinding(m_baseProgram, glGetUniformBlockIndex(m_baseProgram, "PixelRegisters"),
                              kBaselinePixelBinding);
        glGenBuffers(2, m_baseRegisters);
        const std::vector<float> vertexFile(258 * 4, 0.0f);
        const std::vector<float> pixelFile(224 * 4, 0.0f);
        glBindBuffer(GL_UNIFORM_BUFFER, m_baseRegisters[0]);
        glBufferData(GL_UNIFORM_BUFFER, vertexFile.size() * sizeof(float), vertexFile.data(),
                     GL_DYNAMIC_DRAW);
        glBindBuffer(GL_UNIFORM_BUFFER, m_baseRegisters[1]);
        glBufferData(GL_UNIFORM_BUFFER, pixelFile.size() * sizeof(float), pixelFile.data(), GL_DYNAMIC_DRAW);
        glBindBufferBase(GL_UNIFORM_BUFFER, kBaselineVertexBinding, m_baseRegisters[0]);
        glBindBufferBase(GL_UNIFORM_BUFFER, kBaselinePixelBinding, m_baseRegisters[1]);
        if (m_mesh->m_vertexBuffer == nullptr || m_mesh->m_triangleIndexBuffer == nullptr)
            return;
        glGenVertexArrays(1, &m_baseArray);
        glBindVertexArray(m_baseArray);
        glBindBuffer(GL_ARRAY_BUFFER, m_mesh->m_vertexBuffer->GetGlBuffer());
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 12, nullptr);
        glEnableVertexAttribArray(0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_mesh->m_triangleIndexBuffer->GetGlBuffer());
    }

    platform::Window m_window;
    std::vector<ShaderObject*> m_shaders;
    MeshTemplateRenderingData* m_mesh = nullptr;
    MeshMaterial* m_material = nullptr;
    std::vector<MeshEntityRenderingContext*> m_contexts;
    Matrix m_view = Matrix::ONE;
    Matrix m_projection = Matrix::ONE;
    GLuint m_baseProgram = 0;
    GLuint m_baseArray = 0;
    GLuint m_baseRegisters[2] = {};
    u32 m_lastDraws = 0;
    std::string m_error;
};

void BM_MeshContextsDrawnPerFrame(benchmark::State& state)
{
    MeshDrawScene scene;
    if (!scene.Open())
    {
        state.SkipWithError(scene.Error().c_str());
        scene.Close();
        return;
    }
    // Both sides must draw the same picture, or they did not do the same
    // work.
    scene.OurFrame();
    const std::vector<u8> ours = scene.Picture();
    scene.BaselineFrame();
    const std::vector<u8> baseline = scene.Picture();
    size_t covered = 0;
    for (size_t i = 0; i < ours.size(); i += 4)
        covered += ours[i] != 0 ? 1 : 0;
    if (ours != baseline || covered == 0)
    {
        state.SkipWithError("the two frames drew different pictures");
        scene.Close();
        return;
    }
    state.counters["covered_pixels"] = static_cast<double>(covered);
    RunDrawnFrames(state, scene, "the two frames did not draw every context once");
    if (static_cast<u32>(state.counters["our_draws"].value) != kContexts)
        state.SkipWithError("the two frames did not draw every context once");
    scene.Close();
}
BENCHMARK(BM_MeshContextsDrawnPerFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
} // namespace

BENCHMARK_MAIN();

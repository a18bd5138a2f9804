// A frame of 2,000 draws through the device layer against a minimal GL loop
// doing the same draws in the same run, headless (SDL offscreen, Mesa's
// software rasteriser) into a 256 x 256 back buffer, so that rasterising
// small quads does not hide the cost of the layer.
//
// Each draw uses one of 16 pipeline states (4 shader pairs x 2 blend modes
// x 2 depth modes, changing every draw), sets three vertex and one pixel
// register, binds its geometry and draws one quad. Ours goes through
// ApplyPipelineState, SelectDepthStencilState, SetGeometryBuffers (or
// SetClientQuadGeometry), the constant setters and DrawIndexed; the
// baseline calls glUseProgram, the blend and depth calls (only when they
// change), glBufferSubData of the same registers and glDrawElements, with
// one vertex array bound for the frame. Both frames end with glFinish.
// "speedup" = baseline time / ours: the goal is ours at most 1.5 x the
// loop's time, a speedup of at least 0.67. Frames per second (ours_fps) are
// information. The Sorted variants order the same draws by state, with one
// register upload per state, so that the rasteriser's own cost of every
// change (which dominates the interleaved frame on both sides) stays small
// and the layer's shows.
//
// Two comparisons in plain GL informed the device's design:
// BM_RegisterUploadStrategy sends changed registers as one sub-data upload
// of the changed span ("ours" there, the device's way) against orphaning the
// whole register file and sending all of it; BM_VertexLayoutScheme
// binds a five-attribute layout per draw as a vertex array object kept per
// declaration ("ours", the device's scheme) against one vertex array
// re-pointed attribute by attribute.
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
#include "rendercore/states/RenderingPipelineState.h"
#include "rendercore/states/VertexDeclaration.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr u32 kSize = 256;
constexpr u32 kDraws = 2000;
constexpr u32 kPairs = 4;
constexpr u32 kStates = 16;
constexpr u32 kDrawRegister = 26; // the per-draw block's first register
// Bindings the baseline's blocks use, apart from the device's 0 and 1.
constexpr GLuint kBaselineVertexBinding = 2;
constexpr GLuint kBaselinePixelBinding = 3;

const char* const kVertexSource = "#version 330 core\n"
                                  "layout(std140) uniform VertexRegisters { vec4 c[258]; } vr;\n"
                                  "layout(location = 0) in vec3 position;\n"
                                  "void main()\n"
                                  "{\n"
                                  "    gl_Position = vec4(position.xy * vr.c[26].xy + vr.c[27].xy,\n"
                                  "                       position.z * vr.c[28].x, 1.0);\n"
                                  "}\n";
// Four pixel shaders that differ a little, so that four programs exist.
std::string PixelSource(u32 pair)
{
    return "#version 330 core\n"
           "layout(std140) uniform PixelRegisters { vec4 c[224]; } pr;\n"
           "out vec4 result;\n"
           "void main() { result = pr.c[26] * " +
           std::to_string(0.5 + 0.125 * pair) + "; }\n";
}

struct DrawValues
{
    float vertex[12];
    float pixel[4];
};

// The quads: 2,000 squares of 8 x 8 pixels on a grid.
std::vector<float> QuadPositions()
{
    std::vector<float> positions;
    const float cell = 2.0f / 32.0f;
    for (u32 q = 0; q < kDraws; ++q)
    {
        const float left = -1.0f + cell * static_cast<float>(q % 32);
        const float top = 1.0f - cell * static_cast<float>((q / 32) % 32);
        const float corners[4][3] = {{left, top, 0.5f},
                                     {left + cell, top, 0.5f},
                                     {left + cell, top - cell, 0.5f},
                                     {left, top - cell, 0.5f}};
        positions.insert(positions.end(), &corners[0][0], &corners[0][0] + 12);
    }
    return positions;
}

DrawValues ValuesOf(u32 draw)
{
    const float shade = static_cast<float>(draw % 255) / 255.0f;
    return {{1, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}, {shade, 0.5f, 1.0f - shade, 1.0f}};
}

// How a frame orders its draws. Interleaved: the state changes at every
// draw and every draw sets its registers (the frame the goal is about).
// Sorted: 16 runs of 125 draws, one state and one register upload per run,
// so that what the software rasteriser pays for every change of state or
// constants (it dominates the interleaved frame on both sides) stays small
// and the layer's own cost shows.
enum class DrawOrder
{
    Interleaved,
    Sorted,
};

u32 StateOf(u32 draw, DrawOrder order)
{
    return order == DrawOrder::Interleaved ? (draw * 7) % kStates : draw / (kDraws / kStates);
}

bool SetsRegisters(u32 draw, DrawOrder order)
{
    return order == DrawOrder::Interleaved || draw % (kDraws / kStates) == 0;
}

// The device on a hidden window, its states, and the baseline's objects.
class DrawBenchScene
{
public:
    bool Open()
    {
        if (!OpenBenchDevice(m_window, m_device, "vx-device-bench", kSize, 0, m_error))
            return false;
        m_positions = QuadPositions();
        MakeOurs();
        MakeBaseline();
        return m_error.empty() && m_device.GetBackBufferFramebuffer() != 0;
    }

    void Close()
    {
        for (RenderingPipelineStateBase* state : m_states)
            state->Release();
        m_states.clear();
        m_device.PurgeUnusedStateObjects();
        delete m_buffer;
        m_buffer = nullptr;
        for (ShaderObject* shader : m_shaders)
            shader->Destroy(false, true);
        m_shaders.clear();
        glDeleteVertexArrays(1, &m_baseArray);
        glDeleteVertexArrays(3, m_layoutArrays);
        glDeleteBuffers(1, &m_baseVertices);
        glDeleteBuffers(1, &m_baseIndices);
        glDeleteBuffers(2, m_baseRegisters);
        for (GLuint program : m_basePrograms)
            glDeleteProgram(program);
        m_device.Shutdown();
        m_window.Destroy();
    }

    // One frame through the device; `client` draws from client memory.
    void OurFrame(bool client, DrawOrder order)
    {
        m_device.BeginFrame(nullptr);
        m_device.SetViewportSize(kSize, kSize);
        m_device.ClearFrame(0, 0, 0, 1);
        for (u32 draw = 0; draw < kDraws; ++draw)
        {
            const u32 s = StateOf(draw, order);
            DrawValues values = ValuesOf(draw);
            m_device.ApplyPipelineState(m_states[s]);
            m_device.SelectDepthStencilState((s & 1) != 0 ? 2 : 0, (s & 1) != 0 ? 1 : 0);
            if (client)
                m_device.SetClientQuadGeometry(m_declaration, &m_positions[draw * 12]);
            else
                m_device.SetGeometryBuffers(m_declaration, m_buffer, nullptr, 0, 0);
            if (SetsRegisters(draw, order))
            {
                m_device.SetVertexShaderConstants(2, values.vertex, sizeof(values.vertex), nullptr,
                                                  Matrix::ONE);
                m_device.SetPixelShaderConstants(2, values.pixel, sizeof(values.pixel), nullptr, Matrix::ONE);
            }
            if (client)
                m_device.DrawIndexed(d3d::kTriangleList, 4, 0, 2);
            else
                m_device.DrawIndexed(d3d::kTriangleList, 4 * (draw + 1), 6 * draw, 2);
        }
        m_device.EndFrame();
        glFinish();
    }

    // The same frame in plain GL. `orphan` sends whole register files into
    // orphaned storage instead of the changed span.
    void BaselineFrame(bool orphan, DrawOrder order)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, m_device.GetBackBufferFramebuffer());
        glViewport(0, 0, kSize, kSize);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glBindVertexArray(m_baseArray);
        GLuint program = 0;
        int blend = -1;
        int depth = -1;
        for (u32 draw = 0; draw < kDraws; ++draw)
        {
            const u32 s = StateOf(draw, order);
            const DrawValues values = ValuesOf(draw);
            if (m_basePrograms[s / 4] != program)
            {
                program = m_basePrograms[s / 4];
                glUseProgram(program);
            }
            const int wantBlend = (s >> 1) & 1;
            if (wantBlend != blend)
            {
                blend = wantBlend;
                if (blend != 0)
                {
                    glEnable(GL_BLEND);
                    glBlendEquation(GL_FUNC_ADD);
                    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                }
                else
                {
                    glDisable(GL_BLEND);
                }
            }
            const int wantDepth = s & 1;
            if (wantDepth != depth)
            {
                depth = wantDepth;
                if (depth != 0)
                {
                    glEnable(GL_DEPTH_TEST);
                    glDepthFunc(GL_LEQUAL);
                    glDepthMask(GL_TRUE);
                }
                else
                {
                    glDisable(GL_DEPTH_TEST);
                }
            }
            if (!SetsRegisters(draw, order))
            {
            }
            else if (orphan)
            {
                std::memcpy(&m_baseVertexFile[kDrawRegister * 4], values.vertex, sizeof(values.vertex));
                std::memcpy(&m_basePixelFile[kDrawRegister * 4], values.pixel, sizeof(values.pixel));
                glBindBuffer(GL_UNIFORM_BUFFER, m_baseRegisters[0]);
                glBufferData(GL_UNIFORM_BUFFER, sizeof(m_baseVertexFile), m_baseVertexFile, GL_DYNAMIC_DRAW);
                glBindBuffer(GL_UNIFORM_BUFFER, m_baseRegisters[1]);
                glBufferData(GL_UNIFORM_BUFFER, sizeof(m_basePixelFile), m_basePixelFile, GL_DYNAMIC_DRAW);
            }
            else
            {
                glBindBuffer(GL_UNIFORM_BUFFER, m_baseRegisters[0]);
                glBufferSubData(GL_UNIFORM_BUFFER, kDrawRegister * 16, sizeof(values.vertex), values.vertex);
                glBindBuffer(GL_UNIFORM_BUFFER, m_baseRegisters[1]);
                glBufferSubData(GL_UNIFORM_BUFFER, kDrawRegister * 16, sizeof(values.pixel), values.pixel);
            }
            glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT,
                           reinterpret_cast<const void*>(static_cast<uintptr_t>(draw) * 12));
        }
        glBindVertexArray(0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glFinish();
    }

    // Sorted frames whose draws bind five attributes each: by binding the
    // declaration's own vertex array, or by re-pointing a shared one.
    void LayoutFrame(bool perDeclaration)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, m_device.GetBackBufferFramebuffer());
        glViewport(0, 0, kSize, kSize);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glUseProgram(m_basePrograms[0]);
        for (u32 draw = 0; draw < kDraws; ++draw)
        {
            if (perDeclaration)
            {
                glBindVertexArray(m_layoutArrays[draw % 2]);
            }
            else
            {
                glBindVertexArray(m_layoutArrays[2]);
                glBindBuffer(GL_ARRAY_BUFFER, m_baseVertices);
                for (GLuint location = 0; location < 5; ++location)
                    glVertexAttribPointer(
                        location, 3, GL_FLOAT, GL_FALSE, 12,
                        reinterpret_cast<const void*>(static_cast<uintptr_t>(location % 2) * 4));
            }
            glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT,
                           reinterpret_cast<const void*>(static_cast<uintptr_t>(draw) * 12));
        }
        glBindVertexArray(0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glFinish();
    }

    const std::string& Error() const { return m_error; }
    u32 SkippedDraws() const { return m_device.GetSkippedDraws(); }

private:
    void MakeOurs()
    {
        VertexDeclarationDesc description;
        description.Init();
        description.elements[0].stream = 0;
        description.elements[0].offset = 0;
        description.elements[0].type = d3d::kDeclFloat3;
        description.elements[0].usage = d3d::kUsagePosition;
        description.stride0 = 12;
        for (u32 pair = 0; pair < kPairs; ++pair)
        {
            const std::string pixel = PixelSource(pair);
            RenderJobDevice::SetDevice(&m_device);
            m_shaders.push_back(MakeBenchShaderObject<VertexShaderObject>(kVertexSource, m_error));
            m_shaders.push_back(MakeBenchShaderObject<PixelShaderObject>(
                pixel.c_str(), static_cast<u32>(pixel.size()), m_error));
            RenderJobDevice::SetDevice(nullptr);
        }
        for (u32 s = 0; s < kStates; ++s)
        {
            PipelineStateKey key;
            key.vertexShader = m_shaders[(s / 4) * 2];
            key.pixelShader = m_shaders[(s / 4) * 2 + 1];
            key.blendMode = (s >> 1) & 1;
            m_states.push_back(m_device.GetPipelineState(key, description, "bench"));
        }
        m_declaration = m_states[0]->GetVertexDeclaration();
        m_buffer = m_device.CreateVertexBuffer(m_positions.data(), static_cast<u32>(m_positions.size() * 4),
                                               false, true);
    }

    void MakeBaseline()
    {
        for (u32 pair = 0; pair < kPairs; ++pair)
        {
            const std::string pixel = PixelSource(pair);
            const GLuint vs = CompileBaselineShader(GL_VERTEX_SHADER, kVertexSource);
            const GLuint ps = CompileBaselineShader(GL_FRAGMENT_SHADER, pixel.c_str());
            const GLuint program = glCreateProgram();
            glAttachShader(program, vs);
            glAttachShader(program, ps);
            glLinkProgram(program);
            glDeleteShader(vs);
            glDeleteShader(ps);
            glUniformBlockBinding(program, glGetUniformBlockIndex(program, "VertexRegisters"),
                                  kBaselineVertexBinding);
            glUniformBlockBinding(program, glGetUniformBlockIndex(program, "PixelRegisters"),
                                  kBaselinePixelBinding);
            m_basePrograms[pair] = program;
        }
        std::vector<u16> indices(kDraws * 6);
        for (u32 q = 0; q < kDraws; ++q)
        {
            const u16 first = static_cast<u16>(q * 4);
            const u16 quad[6] = {first, u16(first + 1), u16(first + 2),
                                 first, u16(first + 2), u16(first + 3)};
            std::memcpy(&indices[q * 6], quad, sizeof(quad));
        }
        glGenVertexArrays(1, &m_baseArray);
        glBindVertexArray(m_baseArray);
        glGenBuffers(1, &m_baseVertices);
        glBindBuffer(GL_ARRAY_BUFFER, m_baseVertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_positions.size() * 4), m_positions.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 12, nullptr);
        glGenBuffers(1, &m_baseIndices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_baseIndices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2), indices.data(),
                     GL_STATIC_DRAW);
        glBindVertexArray(0);
        // Two declarations' vertex arrays and one shared one, five
        // attributes each over the quad buffer.
        glGenVertexArrays(3, m_layoutArrays);
        for (GLuint array : m_layoutArrays)
        {
            glBindVertexArray(array);
            glBindBuffer(GL_ARRAY_BUFFER, m_baseVertices);
            for (GLuint location = 0; location < 5; ++location)
            {
                glEnableVertexAttribArray(location);
                glVertexAttribPointer(
                    location, 3, GL_FLOAT, GL_FALSE, 12,
                    reinterpret_cast<const void*>(static_cast<uintptr_t>(location % 2) * 4));
            }
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_baseIndices);
        }
        glBindVertexArray(0);
        glGenBuffers(2, m_baseRegisters);
        glBindBuffer(GL_UNIFORM_BUFFER, m_baseRegisters[0]);
        glBufferData(GL_UNIFORM_BUFFER, sizeof(m_baseVertexFile), m_baseVertexFile, GL_DYNAMIC_DRAW);
        glBindBuffer(GL_UNIFORM_BUFFER, m_baseRegisters[1]);
        glBufferData(GL_UNIFORM_BUFFER, sizeof(m_basePixelFile), m_basePixelFile, GL_DYNAMIC_DRAW);
        glBindBufferBase(GL_UNIFORM_BUFFER, kBaselineVertexBinding, m_baseRegisters[0]);
        glBindBufferBase(GL_UNIFORM_BUFFER, kBaselinePixelBinding, m_baseRegisters[1]);
    }

    platform::Window m_window;
    RenderingDeviceDirectXPC m_device;
    std::string m_error;
    std::vector<float> m_positions;
    std::vector<ShaderObject*> m_shaders; // retired through Destroy
    std::vector<RenderingPipelineStateBase*> m_states;
    VertexDeclarationBase* m_declaration = nullptr;
    DeviceVertexBuffer* m_buffer = nullptr;
    GLuint m_basePrograms[kPairs] = {};
    GLuint m_baseArray = 0;
    GLuint m_layoutArrays[3] = {};
    GLuint m_baseVertices = 0;
    GLuint m_baseIndices = 0;
    GLuint m_baseRegisters[2] = {};
    float m_baseVertexFile[258 * 4] = {};
    float m_basePixelFile[224 * 4] = {};
};

void RunDeviceFrames(benchmark::State& state, bool client, DrawOrder order)
{
    DrawBenchScene scene;
    if (!scene.Open())
    {
        state.SkipWithError(scene.Error().c_str());
        scene.Close();
        return;
    }
    AlternatingRatio ratio;
    ratio.Run(
        state, [&] { scene.OurFrame(client, order); }, [&] { scene.BaselineFrame(false, order); });
    const double ours = state.counters["ours_ns"];
    state.counters["ours_fps"] = ours > 0 ? 1e9 * static_cast<double>(state.iterations()) / ours : 0.0;
    if (scene.SkippedDraws() != 0)
        state.SkipWithError("draws were skipped: a program did not link");
    scene.Close();
}

void BM_DeviceFrameFromBuffers(benchmark::State& state)
{
    RunDeviceFrames(state, false, DrawOrder::Interleaved);
}

void BM_DeviceFrameFromClientMemory(benchmark::State& state)
{
    RunDeviceFrames(state, true, DrawOrder::Interleaved);
}

void BM_DeviceFrameSortedFromBuffers(benchmark::State& state)
{
    RunDeviceFrames(state, false, DrawOrder::Sorted);
}

void BM_DeviceFrameSortedFromClientMemory(benchmark::State& state)
{
    RunDeviceFrames(state, true, DrawOrder::Sorted);
}

void BM_RegisterUploadStrategy(benchmark::State& state)
{
    DrawBenchScene scene;
    if (!scene.Open())
    {
        state.SkipWithError(scene.Error().c_str());
        scene.Close();
        return;
    }
    AlternatingRatio ratio;
    ratio.Run(
        state, [&] { scene.BaselineFrame(false, DrawOrder::Interleaved); },
        [&] { scene.BaselineFrame(true, DrawOrder::Interleaved); });
    scene.Close();
}
void BM_VertexLayoutScheme(benchmark::State& state)
{
    DrawBenchScene scene;
    if (!scene.Open())
    {
        state.SkipWithError(scene.Error().c_str());
        scene.Close();
        return;
    }
    AlternatingRatio ratio;
    ratio.Run(
        state, [&] { scene.LayoutFrame(true); }, [&] { scene.LayoutFrame(false); });
    scene.Close();
}
} // namespace

BENCHMARK(BM_DeviceFrameFromBuffers)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DeviceFrameFromClientMemory)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DeviceFrameSortedFromBuffers)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_DeviceFrameSortedFromClientMemory)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_RegisterUploadStrategy)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_VertexLayoutScheme)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK_MAIN();

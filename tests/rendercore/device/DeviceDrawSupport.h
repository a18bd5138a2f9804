#pragma once
// What the device's draw tests share: a fixture on DeviceTest that makes
// shader objects from GLSL pairs, asks the device for pipeline states, and
// draws client-memory triangles of coloured vertices, plus the vertex
// format those draws use and pixel checks with a tolerance.
//
// States and shaders made through the fixture are released (and the caches
// purged) before the device shuts down, as the renderer releases its
// states before the shaders' owners go.
#include "DeviceFixture.h"
#include "core/memory/Memory.h"
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/RenderJobDevice.h"
#include "rendercore/shaders/ShaderObject.h"
#include "rendercore/states/PipelineStateKey.h"
#include "rendercore/states/RenderingPipelineState.h"
#include "rendercore/states/VertexDeclaration.h"
#include "rendercore/states/VertexDeclarationDesc.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace drawtest
{
// A vertex of the draw tests: clip-space position and a colour stored as
// the device's colour type (bytes B, G, R, A).
struct ColourVertex
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.5f;
    u32 colour = 0;
};
static_assert(sizeof(ColourVertex) == 16);

// The colour (r, g, b, a) in the byte order of the device's colour type.
inline u32 Bgra(u8 r, u8 g, u8 b, u8 a)
{
    return static_cast<u32>(b) | (static_cast<u32>(g) << 8) | (static_cast<u32>(r) << 16) |
           (static_cast<u32>(a) << 24);
}

// Position (three floats) and colour, as ColourVertex lays them out.
inline VertexDeclarationDesc ColourDeclaration()
{
    VertexDeclarationDesc description;
    description.Init();
    description.elements[0] = VertexElement::Make(0, 0, d3d::kDeclFloat3, d3d::kUsagePosition);
    description.elements[1] = VertexElement::Make(0, 12, d3d::kDeclColor, d3d::kUsageColor);
    description.stride0 = sizeof(ColourVertex);
    return description;
}

// Passes the vertex colour through.
inline constexpr const char* kColourVertexShader = "#version 330 core\n"
                                                   "layout(location = 0) in vec3 position;\n"
                                                   "layout(location = 4) in vec4 colour;\n"
                                                   "out vec4 vertexColour;\n"
                                                   "void main()\n"
                                                   "{\n"
                                                   "    gl_Position = vec4(position, 1.0);\n"
                                                   "    vertexColour = colour;\n"
                                                   "}\n";
inline constexpr const char* kColourPixelShader = "#version 330 core\n"
                                                  "in vec4 vertexColour;\n"
                                                  "out vec4 result;\n"
                                                  "void main() { result = vertexColour; }\n";

// Position (three floats) and texture coordinates, for quads that sample
// stage 0.
struct TexturedVertex
{
    float x, y, z, u, v;
};

inline VertexDeclarationDesc TexturedDeclaration()
{
    VertexDeclarationDesc description;
    description.Init();
    description.elements[0] = VertexElement::Make(0, 0, d3d::kDeclFloat3, d3d::kUsagePosition);
    description.elements[1] = VertexElement::Make(0, 12, d3d::kDeclFloat2, d3d::kUsageTexCoord);
    description.stride0 = sizeof(TexturedVertex);
    return description;
}

// Samples stage 0 at the vertex's coordinates.
inline constexpr const char* kTexturedVertexShader =
    "#version 330 core\n"
    "layout(location = 0) in vec3 position;\n"
    "layout(location = 6) in vec2 uv;\n"
    "out vec2 vertexUv;\n"
    "void main() { gl_Position = vec4(position, 1.0); vertexUv = uv; }\n";
inline constexpr const char* kTexturedPixelShader = "#version 330 core\n"
                                                    "uniform sampler2D s0;\n"
                                                    "in vec2 vertexUv;\n"
                                                    "out vec4 result;\n"
                                                    "void main() { result = texture(s0, vertexUv); }\n";

struct ShaderPair
{
    VertexShaderObject* vertex = nullptr;
    PixelShaderObject* pixel = nullptr;
};

// Whether each channel of the pixel lies within `tolerance` of the four
// bytes of `expected`.
inline ::testing::AssertionResult PixelNear(const testsupport::RgbaImage& image, u32 x, u32 y,
                                            const u8* expected, int tolerance)
{
    const u8* pixel = image.At(x, y);
    for (int channel = 0; channel < 4; ++channel)
    {
        if (std::abs(static_cast<int>(pixel[channel]) - static_cast<int>(expected[channel])) > tolerance)
            return ::testing::AssertionFailure()
                   << "pixel (" << x << ", " << y << ") is (" << int(pixel[0]) << ", " << int(pixel[1])
                   << ", " << int(pixel[2]) << ", " << int(pixel[3]) << "), expected (" << int(expected[0])
                   << ", " << int(expected[1]) << ", " << int(expected[2]) << ", " << int(expected[3])
                   << ") within " << tolerance;
    }
    return ::testing::AssertionSuccess();
}

class DeviceDrawTest : public devicetest::DeviceTest
{
protected:
    explicit DeviceDrawTest(u32 width = 16, u32 height = 16) : DeviceTest(width, height) {}

    void SetUp() override
    {
        DeviceTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_device.SetViewportSize(m_width, m_height);
    }

    void TearDown() override
    {
        for (RenderingPipelineStateBase* state : m_states)
            state->Release();
        m_states.clear();
        m_device.PurgeUnusedStateObjects();
        for (ShaderObject* shader : m_shaders)
            shader->Destroy(false, true);
        m_shaders.clear();
        DeviceTest::TearDown();
    }

    // Gives `object` a device shader made from `source` as resources do,
    // through its creation job. No render thread runs in these tests, so the
    // job runs at once on this thread, where the device's context is
    // current; the device is the jobs' device for the call.
    bool CreateShader(ShaderObject& object, const char* source)
    {
        RenderingDeviceDirectXBase* jobDevice = RenderJobDevice::GetDevice();
        RenderJobDevice::SetDevice(&m_device);
        const u32 length = static_cast<u32>(std::strlen(source));
        u8* code = static_cast<u8*>(MemAlloc(length));
        std::memcpy(code, source, length);
        const bool created = object.Create(code, length);
        RenderJobDevice::SetDevice(jobDevice);
        return created;
    }

    // Shader objects of a pair, retired when the test ends; the test fails
    // when either does not compile.
    ShaderPair MakeShaders(const char* vertexSource = kColourVertexShader,
                           const char* pixelSource = kColourPixelShader)
    {
        ShaderPair pair;
        pair.vertex = new VertexShaderObject(nullptr);
        m_shaders.push_back(pair.vertex);
        pair.pixel = new PixelShaderObject(nullptr);
        m_shaders.push_back(pair.pixel);
        EXPECT_TRUE(CreateShader(*pair.vertex, vertexSource))
            << "the test's vertex shader does not compile: " << pair.vertex->GetCompileLog();
        EXPECT_TRUE(CreateShader(*pair.pixel, pixelSource))
            << "the test's pixel shader does not compile: " << pair.pixel->GetCompileLog();
        return pair;
    }

    // A pipeline state of the pair, released when the test ends.
    RenderingPipelineStateBase* MakeState(const ShaderPair& shaders, u32 blendMode = 0, u32 writeMask = 15,
                                          const VertexDeclarationDesc& declaration = ColourDeclaration())
    {
        PipelineStateKey key;
        key.vertexShader = shaders.vertex;
        key.pixelShader = shaders.pixel;
        key.blendMode = blendMode;
        key.SetColorWriteMask(writeMask);
        RenderingPipelineStateBase* state = m_device.GetPipelineState(key, declaration, "test");
        EXPECT_NE(state, nullptr);
        if (state != nullptr)
            m_states.push_back(state);
        return state;
    }

    // Draws `triangles` triangles of the vertices through client memory
    // with the state applied.
    void DrawTriangles(RenderingPipelineStateBase* state, const ColourVertex* vertices, u32 vertexCount,
                       const u16* indices, u32 triangles)
    {
        m_device.ApplyPipelineState(state);
        m_device.SetClientGeometry(state->GetVertexDeclaration(), vertices, indices);
        m_device.DrawIndexed(d3d::kTriangleList, vertexCount, 0, triangles);
    }

    // A rectangle of one colour at depth z, in clip space (y up).
    void DrawRectangle(RenderingPipelineStateBase* state, float left, float top, float right, float bottom,
                       u32 colour, float z = 0.5f)
    {
        const ColourVertex vertices[4] = {{left, top, z, colour},
                                          {right, top, z, colour},
                                          {right, bottom, z, colour},
                                          {left, bottom, z, colour}};
        m_device.ApplyPipelineState(state);
        m_device.SetClientQuadGeometry(state->GetVertexDeclaration(), vertices);
        m_device.DrawIndexed(d3d::kTriangleList, 4, 0, 2);
    }

    void DrawFullScreen(RenderingPipelineStateBase* state, u32 colour, float z = 0.5f)
    {
        DrawRectangle(state, -1.0f, 1.0f, 1.0f, -1.0f, colour, z);
    }

    std::vector<ShaderObject*> m_shaders; // retired through Destroy
    std::vector<RenderingPipelineStateBase*> m_states;
};
} // namespace drawtest

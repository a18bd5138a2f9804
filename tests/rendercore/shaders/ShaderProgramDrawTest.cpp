// Programs the device links from shader pairs, drawn headless: vertex
// inputs declared without locations reach the device's attribute locations,
// samplers s0..s15 read their texture units, and the generated constants
// header reads each block member from the registers the device uploads it
// to.
#include "../device/DeviceDrawSupport.h"
#include "core/math/Matrix.h"
#include "rendercore/RenderingTexture.h"
#include "rendercore/gl/GlSamplerUnits.h"
#include "rendercore/shaders/ShaderConstantHeader.h"
#include "rendercore/shaders/ShaderConstantRegistry.h"

#include <string>
#include <vector>

namespace
{
constexpr u8 kBlack[4] = {0, 0, 0, 255};

class ShaderProgramDrawTest : public drawtest::DeviceDrawTest
{
protected:
    void TearDown() override
    {
        if (!IsSkipped())
            m_device.UnbindAllTextures();
        for (RenderingTexture* texture : m_textures)
            texture->Release();
        DeviceDrawTest::TearDown();
    }

    // A 1 x 1 texture of one colour.
    RenderingTexture* MakeTexture(const u8 rgba[4])
    {
        RenderingTexture* texture = m_textures.emplace_back(new RenderingTexture);
        GLuint name = 0;
        GlSamplerUnits::SelectScratchUnit();
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glBindTexture(GL_TEXTURE_2D, 0);
        texture->width = texture->height = 1;
        texture->levels = 1;
        texture->SetHandle(name, GL_TEXTURE_2D, d3d::kFormatA8R8G8B8, 0, 0, 0);
        return texture;
    }

    void ClearToBlack()
    {
        RenderingPipelineStateBase* colour = MakeState(MakeShaders());
        DrawFullScreen(colour, drawtest::Bgra(0, 0, 0, 255));
    }

    void DrawTexturedFullScreen(RenderingPipelineStateBase* state)
    {
        const drawtest::TexturedVertex vertices[4] = {
            {-1, 1, 0.5f, 0, 0}, {1, 1, 0.5f, 1, 0}, {1, -1, 0.5f, 1, 1}, {-1, -1, 0.5f, 0, 1}};
        m_device.ApplyPipelineState(state);
        m_device.SetClientQuadGeometry(state->GetVertexDeclaration(), vertices);
        m_device.DrawIndexed(d3d::kTriangleList, 4, 0, 2);
    }

    std::vector<RenderingTexture*> m_textures;
};

// Inputs without location qualifiers: only the link's bindings put them at
// the device's locations of position (0) and texture coordinates 0 (6).
constexpr const char* kUnqualifiedVertexShader = "#version 330 core\n"
                                                 "in vec2 texCoord0;\n"
                                                 "in vec3 position;\n"
                                                 "out vec2 vertexUv;\n"
                                                 "void main() { gl_Position = vec4(position, 1.0); "
                                                 "vertexUv = texCoord0; }\n";
} // namespace

TEST_F(ShaderProgramDrawTest, TwoSamplerProgramReadsUnitsZeroAndOneThroughBoundInputs)
{
    const u8 red[4] = {200, 0, 0, 255};
    const u8 blue[4] = {0, 0, 160, 255};
    m_device.SetTexture(0, MakeTexture(red), 0);
    m_device.SetTexture(1, MakeTexture(blue), 0);
    // s1 is declared first, so that uniform order cannot stand in for the
    // unit binding; the colours are weighted so that swapped units show.
    const char* pixel =
        "#version 330 core\n"
        "uniform sampler2D s1;\n"
        "uniform sampler2D s0;\n"
        "in vec2 vertexUv;\n"
        "out vec4 result;\n"
        "void main() { result = vec4(texture(s0, vertexUv).rgb + 0.5 * texture(s1, vertexUv).rgb, 1.0); }\n";
    RenderingPipelineStateBase* state =
        MakeState(MakeShaders(kUnqualifiedVertexShader, pixel), 0, 15, drawtest::TexturedDeclaration());
    ASSERT_NE(state, nullptr);
    ClearToBlack();
    DrawTexturedFullScreen(state);
    const u8 expected[4] = {200, 0, 80, 255};
    const testsupport::RgbaImage image = ReadBackBuffer();
    EXPECT_TRUE(drawtest::PixelNear(image, 1, 1, expected, 1));
    EXPECT_TRUE(drawtest::PixelNear(image, 14, 14, expected, 1)) << "the whole quad is drawn";
}

TEST_F(ShaderProgramDrawTest, ConstantsHeaderReadsBlockMembersWhereTheDeviceUploadsThem)
{
    ShaderConstantRegistry registry;
    registry.DeclareLayouts();
    const std::string header = WriteShaderConstantHeader(registry);
    // Both stages include the header, as family sources do; the per-draw-call
    // matrix moves the quad, a per-object vector array and a per-frame value
    // colour it.
    const std::string vertex = "#version 330 core\n#define VERTEX_SHADER 1\n#define USE_CONSTANTS_Light\n" +
                               header +
                               "layout(location = 0) in vec3 position;\n"
                               "out vec4 tint;\n"
                               "void main()\n"
                               "{\n"
                               "    gl_Position = ModelViewProjMatrix * vec4(position, 1.0);\n"
                               "    tint = ParticleVertexPerObject_NodeColors(2) * FrameTime.x;\n"
                               "}\n";
    const std::string pixel =
        "#version 330 core\n#define USE_CONSTANTS_Font\n" + header +
        "in vec4 tint;\n"
        "out vec4 result;\n"
        "void main() { result = vec4(tint.r, OutlineColor.g, GlobalFogColor.b, 1.0); }\n";
    RenderingPipelineStateBase* state = MakeState(MakeShaders(vertex.c_str(), pixel.c_str()));
    ASSERT_NE(state, nullptr);

    // Rows of a row-vector matrix: x' = 0.5 x + 0.5, so the quad covers the
    // right half of the screen only.
    const float matrix[16] = {0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.5f, 0, 0, 1};
    m_device.SetVertexShaderConstants(kShaderBlockPerDrawCall, const_cast<float*>(matrix), sizeof(matrix),
                                      nullptr, Matrix::ONE);
    std::vector<float> particle(registry.FindBlockLayout("ParticleVertexPerObject")->GetSize() / 4, 0.0f);
    const u32 nodeColors =
        registry.FindBlockLayout("ParticleVertexPerObject")->FindMember("NodeColors")->offset;
    particle[(nodeColors + 2 * 16) / 4] = 0.5f; // element 2, red
    m_device.SetVertexShaderConstants(kShaderBlockPerObject, particle.data(),
                                      static_cast<u32>(particle.size() * 4), nullptr, Matrix::ONE);
    std::vector<float> frame(416 / 4, 0.0f);
    frame[registry.GetVertexPerFrameLayout().FindMember("FrameTime")->offset / 4] = 1.6f;
    m_device.SetVertexShaderConstants(kShaderBlockPerFrame, frame.data(), 416, nullptr, Matrix::ONE);
    float outline[4] = {0.0f, 0.25f, 0.0f, 0.0f};
    m_device.SetPixelShaderConstants(kShaderBlockPerObject, outline, sizeof(outline), nullptr, Matrix::ONE);
    std::vector<float> pixelFrame(224 / 4, 0.0f);
    pixelFrame[registry.GetPixelPerFrameLayout().FindMember("GlobalFogColor")->offset / 4 + 2] = 0.75f;
    m_device.SetPixelShaderConstants(kShaderBlockPerFrame, pixelFrame.data(), 224, nullptr, Matrix::ONE);

    ClearToBlack();
    DrawFullScreen(state, 0);
    const testsupport::RgbaImage image = ReadBackBuffer();
    const u8 expected[4] = {204, 64, 191, 255};
    EXPECT_TRUE(drawtest::PixelNear(image, 2, 8, kBlack, 0)) << "the matrix leaves the left half";
    EXPECT_TRUE(drawtest::PixelNear(image, 12, 8, expected, 1));
}

// Shader objects replaced in place, drawn headless: pipeline states made
// before a reload and a pair bound shader by shader draw with the reloaded
// shader, the replaced device shader and its program are released, and a
// reload that does not compile keeps the last good shader drawing.
#include "../device/DeviceDrawSupport.h"
#include "rendercore/states/DeviceShader.h"

#include <string>

namespace
{
// A pixel shader of one constant colour.
std::string ReloadPixelSource(const char* colour)
{
    return std::string("#version 330 core\n"
                       "out vec4 result;\n"
                       "void main() { result = vec4(") +
           colour + "); }\n";
}

constexpr u8 kReloadRed[4] = {255, 0, 0, 255};
constexpr u8 kReloadGreen[4] = {0, 255, 0, 255};
constexpr u8 kReloadBlue[4] = {0, 0, 255, 255};

class ShaderReloadDrawTest : public drawtest::DeviceDrawTest
{
protected:
    void ExpectFrame(const u8* colour)
    {
        EXPECT_TRUE(drawtest::PixelNear(ReadBackBuffer(), m_width / 2, m_height / 2, colour, 0));
    }

    // Draws a full-screen quad with the shaders bound now (no state applied).
    void DrawWithBoundShaders(VertexDeclarationBase* declaration)
    {
        const drawtest::ColourVertex vertices[4] = {
            {-1, 1, 0.5f, 0}, {1, 1, 0.5f, 0}, {1, -1, 0.5f, 0}, {-1, -1, 0.5f, 0}};
        m_device.SetClientQuadGeometry(declaration, vertices);
        m_device.DrawIndexed(d3d::kTriangleList, 4, 0, 2);
    }
};

TEST_F(ShaderReloadDrawTest, AStateMadeBeforeAReloadDrawsWithTheNewShader)
{
    const drawtest::ShaderPair shaders =
        MakeShaders(drawtest::kColourVertexShader, ReloadPixelSource("1.0, 0.0, 0.0, 1.0").c_str());
    RenderingPipelineStateBase* state = MakeState(shaders);
    DrawFullScreen(state, 0);
    ExpectFrame(kReloadRed);
    const u32 programs = m_device.GetProgramCacheSize();
    const u32 oldShader = shaders.pixel->GetDeviceShader()->GetGlShader();

    ASSERT_TRUE(CreateShader(*shaders.pixel, ReloadPixelSource("0.0, 1.0, 0.0, 1.0").c_str()));
    EXPECT_FALSE(glIsShader(oldShader)) << "the replaced device shader is released";
    DrawFullScreen(state, 0);
    ExpectFrame(kReloadGreen);
    // The state moved to the new pair's program; the old one went with it.
    EXPECT_EQ(m_device.GetProgramCacheSize(), programs);

    // A reload that does not compile leaves the last good shader drawing.
    EXPECT_FALSE(CreateShader(*shaders.pixel, "#version 330 core\nvoid main() { broken }\n"));
    m_device.ClearFrame(0, 0, 0, 1);
    DrawFullScreen(state, 0);
    ExpectFrame(kReloadGreen);
}

TEST_F(ShaderReloadDrawTest, APairBoundShaderByShaderFollowsAReloadAtTheNextDraw)
{
    const drawtest::ShaderPair shaders =
        MakeShaders(drawtest::kColourVertexShader, ReloadPixelSource("0.0, 1.0, 0.0, 1.0").c_str());
    RenderingPipelineStateBase* state = MakeState(shaders);
    const u32 programs = m_device.GetProgramCacheSize();
    m_device.SetVertexShaderObject(shaders.vertex);
    m_device.SetPixelShaderObject(shaders.pixel);
    DrawWithBoundShaders(state->GetVertexDeclaration());
    ExpectFrame(kReloadGreen);

    ASSERT_TRUE(CreateShader(*shaders.pixel, ReloadPixelSource("0.0, 0.0, 1.0, 1.0").c_str()));
    DrawWithBoundShaders(state->GetVertexDeclaration());
    ExpectFrame(kReloadBlue);
    // The bound pair's program is the new one; the state still holds the
    // old pair's until it is applied again.
    EXPECT_EQ(m_device.GetProgramCacheSize(), programs + 1);
    m_device.ApplyPipelineState(state);
    EXPECT_EQ(m_device.GetProgramCacheSize(), programs);
}
} // namespace

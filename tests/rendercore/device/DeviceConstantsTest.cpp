// Shader constants: the auto-constants against hand-computed values (for
// texel-centre offsets 0 and 0.5 and both depth ranges), the start
// registers of the block classes and which calls reach the register files,
// values that stay in place across program switches, and 64 bones uploaded
// from register 66 without touching the registers before them.
#include "DeviceDrawSupport.h"
#include "support/LogCapture.h"

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace
{
using drawtest::Bgra;

// ---- Auto-constants ----------------------------------------------------------

// A device whose texel-centre offset and depth range a test chooses.
class ChosenOffsetDevice : public RenderingDeviceDirectXPC
{
public:
    float GetTexelCenterOffset() const override { return texelCenterOffset; }
    bool HasSignedDepthRange() const override { return signedDepthRange; }
    float texelCenterOffset = 0.0f;
    bool signedDepthRange = false;
};

Matrix RowsMatrix(std::initializer_list<float> values)
{
    Matrix matrix;
    std::copy(values.begin(), values.end(), &matrix[0][0]);
    return matrix;
}

struct AutoConstantParameters
{
    float offset;
    bool signedDepth;
};

void PrintTo(const AutoConstantParameters& parameters, std::ostream* out)
{
    *out << "texel offset " << parameters.offset
         << (parameters.signedDepth ? ", signed depth" : ", depth 0..1");
}

class AutoConstantTest : public ::testing::TestWithParam<AutoConstantParameters>
{
protected:
    static constexpr u32 kRenderWidth = 64;
    static constexpr u32 kRenderHeight = 32;

    void SetUp() override
    {
        if (!m_window.Create("vx-auto-constants", 0, 0, kRenderWidth, kRenderHeight,
                             platform::WindowSurface::OpenGL))
            GTEST_SKIP() << "no OpenGL window: " << platform::DisplayError();
        m_device.texelCenterOffset = GetParam().offset;
        m_device.signedDepthRange = GetParam().signedDepth;
        if (!m_device.Init(&m_window))
            GTEST_SKIP() << "no OpenGL 3.3 core device";
        m_device.ConfigurePresentation(&m_window, kRenderWidth, kRenderHeight, false, false, 0);
        m_device.Reset(&m_window);
        RenderingDeviceBase::FrameConfiguration frame;
        frame.backBufferWidth = frame.renderWidth = kRenderWidth;
        frame.backBufferHeight = frame.renderHeight = kRenderHeight;
        m_device.SetFrameConfiguration(frame);
        m_device.CreateRenderTargets();
    }

    void TearDown() override
    {
        m_device.Shutdown();
        m_window.Destroy();
    }

    platform::Window m_window;
    ChosenOffsetDevice m_device;
};

TEST_P(AutoConstantTest, EachKindWritesItsValueAtItsOffset)
{
    const float o = GetParam().offset;
    // The camera block: M0 scales by (3, 1, 2); M1's last row is
    // (1, 2, 3, 4); M3 is the inverse of P below; M5 scales by (1, 2, 3).
    // P = M4 has P00 = 2, P11 = 4, P22 = 1, P23 = 1, P33 = 2.
    float block[96] = {};
    const Matrix cameras[6] = {
        RowsMatrix({3, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1}),
        RowsMatrix({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 4}),
        Matrix::ONE,
        RowsMatrix({0.5f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, 1, -0.5f, 0, 0, 0, 0.5f}),
        Matrix::ZERO, // replaced by the inverse of M3
        RowsMatrix({1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 1}),
    };
    std::memcpy(block, cameras, sizeof(block));
    m_device.SetCameraBlock(block);
    // S: scale by 2, then move by (1, 2, 3).
    const Matrix object = RowsMatrix({2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1});

    struct Expected
    {
        u32 kind;
        std::vector<float> value; // empty: nothing written
    };
    const float w = 1.0f / kRenderWidth;
    const float h = 1.0f / kRenderHeight;
    const Expected expected[] = {
        {1, {2, 0, 0, 0, 0, 4, 0, 0, 0, 0, 6, 0, 1, 4, 9, 1}},
        {2, {6, 0, 0, 0, 0, 2, 0, 0, 0, 0, 4, 0, 3, 2, 6, 1}},
        {3, {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1}},
        {4, {1.0f / 3, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 1}},
        {5, {0.5f, 0, 0, -0.5f, 0, 0.5f, 0, -1, 0, 0, 0.5f, -1.5f, 0, 0, 0, 1}},
        {6, {1.0f / 6, 0, 0, -0.5f, 0, 0.5f, 0, -1, 0, 0, 0.25f, -1.5f, 0, 0, 0, 1}},
        {7, {-1.5f, -3, -4.5f, 4}},
        {8, {1, 2, 3, 4}},
        {9, {}},
        {10, {}},
        {11, {w, h, 2 * w * 2, -2 * h * 4}},
        {12, {o * w, o * h, (o * w - 1) * 2, (o * h + 1) * 4}},
        {13, GetParam().signedDepth ? std::vector<float>{2, 4, 2, 1} : std::vector<float>{2, 4, 1, 2}},
        {99, {}},
    };
    // Each kind at its own 64-byte slot, the block filled with a marker.
    constexpr u32 kSlot = 64;
    constexpr float kMarker = 7.0f;
    std::vector<u32> list;
    for (u32 i = 0; i < std::size(expected); ++i)
    {
        list.push_back(expected[i].kind);
        list.push_back(i * kSlot);
    }
    list.push_back(0);
    list.push_back(0);
    std::vector<float> data(std::size(expected) * kSlot / sizeof(float), kMarker);
    m_device.ResolveAutoConstants(reinterpret_cast<u8*>(data.data()), list.data(), object,
                                  static_cast<u32>(data.size() * sizeof(float)));

    for (u32 i = 0; i < std::size(expected); ++i)
    {
        SCOPED_TRACE(::testing::Message() << "kind " << expected[i].kind);
        const float* slot = data.data() + i * kSlot / sizeof(float);
        for (u32 f = 0; f < kSlot / sizeof(float); ++f)
        {
            const float want = f < expected[i].value.size() ? expected[i].value[f] : kMarker;
            EXPECT_NEAR(slot[f], want, 1e-5f) << "float " << f;
        }
    }
}

TEST_P(AutoConstantTest, AValueThatWouldLeaveItsBlockIsSkipped)
{
    LogCapture log;
    float data[20];
    std::fill(std::begin(data), std::end(data), 7.0f);
    // A matrix at byte 16 of an 80-byte block fits; at byte 32 it would not,
    // nor would a vector at a huge offset.
    const u32 list[] = {3, 16, 3, 32, 8, 0xFFFFFFF0u, 0, 0};
    m_device.ResolveAutoConstants(reinterpret_cast<u8*>(data), list, Matrix::ONE, sizeof(data));
    EXPECT_EQ(data[4], 1.0f);
    EXPECT_EQ(data[19], 1.0f);
    EXPECT_EQ(data[0], 7.0f);
    EXPECT_TRUE(log.Contains("lies outside"));
}

INSTANTIATE_TEST_SUITE_P(Offsets, AutoConstantTest,
                         ::testing::Values(AutoConstantParameters{0.0f, false},
                                           AutoConstantParameters{0.5f, false},
                                           AutoConstantParameters{0.5f, true}));

// ---- Register files ------------------------------------------------------------

class DeviceConstantsTest : public drawtest::DeviceDrawTest
{
protected:
    // Shows pixel register `index` over the whole screen.
    RenderingPipelineStateBase* MakePixelRegisterState(u32 index)
    {
        const std::string pixelSource = "#version 330 core\n"
                                        "layout(std140) uniform PixelRegisters { vec4 c[224]; };\n"
                                        "in vec4 vertexColour;\n"
                                        "out vec4 result;\n"
                                        "void main() { result = c[" +
                                        std::to_string(index) + "]; }\n";
        return MakeState(MakeShaders(drawtest::kColourVertexShader, pixelSource.c_str()));
    }
};

TEST_F(DeviceConstantsTest, BlockClassesStartAtTheirRegistersAndEmptyVertexBlocksAreSkipped)
{
    LogCapture log;
    struct Case
    {
        u32 blockClass;
        u32 startRegister;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 46}, Case{2, 26}})
    {
        SCOPED_TRACE(::testing::Message() << "block class " << c.blockClass);
        float values[8] = {1, 2, 3, 4, 5, 6, 7, static_cast<float>(c.blockClass)};
        m_device.SetVertexShaderConstants(c.blockClass, values, sizeof(values), nullptr, Matrix::ONE);
        m_device.SetPixelShaderConstants(c.blockClass, values, sizeof(values), nullptr, Matrix::ONE);
        EXPECT_EQ(std::memcmp(m_device.GetVertexRegister(c.startRegister), values, sizeof(values)), 0);
        EXPECT_EQ(std::memcmp(m_device.GetPixelRegister(c.startRegister), values, sizeof(values)), 0);
    }
    EXPECT_EQ(m_device.GetVertexConstantCalls(), 3u);
    EXPECT_EQ(m_device.GetPixelConstantCalls(), 3u);

    // An empty block: the vertex setter stops, the pixel setter goes on
    // (writing nothing).
    float none = 0.0f;
    m_device.SetVertexShaderConstants(2, &none, 0, nullptr, Matrix::ONE);
    m_device.SetPixelShaderConstants(2, &none, 0, nullptr, Matrix::ONE);
    EXPECT_EQ(m_device.GetVertexConstantCalls(), 3u);
    EXPECT_EQ(m_device.GetPixelConstantCalls(), 4u);
    EXPECT_EQ(m_device.GetPixelRegister(26)[0], 1.0f);

    // A partial last register keeps its other floats.
    const float one = 9.0f;
    m_device.SetVertexShaderConstants(1, const_cast<float*>(&one), sizeof(one), nullptr, Matrix::ONE);
    EXPECT_EQ(m_device.GetVertexRegister(46)[0], 9.0f);
    EXPECT_EQ(m_device.GetVertexRegister(46)[1], 2.0f);

    // A class without a start register and a block past the last register.
    m_device.SetPixelShaderConstants(3, &none, 16, nullptr, Matrix::ONE);
    std::vector<float> tooMany(4 * 300, 1.0f);
    m_device.SetPixelShaderConstants(1, tooMany.data(), static_cast<u32>(tooMany.size() * sizeof(float)),
                                     nullptr, Matrix::ONE);
    EXPECT_TRUE(log.Contains("has no start register"));
    EXPECT_TRUE(log.Contains("Pixel constants past register 224"));
    EXPECT_EQ(m_device.GetPixelRegister(223)[3], 1.0f);
}

TEST_F(DeviceConstantsTest, AutoConstantsAreResolvedIntoTheBlockBeforeItIsUploaded)
{
    float block[8] = {};
    const u32 list[] = {8, 16, 0, 0};
    float cameras[96] = {};
    cameras[16 + 12] = 0.25f; // M1, row 3
    cameras[16 + 15] = 1.0f;
    m_device.SetCameraBlock(cameras);
    m_device.SetVertexShaderConstants(0, block, sizeof(block), list, Matrix::ONE);
    EXPECT_EQ(block[4], 0.25f);
    EXPECT_EQ(m_device.GetVertexRegister(1)[0], 0.25f);
    EXPECT_EQ(m_device.GetVertexRegister(1)[3], 1.0f);
}

TEST_F(DeviceConstantsTest, RegisterValuesPersistAcrossProgramSwitches)
{
    RenderingPipelineStateBase* showFirst = MakePixelRegisterState(0);
    RenderingPipelineStateBase* showSecond = MakePixelRegisterState(26);
    float red[4] = {1, 0, 0, 1};
    float green[4] = {0, 1, 0, 1};
    const u8 redBytes[4] = {255, 0, 0, 255};
    const u8 greenBytes[4] = {0, 255, 0, 255};
    m_device.ClearFrame(0, 0, 0, 1);
    m_device.SetPixelShaderConstants(0, red, sizeof(red), nullptr, Matrix::ONE);
    DrawRectangle(showFirst, -1, 1, 0, -1, 0);
    m_device.SetPixelShaderConstants(2, green, sizeof(green), nullptr, Matrix::ONE);
    DrawRectangle(showSecond, 0, 1, 1, -1, 0);
    testsupport::RgbaImage image = ReadBackBuffer();
    EXPECT_TRUE(drawtest::PixelNear(image, 3, 8, redBytes, 0));
    EXPECT_TRUE(drawtest::PixelNear(image, 12, 8, greenBytes, 0));

    // Back to the first program, nothing set again: c0 is still red; then
    // the second again: c26 still green.
    m_device.ClearFrame(0, 0, 0, 1);
    DrawRectangle(showFirst, 0, 1, 1, -1, 0);
    DrawRectangle(showSecond, -1, 1, 0, -1, 0);
    image = ReadBackBuffer();
    EXPECT_TRUE(drawtest::PixelNear(image, 12, 8, redBytes, 0));
    EXPECT_TRUE(drawtest::PixelNear(image, 3, 8, greenBytes, 0));
}

TEST_F(DeviceConstantsTest, SixtyFourBonesFillRegisters66To257AndNothingBefore)
{
    // The vertex shader shows the vertex register its vertices name.
    // Both register files in one program: block members live in one
    // namespace across the stages, so each block has an instance name.
    const char* vertexSource = "#version 330 core\n"
                               "layout(std140) uniform VertexRegisters { vec4 c[258]; } vertexRegisters;\n"
                               "layout(location = 0) in vec3 position;\n"
                               "layout(location = 6) in float registerIndex;\n"
                               "flat out vec4 shown;\n"
                               "void main()\n"
                               "{\n"
                               "    gl_Position = vec4(position, 1.0);\n"
                               "    shown = vertexRegisters.c[int(registerIndex)];\n"
                               "}\n";
    // Pixel register 200 is never set: it adds nothing.
    const char* pixelSource = "#version 330 core\n"
                              "layout(std140) uniform PixelRegisters { vec4 c[224]; } pixelRegisters;\n"
                              "flat in vec4 shown;\n"
                              "out vec4 result;\n"
                              "void main() { result = shown + pixelRegisters.c[200]; }\n";
    struct IndexVertex
    {
        float x, y, z, index;
    };
    VertexDeclarationDesc description;
    description.Init();
    description.elements[0] = VertexElement::Make(0, 0, d3d::kDeclFloat3, d3d::kUsagePosition);
    description.elements[1] = VertexElement::Make(0, 12, d3d::kDeclFloat1, d3d::kUsageTexCoord);
    description.stride0 = sizeof(IndexVertex);
    RenderingPipelineStateBase* state = MakeState(MakeShaders(vertexSource, pixelSource), 0, 15, description);

    // A first draw sends the registers as they are; what follows reaches
    // the GPU as changes.
    const IndexVertex first[3] = {{-1, 1, 0.5f, 0}, {1, 1, 0.5f, 0}, {-1, -1, 0.5f, 0}};
    m_device.ApplyPipelineState(state);
    m_device.SetClientGeometry(state->GetVertexDeclaration(), first, nullptr);
    m_device.DrawPrimitives(d3d::kTriangleList, 0, 1);

    // Registers 46..65 from a class 1 block, then the bones: register r
    // holds ((r - 64) / 255, 0.5, r odd, 1).
    std::vector<float> before(20 * 4);
    for (u32 r = 0; r < 20; ++r)
    {
        const float value[4] = {0.1f, 0.2f, 0.3f, 1.0f};
        std::memcpy(&before[r * 4], value, sizeof(value));
    }
    m_device.SetVertexShaderConstants(1, before.data(), static_cast<u32>(before.size() * sizeof(float)),
                                      nullptr, Matrix::ONE);
    std::vector<float> bones(64 * 12);
    for (u32 i = 0; i < 64 * 3; ++i)
    {
        const u32 r = 66 + i;
        const float value[4] = {static_cast<float>(r - 64) / 255.0f, 0.5f, static_cast<float>(r % 2), 1.0f};
        std::memcpy(&bones[i * 4], value, sizeof(value));
    }
    m_device.SetSkinningMatrices(bones.data(), 64);

    // One quadrant per register shown.
    const u32 shownRegisters[4] = {65, 66, 160, 257};
    const float corners[4][2] = {{-1, 1}, {0, 1}, {-1, 0}, {0, 0}};
    std::vector<IndexVertex> vertices;
    for (u32 q = 0; q < 4; ++q)
    {
        const float x = corners[q][0];
        const float y = corners[q][1];
        const float index = static_cast<float>(shownRegisters[q]);
        const IndexVertex quad[6] = {{x, y, 0.5f, index},         {x + 1, y, 0.5f, index},
                                     {x + 1, y - 1, 0.5f, index}, {x, y, 0.5f, index},
                                     {x + 1, y - 1, 0.5f, index}, {x, y - 1, 0.5f, index}};
        vertices.insert(vertices.end(), quad, quad + 6);
    }
    m_device.ClearFrame(0, 0, 0, 1);
    m_device.ApplyPipelineState(state);
    m_device.SetClientGeometry(state->GetVertexDeclaration(), vertices.data(), nullptr);
    m_device.DrawPrimitives(d3d::kTriangleList, 0, 8);

    const testsupport::RgbaImage image = ReadBackBuffer();
    const u8 expected65[4] = {26, 51, 77, 255};
    const u8 expected66[4] = {2, 128, 0, 255};
    const u8 expected160[4] = {96, 128, 0, 255};
    const u8 expected257[4] = {193, 128, 255, 255};
    EXPECT_TRUE(drawtest::PixelNear(image, 4, 4, expected65, 1));
    EXPECT_TRUE(drawtest::PixelNear(image, 12, 4, expected66, 1));
    EXPECT_TRUE(drawtest::PixelNear(image, 4, 12, expected160, 1));
    EXPECT_TRUE(drawtest::PixelNear(image, 12, 12, expected257, 1));

    // A 65th bone does not fit: what fits is kept, the rest dropped, once
    // logged.
    LogCapture log;
    std::vector<float> tooMany(65 * 12, 0.75f);
    m_device.SetSkinningMatrices(tooMany.data(), 65);
    EXPECT_EQ(m_device.GetVertexRegister(257)[0], 0.75f);
    EXPECT_EQ(m_device.GetVertexRegister(65)[0], 0.1f);
    EXPECT_TRUE(log.Contains("do not fit"));
}
} // namespace

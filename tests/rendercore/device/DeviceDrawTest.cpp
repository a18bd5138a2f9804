// Geometry binding and draws in pixels: client memory and buffers, the
// shared quad indices, stream offsets, start index and start vertex, the
// primitive types, the vertex element formats as shaders read them, the
// draw counters, and draws skipped for want of a linked program.
#include "DeviceDrawSupport.h"
#include "rendercore/states/DeviceBuffers.h"
#include "support/LogCapture.h"

#include <string>

namespace
{
using drawtest::Bgra;
using drawtest::ColourVertex;

// Pixels read back are compared as R, G, B, A bytes, so these constants stand in that order and
// can't double as vertex colours.
constexpr u8 kDrawBlack[4] = {0, 0, 0, 255};
constexpr u8 kDrawRed[4] = {255, 0, 0, 255};
constexpr u8 kDrawGreen[4] = {0, 255, 0, 255};
// The same colours packed for ColourVertex, whose bytes are B, G, R, A: red becomes 0xFFFF0000 and
// green 0xFF00FF00.
const u32 kDrawRedVertex = Bgra(255, 0, 0, 255);
const u32 kDrawGreenVertex = Bgra(0, 255, 0, 255);

// Adds ownership of device buffers to the shared draw fixture, with a two-colour test picture and
// the check that reads it back.
class DeviceDrawTest : public drawtest::DeviceDrawTest
{
protected:
    // Buffers go first, while the device still exists. Left to the member's own destructor they
    // would outlive the device, which the base TearDown shuts down.
    void TearDown() override
    {
        m_buffers.clear();
        drawtest::DeviceDrawTest::TearDown();
    }

    // Takes ownership of a newly created buffer and hands back the plain pointer, which stays
    // valid until TearDown. A null buffer fails the test but doesn't stop it, because EXPECT
    // rather than ASSERT is used.
    template <typename Buffer> Buffer* Keep(Buffer* buffer)
    {
        EXPECT_NE(buffer, nullptr);
        m_buffers.emplace_back(buffer);
        return buffer;
    }

    // Left and right halves of the screen as one quad each (top-left,
    // top-right, bottom-right, bottom-left), red then green.
    static void HalfQuads(ColourVertex (&vertices)[8])
    {
        // The left and right edge of each quad in clip space. On the 16-pixel-wide target, quad 0
        // covers columns 0 to 7 and quad 1 columns 8 to 15.
        const float xs[2][2] = {{-1, 0}, {0, 1}};
        for (u32 quad = 0; quad < 2; ++quad)
        {
            const u32 colour = quad == 0 ? kDrawRedVertex : kDrawGreenVertex;
            vertices[quad * 4 + 0] = {xs[quad][0], 1, 0.5f, colour};
            vertices[quad * 4 + 1] = {xs[quad][1], 1, 0.5f, colour};
            vertices[quad * 4 + 2] = {xs[quad][1], -1, 0.5f, colour};
            vertices[quad * 4 + 3] = {xs[quad][0], -1, 0.5f, colour};
        }
    }

    // Samples one pixel in each half, exactly. The points also suit the half-screen triangles of
    // the client index test: the centre of pixel (3, 8) is at x = -0.5625, y = -0.0625, just
    // inside the left triangle, whose slanted edge is at x = -0.53125 there. Pixel (12, 8) mirrors
    // it on the right, so moving either point towards the middle of the screen can miss the
    // triangle.
    void ExpectHalves(const u8* left, const u8* right)
    {
        const testsupport::RgbaImage image = ReadBackBuffer();
        EXPECT_TRUE(drawtest::PixelNear(image, 3, 8, left, 0));
        EXPECT_TRUE(drawtest::PixelNear(image, 12, 8, right, 0));
    }

    std::vector<std::unique_ptr<DeviceGeometryBuffer>> m_buffers;
};

// Draws the same vertices, indices and start index twice, first from client memory and then from
// buffers. The two triangles light different halves, so the picture tells which indices were read.
TEST_F(DeviceDrawTest, ClientIndexedDrawsReadFromTheFirstIndexWhateverTheStartIndex)
{
    RenderingPipelineStateBase* state = MakeState(MakeShaders());
    // A red triangle over the left half at indices 0-2, a green one over
    // the right half at indices 6-8.
    const ColourVertex vertices[6] = {{-1, 1, 0.5f, kDrawRedVertex},  {0, 1, 0.5f, kDrawRedVertex},
                                      {-1, -1, 0.5f, kDrawRedVertex}, {0, 1, 0.5f, kDrawGreenVertex},
                                      {1, 1, 0.5f, kDrawGreenVertex}, {1, -1, 0.5f, kDrawGreenVertex}};
    // The red triangle is repeated at indices 3-5, so only a draw that really starts at index 6
    // reaches the green one.
    const u16 indices[9] = {0, 1, 2, 0, 1, 2, 3, 4, 5};

    m_device.ClearFrame(0, 0, 0, 1);
    m_device.ApplyPipelineState(state);
    m_device.SetClientGeometry(state->GetVertexDeclaration(), vertices, indices);
    // The start index of 6 is passed on purpose: with client geometry it must have no effect, so
    // indices 0, 1, 2 are read and the right half stays black.
    m_device.DrawIndexed(d3d::kTriangleList, 6, 6, 1);
    ExpectHalves(kDrawRed, kDrawBlack);

    // From buffers the start index applies.
    DeviceVertexBuffer* vertexBuffer =
        Keep(m_device.CreateVertexBuffer(vertices, sizeof(vertices), false, true));
    DeviceIndexBuffer* indexBuffer = Keep(m_device.CreateIndexBuffer(indices, sizeof(indices), false, true));
    m_device.ClearFrame(0, 0, 0, 1);
    // Only the geometry is bound anew; the pipeline state applied before the client draw is still
    // in force.
    m_device.SetMeshGeometry(state->GetVertexDeclaration(), vertexBuffer, nullptr, indexBuffer);
    m_device.DrawIndexed(d3d::kTriangleList, 6, 6, 1);
    ExpectHalves(kDrawBlack, kDrawGreen);
}

// No case supplies indices: the device's shared ones turn every four vertices into two triangles,
// six indices a quad. Start index 6 therefore means the second quad, vertices 4 to 7.
TEST_F(DeviceDrawTest, QuadGeometryUsesTheSharedIndicesWithStreamOffsets)
{
    RenderingPipelineStateBase* state = MakeState(MakeShaders());
    VertexDeclarationBase* declaration = state->GetVertexDeclaration();
    ColourVertex vertices[8];
    HalfQuads(vertices);
    DeviceVertexBuffer* buffer = Keep(m_device.CreateVertexBuffer(vertices, sizeof(vertices), false, true));
    // Applied once for all cases, so each case changes nothing but the geometry binding and the
    // draw's range.
    m_device.ApplyPipelineState(state);

    struct Case
    {
        const char* name;
        bool client;
        // Byte offset into the first stream. Four vertices of 16 bytes make 64, which turns the
        // buffer's second quad into quad 0 of the draw.
        u32 offset;
        u32 vertexCount;
        u32 startIndex;
        u32 quads;
        const u8* left;
        const u8* right;
    };
    // The order matters: the last case follows the client-memory one to show that binding the
    // buffer again fully replaces the client binding.
    const Case cases[] = {
        {"both quads from the buffer", false, 0, 8, 0, 2, kDrawRed, kDrawGreen},
        {"the second quad by its start index", false, 0, 8, 6, 1, kDrawBlack, kDrawGreen},
        {"the second quad by the stream offset", false, 4 * sizeof(ColourVertex), 4, 0, 1, kDrawBlack,
         kDrawGreen},
        {"both quads from client memory", true, 0, 8, 0, 2, kDrawRed, kDrawGreen},
        {"the buffer again after client memory", false, 0, 8, 6, 1, kDrawBlack, kDrawGreen},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_device.ClearFrame(0, 0, 0, 1);
        if (c.client)
            m_device.SetClientQuadGeometry(declaration, vertices);
        else
            m_device.SetGeometryBuffers(declaration, buffer, nullptr, c.offset, 0);
        // The draw takes a triangle count, two for each quad.
        m_device.DrawIndexed(d3d::kTriangleList, c.vertexCount, c.startIndex, c.quads * 2);
        ExpectHalves(c.left, c.right);
    }
}

TEST_F(DeviceDrawTest, NonIndexedDrawsOfEachPrimitiveTypeFromAStartVertex)
{
    RenderingPipelineStateBase* state = MakeState(MakeShaders());
    const u32 white = Bgra(255, 255, 255, 255);
    // A blue point at the centre of the screen. If the start vertex were ignored, the two
    // primitives would use vertices 0 to 3, and the bottom corners would stay black.
    const ColourVertex junk = {0, 0, 0.5f, Bgra(0, 0, 255, 255)};
    // Two vertices to skip, then the full screen as a strip and as a fan.
    const ColourVertex strip[6] = {
        junk, junk, {-1, 1, 0.5f, white}, {1, 1, 0.5f, white}, {-1, -1, 0.5f, white}, {1, -1, 0.5f, white}};
    const ColourVertex fan[6] = {
        junk, junk, {-1, 1, 0.5f, white}, {1, 1, 0.5f, white}, {1, -1, 0.5f, white}, {-1, -1, 0.5f, white}};
    // The strip and fan buffers are created with opposite flags, so the draws run from both kinds.
    DeviceVertexBuffer* stripBuffer = Keep(m_device.CreateVertexBuffer(strip, sizeof(strip), false, true));
    DeviceVertexBuffer* fanBuffer = Keep(m_device.CreateVertexBuffer(fan, sizeof(fan), true, false));
    const u8 expected[4] = {255, 255, 255, 255};
    m_device.ApplyPipelineState(state);
    // The draw and primitive counts checked at the end cover the draws from here on.
    m_device.BeginFrame(nullptr);
    u32 draws = 0;
    for (bool client : {true, false})
    {
        for (u32 type : {u32(d3d::kTriangleStrip), u32(d3d::kTriangleFan)})
        {
            SCOPED_TRACE(::testing::Message()
                         << (client ? "client memory, " : "buffer, ") << "type " << type);
            const bool isStrip = type == d3d::kTriangleStrip;
            m_device.ClearFrame(0, 0, 0, 1);
            if (client)
                m_device.SetClientGeometry(state->GetVertexDeclaration(), isStrip ? strip : fan, nullptr);
            else
                m_device.SetVertexStreams(state->GetVertexDeclaration(), isStrip ? stripBuffer : fanBuffer,
                                          nullptr, 0, 0);
            // Starts at vertex 2 and draws two primitives, which in a strip or a fan take the four
            // vertices 2 to 5.
            m_device.DrawPrimitives(type, 2, 2);
            ++draws;
            const testsupport::RgbaImage image = ReadBackBuffer();
            // The corners are chosen so that both triangles are needed: (14, 14) lies only in the
            // strip's second triangle and (1, 14) only in the fan's second.
            EXPECT_TRUE(drawtest::PixelNear(image, 1, 1, expected, 0));
            EXPECT_TRUE(drawtest::PixelNear(image, 14, 14, expected, 0));
            EXPECT_TRUE(drawtest::PixelNear(image, 1, 14, expected, 0));
        }
    }
    // Unknown types count but draw nothing.
    m_device.DrawPrimitives(99, 0, 5);
    // Four draws in the loop and the unknown type make 5 calls. The primitives come to 4 * 2 + 5 =
    // 13, so the unknown type adds the count it was given. The loop's clears must not count as
    // draws.
    EXPECT_EQ(m_device.GetDrawCalls(), draws + 1);
    EXPECT_EQ(m_device.GetPrimitivesDrawn(), draws * 2 + 5);
}

// Checks that streaming new client vertices doesn't disturb those of earlier draws. In all, 300 *
// 16 KiB is about 4.7 MiB, and a draw whose data was overwritten would show another draw's colour
// or position.
TEST_F(DeviceDrawTest, ClientDrawsKeepTheirOwnDataWhenTheStreamingBufferWraps)
{
    RenderingPipelineStateBase* state = MakeState(MakeShaders());
    m_device.ApplyPipelineState(state);
    m_device.ClearFrame(0, 0, 0, 1);
    // 300 draws of 1,024 vertices (16 KiB each, more than the streaming
    // buffer holds): two triangles cover one pixel, the rest are empty.
    // Draw i fills pixel (i % 16, (i / 16) % 16) with a colour of its own.
    constexpr u32 kDraws = 300;
    constexpr u32 kVertices = 1024;
    std::vector<ColourVertex> vertices(kVertices);
    // The clip-space size of one pixel: the range -1 to 1 spread over 16 pixels gives 0.125.
    const float pixel = 2.0f / 16.0f;
    for (u32 draw = 0; draw < kDraws; ++draw)
    {
        const float left = -1.0f + pixel * static_cast<float>(draw % 16);
        const float top = 1.0f - pixel * static_cast<float>((draw / 16) % 16);
        // The draw number is stored in the colour, low byte in red and high byte in green, so no
        // two draws share one. Draw 299 = 256 + 43 gives red 43, green 1.
        const u32 colour = Bgra(static_cast<u8>(draw), static_cast<u8>(draw >> 8), 7, 255);
        // Every vertex starts at the same point, so the triangles not set below have no area, yet
        // their data still fills the stream.
        for (ColourVertex& vertex : vertices)
            vertex = {left, top, 0.5f, colour};
        vertices[0] = {left, top, 0.5f, colour};
        vertices[1] = {left + pixel, top, 0.5f, colour};
        vertices[2] = {left + pixel, top - pixel, 0.5f, colour};
        vertices[3] = {left, top, 0.5f, colour};
        vertices[4] = {left + pixel, top - pixel, 0.5f, colour};
        vertices[5] = {left, top - pixel, 0.5f, colour};
        // The vector is rewritten for the next draw, so the device must have taken its own copy of
        // the vertices by the time DrawPrimitives returns.
        m_device.SetClientGeometry(state->GetVertexDeclaration(), vertices.data(), nullptr);
        // 1024 / 3 gives 341 triangles, which use 1,023 vertices; the last one is never drawn.
        m_device.DrawPrimitives(d3d::kTriangleList, 0, kVertices / 3);
    }
    // Read back only after the last draw, so that data overwritten at any point of the loop shows
    // up in the pixels.
    const testsupport::RgbaImage image = ReadBackBuffer();
    for (u32 index = 0; index < 256; ++index)
    {
        // The last draw that covered the pixel.
        const u32 draw = index + 256 < kDraws ? index + 256 : index;
        const u8 expected[4] = {static_cast<u8>(draw), static_cast<u8>(draw >> 8), 7, 255};
        EXPECT_TRUE(drawtest::PixelNear(image, index % 16, index / 16, expected, 0));
    }
}

// Feeds known bytes through one vertex element of each format and has the shader output the value
// as a colour. What a format leaves out reads as 0 for y and z and 1 for w, hence the trailing 0
// and 255 in many expected pixels.
TEST_F(DeviceDrawTest, ShadersReadEachElementTypeAsItsFormatSays)
{
    struct Case
    {
        const char* name;
        u8 type;
        u8 usage;
        // The shader input the usage is bound to: 0 for position, 2 blend indices, 3 normal, 4
        // colour, and 6 plus the usage index for texture coordinates.
        u32 location;
        // Whether the shader declares the input as uvec4. It then divides by 255, so an index of 7
        // comes back as pixel value 7.
        bool integer;
        u8 bytes[12];
        u8 expected[4];
    };
    // Bytes are little-endian. In short2n, 0x4000 is 16384 / 32767, about 0.5, which is stored as
    // 128; in float16x2, 0x3400 is 0.25, stored as 64. Formats that aren't normalised use only the
    // values 0 and 1 when read as floats, since the target clamps anything above 1.
    const Case cases[] = {
        // Colour bytes are B, G, R, A in memory.
        {"colour",
         d3d::kDeclColor,
         d3d::kUsageColor,
         4,
         false,
         {0x33, 0x66, 0x99, 0xCC},
         {153, 102, 51, 204}},
        {"ubyte4n",
         d3d::kDeclUByte4N,
         d3d::kUsageTexCoord,
         6,
         false,
         {51, 102, 153, 204},
         {51, 102, 153, 204}},
        {"ubyte4 blend indices",
         d3d::kDeclUByte4,
         d3d::kUsageBlendIndices,
         2,
         true,
         {3, 7, 11, 250},
         {3, 7, 11, 250}},
        {"ubyte4 as floats", d3d::kDeclUByte4, d3d::kUsageTexCoord, 6, false, {0, 1, 0, 1}, {0, 255, 0, 255}},
        {"short2n",
         d3d::kDeclShort2N,
         d3d::kUsageTexCoord,
         6,
         false,
         {0x00, 0x40, 0xFF, 0x7F},
         {128, 255, 0, 255}},
        {"short4n",
         d3d::kDeclShort4N,
         d3d::kUsageTexCoord,
         6,
         false,
         {0x00, 0x20, 0x00, 0x40, 0x00, 0x60, 0xFF, 0x7F},
         {64, 128, 191, 255}},
        {"ushort2n",
         d3d::kDeclUShort2N,
         d3d::kUsageTexCoord,
         6,
         false,
         {0x00, 0x80, 0xFF, 0xFF},
         {128, 255, 0, 255}},
        {"short2", d3d::kDeclShort2, d3d::kUsageTexCoord, 6, false, {1, 0, 0, 0}, {255, 0, 0, 255}},
        {"float16x2",
         d3d::kDeclFloat16x2,
         d3d::kUsageTexCoord,
         6,
         false,
         {0x00, 0x38, 0x00, 0x34},
         {128, 64, 0, 255}},
        {"float16x4",
         d3d::kDeclFloat16x4,
         d3d::kUsageTexCoord,
         6,
         false,
         {0x00, 0x34, 0x00, 0x38, 0x00, 0x3A, 0x00, 0x3C},
         {64, 128, 191, 255}},
        // x = 256, y = 128, z = 0, w = 1 in 10-10-10-2 bits.
        {"dec3n", d3d::kDeclDec3N, d3d::kUsageNormal, 3, false, {0x00, 0x01, 0x02, 0x40}, {128, 64, 0, 255}},
        {"udec3", d3d::kDeclUDec3, d3d::kUsageTexCoord, 6, false, {0x01, 0x00, 0x00, 0x40}, {255, 0, 0, 255}},
        {"float1",
         d3d::kDeclFloat1,
         d3d::kUsageTexCoord,
         6,
         false,
         {0x00, 0x00, 0x80, 0x3E},
         {64, 0, 0, 255}},
        {"float3 at texture coordinate 7",
         d3d::kDeclFloat3,
         d3d::kUsageTexCoord,
         13,
         false,
         {0x00, 0x00, 0x80, 0x3E, 0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x40, 0x3F},
         {64, 128, 191, 255}},
    };
    // The probed element follows the 8 bytes of position. Its 12 bytes hold the widest format in
    // the table, three floats; narrower formats read only the first ones.
    struct ProbeVertex
    {
        float x, y;
        u8 bytes[12];
        u8 padding[4];
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string vertexSource =
            std::string("#version 330 core\n"
                        "layout(location = 0) in vec2 position;\n"
                        "layout(location = ") +
            std::to_string(c.location) + (c.integer ? ") in uvec4 probe;\n" : ") in vec4 probe;\n") +
            "out vec4 value;\n"
            "void main()\n"
            "{\n"
            "    gl_Position = vec4(position, 0.5, 1.0);\n" +
            (c.integer ? "    value = vec4(probe) / 255.0;\n" : "    value = probe;\n") + "}\n";
        const drawtest::ShaderPair shaders =
            MakeShaders(vertexSource.c_str(), "#version 330 core\n"
                                              "in vec4 value;\n"
                                              "out vec4 result;\n"
                                              "void main() { result = value; }\n");
        VertexDeclarationDesc description;
        description.Init();
        description.elements[0] = VertexElement::Make(0, 0, d3d::kDeclFloat2, d3d::kUsagePosition);
        // Location 13 is texture coordinate 7, as 6 + 7; every other case uses usage index 0.
        const u8 usageIndex = c.location == 13 ? 7 : 0;
        description.elements[1] = VertexElement::Make(0, 8, c.type, c.usage, usageIndex);
        description.stride0 = sizeof(ProbeVertex);
        RenderingPipelineStateBase* state = MakeState(shaders, 0, 15, description);

        // One triangle that reaches past the screen on two sides and so covers all of it. All
        // three vertices carry the same bytes, so interpolation leaves the value unchanged.
        ProbeVertex vertices[3] = {{-1, 1, {}, {}}, {3, 1, {}, {}}, {-1, -3, {}, {}}};
        for (ProbeVertex& vertex : vertices)
            std::memcpy(vertex.bytes, c.bytes, sizeof(c.bytes));
        // Cleared to zero, which no expected pixel matches, so a draw that was left out can't
        // pass.
        m_device.ClearFrame(0, 0, 0, 0);
        m_device.ApplyPipelineState(state);
        m_device.SetClientGeometry(state->GetVertexDeclaration(), vertices, nullptr);
        m_device.DrawPrimitives(d3d::kTriangleList, 0, 1);
        EXPECT_TRUE(drawtest::PixelNear(ReadBackBuffer(), 8, 8, c.expected, 1));
    }
}

TEST_F(DeviceDrawTest, ElementsShadersCannotReadAreLoggedAndLeftOut)
{
    // Must exist before the state is made, since the messages are logged while the declaration is
    // set up, not at the draw.
    LogCapture log;
    // Elements 0 and 1 stay the usable position and colour, which the draw below depends on.
    VertexDeclarationDesc description = drawtest::ColourDeclaration();
    description.elements[2] = VertexElement::Make(0, 12, d3d::kDeclFloat1, d3d::kUsagePointSize);
    description.elements[3] = VertexElement::Make(0, 0, d3d::kDeclFloat3, d3d::kUsagePosition);
    description.elements[4] = VertexElement::Make(2, 0, d3d::kDeclFloat3, d3d::kUsageNormal);
    description.elements[5] = VertexElement::Make(0, 0, d3d::kDeclUnused, d3d::kUsageNormal);
    RenderingPipelineStateBase* state = MakeState(MakeShaders(), 0, 15, description);
    // Four elements left out (point size, a second position, stream 2, an
    // unused type), each said once; the rest still draws.
    EXPECT_EQ(log.Count("cannot be fed to shaders"), 4);
    m_device.ClearFrame(0, 0, 0, 1);
    DrawFullScreen(state, kDrawGreenVertex);
    ExpectHalves(kDrawGreen, kDrawGreen);
    // New shaders and another blend mode with the same declaration: the count stays at 4, as the
    // messages belong to the declaration and not to each state.
    MakeState(MakeShaders(), 1, 15, description);
    EXPECT_EQ(log.Count("cannot be fed to shaders"), 4);
}

TEST_F(DeviceDrawTest, DrawsWithoutALinkedProgramAreSkippedAndTheFailureLoggedOnce)
{
    LogCapture log;
    // Both compile; the pixel shader's input does not match the vertex
    // shader's output, so the pair does not link.
    const drawtest::ShaderPair mismatched =
        MakeShaders("#version 330 core\n"
                    "layout(location = 0) in vec3 position;\n"
                    "out vec4 shared;\n"
                    "void main() { gl_Position = vec4(position, 1.0); shared = vec4(1.0); }\n",
                    "#version 330 core\n"
                    "in vec3 shared;\n"
                    "out vec4 result;\n"
                    "void main() { result = vec4(shared, 1.0); }\n");
    // Two states that differ only in blend mode share the pair, so its failed link is remembered
    // and not tried and logged again for the second.
    RenderingPipelineStateBase* opaque = MakeState(mismatched, 0);
    RenderingPipelineStateBase* blended = MakeState(mismatched, 1);
    ASSERT_NE(opaque, blended);
    EXPECT_EQ(log.Count("Shader program link failed"), 1);

    m_device.BeginFrame(nullptr);
    m_device.ClearFrame(0, 0, 0, 1);
    DrawFullScreen(opaque, kDrawRedVertex);
    DrawFullScreen(blended, kDrawRedVertex);
    ExpectHalves(kDrawBlack, kDrawBlack);
    // A skipped draw still counts as a draw call, so both counters read 2.
    EXPECT_EQ(m_device.GetSkippedDraws(), 2u);
    EXPECT_EQ(m_device.GetDrawCalls(), 2u);

    // A state without shaders has no program either, and says nothing.
    PipelineStateKey empty;
    RenderingPipelineStateBase* none =
        m_device.GetPipelineState(empty, drawtest::ColourDeclaration(), "none");
    // Made without MakeState, so it is added by hand for TearDown to release.
    m_states.push_back(none);
    DrawFullScreen(none, kDrawRedVertex);
    EXPECT_EQ(m_device.GetSkippedDraws(), 3u);
    EXPECT_EQ(log.Count("Shader program link failed"), 1);

    // A good state draws after them.
    DrawFullScreen(MakeState(MakeShaders()), kDrawGreenVertex);
    ExpectHalves(kDrawGreen, kDrawGreen);

    // A shader that does not compile gives 0, with the compiler's message.
    const char* broken = "#version 330 core\nvoid main() { this is not glsl }\n";
    // Asks the device directly, because MakeShaders would fail the test on a shader that doesn't
    // compile.
    EXPECT_EQ(m_device.CreatePixelShader(broken, static_cast<u32>(std::strlen(broken))), 0u);
    EXPECT_EQ(log.Count("Pixel shader compilation failed"), 1);
}

TEST_F(DeviceDrawTest, APairSetShaderByShaderIsLinkedAtTheDrawAndKeptWhileInUse)
{
    RenderingPipelineStateBase* state = MakeState(MakeShaders());
    const drawtest::ShaderPair direct = MakeShaders();
    // Taken after the state has been made and the direct pair compiled, so the pair's own program
    // is the only one the draws below can add.
    const u32 programs = m_device.GetProgramCacheSize();
    ColourVertex vertices[8];
    HalfQuads(vertices);
    // The second round sets the same pair again and must reuse its program: the count stays one
    // above the start.
    for (int round = 0; round < 2; ++round)
    {
        m_device.ClearFrame(0, 0, 0, 1);
        m_device.SetVertexShaderObject(direct.vertex);
        m_device.SetPixelShaderObject(direct.pixel);
        m_device.SetClientQuadGeometry(state->GetVertexDeclaration(), vertices);
        m_device.DrawIndexed(d3d::kTriangleList, 8, 0, 4);
        ExpectHalves(kDrawRed, kDrawGreen);
        // Linked once, at the first draw.
        EXPECT_EQ(m_device.GetProgramCacheSize(), programs + 1);
    }
    // A pipeline state takes over: the pair's program goes.
    m_device.ApplyPipelineState(state);
    EXPECT_EQ(m_device.GetProgramCacheSize(), programs);
    // The client quads bound in the last round are still in place, so only the program has changed
    // and the picture must be the same.
    m_device.DrawIndexed(d3d::kTriangleList, 8, 0, 4);
    ExpectHalves(kDrawRed, kDrawGreen);
}
} // namespace

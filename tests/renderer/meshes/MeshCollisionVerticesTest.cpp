// The system copy of the positions that ray tests read: formats and strides
// by declaration, the bytes copied, and the project switch that turns the
// copy off while the triangle index copy stays.
#include "MeshBlockTestKit.h"
#include "OldMeshBlock.h"

#include "reflection/config/ProjectConfig.h"

#include <initializer_list>

namespace meshblocktest
{
namespace
{
// Elements are stored in the order given, not sorted by offset; several cases below differ in just
// that order. The list's length is not checked against the element array.
VertexDeclarationDesc Declaration(std::initializer_list<VertexElement> elements, u32 stride)
{
    VertexDeclarationDesc declaration;
    // Must come before the elements are filled in: the slots behind the last listed element stay
    // as Init leaves them.
    declaration.Init();
    u32 i = 0;
    for (const VertexElement& element : elements)
        declaration.elements[i++] = element;
    declaration.stride0 = stride;
    return declaration;
}

// Takes 12 bytes as FLOAT3 and 8 as SHORT4N, which sets the smallest valid offset of the element
// after it.
VertexElement Position(u16 offset, u8 type = d3d::kDeclFloat3)
{
    return VertexElement::Make(0, offset, type, d3d::kUsagePosition);
}
VertexElement Indices(u16 offset)
{
    return VertexElement::Make(0, offset, d3d::kDeclUByte4, d3d::kUsageBlendIndices);
}
VertexElement Weights(u16 offset)
{
    return VertexElement::Make(0, offset, d3d::kDeclUByte4N, d3d::kUsageBlendWeight);
}
// Adds 12 bytes that the collision copy does not keep, so positions can lie away from offset 0 and
// strides can differ from the copy's.
VertexElement Normal(u16 offset)
{
    return VertexElement::Make(0, offset, d3d::kDeclFloat3, d3d::kUsageNormal);
}

// The expected formats are built from bits: 0x1 for float positions, 0x4 for packed ones, and 0x2
// added when blend data is kept. The stride is 12 or 8 for the position plus 8 for indices and
// weights, so packed with blend data gives 0x6 and 8 + 8 = 16.
TEST(MeshCollisionVertices, FormatAndStrideFollowTheDeclaration)
{
    const u8 short4n = d3d::kDeclShort4N;
    // Blend data counts only if the weights are the very next element after the indices, lie 4
    // bytes behind them and fit in the vertex; otherwise the position is copied alone. Weights at
    // 16 in a 16-byte vertex would end at 20, hence format 0x1. A position that does not fit, such
    // as offset 4 + 12 bytes in a 12-byte vertex, leaves no copy at all.
    const struct
    {
        const char* what;
        VertexDeclarationDesc declaration;
        u32 vertexCount;
        u32 format;
        u32 stride;
    } cases[] = {
        {"float positions", Declaration({Position(0), Normal(12)}, 24), 3, 0x1, 12},
        {"packed positions", Declaration({Position(0, short4n), Normal(8)}, 20), 3, 0x4, 8},
        {"float positions with blend data", Declaration({Position(0), Indices(12), Weights(16)}, 20), 3, 0x3,
         20},
        {"packed positions with blend data",
         Declaration({Normal(0), Position(12, short4n), Indices(20), Weights(24)}, 28), 3, 0x6, 16},
        {"weights before indices", Declaration({Position(0), Weights(12), Indices(16)}, 20), 3, 0x1, 12},
        {"packed, weights before indices", Declaration({Position(0, short4n), Weights(8), Indices(12)}, 16),
         3, 0x4, 8},
        {"weights not 4 bytes after indices", Declaration({Position(0), Indices(12), Weights(20)}, 24), 3,
         0x1, 12},
        {"an element between indices and weights",
         Declaration({Position(0), Indices(12), Normal(24), Weights(16)}, 36), 3, 0x1, 12},
        {"four-float positions", Declaration({Position(0, d3d::kDeclFloat4)}, 16), 3, 0, 0},
        {"no position", Declaration({Normal(0)}, 12), 3, 0, 0},
        {"no vertices", Declaration({Position(0)}, 12), 0, 0, 0},
        {"a position beyond the vertex", Declaration({Normal(0), Position(4)}, 12), 3, 0, 0},
        {"blend data beyond the vertex", Declaration({Position(0), Indices(12), Weights(16)}, 16), 3, 0x1,
         12},
        {"the last position counts", Declaration({Position(0, d3d::kDeclFloat4), Position(16, short4n)}, 24),
         3, 0x4, 8},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<u8> vertices(size_t(c.declaration.stride0) * c.vertexCount);
        for (size_t i = 0; i < vertices.size(); ++i)
            vertices[i] = static_cast<u8>(i);
        // Each case needs a new mesh, because building twice on one mesh adds the new format bits
        // to the old ones.
        MeshDataPtr data = NewMeshData();
        data->_BuildCollisionVertices(c.declaration, vertices.data(), c.vertexCount);
        EXPECT_EQ(data->m_collisionVertexFormat, c.format);
        EXPECT_EQ(data->m_collisionVertexStride, c.stride);
        // Buffer, stride and count go together: an unusable declaration leaves the count at 0
        // although three vertices were passed.
        EXPECT_EQ(data->m_collisionVertices != nullptr, c.stride != 0);
        EXPECT_EQ(data->m_collisionVertexCount, c.stride != 0 ? c.vertexCount : 0u);
    }
}

// Position, indices and weights lie side by side from offset 12, so each copied vertex is one run
// of 8 + 4 + 4 bytes: byte 0 of vertex 1 is copy[16] and comes from source byte 28 + 12 = 40.
TEST(MeshCollisionVertices, EachVertexKeepsItsPositionThenItsIndicesAndWeights)
{
    const VertexDeclarationDesc declaration =
        Declaration({Normal(0), Position(12, d3d::kDeclShort4N), Indices(20), Weights(24)}, 28);
    std::vector<u8> vertices(28 * 2);
    for (size_t i = 0; i < vertices.size(); ++i)
        vertices[i] = static_cast<u8>(i);
    MeshDataPtr data = NewMeshData();
    data->_BuildCollisionVertices(declaration, vertices.data(), 2);
    ASSERT_EQ(data->m_collisionVertexStride, 16u);
    for (u32 v = 0; v < 2; ++v)
    {
        for (u32 b = 0; b < 16; ++b)
            EXPECT_EQ(data->m_collisionVertices[v * 16 + b], vertices[v * 28 + 12 + b]) << v << " byte " << b;
    }

    // Built again, the copy is replaced and the format bits add up.
    data->_BuildCollisionVertices(Declaration({Position(0)}, 12), vertices.data(), 4);
    // The 56 source bytes are now read as four 12-byte vertices, 48 bytes in all. Stride and count
    // describe the new copy alone, while the format is 0x6 | 0x1 = 0x7.
    EXPECT_EQ(data->m_collisionVertexStride, 12u);
    EXPECT_EQ(data->m_collisionVertexCount, 4u);
    EXPECT_EQ(data->m_collisionVertexFormat, 0x7u);
    EXPECT_EQ(std::memcmp(data->m_collisionVertices, vertices.data(), 48), 0);
}

TEST(MeshCollisionVertices, TheProjectSwitchDropsThePositionsButNotTheIndices)
{
    // The switch is honoured on small devices; on the desktop it reads true.
    for (u32 platformClass : {0u, 1u})
    {
        // Class 0 is the desktop, class 1 a small device. The switch is off in both rounds, so
        // only the class decides whether positions are kept.
        ProjectConfig::SetPlatformClass(platformClass);
        g_projectConfig.m_collisionVertices = false;
        OldMeshBlock block;
        block.version = kMeshDataVersion;
        MeshDataPtr data = NewMeshData();
        const bool read = ReadBlock(*data, block.Build(), kMeshDataVersion);
        // Class and switch are global state and are put back before the first ASSERT, which would
        // otherwise return early and leave them changed for later tests.
        ProjectConfig::SetPlatformClass(0);
        g_projectConfig.m_collisionVertices = true;
        ASSERT_TRUE(read);
        EXPECT_EQ(data->m_collisionVertices != nullptr, platformClass == 0) << platformClass;
        EXPECT_EQ(data->m_collisionIndexCount, 6u);
        EXPECT_NE(data->m_collisionIndices, nullptr);
    }
}
} // namespace
} // namespace meshblocktest

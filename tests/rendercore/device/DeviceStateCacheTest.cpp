// The device's three state caches: one object per key with counted
// references, lookups that stay right whatever the insertion order, the
// purge order that lets a pipeline state's declaration go in the same call,
// the references states hold, and the device objects made with the targets.
#include "DeviceDrawSupport.h"
#include "rendercore/states/DepthStencilState.h"
#include "rendercore/states/DeviceBuffers.h"
#include "rendercore/states/DeviceShaderOwner.h"

#include <algorithm>
#include <random>

namespace
{
// A shader objects' owner that counts the references pipeline states take.
class CountingOwner final : public DeviceShaderOwner
{
public:
    // Only the balance is kept and nothing is deleted at zero, so an owner can live on the test's
    // stack and be read after the last release.
    void AddResourceRef() override { ++references; }
    void ReleaseResourceRef() override { --references; }
    int references = 0;
};

// Varies the colour declaration in two places, the type of its second element and the stride of
// stream 0, so that two descriptions can differ in one of them alone.
VertexDeclarationDesc DeclarationWithStride(u32 stride, u8 secondType)
{
    VertexDeclarationDesc description = drawtest::ColourDeclaration();
    description.elements[1].type = secondType;
    description.stride0 = stride;
    return description;
}

// The device without a context: the caches need none as long as no state
// links a program.
class StateCacheTest : public ::testing::Test
{
protected:
    // The test framework builds a new fixture for each test, so the caches start empty and the
    // exact sizes checked below hold.
    RenderingDeviceDirectXPC m_device;
};

TEST_F(StateCacheTest, OneKeyTwiceIsOneObjectAndReleasePlusPurgeRemovesItWithItsDeclaration)
{
    PipelineStateKey key;
    key.blendMode = 2;
    // The two calls differ only in the name, "a" and "b", which therefore takes no part in the
    // lookup. Each call adds a reference that its caller must release, even when the object
    // already existed.
    RenderingPipelineStateBase* first = m_device.GetPipelineState(key, drawtest::ColourDeclaration(), "a");
    RenderingPipelineStateBase* second = m_device.GetPipelineState(key, drawtest::ColourDeclaration(), "b");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->GetRefCount(), 2u);
    // The declaration is held once, by the state: the lookups leave nothing.
    EXPECT_EQ(first->GetVertexDeclaration()->GetRefCount(), 1u);
    EXPECT_EQ(m_device.GetPipelineStateCacheSize(), 1u);
    EXPECT_EQ(m_device.GetVertexDeclarationCacheSize(), 1u);

    // `first` and `second` are the same object, so this drops the count from 2 to 1 and the purge
    // must leave it alone. After the second release the count is 0, but the object stays cached
    // until the next purge.
    first->Release();
    m_device.PurgeUnusedStateObjects();
    EXPECT_EQ(m_device.GetPipelineStateCacheSize(), 1u);
    second->Release();
    m_device.PurgeUnusedStateObjects();
    EXPECT_EQ(m_device.GetPipelineStateCacheSize(), 0u);
    // A single purge removes both: the state has to go first, because its reference is what keeps
    // the declaration in use.
    EXPECT_EQ(m_device.GetVertexDeclarationCacheSize(), 0u);
}

TEST_F(StateCacheTest, ADeclarationSharedByTwoStatesOutlivesTheFirst)
{
    PipelineStateKey opaque;
    PipelineStateKey additive;
    additive.blendMode = 2;
    RenderingPipelineStateBase* a = m_device.GetPipelineState(opaque, drawtest::ColourDeclaration(), nullptr);
    RenderingPipelineStateBase* b =
        m_device.GetPipelineState(additive, drawtest::ColourDeclaration(), nullptr);
    ASSERT_NE(a, b);
    EXPECT_EQ(a->GetVertexDeclaration(), b->GetVertexDeclaration());
    // One reference for each state. Purging `a` gives its own back, which leaves 1 and keeps the
    // declaration alive for `b`.
    EXPECT_EQ(a->GetVertexDeclaration()->GetRefCount(), 2u);
    a->Release();
    m_device.PurgeUnusedStateObjects();
    EXPECT_EQ(m_device.GetVertexDeclarationCacheSize(), 1u);
    EXPECT_EQ(b->GetVertexDeclaration()->GetRefCount(), 1u);
    b->Release();
    m_device.PurgeUnusedStateObjects();
    EXPECT_EQ(m_device.GetVertexDeclarationCacheSize(), 0u);
}

TEST_F(StateCacheTest, LookupsFindEveryKeyWhateverTheOrderOfCreationAndPurges)
{
    // Keys that differ in each field the orders compare, created in a
    // shuffled order.
    std::vector<VertexDeclarationDesc> declarations;
    // Three strides, three types, and each with or without a second stream: 18 different
    // descriptions. Neighbours in this list differ in a single field, so an ordering that
    // overlooked one would merge two of them and the size check would fail.
    for (u32 stride : {16u, 20u, 32u})
    {
        for (u8 type : {u8(d3d::kDeclColor), u8(d3d::kDeclUByte4N), u8(d3d::kDeclFloat4)})
        {
            declarations.push_back(DeclarationWithStride(stride, type));
            VertexDeclarationDesc withSecondStream = DeclarationWithStride(stride, type);
            withSecondStream.stride1 = 8;
            declarations.push_back(withSecondStream);
        }
    }
    std::vector<PipelineStateKey> keys;
    // Four blend modes by three masks give 12 keys. `stateFlag` follows from the blend mode, so it
    // varies without adding keys.
    for (u32 blend = 0; blend < 4; ++blend)
    {
        for (u32 mask : {15u, 7u, 8u})
        {
            PipelineStateKey key;
            key.blendMode = blend;
            key.stateFlag = static_cast<u8>(blend & 1);
            key.SetColorWriteMask(mask);
            keys.push_back(key);
        }
    }
    std::vector<DepthStencilKey> depthKeys;
    // Five functions by three pass operations give 15 keys, an odd number. The write mask depends
    // on the pass operation: 0xF0, 0x78, 0x3C.
    for (u8 function = 0; function < 5; ++function)
    {
        for (u8 pass = 0; pass < 3; ++pass)
        {
            DepthStencilKey key;
            key.depthFunction = function;
            key.stencilPassOperation = pass;
            key.stencilWriteMask = static_cast<u8>(0xF0 >> pass);
            depthKeys.push_back(key);
        }
    }
    // The fixed seed makes the order repeat from run to run with the same standard library, so a
    // failing index can be found again.
    std::mt19937 random(52);
    std::shuffle(declarations.begin(), declarations.end(), random);
    std::shuffle(keys.begin(), keys.end(), random);
    std::shuffle(depthKeys.begin(), depthKeys.end(), random);

    // The descriptions are shuffled before anything is made, so index i of each `made` list
    // belongs to index i of its key list. The loops below rely on that.
    std::vector<VertexDeclarationBase*> madeDeclarations;
    for (const VertexDeclarationDesc& description : declarations)
        madeDeclarations.push_back(m_device.GetVertexDeclaration(description));
    std::vector<RenderingPipelineStateBase*> madeStates;
    // Every state uses the declaration that landed at index 0. It ends up with 13 references: one
    // from the loop above and one from each of the 12 states.
    for (const PipelineStateKey& key : keys)
        madeStates.push_back(m_device.GetPipelineState(key, declarations[0], nullptr));
    std::vector<DepthStencilStateBase*> madeDepth;
    for (const DepthStencilKey& key : depthKeys)
        madeDepth.push_back(m_device.GetDepthStencilState(key));
    EXPECT_EQ(m_device.GetVertexDeclarationCacheSize(), declarations.size());
    EXPECT_EQ(m_device.GetPipelineStateCacheSize(), keys.size());
    EXPECT_EQ(m_device.GetDepthStencilCacheSize(), depthKeys.size());

    // Every other object goes; the rest are still found, as themselves.
    for (size_t i = 0; i < declarations.size(); i += 2)
        madeDeclarations[i]->Release();
    for (size_t i = 0; i < keys.size(); i += 2)
        madeStates[i]->Release();
    for (size_t i = 0; i < depthKeys.size(); i += 2)
        madeDepth[i]->Release();
    // Without this purge the released objects would still be cached, and the lookups below would
    // not search caches that have had entries removed.
    m_device.PurgeUnusedStateObjects();
    // Declaration 0 stays: the states made with it hold it.
    EXPECT_EQ(m_device.GetVertexDeclarationCacheSize(), declarations.size() / 2 + 1);
    // The loops release indices 0, 2, 4 and so on, so the odd ones survive. For the 15
    // depth-stencil keys that is 8 released and 7 left, which is what 15 / 2 gives.
    EXPECT_EQ(m_device.GetPipelineStateCacheSize(), keys.size() / 2);
    EXPECT_EQ(m_device.GetDepthStencilCacheSize(), depthKeys.size() / 2);
    for (size_t i = 1; i < declarations.size(); i += 2)
    {
        // Comparing pointers shows that the lookup found the surviving object and did not make a
        // new one with equal contents.
        EXPECT_EQ(m_device.GetVertexDeclaration(declarations[i]), madeDeclarations[i]) << "declaration " << i;
        // Two releases: one for the lookup just made and one for the reference held since
        // creation. With only one, the final purge would leave the object in the cache.
        madeDeclarations[i]->Release();
        madeDeclarations[i]->Release();
    }
    for (size_t i = 1; i < keys.size(); i += 2)
    {
        EXPECT_EQ(m_device.GetPipelineState(keys[i], declarations[0], nullptr), madeStates[i])
            << "state " << i;
        madeStates[i]->Release();
        madeStates[i]->Release();
    }
    for (size_t i = 1; i < depthKeys.size(); i += 2)
    {
        EXPECT_EQ(m_device.GetDepthStencilState(depthKeys[i]), madeDepth[i]) << "depth-stencil " << i;
        madeDepth[i]->Release();
        madeDepth[i]->Release();
    }
    // The six remaining states go here and take the last references to declaration 0 with them, so
    // all three caches end empty.
    m_device.PurgeUnusedStateObjects();
    EXPECT_EQ(m_device.GetVertexDeclarationCacheSize(), 0u);
    EXPECT_EQ(m_device.GetPipelineStateCacheSize(), 0u);
    EXPECT_EQ(m_device.GetDepthStencilCacheSize(), 0u);
}

TEST_F(StateCacheTest, StatesHoldTheirShadersOwnersUntilThePurge)
{
    // The device belongs to the fixture and outlives these locals, while the cached state refers
    // to them. The purge at the end must therefore empty the cache before the test returns.
    CountingOwner vertexOwner;
    CountingOwner pixelOwner;
    VertexShaderObject vertex(nullptr, &vertexOwner);
    PixelShaderObject pixel(nullptr, &pixelOwner);
    PipelineStateKey key;
    key.vertexShader = &vertex;
    key.pixelShader = &pixel;
    RenderingPipelineStateBase* state =
        m_device.GetPipelineState(key, drawtest::ColourDeclaration(), nullptr);
    // The result is dropped but its reference is not, which is why `state` is released twice
    // below. The owners still count 1: a state takes their reference when it is made, not at each
    // lookup.
    m_device.GetPipelineState(key, drawtest::ColourDeclaration(), nullptr);
    EXPECT_EQ(vertexOwner.references, 1);
    EXPECT_EQ(pixelOwner.references, 1);
    state->Release();
    state->Release();
    // The state's own count is now 0, yet it keeps its owners until the purge destroys it.
    EXPECT_EQ(vertexOwner.references, 1);
    m_device.PurgeUnusedStateObjects();
    EXPECT_EQ(vertexOwner.references, 0);
    EXPECT_EQ(pixelOwner.references, 0);
}

TEST(PipelineStateKeyTest, TheColourWriteMaskSetsOneByteABit)
{
    PipelineStateKey key;
    for (u32 mask = 0; mask < 16; ++mask)
    {
        // The high bits must be ignored: mask 5 is passed as 0xF5, sets red and blue, and reads
        // back as 5. The key is reused, so each round must also clear bytes set before, such as
        // red on going from 1 to 2.
        key.SetColorWriteMask(mask | 0xF0);
        EXPECT_EQ(key.writeRed, mask & 1 ? 1 : 0);
        EXPECT_EQ(key.writeGreen, mask & 2 ? 1 : 0);
        EXPECT_EQ(key.writeBlue, mask & 4 ? 1 : 0);
        EXPECT_EQ(key.writeAlpha, mask & 8 ? 1 : 0);
        EXPECT_EQ(key.GetColorWriteMask(), mask);
    }
}

// With a device: programs and the objects made with the targets.
class DeviceStateCacheTest : public drawtest::DeviceDrawTest
{
};

TEST_F(DeviceStateCacheTest, StatesOfOneShaderPairShareOneProgram)
{
    const drawtest::ShaderPair shaders = MakeShaders();
    RenderingPipelineStateBase* opaque = MakeState(shaders, 0);
    RenderingPipelineStateBase* additive = MakeState(shaders, 2);
    RenderingPipelineStateBase* masked = MakeState(shaders, 0, 7);
    EXPECT_EQ(m_device.GetProgramCacheSize(), 1u);
    // The number is copied out because the states that know it are gone by the time it is checked
    // at the end.
    const u32 program = static_cast<RenderingPipelineStateDirectXPC*>(opaque)->GetProgram();
    EXPECT_NE(program, 0u);
    EXPECT_EQ(static_cast<RenderingPipelineStateDirectXPC*>(additive)->GetProgram(), program);
    EXPECT_EQ(static_cast<RenderingPipelineStateDirectXPC*>(masked)->GetProgram(), program);
    EXPECT_EQ(static_cast<RenderingPipelineStateDirectXPC*>(masked)->GetColorWriteMask(), 7u);

    // The program goes with the last state that uses it.
    for (RenderingPipelineStateBase* state : m_states)
        state->Release();
    // The pointers have given up their references, so the list is emptied to keep them from being
    // used or released again.
    m_states.clear();
    m_device.PurgeUnusedStateObjects();
    EXPECT_EQ(m_device.GetProgramCacheSize(), 0u);
    // OpenGL keeps a deleted program's name valid while that program is current, so this also
    // requires that it is not left in use.
    EXPECT_EQ(glIsProgram(program), GL_FALSE);
}

TEST_F(DeviceStateCacheTest, TheTargetsBringTheQuadBuffersAndTheDepthStencilTable)
{
    const DeviceVertexBuffer* quad = m_device.GetQuadVertexBuffer();
    ASSERT_NE(quad, nullptr);
    EXPECT_EQ(quad->GetLength(), 80u);
    ASSERT_NE(m_device.GetQuadIndexBuffer(), nullptr);
    // Quad n uses vertices 4n to 4n + 3 and takes six indices. The last quad starts at 65532 = 4 x
    // 16383, so there are 16384 quads, 98304 indices and, at two bytes each, 0x30000 bytes. One
    // more quad would not fit in 16-bit indices.
    EXPECT_EQ(m_device.GetQuadIndexBuffer()->GetLength(), 0x30000u);
    const u16* indices = m_device.GetQuadIndices();
    ASSERT_NE(indices, nullptr);
    const u16 firstTwoQuads[12] = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    EXPECT_TRUE(std::equal(firstTwoQuads, firstTwoQuads + 12, indices));
    const u16 lastQuad[6] = {65532, 65533, 65534, 65532, 65534, 65535};
    EXPECT_TRUE(std::equal(lastQuad, lastQuad + 6, indices + RenderingDeviceBase::kQuadIndexCount - 6));
    // The buffer holds the same indices.
    u16 buffered[12] = {};
    // The copy-read target is separate from the element array binding, which belongs to the vertex
    // array object, so reading back does not disturb the geometry setup.
    glBindBuffer(GL_COPY_READ_BUFFER, m_device.GetQuadIndexBuffer()->GetGlBuffer());
    glGetBufferSubData(GL_COPY_READ_BUFFER, 0, sizeof(buffered), buffered);
    EXPECT_TRUE(std::equal(firstTwoQuads, firstTwoQuads + 12, buffered));
    EXPECT_EQ(m_device.GetDepthStencilCacheSize(), 10u);
    EXPECT_EQ(m_device.GetInverseRenderWidth(), 1.0f / static_cast<float>(m_width));
    EXPECT_EQ(m_device.GetYSign(), 1.0f);

    // Releasing the targets releases them all and purges.
    m_device.SelectDepthStencilState(2, 1);
    m_device.ReleaseRenderTargets();
    EXPECT_EQ(m_device.GetQuadVertexBuffer(), nullptr);
    EXPECT_EQ(m_device.GetQuadIndexBuffer(), nullptr);
    EXPECT_EQ(m_device.GetQuadIndices(), nullptr);
    // A state was selected just before the release, so the device must also forget its current
    // one; otherwise it would point at an object the purge has removed.
    EXPECT_EQ(m_device.GetCurrentDepthStencilState(), nullptr);
    EXPECT_EQ(m_device.GetDepthStencilCacheSize(), 0u);
    // The targets can be made again on the same device, and the table comes back with the same ten
    // entries, not with more.
    m_device.CreateRenderTargets();
    EXPECT_EQ(m_device.GetDepthStencilCacheSize(), 10u);
}
} // namespace

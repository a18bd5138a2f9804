// The pipeline-state sets on a recording device (no graphics interface):
// what buffers they ask for, the stencil-marking table, the order in which
// the registered device-lifetime hooks run among the built-in objects, and
// that building twice or releasing what was never built leaves nothing
// behind. The same sets on the real device: PipelineStateSetsDeviceTest.
#include "renderer/passes/PipelineStateSets.h"
#include "rendercore/states/DepthStencilState.h"
#include "rendercore/states/RenderingPipelineState.h"
#include "rendercore/states/VertexDeclaration.h"
#include "renderer/passes/RecordingStateDevice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Sets = PipelineStateSets;

// Records each call with what the sets held at that moment, so the order
// among the built-in objects shows.
class RecordingHook final : public DeviceLifetimeHook
{
public:
    RecordingHook(const char* name, const Sets& sets, std::vector<std::string>& log)
        : m_name(name), m_sets(sets), m_log(log)
    {
    }
    void CreateDeviceObjects(RenderingDeviceBase&) override { m_log.push_back(Describe("create")); }
    void ReleaseDeviceObjects(RenderingDeviceBase&) override { m_log.push_back(Describe("release")); }

private:
    // "create particles: meshes, no stencil" and the like.
    std::string Describe(const char* what) const
    {
        std::string line = std::string(what) + " " + m_name + ":";
        line += m_sets.GetMesh(Sets::kMeshScreenQuad).declaration != nullptr ? " meshes" : " no meshes";
        line += m_sets.GetStencilMarkingState(0) != nullptr ? ", stencil" : ", no stencil";
        return line;
    }

    const char* m_name;
    const Sets& m_sets;
    std::vector<std::string>& m_log;
};

class PipelineStateSetsTest : public ::testing::Test
{
protected:
    void RegisterHooks()
    {
        m_sets.SetHook(kDeviceHookParticleDrawing, &m_particles);
        m_sets.SetHook(kDeviceHookGraphEntityStates, &m_graphs);
        m_sets.SetHook(kDeviceHookFakeShadowBatch, &m_fakeShadows);
    }
    void Create() { m_sets.Create(m_device, {}, {}); }

    passtest::RecordingStateDevice m_device;
    Sets m_sets;
    std::vector<std::string> m_log;
    RecordingHook m_particles{"particles", m_sets, m_log};
    RecordingHook m_graphs{"graphs", m_sets, m_log};
    RecordingHook m_fakeShadows{"fake shadows", m_sets, m_log};
};
} // namespace

// Every mesh in the order the sets build them, sized by its vertex layout:
// box, sphere, cone, wire sphere, spot wireframe, tube, axes (16-byte
// coloured vertices), grid, marker and the two quads (20-byte textured).
TEST_F(PipelineStateSetsTest, BuffersAreStaticDefaultPoolInBuildOrderAndSizedByTheirLayouts)
{
    Create();
    const std::vector<u32> vertexBytes = {8 * 12,  242 * 12,  130 * 12, 384 * 12, 145 * 12, 258 * 12,
                                          12 * 16, 4096 * 12, 101 * 12, 4 * 20,   4 * 20};
    EXPECT_EQ(m_device.VertexBufferLengths(), vertexBytes);
    for (const auto& buffer : m_device.Buffers())
    {
        EXPECT_FALSE(buffer.dynamic);
        EXPECT_FALSE(buffer.managed);
    }
    // A failed creation leaves the buffer null; the counts stay, so a later
    // build's draws need nothing else.
    const Sets::MeshBuffers& sphere = m_sets.GetMesh(Sets::kMeshSphere);
    EXPECT_EQ(sphere.vertices, nullptr);
    EXPECT_EQ(sphere.vertexCount, 242u);
    EXPECT_EQ(sphere.triangleIndexCount, 1440u);
    EXPECT_EQ(m_sets.GetMesh(Sets::kMeshAxes).declaration->GetStride(0), 16u);
    EXPECT_EQ(m_sets.GetMesh(Sets::kMeshUnitQuad).declaration->GetStride(0), 20u);
    EXPECT_EQ(m_sets.GetMesh(Sets::kMeshGrid).declaration, m_sets.GetDeclaration(Sets::kDeclarationPosition));
}

TEST_F(PipelineStateSetsTest, StencilMarkingTableMarksBitZeroAndTheGroupBitEvenWhereDepthFails)
{
    Create();
    struct Row
    {
        u32 group;
        bool depthTest;
        bool depthWrite;
        u8 writeMask;
    };
    const Row rows[] = {{0, false, false, 1}, {0, true, true, 1}, {1, true, false, 3},
                        {2, false, true, 5},  {3, true, true, 9}, {4, false, false, 17}};
    for (const Row& row : rows)
    {
        const u32 index = Sets::StencilMarkingIndex(row.group, row.depthTest, row.depthWrite);
        SCOPED_TRACE(index);
        const DepthStencilStateBase* state = m_sets.GetStencilMarkingState(index);
        ASSERT_NE(state, nullptr);
        const DepthStencilKey& key = state->GetKey();
        EXPECT_EQ(key.depthFunction, row.depthTest ? 2 : 0); // less-or-equal, or no test
        EXPECT_EQ(key.depthWrite, row.depthWrite ? 1 : 0);
        EXPECT_EQ(key.stencilFunction, 0); // always
        EXPECT_EQ(key.stencilReadMask, 0);
        EXPECT_EQ(key.stencilWriteMask, row.writeMask);
        EXPECT_EQ(key.stencilFailOperation, 0);      // keep
        EXPECT_EQ(key.stencilDepthFailOperation, 2); // replace
        EXPECT_EQ(key.stencilPassOperation, 2);      // replace
    }
    // Twenty distinct states, one per index.
    EXPECT_EQ(Sets::StencilMarkingIndex(4, true, true), 19u);
    EXPECT_EQ(m_device.GetDepthStencilCacheSize(), 20u);
    EXPECT_EQ(m_sets.GetStencilMarkingState(20), nullptr);
}

TEST_F(PipelineStateSetsTest, HooksRunInTheirPlacesAmongTheBuiltInObjects)
{
    RegisterHooks();
    Create();
    // Building releases first: every hook is told to release what it may
    // still hold, after the meshes and before or after the stencil table as
    // in a release.
    const std::vector<std::string> expected = {
        "release particles: no meshes, no stencil",    "release graphs: no meshes, no stencil",
        "release fake shadows: no meshes, no stencil", "create particles: meshes, no stencil",
        "create graphs: meshes, no stencil",           "create fake shadows: meshes, stencil",
    };
    EXPECT_EQ(m_log, expected);

    m_log.clear();
    m_sets.Release(m_device);
    const std::vector<std::string> released = {
        "release particles: no meshes, stencil",
        "release graphs: no meshes, stencil",
        "release fake shadows: no meshes, no stencil",
    };
    EXPECT_EQ(m_log, released);

    // An emptied slot is skipped.
    m_log.clear();
    m_sets.SetHook(kDeviceHookGraphEntityStates, nullptr);
    Create();
    EXPECT_EQ(m_log.size(), 4u);
    for (const std::string& line : m_log)
        EXPECT_EQ(line.find("graphs"), std::string::npos) << line;
}

TEST_F(PipelineStateSetsTest, BuildingTwiceKeepsOneReferenceOfEveryObject)
{
    Create();
    const u32 declarations = m_device.GetVertexDeclarationCacheSize();
    const u32 depthStencils = m_device.GetDepthStencilCacheSize();
    const u32 positionReferences = m_sets.GetDeclaration(Sets::kDeclarationPosition)->GetRefCount();
    EXPECT_EQ(declarations, 3u);
    // The set's handle and one per mesh that uses the position layout.
    EXPECT_EQ(positionReferences, 1u + 8u);

    Create();
    EXPECT_EQ(m_device.GetVertexDeclarationCacheSize(), declarations);
    EXPECT_EQ(m_device.GetDepthStencilCacheSize(), depthStencils);
    EXPECT_EQ(m_sets.GetDeclaration(Sets::kDeclarationPosition)->GetRefCount(), positionReferences);
    EXPECT_EQ(m_sets.GetStencilMarkingState(7)->GetRefCount(), 1u);
}

TEST_F(PipelineStateSetsTest, ReleaseDropsEverythingAndReleasingNothingIsHarmless)
{
    // Nothing built: nothing is asked of the device.
    m_sets.Release(m_device);
    m_sets.Release(m_device);
    EXPECT_EQ(m_device.Buffers().size(), 0u);
    EXPECT_EQ(m_device.GetVertexDeclarationCacheSize(), 0u);

    Create();
    VertexDeclarationBase* position = m_sets.GetDeclaration(Sets::kDeclarationPosition);
    m_sets.Release(m_device);
    m_sets.Release(m_device);
    EXPECT_TRUE(position->IsUnused());
    for (u32 mesh = 0; mesh < Sets::kMeshCount; ++mesh)
    {
        const Sets::MeshBuffers& buffers = m_sets.GetMesh(static_cast<Sets::Mesh>(mesh));
        EXPECT_EQ(buffers.vertices, nullptr);
        EXPECT_EQ(buffers.declaration, nullptr);
        EXPECT_EQ(buffers.vertexCount + buffers.triangleIndexCount + buffers.lineIndexCount, 0u);
    }
    for (u32 index = 0; index < Sets::kStencilMarkingStates; ++index)
        EXPECT_EQ(m_sets.GetStencilMarkingState(index), nullptr);
    // The device deletes them at its next purge.
    m_device.PurgeUnusedStateObjects();
    EXPECT_EQ(m_device.GetVertexDeclarationCacheSize(), 0u);
    EXPECT_EQ(m_device.GetDepthStencilCacheSize(), 0u);
}

TEST_F(PipelineStateSetsTest, WithoutTheEngineShadersNoSimpleStateIsBuilt)
{
    Create();
    for (u32 state = 0; state < Sets::kSimpleStateCount; ++state)
        EXPECT_EQ(m_sets.GetSimpleState(static_cast<Sets::SimpleState>(state)), nullptr);
    EXPECT_EQ(m_device.GetPipelineStateCacheSize(), 0u);
}

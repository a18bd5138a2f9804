// The mesh and particle debug views (render tasks 58 to 62) posted by their
// producers and drawn on the real renderer through the mesh data's draw
// operations: every material with fog off, the edges, the bone arrays of
// tasks 59 and 61 (always the mesh's own bone count, padded or cut, and the
// block framed behind them) and the particle hook.
#include "rendercore/RenderTaskStream.h"
#include "rendercore/thread/RenderTaskTable.h"
#include "rendercore/thread/RenderThread.h"
#include "renderer/meshes/MeshDrawFixture.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace meshdrawtest;

namespace debugmeshtasks
{
constexpr u32 kSkinningRegister = RenderingDeviceDirectXBase::kSkinningStartRegister;

// Palette entry k of a test array: rows filled with 10 k + row + 1.
BonePaletteMatrix Bone(u32 k)
{
    BonePaletteMatrix bone;
    for (u32 row = 0; row < 3; ++row)
    {
        const float v = static_cast<float>(10 * k + row + 1);
        bone.rows[row] = Vector(v, v, v, v);
    }
    return bone;
}

BonePaletteMatrix IdentityBone()
{
    return IdentityPalette()[0];
}

bool SameBone(const BonePaletteMatrix& a, const BonePaletteMatrix& b)
{
    return std::memcmp(&a, &b, sizeof(a)) == 0;
}

class DebugMeshTasks : public MeshDrawTest
{
protected:
    void SetUp() override
    {
        MeshDrawTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Two skinned materials of different categories: the debug view draws
        // all.
        MeshShaderPreset& preset = AddPreset(*m_mesh, "Default");
        AddMaterial(preset, kMeshMaterialCategoryGBuffer | kMeshMaterialSkinned, 0, 6);
        AddMaterial(preset, kMeshMaterialCategoryForward | kMeshMaterialSkinned, 6, 6);
        m_mesh->m_wireframeState = m_states[kWireframe];
        m_mesh->m_skinnedWireframeState = m_states[kSkinnedWireframe];
        m_mesh->m_drawnInGBufferPass = 1;
    }

    // The palette the last skinned draw uploaded, `count` entries.
    std::vector<BonePaletteMatrix> UploadedBones(u32 count)
    {
        std::vector<BonePaletteMatrix> bones(count);
        OnRenderThread(
            [&]
            {
                for (u32 k = 0; k < count; ++k)
                    for (u32 row = 0; row < 3; ++row)
                        std::memcpy(static_cast<void*>(&bones[k].rows[row]),
                                    Renderer().GetDevice().GetVertexRegister(kSkinningRegister + 3 * k + row),
                                    16);
            });
        return bones;
    }

    // Zeros in the first palette registers, so that an upload shows.
    void ClearPalette()
    {
        OnRenderThread(
            [&]
            {
                const BonePaletteMatrix zeros[4] = {};
                Renderer().GetDevice().SetSkinningMatrices(reinterpret_cast<const float*>(zeros), 4);
            });
    }
};
} // namespace debugmeshtasks

using namespace debugmeshtasks;

// Task 58 draws every material of the preset (both categories) with fog
// off; the second matrix and the box travel unused. A preset the mesh does
// not have draws nothing.
TEST_F(DebugMeshTasks, AMeshViewDrawsEveryMaterialWithFogOff)
{
    OnRenderThread([&] { Renderer().MutableFrameState().fogParameters = Vector(1.0f, 2.0f, 3.0f, 4.0f); });
    Matrix junk = Matrix::ZERO;
    junk[3][3] = 7.0f;
    const BoundingBox4 box{Vector(-1, -1, -1, 1), Vector(1, 1, 1, 1)};
    EXPECT_TRUE(Renderer().DrawDebugMesh(m_mesh, Matrix::ONE, junk, box, Vector(1, 1, 1, 1), false, 0,
                                         static_cast<u32>(-1), nullptr, 0));
    EXPECT_EQ(RenderTaskStream::GetLastTaskPayloadBytes(), 193u);
    EXPECT_TRUE(Renderer().DrawDebugMesh(m_mesh, Matrix::ONE, junk, box, Vector(1, 1, 1, 1), false, 5,
                                         static_cast<u32>(-1), nullptr, 0));
    Renderer().FlushTasks(true);
    EXPECT_EQ(DrawnRoles(), (std::vector<u8>{kPlain, kPlain}));
    OnRenderThread([&]
                   { EXPECT_EQ(Renderer().GetFrameState().fogParameters, Vector(0.0f, 0.0f, 0.0f, 1.0f)); });
    EXPECT_FALSE(Renderer().DrawDebugMesh(nullptr, Matrix::ONE, junk, box, Vector(1, 1, 1, 1), false, 0, 0,
                                          nullptr, 0));
}

// Tasks 59 and 61 carry exactly the mesh's bone count (2 here): a shorter
// array is padded with identity matrices, a longer one cut; a mesh without
// bones goes out as 58 or 60. The array sits at any alignment of the block
// (the filler tasks before it shift it by 4 bytes each) and the task posted
// after it is read in its place.
TEST_F(DebugMeshTasks, BoneArraysCarryTheMeshsBoneCount)
{
    struct Case
    {
        bool Wireframe;
        u32 MeshBones;
        u32 Given;
        u32 PayloadBytes;
        u8 Role;
    };
    const Case cases[] = {
        {false, 2, 1, 193 + 4 + 16 + 2 * 48, kSkinned},
        {false, 2, 2, 193 + 4 + 16 + 2 * 48, kSkinned},
        {false, 2, 3, 193 + 4 + 16 + 2 * 48, kSkinned},
        {false, 0, 3, 193, kPlain},
        {true, 2, 1, 88 + 4 + 16 + 2 * 48, kSkinnedWireframe},
        {true, 2, 3, 88 + 4 + 16 + 2 * 48, kSkinnedWireframe},
        {true, 0, 1, 88, kWireframe},
    };
    const BonePaletteMatrix given[3] = {Bone(0), Bone(1), Bone(2)};
    const u64 misread = RenderTaskStream::GetMisreadTaskCount();
    for (const Case& c : cases)
    {
        for (u32 filler = 0; filler < 4; ++filler)
        {
            SCOPED_TRACE(testing::Message()
                         << (c.Wireframe ? "edges" : "view") << " of a mesh of " << c.MeshBones
                         << " bones given " << c.Given << " after " << filler << " fillers");
            m_mesh->m_boneCount = c.MeshBones;
            ClearPalette();
            m_recorder.Clear();
            for (u32 i = 0; i < filler; ++i)
                RenderTaskStream::BeginTask(kRenderTaskInvalidateCachedState, 0);
            const bool posted =
                c.Wireframe ? Renderer().DrawDebugMeshWireframe(m_mesh, Matrix::ONE, Vector(1, 1, 1, 1),
                                                                given, c.Given)
                            : Renderer().DrawDebugMesh(m_mesh, Matrix::ONE, Matrix::ONE,
                                                       BoundingBox4::UNITCUBE3D, Vector(1, 1, 1, 1), false, 0,
                                                       static_cast<u32>(-1), given, c.Given);
            EXPECT_TRUE(posted);
            EXPECT_EQ(RenderTaskStream::GetLastTaskPayloadBytes(), c.PayloadBytes);
            Renderer().DrawDebugShape(Matrix::ONE, Vector(1, 1, 1, 1));
            Renderer().FlushTasks(true);

            const std::vector<u8> roles = DrawnRoles();
            ASSERT_FALSE(roles.empty());
            EXPECT_EQ(roles.front(), c.Role);
            EXPECT_EQ(m_recorder.Draws.back().State.PipelineState,
                      Renderer().GetPipelineStateSets().GetSimpleState(PipelineStateSets::kSimpleSphere))
                << "the task behind the bones ran";
            if (c.MeshBones != 0)
            {
                const std::vector<BonePaletteMatrix> uploaded = UploadedBones(3);
                EXPECT_TRUE(SameBone(uploaded[0], given[0]));
                EXPECT_TRUE(SameBone(uploaded[1], c.Given >= 2 ? given[1] : IdentityBone()));
                EXPECT_TRUE(SameBone(uploaded[2], BonePaletteMatrix{})) << "nothing past the mesh's bones";
            }
        }
    }
    EXPECT_EQ(RenderTaskStream::GetMisreadTaskCount(), misread);
    m_mesh->m_boneCount = 2;
}

// A task whose bone array cannot fit a fresh block is refused with a logged
// error and nothing posted; what follows runs.
TEST_F(DebugMeshTasks, ABoneTaskThatCannotFitABlockIsRefused)
{
    std::vector<BonePaletteMatrix> bones(100, IdentityBone());
    m_mesh->m_boneCount = 100;
    const u32 begun = GetRenderThread().TasksBegun();
    EXPECT_FALSE(Renderer().DrawDebugMesh(m_mesh, Matrix::ONE, Matrix::ONE, BoundingBox4::UNITCUBE3D,
                                          Vector(1, 1, 1, 1), false, 0, static_cast<u32>(-1), bones.data(),
                                          100));
    EXPECT_FALSE(
        Renderer().DrawDebugMeshWireframe(m_mesh, Matrix::ONE, Vector(1, 1, 1, 1), bones.data(), 100));
    EXPECT_EQ(GetRenderThread().TasksBegun(), begun);
    EXPECT_EQ(m_log.Count("Render task 59 with 100 bones of 5013 bytes does not fit a 4096-byte block"), 1);
    EXPECT_EQ(m_log.Count("Render task 61 with 100 bones of 4908 bytes does not fit a 4096-byte block"), 1);
    m_mesh->m_boneCount = 2;
    Renderer().DrawDebugShape(Matrix::ONE, Vector(1, 1, 1, 1));
    Renderer().FlushTasks(true);
    EXPECT_EQ(m_recorder.Draws.size(), 1u);
}

namespace debugmeshtasks
{
struct SeenParticles
{
    void* Context = nullptr;
    Matrix World = Matrix::ZERO;
    u32 Calls = 0;
};
SeenParticles g_seenParticles;
void RecordParticles(void* context, const Matrix& world)
{
    g_seenParticles.Context = context;
    g_seenParticles.World = world;
    ++g_seenParticles.Calls;
}
} // namespace debugmeshtasks

// Task 62 reaches the particle context through the hook its library
// registers, with fog off; without a hook (or a context) nothing happens.
TEST_F(DebugMeshTasks, ParticleViewsGoThroughTheHook)
{
    int context = 0;
    Matrix world = Matrix::ONE;
    world[3] = Vector(4.0f, 5.0f, 6.0f, 1.0f);
    g_seenParticles = SeenParticles{};
    Renderer().DrawDebugParticles(&context, world, BoundingBox4::UNITCUBE3D, Vector(1, 1, 1, 1));
    Renderer().FlushTasks(true);
    EXPECT_EQ(g_seenParticles.Calls, 0u);

    Renderer().SetDebugParticlesHook(&RecordParticles);
    OnRenderThread([&] { Renderer().MutableFrameState().fogParameters = Vector(1.0f, 2.0f, 3.0f, 4.0f); });
    Renderer().DrawDebugParticles(&context, world, BoundingBox4::UNITCUBE3D, Vector(1, 1, 1, 1));
    Renderer().DrawDebugParticles(nullptr, world, BoundingBox4::UNITCUBE3D, Vector(1, 1, 1, 1));
    Renderer().FlushTasks(true);
    Renderer().SetDebugParticlesHook(nullptr);
    EXPECT_EQ(g_seenParticles.Calls, 1u);
    EXPECT_EQ(g_seenParticles.Context, &context);
    EXPECT_EQ(g_seenParticles.World, world);
    OnRenderThread([&]
                   { EXPECT_EQ(Renderer().GetFrameState().fogParameters, Vector(0.0f, 0.0f, 0.0f, 1.0f)); });
}

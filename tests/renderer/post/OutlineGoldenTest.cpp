// Outlines of two groups on the real renderer at 320 x 180, pinned as a
// golden picture: two boxes on a floor (group 1 on the left, group 2 on the
// right), their lower parts hidden behind a wall in front. Everything goes
// through the producers a scene uses: the gathering window with the boxes
// outlined, the scene pass (which builds the outline grid and marks the
// boxes' stencil bits, also where the wall hides them), and the chain with
// full-screen effects, read back from the back buffer.
#include "rendercore/gl/GlCore.h"
#include "renderer/RenderingContextBase.h"
#include "renderer/meshes/MeshDrawTestKit.h"
#include "renderer/passes/SceneLists.h"
#include "renderer/passes/ScenePassPictureKit.h"
#include "renderer/post/PostChainFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace outlinegolden
{
using namespace postchaintest;
using namespace meshdrawtest;
using namespace scenepicturekit;

const Vector kClearColour(0.10f, 0.12f, 0.16f, 1.0f);

const BoundingBox4 kFloor{Vector(-12.0f, -0.2f, -12.0f, 1.0f), Vector(12.0f, 0.0f, 12.0f, 1.0f)};
const BoundingBox4 kLeftBox{Vector(-3.5f, 0.0f, -1.0f, 1.0f), Vector(-1.5f, 3.0f, 1.0f, 1.0f)};
const BoundingBox4 kRightBox{Vector(1.5f, 0.0f, -1.0f, 1.0f), Vector(3.5f, 3.0f, 1.0f, 1.0f)};
// In front of the boxes: hides their front faces below about y = 0.8.
const BoundingBox4 kWall{Vector(-6.0f, 0.0f, -3.2f, 1.0f), Vector(6.0f, 2.4f, -3.0f, 1.0f)};

// A mesh context of one outline group (0: not outlined), drawn with its
// group's stencil marking.
class BoxContext final : public RenderingContextBase
{
public:
    BoxContext(MeshTemplateRenderingData* mesh, const BoundingBox4& box, u32 group)
        : RenderingContextBase(0), m_mesh(mesh), m_group(group)
    {
        m_world = CubeOver(box);
        m_inverseWorld.Inverse(m_world);
        m_worldBounds = box;
        m_localBounds = BoundingBox4{Vector(-0.5f, -0.5f, -0.5f, 1.0f), Vector(0.5f, 0.5f, 0.5f, 1.0f)};
    }
    void Destroy() override {}
    u32 GetDrawMask() const override { return m_group != 0 ? 1u << m_group : 0u; }
    void Draw(const Matrix& world, void* out, u32 flags, u32 value) override
    {
        Vector colour(1.0f, 1.0f, 1.0f, 1.0f);
        if (out != nullptr)
            colour = *static_cast<const Vector*>(out);
        const i32 outlineChannel = m_group != 0 ? static_cast<i32>(m_group) : -1;
        m_mesh->DrawPreset(world, colour, IsMirrored(), m_group != 0 ? 1 : 0, outlineChannel, 0, -1, nullptr,
                           0, value, flags, 0.0f, 0.0f, nullptr);
    }

private:
    MeshTemplateRenderingData* m_mesh;
    u32 m_group;
};

class OutlineGoldenTest : public PostChainFixture
{
protected:
    void SetUp() override
    {
        PostChainFixture::SetUp();
        if (IsSkipped() || HasFatalFailure() || !Renderer().IsRunning())
            return;
        m_material = LoadShaders("MeshSolid", "");
        ASSERT_NE(m_material.PixelObject(), nullptr) << m_log.All();
        OnRenderThread(
            [&]
            {
                m_opaque =
                    MakeState(MeshDeclaration(), m_material.VertexObject(), m_material.PixelObject(), 0, 1);
                m_white = MakeTexture(Renderer().GetDevice(), kWhiteTexels);
                Renderer().RefreshAmbientCube(0);
            });
        ASSERT_TRUE(m_opaque != nullptr && m_white != nullptr);

        AddBox(kFloor, Vector(0.6f, 0.6f, 0.6f, 1.0f), 0);
        AddBox(kLeftBox, Vector(0.8f, 0.7f, 0.5f, 1.0f), 1);
        AddBox(kRightBox, Vector(0.5f, 0.6f, 0.8f, 1.0f), 2);
        AddBox(kWall, Vector(0.35f, 0.35f, 0.4f, 1.0f), 0);

        m_scene->Reset();
        m_scene->Sun.SunColor = Vector(0.8f, 0.8f, 0.75f, 1.0f);
        m_scene->Sun.SunDirection = Vector::Normalized3(Vector(0.6f, -1.0f, 0.8f, 0.0f));
        m_scene->Sun.ShadowStrength = 0.0f;
        m_scene->Post.FogAndGlow = Vector(0.0f, 0.0f, 4.0f, 1.0f); // no glow
        ApplyScene();
    }

    void TearDown() override
    {
        if (Renderer().IsRunning())
        {
            Renderer().SetOutlineMask(~0u);
            Renderer().FlushTasks(true);
            OnRenderThread(
                [&]
                {
                    m_contexts.clear();
                    GetPostProcessor().GetOutlineGrid().Build(0, 0, nullptr);
                    if (m_white != nullptr)
                        m_white->Release();
                    m_white = nullptr;
                });
            for (MeshTemplateRenderingData* mesh : m_meshes)
                RetireMesh(mesh);
            Renderer().FlushTasks(true);
            OnRenderThread(
                [&]
                {
                    Renderer().GetDevice().UnbindAllTextures();
                    if (m_opaque != nullptr)
                        m_opaque->Release();
                    m_opaque = nullptr;
                    Renderer().GetDevice().PurgeUnusedStateObjects();
                });
        }
        m_contexts.clear();
        m_material.Release();
        PostChainFixture::TearDown();
    }

    void AddBox(const BoundingBox4& box, const Vector& colour, u32 group)
    {
        MeshTemplateRenderingData* mesh = BuildColouredMesh(CubeGeometry(), kMeshMaterialCategoryGBuffer,
                                                            colour, m_opaque, nullptr, m_white);
        m_meshes.push_back(mesh);
        // Retiring the mesh releases the material's reference.
        OnRenderThread([&] { m_white->AddRef(); });
        m_contexts.push_back(std::make_unique<BoxContext>(mesh, box, group));
        m_sceneFlags.push_back(kSceneFlagGBuffer | (group != 0 ? kSceneFlagOutlined : 0u));
    }

    // One frame with the renderer's outline mask `outlineMask`: the
    // gathering window, the scene pass and the chain with full-screen
    // effects; the back buffer read back as the chain fixture reads it.
    testsupport::RgbaImage DrawFrame(u32 outlineMask)
    {
        VornexRenderer& renderer = Renderer();
        renderer.SetOutlineMask(outlineMask);
        renderer.BeginFrame(nullptr, false);
        renderer.RenderShadowMap(0);
        renderer.BeginSceneGathering();
        for (size_t i = 0; i < m_contexts.size(); ++i)
            renderer.GatherRenderingContext(m_contexts[i].get(), m_sceneFlags[i]);
        renderer.RenderScenePass(0, &kClearColour);
        renderer.RunPostProcessing(kPostFlagFullScreenEffects);
        renderer.FlushTasks(true);
        testsupport::RgbaImage picture(kWidth, kHeight);
        OnRenderThread(
            [&]
            {
                glBindFramebuffer(GL_READ_FRAMEBUFFER, renderer.GetDevice().GetBackBufferFramebuffer());
                glReadBuffer(GL_COLOR_ATTACHMENT0);
                glPixelStorei(GL_PACK_ALIGNMENT, 1);
                glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
            });
        renderer.EndFrame();
        renderer.Present(0);
        renderer.FlushTasks(true);
        for (size_t i = 3; i < picture.pixels.size(); i += 4)
            picture.pixels[i] = 255;
        return picture;
    }

    // The picture's red, green, blue at a world point, moved by (dx, dy)
    // pixels.
    Vector PixelNear(const testsupport::RgbaImage& picture, const Vector& world, int dx, int dy) const
    {
        const u8* p = scenepicturekit::PixelNear(picture, PixelOf(world), dx, dy, world);
        return p != nullptr ? Vector(p[0], p[1], p[2], 0.0f) : Vector(0.0f, 0.0f, 0.0f, 0.0f);
    }

    LoadedShaders m_material;
    RenderingPipelineStateBase* m_opaque = nullptr;
    RenderingTexture* m_white = nullptr;
    std::vector<MeshTemplateRenderingData*> m_meshes;
    std::vector<std::unique_ptr<BoxContext>> m_contexts;
    std::vector<u32> m_sceneFlags;
};

// Group 1 (hostile, red) around the left box, group 2 (friendly, green)
// around the right one; around the hidden lower parts too, drawn over the
// wall; nothing inside the silhouettes and nothing far from them changes.
TEST_F(OutlineGoldenTest, TwoGroupsAreOutlinedAlsoWhereTheWallHidesThem)
{
    ASSERT_TRUE(EntriesReady({kPostEntryStandardFirst + 1, kPostEntryDilate, kPostEntryOutlinesFirst}))
        << m_log.All();
    const testsupport::RgbaImage plain = DrawFrame(0);
    const testsupport::RgbaImage outlined = DrawFrame(~0u);
    EXPECT_FALSE(m_log.Contains("Shader program")) << m_log.All();

    struct Probe
    {
        const char* what;
        Vector world;
        int dx, dy;
        int channel; // the channel that rises (-1: the pixel stays as it was)
    };
    // The boxes' outer side edges on their front faces, once above the wall
    // and once behind it (hidden), probed two pixels outside; the visible
    // faces' middles; the floor far from both and the wall between them.
    const Probe probes[] = {
        {"left box, left edge, visible", Vector(-3.5f, 2.5f, -1.0f, 1.0f), -2, 0, 0},
        {"left box, left edge, behind the wall", Vector(-3.5f, 0.3f, -1.0f, 1.0f), -2, 0, 0},
        {"right box, right edge, visible", Vector(3.5f, 2.5f, -1.0f, 1.0f), 2, 0, 1},
        {"right box, right edge, behind the wall", Vector(3.5f, 0.3f, -1.0f, 1.0f), 2, 0, 1},
        {"left box's face", Vector(-2.5f, 2.0f, -1.0f, 1.0f), 0, 0, -1},
        {"right box's face", Vector(2.5f, 2.0f, -1.0f, 1.0f), 0, 0, -1},
        {"the wall between the boxes", Vector(0.0f, 1.2f, -3.2f, 1.0f), 0, 0, -1},
        {"the floor far behind", Vector(-8.0f, 0.0f, 8.0f, 1.0f), 0, 0, -1},
    };
    for (const Probe& p : probes)
    {
        const Vector before = PixelNear(plain, p.world, p.dx, p.dy);
        const Vector after = PixelNear(outlined, p.world, p.dx, p.dy);
        const float rise[3] = {after.x - before.x, after.y - before.y, after.z - before.z};
        if (p.channel < 0)
        {
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(rise[c], 0.0f, 2.0f) << p.what << " channel " << c;
            continue;
        }
        EXPECT_GT(rise[p.channel], 30.0f) << p.what;
        for (int c = 0; c < 3; ++c)
        {
            if (c != p.channel)
            {
                EXPECT_LT(rise[c], rise[p.channel] / 2.0f) << p.what << " channel " << c;
            }
        }
    }
    testsupport::ExpectMatchesGolden(outlined, "tests/renderer/goldens/post-outlines-two-groups.png", 2, 40);
}
} // namespace outlinegolden

// Whole scene frames drawn by the real renderer at 320 x 180 and pinned as
// golden pictures: everything reaches the render thread through the
// producers a scene uses (the shadow map, the gathering window, each mesh
// context with its scene flags, each light through its wrapper, the scene
// pass, the debug shapes), and the scene colour is read back once the
// frame's passes are done.
//
// The frame: a grey floor and an orange crate on it (mesh contexts drawn
// into the G-buffer; the crate casts the sun's shadow), the sun from the
// left and in front, a warm point light on the floor's left, a blue spot
// light on its right whose checkered mask breaks its pool into quarters,
// and a half-transparent quad of four colours standing in front on the
// left, drawn in the forward pass.
#include "rendercore/RenderingTexture.h"
#include "rendercore/device/D3DNumbers.h"
#include "renderer/lighting/RendererLightWrapper.h"
#include "renderer/meshes/MeshDrawTestKit.h"
#include "renderer/passes/LightPassFixture.h"
#include "renderer/passes/SceneLists.h"
#include "renderer/passes/ScenePassPictureKit.h"
#include "support/image/Goldens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace scenepassgolden
{
using namespace lightpasstest;
using namespace meshdrawtest;
using namespace scenepicturekit;

// The scene-colour phase that clears colour, depth and stencil: a
// forward-only scene pass draws into the phase its caller opened.
constexpr u32 kClearedSceneColourPhase = 2;
const Vector kClearColour(0.10f, 0.12f, 0.16f, 1.0f);

const BoundingBox4 kFloor{Vector(-12.0f, -0.2f, -12.0f, 1.0f), Vector(12.0f, 0.0f, 12.0f, 1.0f)};
const BoundingBox4 kCrate{Vector(-1.0f, 0.0f, -1.0f, 1.0f), Vector(1.0f, 2.0f, 1.0f, 1.0f)};
// The quad is the front face (z = min) of this thin box.
const BoundingBox4 kQuad{Vector(-4.0f, 0.0f, -4.0f, 1.0f), Vector(-1.5f, 2.5f, -3.9f, 1.0f)};

const Vector kPointLightAt(-5.0f, 1.0f, 2.0f, 1.0f);
// A lamp shade standing beside the point light, on its left, and a point of
// its side towards the light (which faces the camera too).
const BoundingBox4 kShade{Vector(-7.6f, 0.2f, 0.8f, 1.0f), Vector(-6.4f, 2.0f, 2.2f, 1.0f)};
const Vector kShadeLightSide(-6.4f, 1.0f, 1.2f, 1.0f);
const Vector kSpotAt(6.0f, 4.0f, -2.5f, 1.0f);
const Vector kDown(0.0f, -1.0f, 0.0f, 0.0f);

// Points of the floor: behind the crate on the sun's side, and the quarters
// of the spot's pool its checkered mask lets through (far left, near right)
// and darkens (far right, near left).
const Vector kInShadow(2.2f, 0.0f, 0.8f, 1.0f);
const Vector kSpotLitQuarters[2] = {Vector(5.0f, 0.0f, -1.5f, 1.0f), Vector(7.0f, 0.0f, -3.5f, 1.0f)};
const Vector kSpotMaskedQuarters[2] = {Vector(7.0f, 0.0f, -1.5f, 1.0f), Vector(5.0f, 0.0f, -3.5f, 1.0f)};
// The quad's upper right quarter, blue (the texture's lower row shows on
// top: green, blue above white, red).
const Vector kQuadBlueQuarter(-2.0f, 1.9f, -4.0f, 1.0f);

// The kit cube's last face (normal -z) alone.
MeshGeometry QuadGeometry()
{
    const MeshGeometry cube = CubeGeometry();
    MeshGeometry quad;
    quad.vertices.assign(cube.vertices.end() - 4, cube.vertices.end());
    quad.triangles = {0, 1, 2, 0, 2, 3};
    return quad;
}

class ScenePassGoldenTest : public LightPassFixture
{
protected:
    void SetUp() override
    {
        // The shipped project's shadow biases: the built-in defaults are
        // made for a shorter light depth range and would push the crate's
        // shadow under the floor.
        m_projectBiases[0] = g_projectConfig.m_depthBias;
        m_projectBiases[1] = g_projectConfig.m_slopeDepthBias;
        g_projectConfig.m_depthBias = 0.0005f;
        g_projectConfig.m_slopeDepthBias = 1.0f;
        LightPassFixture::SetUp();
        if (IsSkipped() || HasFatalFailure() || !Renderer().IsRunning())
            return;
        m_material = LoadShaders("MeshSolid", "");
        ASSERT_NE(m_material.PixelObject(), nullptr) << m_log.All();
        OnRenderThread(
            [&]
            {
                const VertexDeclarationDesc layout = MeshDeclaration();
                m_opaque = MakeState(layout, m_material.VertexObject(), m_material.PixelObject(), 0, 1);
                m_alpha = MakeState(layout, m_material.VertexObject(), m_material.PixelObject(), 1, 1, 7);
                const ShaderPair& shadow = GetShaderManager().GetBuiltInShader(kShaderMeshShadowMapFirst);
                if (shadow.IsReady())
                    m_shadow = MakeState(layout, shadow.vertexObject, shadow.pixelObject, 0, 2);
                // Stored blue, green, red, alpha: white and red in the first
                // row, green and blue in the second.
                const u8 colours[2][2][4] = {{{255, 255, 255, 255}, {0, 0, 255, 255}},
                                             {{0, 255, 0, 255}, {255, 0, 0, 255}}};
                const u8 checker[2][2][4] = {{{255, 255, 255, 255}, {0, 0, 0, 255}},
                                             {{0, 0, 0, 255}, {255, 255, 255, 255}}};
                RenderingDeviceDirectXPC& device = Renderer().GetDevice();
                m_white = MakeTexture(device, kWhiteTexels);
                m_colours = MakeTexture(device, colours);
                m_mask = MakeTexture(device, checker);
                Renderer().RefreshAmbientCube(0); // no ambient light
            });
        ASSERT_TRUE(m_opaque != nullptr && m_alpha != nullptr && m_shadow != nullptr);
        ASSERT_TRUE(m_white != nullptr && m_colours != nullptr && m_mask != nullptr);

        const Vector grey(0.7f, 0.7f, 0.7f, 1.0f);
        const Vector orange(0.9f, 0.45f, 0.2f, 1.0f);
        const Vector halfTransparent(1.0f, 1.0f, 1.0f, 0.5f);
        AddContext(NewMesh(CubeGeometry(), kMeshMaterialCategoryGBuffer, grey, m_opaque, m_white), kFloor, 0,
                   kSceneFlagGBuffer);
        AddContext(NewMesh(CubeGeometry(), kMeshMaterialCategoryGBuffer, orange, m_opaque, m_white), kCrate,
                   kRenderFlagCastsShadows, kSceneFlagGBuffer);
        AddContext(NewMesh(QuadGeometry(), kMeshMaterialCategoryForward, halfTransparent, m_alpha, m_colours),
                   kQuad, 0, kSceneFlagForward);
        PlaceCrateInTheShadowGrid();

        // The scene's defaults (white diffuse multiplier, no fog), then its
        // sun.
        m_scene->Reset();
        m_scene->Sun.SunColor = Vector(0.55f, 0.55f, 0.5f, 1.0f);
        m_scene->Sun.SunDirection = Vector::Normalized3(Vector(1.0f, -1.0f, 0.6f, 0.0f));
        m_scene->Sun.ShadowStrength = 1.0f;
        ApplyScene();

        RendererLightWrapper& point = NewLight(LightTransform(kPointLightAt, Vector(0, 0, 1, 0)));
        point.SetPointLight(Vector(1.0f, 0.55f, 0.2f, 1.0f), 0.5f, 2.0f, 4.0f, nullptr, Vector(0, 0, 0, 0),
                            Vector(1, 1, 1, 1));
        RendererLightWrapper& spot = NewLight(LightTransform(kSpotAt, kDown));
        spot.SetSpotLight(Vector(0.4f, 0.7f, 1.0f, 1.0f), 0.5f, 3.5f, 7.0f, 40.0f, 0.5f, m_mask,
                          Vector(0, 0, 0, 0), Vector(1, 1, 1, 1));
        Renderer().FlushTasks(true);
    }

    void TearDown() override
    {
        if (Renderer().IsRunning())
        {
            for (RendererLightWrapper* light : m_wrappers)
                light->Destroy(true, false);
            Renderer().FlushTasks(true);
            OnRenderThread(
                [&]
                {
                    Renderer().GetShadowCasterGrid().Clear();
                    m_contexts.clear();
                    for (RenderingTexture** texture : {&m_white, &m_colours, &m_mask})
                    {
                        if (*texture != nullptr)
                            (*texture)->Release();
                        *texture = nullptr;
                    }
                });
            for (MeshTemplateRenderingData* mesh : m_meshes)
                RetireMesh(mesh);
            Renderer().FlushTasks(true);
            OnRenderThread(
                [&]
                {
                    Renderer().GetDevice().UnbindAllTextures();
                    for (RenderingPipelineStateBase** state : {&m_opaque, &m_alpha, &m_shadow})
                    {
                        if (*state != nullptr)
                            (*state)->Release();
                        *state = nullptr;
                    }
                    Renderer().GetDevice().PurgeUnusedStateObjects();
                });
        }
        m_wrappers.clear();
        m_contexts.clear();
        m_material.Release();
        LightPassFixture::TearDown();
        g_projectConfig.m_depthBias = m_projectBiases[0];
        g_projectConfig.m_slopeDepthBias = m_projectBiases[1];
    }

    // A mesh of `geometry` with one material over all of it in `category`,
    // drawn with `state` (and the shadow state) and `texture`.
    MeshTemplateRenderingData* NewMesh(const MeshGeometry& geometry, u32 category, const Vector& colour,
                                       RenderingPipelineStateBase* state, RenderingTexture* texture)
    {
        MeshTemplateRenderingData* mesh =
            BuildColouredMesh(geometry, category, colour, state, m_shadow, texture);
        m_meshes.push_back(mesh);
        // Retiring the mesh releases the material's reference.
        OnRenderThread([texture] { texture->AddRef(); });
        return mesh;
    }

    // The floor (the first context) replaced by one of a material in
    // `category`, gathered with `sceneFlag`.
    void ReplaceFloor(u32 category, u32 sceneFlag)
    {
        MeshTemplateRenderingData* mesh =
            NewMesh(CubeGeometry(), category, Vector(0.7f, 0.7f, 0.7f, 1.0f), m_opaque, m_white);
        OnRenderThread([&] { m_contexts[0] = std::make_unique<BoxMeshContext>(mesh, kFloor, 0); });
        m_sceneFlags[0] = sceneFlag;
    }

    void AddContext(MeshTemplateRenderingData* mesh, const BoundingBox4& box, u32 renderFlags, u32 sceneFlags)
    {
        m_contexts.push_back(std::make_unique<BoxMeshContext>(mesh, box, renderFlags));
        m_sceneFlags.push_back(sceneFlags);
    }

    // The crate (the second context) listed in the grid cells it covers.
    void PlaceCrateInTheShadowGrid()
    {
        Renderer().ResetShadowCasterGrid(
            BoundingBox4{Vector(-20.0f, -1.0f, -20.0f, 1.0f), Vector(20.0f, 6.0f, 20.0f, 1.0f)}, 5.0f);
        Renderer().FlushTasks(true);
        OnRenderThread(
            [&]
            {
                ShadowCasterGrid& grid = Renderer().GetShadowCasterGrid();
                const ShadowCasterCellRange range = grid.GetCellRange(kCrate);
                for (u32 x = range.x0; x < range.x1; ++x)
                    for (u32 z = range.z0; z < range.z1; ++z)
                        ShadowCasterGridCell::Insert(grid.GetCell(x, z).Casters, {1, m_contexts[1].get()});
            });
    }

    // A light as a light entity keeps it: made ready and placed.
    RendererLightWrapper& NewLight(const Matrix& transform)
    {
        m_wrappers.push_back(new RendererLightWrapper());
        RendererLightWrapper& light = *m_wrappers.back();
        light.MarkReady();
        light.SetTransform(transform);
        return light;
    }

    // One frame: the shadow map, the gathering window with every context
    // and light, the scene pass with `passFlags`, then `after` (main
    // thread, more producers); the scene colour read back, rows from the
    // top, encoded as the back buffer stores colour.
    testsupport::RgbaImage DrawFrame(u32 passFlags, const std::function<void()>& after = {})
    {
        VornexRenderer& renderer = Renderer();
        const bool forwardOnly = (passFlags & kScenePassNoDeferred) != 0;
        renderer.BeginFrame(nullptr, false);
        renderer.RenderShadowMap(0);
        renderer.BeginSceneGathering();
        for (size_t i = 0; i < m_contexts.size(); ++i)
            renderer.GatherRenderingContext(m_contexts[i].get(), m_sceneFlags[i]);
        for (const RendererLightWrapper* light : m_wrappers)
            renderer.AddLight(light);
        renderer.FlushTasks(true);
        if (forwardOnly)
        {
            OnRenderThread(
                [&]
                {
                    const float clear[4] = {kClearColour.x, kClearColour.y, kClearColour.z, kClearColour.w};
                    renderer.GetDevice().BeginRenderPhase(kClearedSceneColourPhase, clear, 0);
                });
        }
        renderer.RenderScenePass(passFlags, &kClearColour);
        if (after)
            after();
        renderer.FlushTasks(true);

        testsupport::RgbaImage picture(kWidth, kHeight);
        OnRenderThread(
            [&]
            {
                RenderingDeviceDirectXPC& device = renderer.GetDevice();
                if (forwardOnly)
                    device.EndRenderPhase(kClearedSceneColourPhase);
                ReadSceneColour(device, picture);
            });
        renderer.RunPostProcessing(0);
        renderer.EndFrame();
        renderer.Present(0);
        renderer.FlushTasks(true);
        return picture;
    }

    // The value a clear stores: each channel cut to whole 255ths.
    static float Cleared(float channel) { return std::floor(channel * 255.0f) / 255.0f; }

    // The picture's pixel at a world point (black off the picture, which
    // fails the test).
    Vector PixelAt(const testsupport::RgbaImage& picture, const Vector& world) const
    {
        const u8* p = PixelNear(picture, PixelOf(world), 0, 0, world);
        return p != nullptr ? Vector(p[0], p[1], p[2], p[3]) : Vector(0.0f, 0.0f, 0.0f, 0.0f);
    }
    // Its red, green and blue summed.
    int Brightness(const testsupport::RgbaImage& picture, const Vector& world) const
    {
        const Vector p = PixelAt(picture, world);
        return static_cast<int>(p.x + p.y + p.z);
    }

    LoadedShaders m_material;
    RenderingPipelineStateBase* m_opaque = nullptr;
    RenderingPipelineStateBase* m_alpha = nullptr;
    RenderingPipelineStateBase* m_shadow = nullptr;
    RenderingTexture* m_white = nullptr;
    RenderingTexture* m_colours = nullptr;
    RenderingTexture* m_mask = nullptr;
    std::vector<MeshTemplateRenderingData*> m_meshes;
    std::vector<std::unique_ptr<BoxMeshContext>> m_contexts;
    std::vector<u32> m_sceneFlags;
    std::vector<RendererLightWrapper*> m_wrappers;
    float m_projectBiases[2] = {};
};

// The deferred frame: the floor lit grey by the sun; the crate's top and
// front lit, its shadow black on the floor to its right and behind it; the
// point light's orange pool on the left; the spot's blue pool on the right
// with two opposite quarters dark under the checkered mask; the quad's four
// colours (green, blue above white, red) blended half and half over the
// floor in front of the crate on the left.
TEST_F(ScenePassGoldenTest, TheDeferredFrameShowsItsLightsShadowAndForwardQuad)
{
    const testsupport::RgbaImage picture = DrawFrame(0);
    EXPECT_FALSE(m_log.Contains("Shader program")) << m_log.All();
    const int sunlit = Brightness(picture, Vector(2.0f, 0.0f, -3.0f, 1.0f));
    EXPECT_GT(sunlit, 200);
    EXPECT_LT(Brightness(picture, kInShadow), sunlit / 4);
    EXPECT_GT(Brightness(picture, Vector(-5.0f, 0.0f, 2.0f, 1.0f)), sunlit + 100) << "the point light's pool";
    for (const Vector& lit : kSpotLitQuarters)
        EXPECT_GT(Brightness(picture, lit), sunlit + 100) << "lit quarter " << lit.x << ", " << lit.z;
    for (const Vector& masked : kSpotMaskedQuarters)
        EXPECT_NEAR(Brightness(picture, masked), sunlit, 20)
            << "masked quarter " << masked.x << ", " << masked.z;
    // The quad faces away from most of the sun's light: its colours come out
    // dim, but blue where its blue quarter is.
    const Vector blueQuarter = PixelAt(picture, kQuadBlueQuarter);
    EXPECT_GT(blueQuarter.z, blueQuarter.x + 20.0f) << "the quad's blue quarter over the grey floor";
    EXPECT_LT(Brightness(picture, kQuadBlueQuarter), sunlit) << "the quad is lit by the sun's glancing light";
    testsupport::ExpectMatchesGolden(picture, "tests/renderer/goldens/scene-pass-deferred.png", 2, 40);
}

// Forward only: the same gathering, but nothing of the G-buffer, the sun,
// the shadow or the lights is drawn: the clear colour everywhere but the
// quad, whose four colours, lit by the sun, blend half and half over it.
TEST_F(ScenePassGoldenTest, AForwardOnlyFrameShowsOnlyTheQuad)
{
    const testsupport::RgbaImage picture = DrawFrame(kScenePassNoDeferred);
    const int background[3] = {SrgbByte(Cleared(kClearColour.x)), SrgbByte(Cleared(kClearColour.y)),
                               SrgbByte(Cleared(kClearColour.z))};
    for (const Vector& where : {Vector(2.0f, 0.0f, -3.0f, 1.0f), Vector(0.0f, 2.0f, -0.5f, 1.0f), kInShadow,
                                Vector(-5.0f, 0.0f, 2.0f, 1.0f), kSpotLitQuarters[0]})
    {
        const Vector got = PixelAt(picture, where);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(got[c], background[c], 1)
                << "clear colour at " << where.x << ", " << where.y << ", " << where.z;
    }
    const Vector blueQuarter = PixelAt(picture, kQuadBlueQuarter);
    EXPECT_GT(blueQuarter.z, blueQuarter.x + 20.0f) << "the quad's blue quarter over the clear colour";
    testsupport::ExpectMatchesGolden(picture, "tests/renderer/goldens/scene-pass-forward-only.png", 2, 40);
}

// The floor drawn in the forward pass or as a solid non-deferred material,
// not into the G-buffer, under a dim blue sky light besides: it takes the
// light the deferred passes give the G-buffer's floor (sunlit, in the
// crate's shadow, where only the sky light reaches, in the point light's
// pool), but the spot's pool shows no mask (forward lights
// take none) and is as much brighter as the low quality levels make a
// masked light. A translucent lamp shade beside the point light is lit by
// it. The forward frame is pinned as a golden.
TEST_F(ScenePassGoldenTest, ForwardAndSolidFloorsTakeTheLightOfTheDeferredOne)
{
    RendererLightWrapper& sky = NewLight(LightTransform(Vector(0.0f, 8.0f, 0.0f, 1.0f), kDown));
    sky.SetDirectionalAmbientLight(Vector(0.15f, 0.18f, 0.3f, 1.0f), Vector(0, 0, 0, 0), Vector(0, 0, 0, 0),
                                   1.0f, kLightTwoSidedSingle, 0.0f, nullptr, Vector(0, 0, 0, 0),
                                   Vector(1, 1, 1, 1), 0);
    const Vector sunlit(2.0f, 0.0f, -3.0f, 1.0f);
    const Vector pointPool(-5.0f, 0.0f, 2.0f, 1.0f);
    const testsupport::RgbaImage deferred = DrawFrame(0);
    // The translucent quad after a forward floor, which writes depth; a
    // translucent lamp shade beside the point light joins it.
    const Vector shadeColour(1.0f, 0.9f, 0.7f, 0.6f);
    AddContext(NewMesh(CubeGeometry(), kMeshMaterialCategoryForward, shadeColour, m_alpha, m_white), kShade,
               0, kSceneFlagForward);
    OnRenderThread(
        [&]
        {
            m_contexts[2]->SetForwardCategory(2);
            m_contexts[3]->SetForwardCategory(2);
        });

    const struct
    {
        const char* what;
        u32 category;
        u32 sceneFlag;
    } kinds[] = {{"forward", kMeshMaterialCategoryForward, kSceneFlagForward},
                 {"solid non-deferred", kMeshMaterialCategorySolid, kSceneFlagSolidNonDeferred}};
    for (const auto& kind : kinds)
    {
        SCOPED_TRACE(kind.what);
        ReplaceFloor(kind.category, kind.sceneFlag);
        const testsupport::RgbaImage picture = DrawFrame(0);
        EXPECT_FALSE(m_log.Contains("Shader program")) << m_log.All();
        for (const Vector& where : {sunlit, kInShadow, pointPool})
        {
            const Vector got = PixelAt(picture, where);
            const Vector want = PixelAt(deferred, where);
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(got[c], want[c], 4) << "channel " << c << " at " << where.x << ", " << where.z;
        }
        const int sunlitBrightness = Brightness(picture, sunlit);
        const Vector shadowed = PixelAt(picture, kInShadow);
        EXPECT_LT(shadowed.x + shadowed.y + shadowed.z, sunlitBrightness - 120);
        EXPECT_GT(shadowed.z, shadowed.x + 5.0f) << "the blue sky light in the crate's shadow";
        const int quarters[2] = {Brightness(picture, kSpotLitQuarters[0]),
                                 Brightness(picture, kSpotMaskedQuarters[0])};
        EXPECT_NEAR(quarters[0], quarters[1], 12) << "no mask on the spot's pool";
        EXPECT_GT(quarters[1], sunlitBrightness + 30) << "the spot's pool";
        EXPECT_LT(quarters[0], Brightness(deferred, kSpotLitQuarters[0]) - 30) << "the dimmed spot";
        // The shade's side towards the point light glows orange, its front
        // takes the sun's glancing light.
        const Vector towardsLight = PixelAt(picture, kShadeLightSide);
        EXPECT_GT(towardsLight.x, towardsLight.z + 40.0f) << "the shade's side towards the point light";
        if (kind.sceneFlag == kSceneFlagForward)
            testsupport::ExpectMatchesGolden(picture, "tests/renderer/goldens/scene-pass-forward-lit.png", 2,
                                             40);
    }
}

// Debug shapes drawn after the scene pass, over the deferred frame and
// hidden behind its depth where they pass behind it: a yellow wire box
// around the crate, a translucent magenta solid box in front on the right,
// the point light's two orange range spheres, the spot's blue wire cone
// down to its pool, a small green wire cylinder behind the crate, the sun's
// white direction marker (ball and rod) above the crate, a set of axes on
// the floor in front and a red flag with its disc on the left.
TEST_F(ScenePassGoldenTest, DebugShapesDrawOverTheFrame)
{
    VornexRenderer& renderer = Renderer();
    const testsupport::RgbaImage picture = DrawFrame(
        0,
        [&]
        {
            const BoundingBox4 aroundCrate{Vector(-1.1f, 0.0f, -1.1f, 1.0f), Vector(1.1f, 2.2f, 1.1f, 1.0f)};
            renderer.DrawDebugBox(aroundCrate, Matrix::ONE, Vector(1.0f, 1.0f, 0.0f, 1.0f));
            const BoundingBox4 solid{Vector(2.5f, 0.0f, -5.0f, 1.0f), Vector(3.5f, 1.0f, -4.0f, 1.0f)};
            renderer.DrawDebugBoxEx(solid, Matrix::ONE, Vector(1.0f, 0.0f, 1.0f, 0.4f), 0, 1);
            Matrix at;
            at.LoadTranslation(kPointLightAt.x, kPointLightAt.y, kPointLightAt.z);
            renderer.DrawDebugSpheres(at, Vector(1.0f, 0.55f, 0.2f, 1.0f), 1.0f, 2.0f);
            renderer.DrawDebugCone(LightTransform(kSpotAt, kDown), Vector(0.4f, 0.7f, 1.0f, 1.0f), 1.5f, 3.0f,
                                   30.0f);
            renderer.DrawDebugCylinder(LightTransform(Vector(1.5f, 1.0f, 6.0f, 1.0f), Vector(0, 1, 0, 0)),
                                       Vector(0.2f, 1.0f, 0.2f, 1.0f), 0.3f, 0.6f, 1.0f);
            const Vector sun = Vector::Normalized3(Vector(1.0f, -1.0f, 0.6f, 0.0f));
            renderer.DrawDebugDirection(LightTransform(Vector(-2.0f, 4.5f, 2.0f, 1.0f), -sun),
                                        Vector(1.0f, 1.0f, 1.0f, 1.0f));
            Matrix axes;
            axes.LoadTranslation(0.5f, 0.01f, -5.5f);
            renderer.DrawDebugAxes(axes, 1);
            Matrix flag;
            flag.LoadTranslation(-7.0f, 0.0f, -2.0f);
            renderer.DrawDebugFlag(flag, Vector(1.0f, 0.1f, 0.1f, 1.0f), 0);
        });
    testsupport::ExpectMatchesGolden(picture, "tests/renderer/goldens/scene-pass-debug-shapes.png", 2, 40);
}
} // namespace scenepassgolden

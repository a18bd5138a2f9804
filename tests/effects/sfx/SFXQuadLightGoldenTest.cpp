// An effect's glowing quad and point light over a floor, drawn by the
// program's renderer through a whole deferred scene frame and pinned as a
// 256 x 256 golden picture. The two elements are validated and updated as an
// effect does it and drawn from one small rendering context that hands every
// scene pass to the element definitions: the light joins the collected
// lights in the G-buffer pass and lights the floor in the lighting pass; the
// quad draws in the forward pass.
#include "support/ScopedColorSpace.h"
#include "effects/sfx/elements/SFXLightElement.h"
#include "effects/sfx/elements/SFXQuadElement.h"
#include "rendercore/RenderingTexture.h"
#include "rendercore/device/D3DNumbers.h"
#include "renderer/RendererWithShaders.h"
#include "renderer/lighting/RendererSceneData.h"
#include "renderer/lighting/SceneParametersWrapper.h"
#include "renderer/meshes/MeshDrawTestKit.h"
#include "renderer/passes/SceneLists.h"
#include "renderer/passes/ScenePassPictureKit.h"
#include "renderer/thread/RendererTestKit.h"
#include "support/RunningRenderer.h"
#include "support/image/Goldens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

// Hands the quad its render-side texture without a texture file.
struct SFXQuadElementTestAccess
{
    static void SetTexture(SFXQuadElementDefinition& quad, RenderingTexture* texture)
    {
        quad.m_renderTexture = texture;
    }
};

namespace sfxquadlightgolden
{
using namespace meshdrawtest;
using namespace scenepicturekit;

constexpr i32 kSize = 256;
constexpr u32 kGlowSize = 16;
const Vector kClearColour(0.05f, 0.06f, 0.08f, 1.0f);
const BoundingBox4 kFloor{Vector(-6.0f, -0.2f, -6.0f, 1.0f), Vector(6.0f, 0.0f, 6.0f, 1.0f)};
const Vector kLightAt(1.0f, 0.4f, 0.5f, 1.0f);
const Vector kQuadAt(-0.8f, 1.0f, 0.0f, 1.0f);

// Stored blue, green, red, alpha: a soft white dot.
std::vector<u8> GlowTexels()
{
    std::vector<u8> texels(kGlowSize * kGlowSize * 4);
    for (u32 y = 0; y < kGlowSize; ++y)
        for (u32 x = 0; x < kGlowSize; ++x)
        {
            const float dx = (float(x) + 0.5f) / float(kGlowSize) * 2.0f - 1.0f;
            const float dy = (float(y) + 0.5f) / float(kGlowSize) * 2.0f - 1.0f;
            const float falloff = std::fmax(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
            const u8 value = static_cast<u8>(255.0f * falloff);
            for (u32 c = 0; c < 4; ++c)
                texels[(y * kGlowSize + x) * 4 + c] = value;
        }
    return texels;
}

// The effect's two elements in one context: each scene pass reaches every
// element whose pass mask has it, placed by its element matrix.
class TwoElementContext final : public RenderingContextBase
{
public:
    TwoElementContext() : RenderingContextBase(0)
    {
        m_worldBounds = BoundingBox4{Vector(-3.0f, -1.0f, -3.0f, 1.0f), Vector(3.0f, 3.0f, 3.0f, 1.0f)};
    }
    void Destroy() override {}
    void Add(const SFXElementDefinition& definition, SFXElementContext& context)
    {
        m_elements.push_back({&definition, &context});
    }
    void Draw(const Matrix& world, void* out, u32 flags, u32 value) override
    {
        (void)out;
        for (const Element& element : m_elements)
        {
            if ((element.definition->GetPassMask() & value) == 0)
                continue;
            HDRColor sampled;
            element.definition->GetColor().Sample(element.context->GetState(kSFXSlotColor), sampled);
            Vector colour;
            sampled.ToLinearVector(colour);
            Matrix placed;
            placed.Mul(world, element.context->ElementMatrix); // the element acts first
            element.definition->Draw(placed, colour, *element.context,
                                     SFXDrawArguments{value, flags, nullptr, 0});
        }
    }

private:
    struct Element
    {
        const SFXElementDefinition* definition;
        SFXElementContext* context;
    };
    std::vector<Element> m_elements;
};

class SFXQuadLightGolden : public RendererWithShaders
{
protected:
    void SetUp() override
    {
        m_config.m_rendererConfig.m_gfxQualityLevel = 4;
        m_attached = std::make_unique<AttachedConfig>(&m_config);
        if (!StartRenderer("vx-sfx-golden", kSize, kSize))
        {
            if (!m_skipReason.empty())
                GTEST_SKIP() << m_skipReason;
            return;
        }
        m_scene = std::make_unique<SceneParametersWrapper>();
        m_scene->Reset();
        // A dim sun, so that the light's pool stands out on the floor.
        m_scene->Sun.SunColor = Vector(0.12f, 0.12f, 0.14f, 1.0f);
        m_scene->Sun.SunDirection = Vector::Normalized3(Vector(0.3f, -1.0f, 0.4f, 0.0f));
        m_scene->Sun.ShadowStrength = 0.0f;
        GetRendererSceneData().ApplySceneParameters(m_scene.get(), 1, 0.0f);
        Renderer().FlushTasks(true);

        m_material = LoadShaders("MeshSolid", "");
        ASSERT_NE(m_material.PixelObject(), nullptr) << m_log.All();
        const std::vector<u8> glow = GlowTexels();
        OnRenderThread(
            [&]
            {
                Matrix view;
                view.LoadLookAtLH(Vector(0.0f, 3.0f, -4.5f, 1.0f), Vector(0.0f, 0.4f, 0.5f, 1.0f),
                                  Vector(0.0f, 1.0f, 0.0f, 0.0f));
                Matrix projection;
                projection.LoadPerspectiveFovLH(60.0f, 1.0f, 1.0f, 50.0f);
                Renderer()._SetCameraMatrices(view, projection, Matrix::ONE);
                RenderSideFrameState& frame = Renderer().MutableFrameState();
                frame.nearZ = 1.0f;
                frame.farZ = 50.0f;
                m_opaque =
                    MakeState(MeshDeclaration(), m_material.VertexObject(), m_material.PixelObject(), 0, 1);
                RenderingDeviceDirectXPC& device = Renderer().GetDevice();
                m_white = MakeTexture(device, kWhiteTexels);
                device.CreateTexture(m_glow, kGlowSize, kGlowSize, 1, d3d::kFormatA8R8G8B8, false, 0);
                if (m_glow != nullptr)
                    device.UploadTextureLevel(m_glow, 0, 0, kGlowSize, kGlowSize, kGlowSize * 4, glow.data());
                Renderer().RefreshAmbientCube(0);
            });
        ASSERT_TRUE(m_opaque != nullptr && m_white != nullptr && m_glow != nullptr);
        m_floorMesh = BuildColouredMesh(CubeGeometry(), kMeshMaterialCategoryGBuffer,
                                        Vector(0.6f, 0.6f, 0.6f, 1.0f), m_opaque, nullptr, m_white);
        // Retiring the mesh releases the material's reference.
        OnRenderThread([&] { m_white->AddRef(); });
        m_floor = std::make_unique<BoxMeshContext>(m_floorMesh, kFloor, 0);

        // A warm point light, radii 1.5 and 3.5, just above the floor.
        m_light.EditPosition().SetConstantValue(kLightAt);
        m_light.EditRange().SetConstantValue(Vector(1.5f, 3.5f, 0.0f, 0.0f));
        m_light.EditColor().SetConstantValue(HDRColor(255, 150, 60, 255, 2.0f));
        m_light.Validate(true);
        // A glowing quad 1.6 units wide, additive, a yellow tint, no texture
        // file.
        m_quad.m_textureFileName = NameString();
        m_quad.EditPosition().SetConstantValue(kQuadAt);
        m_quad.EditScale().SetConstantValue(Vector(1.6f, 1.6f, 1.0f, 0.0f));
        m_quad.EditColor().SetConstantValue(HDRColor(255, 220, 120, 255, 1.0f));
        m_quad.Validate(true);
        ASSERT_NE(m_quad.GetPipelineState(), nullptr) << m_log.All();
        // The quad now owns the glow's reference: its release posts the
        // deletion.
        SFXQuadElementTestAccess::SetTexture(m_quad, m_glow);
        m_glow = nullptr;

        m_lightContext.reset(m_light.CreateContext());
        m_quadContext.reset(m_quad.CreateContext());
        m_lightContext->Init(m_light, Matrix::ONE, 0, 0, 0);
        m_quadContext->Init(m_quad, Matrix::ONE, 0, 0, 0);
        m_effect = std::make_unique<TwoElementContext>();
        m_effect->Add(m_light, *m_lightContext);
        m_effect->Add(m_quad, *m_quadContext);
    }

    void TearDown() override
    {
        if (Renderer().IsRunning())
        {
            OnRenderThread(
                [&]
                {
                    Renderer().GetSceneLists().BeginGathering();
                    Renderer().GetSceneLists().EndGathering();
                    m_effect.reset();
                    m_floor.reset();
                    m_lightContext.reset();
                    m_quadContext.reset();
                    if (m_glow != nullptr)
                        m_glow->Release();
                    m_glow = nullptr;
                });
            m_quad.ReleaseResources(true);
            m_light.ReleaseResources(true);
            if (m_floorMesh != nullptr)
                RetireMesh(m_floorMesh);
            Renderer().FlushTasks(true);
            OnRenderThread(
                [&]
                {
                    Renderer().GetDevice().UnbindAllTextures();
                    if (m_white != nullptr)
                        m_white->Release();
                    if (m_opaque != nullptr)
                        m_opaque->Release();
                    Renderer().GetDevice().PurgeUnusedStateObjects();
                });
        }
        m_material.Release();
        StopRenderer();
        m_scene.reset();
        m_attached.reset();
    }

    static void OnRenderThread(std::function<void()> work)
    {
        testsupport::RenderThreadCall call(std::move(work));
    }

    // One frame: the elements updated, the floor and the effect gathered
    // (the effect into the G-buffer list for its light and the forward list
    // for its quad), the scene pass, the scene colour read back.
    testsupport::RgbaImage DrawFrame()
    {
        VornexRenderer& renderer = Renderer();
        OnRenderThread(
            [&]
            {
                m_lightContext->Update(Time::ZERO, 0.1f, m_light, Matrix::ONE);
                m_quadContext->Update(Time::ZERO, 0.1f, m_quad, Matrix::ONE);
            });
        renderer.BeginFrame(nullptr, false);
        renderer.RenderShadowMap(0);
        renderer.BeginSceneGathering();
        renderer.GatherRenderingContext(m_floor.get(), kSceneFlagGBuffer);
        renderer.GatherRenderingContext(m_effect.get(), kSceneFlagGBuffer | kSceneFlagForward);
        renderer.RenderScenePass(0, &kClearColour);
        renderer.FlushTasks(true);
        testsupport::RgbaImage picture(kSize, kSize);
        OnRenderThread([&] { ReadSceneColour(renderer.GetDevice(), picture); });
        renderer.RunPostProcessing(0);
        renderer.EndFrame();
        renderer.Present(0);
        renderer.FlushTasks(true);
        return picture;
    }

    // The picture's red, green and blue summed where `world` projects.
    int Brightness(const testsupport::RgbaImage& picture, const Vector& world) const
    {
        Matrix view;
        view.LoadLookAtLH(Vector(0.0f, 3.0f, -4.5f, 1.0f), Vector(0.0f, 0.4f, 0.5f, 1.0f),
                          Vector(0.0f, 1.0f, 0.0f, 0.0f));
        Matrix projection;
        projection.LoadPerspectiveFovLH(60.0f, 1.0f, 1.0f, 50.0f);
        Matrix viewProjection;
        viewProjection.Mul(projection, view); // the view acts first
        Vector clip;
        Vector::Transform(clip, viewProjection, world);
        const Vector pixel((clip.x / clip.w + 1.0f) * 0.5f * kSize, (1.0f - clip.y / clip.w) * 0.5f * kSize,
                           0.0f, 1.0f);
        const u8* p = PixelNear(picture, pixel, 0, 0, world);
        return p != nullptr ? int(p[0]) + int(p[1]) + int(p[2]) : 0;
    }

    StandaloneSwitchConfig m_config;
    std::unique_ptr<AttachedConfig> m_attached;
    std::unique_ptr<SceneParametersWrapper> m_scene;
    LoadedShaders m_material;
    RenderingPipelineStateBase* m_opaque = nullptr;
    RenderingTexture* m_white = nullptr;
    RenderingTexture* m_glow = nullptr;
    MeshTemplateRenderingData* m_floorMesh = nullptr;
    std::unique_ptr<BoxMeshContext> m_floor;
    SFXPointLightElementDefinition m_light;
    SFXQuadElementDefinition m_quad;
    std::unique_ptr<SFXElementContext> m_lightContext;
    std::unique_ptr<SFXElementContext> m_quadContext;
    std::unique_ptr<TwoElementContext> m_effect;
    // The elements' colours reach the shaders through the program-wide
    // colour-space switch: the picture is pinned in gamma colour space.
    testsupport::ScopedColorSpace m_gammaColours{false};
};

// The floor dim under the sun, the light's warm pool on it at the right, the
// quad's yellow glow standing at the left.
TEST_F(SFXQuadLightGolden, TheQuadGlowsAndTheLightPoolsOnTheFloor)
{
    const testsupport::RgbaImage picture = DrawFrame();
    EXPECT_FALSE(m_log.Contains("Shader program")) << m_log.All();
    const int floor = Brightness(picture, Vector(-3.0f, 0.0f, 3.5f, 1.0f));
    const int pool = Brightness(picture, Vector(kLightAt.x, 0.0f, kLightAt.z, 1.0f));
    const int glow = Brightness(picture, kQuadAt);
    EXPECT_GT(pool, floor + 150) << "the light's pool on the floor";
    EXPECT_GT(glow, floor + 150) << "the quad's glow";
    testsupport::ExpectMatchesGolden(picture, "tests/effects/goldens/SFXQuadAndPointLight.png", 3, 40);
}

// A one-sided quad shows the side that faces the camera (its unit quad runs
// clockwise on screen from there) and hides its back.
TEST_F(SFXQuadLightGolden, AOneSidedQuadShowsOnlyTheSideFacingTheCamera)
{
    const int twoSided = Brightness(DrawFrame(), kQuadAt);
    m_quad.m_twoSided = false;
    const int front = Brightness(DrawFrame(), kQuadAt);
    EXPECT_NEAR(front, twoSided, 6) << "the front of a one-sided quad";
    // Turned half round about y, the quad shows the camera its back.
    m_quad.EditRotation().SetConstantValue(Vector(0.0f, 180.0f, 0.0f, 0.0f));
    const int back = Brightness(DrawFrame(), kQuadAt + Vector(-0.2f, 0.0f, 0.0f, 0.0f));
    EXPECT_LT(back, twoSided - 150) << "the back of a one-sided quad";
}
} // namespace sfxquadlightgolden

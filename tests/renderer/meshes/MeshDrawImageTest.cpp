// Meshes drawn by the real renderer with the material family's shaders into
// the device's targets, read back: a cube into the G-buffer (colour and
// normal targets), a forward alpha material over a cleared background, and
// a skinned figure against the same figure skinned on the processor.
#include "reflection/SolidStream.h"
#include "rendercore/RenderingTexture.h"
#include "rendercore/gl/GlCore.h"
#include "rendercore/gl/GlSamplerUnits.h"
#include "renderer/RendererWithShaders.h"
#include "renderer/meshes/MeshDataBlockWriter.h"
#include "renderer/meshes/MeshDrawTestKit.h"
#include "support/RunningRenderer.h"
#include "support/image/Goldens.h"
#include "support/image/ImageCompare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace meshdrawtest;

namespace meshdrawimage
{
constexpr i32 kWidth = 192;
constexpr i32 kHeight = 108;
constexpr u32 kGBufferPhase = 15;
constexpr u32 kSceneColourPhase = 2;
// Sampler modes: clamped, point sampled or bilinear.
constexpr u32 kClampPoint = 3;
constexpr u32 kClampLinear = 7;
constexpr u32 kFigureBones = 14;

// A figure standing on the origin: a square column of `bones` segments, one
// per bone, four flat sides; each inner ring of vertices is shared half and
// half by the bones below and above it. The texture runs up the column.
MeshGeometry FigureGeometry(u32 bones)
{
    constexpr float kSegment = 0.15f;
    constexpr float kHalfWidth = 0.2f;
    MeshGeometry figure;
    // The four sides: normal, then the two corners (x, z) in clockwise
    // order seen from outside (the kit's winding).
    const float sides[4][5] = {{0, -1, -1, 1, 1}, {1, 0, 1, 1, -1}, {0, 1, 1, -1, 1}, {-1, 0, -1, -1, -1}};
    for (const auto& side : sides)
    {
        const u16 first = static_cast<u16>(figure.vertices.size());
        for (u32 ring = 0; ring <= bones; ++ring)
        {
            for (int corner = 0; corner < 2; ++corner)
            {
                MeshVertex vertex;
                vertex.position[0] = side[1 + 2 * corner] * kHalfWidth;
                vertex.position[1] = static_cast<float>(ring) * kSegment;
                vertex.position[2] = side[2 + 2 * corner] * kHalfWidth;
                vertex.normal[0] = side[0];
                vertex.normal[1] = 0.0f;
                vertex.normal[2] = side[0] == 0 ? (side[2] > 0 ? 1.0f : -1.0f) : 0.0f;
                vertex.uv[0] = static_cast<float>(corner);
                vertex.uv[1] = 1.0f - static_cast<float>(ring) / static_cast<float>(bones);
                const u32 below = ring == 0 ? 0 : ring - 1;
                const u32 above = ring == bones ? bones - 1 : ring;
                vertex.bones[0] = static_cast<u8>(below);
                vertex.bones[1] = static_cast<u8>(above);
                vertex.weights[0] = below == above ? 255 : 128;
                vertex.weights[1] = below == above ? 0 : 127;
                figure.vertices.push_back(vertex);
            }
        }
        for (u32 ring = 0; ring < bones; ++ring)
        {
            const u16 a = static_cast<u16>(first + 2 * ring);
            // Lower corners a, a + 1, upper ones a + 2, a + 3: up the left
            // edge, across the top, down the right is clockwise from
            // outside.
            for (u16 index : {0, 2, 3, 0, 3, 1})
                figure.triangles.push_back(static_cast<u16>(a + index));
        }
    }
    return figure;
}

// The figure's pose: every joint (at the bottom of its bone's segment) bent
// a little about z and x, each bone carried by the one below.
std::vector<BonePaletteMatrix> FigurePose(u32 bones)
{
    std::vector<BonePaletteMatrix> palette;
    Matrix carried = Matrix::ONE;
    for (u32 bone = 0; bone < bones; ++bone)
    {
        const float height = 0.15f * static_cast<float>(bone);
        Matrix down;
        down.LoadTranslation(0.0f, -height, 0.0f);
        Matrix up;
        up.LoadTranslation(0.0f, height, 0.0f);
        Matrix bendZ;
        bendZ.LoadZRotation(7.0f);
        Matrix bendX;
        bendX.LoadXRotation(bone % 2 == 0 ? 4.0f : -2.0f);
        Matrix joint;
        joint.Mul(bendZ, down);
        joint.Mul(bendX, joint);
        joint.Mul(up, joint);
        carried.Mul(carried, joint);
        palette.push_back(PaletteOf(carried));
    }
    return palette;
}

// The figure skinned on the processor as the shaders skin it: each vertex
// the weighted sum of its bones' placements (weights are bytes / 255).
MeshGeometry SkinnedOnTheProcessor(MeshGeometry figure, const std::vector<BonePaletteMatrix>& palette)
{
    for (MeshVertex& vertex : figure.vertices)
    {
        const Vector bind(vertex.position[0], vertex.position[1], vertex.position[2], 1.0f);
        Vector skinned(0.0f, 0.0f, 0.0f, 0.0f);
        for (int k = 0; k < 4; ++k)
            skinned += ApplyPalette(palette[vertex.bones[k]], bind) * (vertex.weights[k] / 255.0f);
        vertex.position[0] = skinned.x;
        vertex.position[1] = skinned.y;
        vertex.position[2] = skinned.z;
        std::fill(std::begin(vertex.bones), std::end(vertex.bones), 0);
        vertex.weights[0] = 255;
        std::fill(std::begin(vertex.weights) + 1, std::end(vertex.weights), 0);
    }
    return figure;
}

// A read-back target: four floats per pixel, rows top first.
struct Target
{
    u32 width = 0;
    u32 height = 0;
    std::vector<float> texels;

    Vector At(u32 x, u32 y) const
    {
        const float* t = texels.data() + (static_cast<size_t>(y) * width + x) * 4;
        return Vector(t[0], t[1], t[2], t[3]);
    }
    // As bytes (each channel clamped to 0..1), alpha opaque.
    testsupport::RgbaImage Picture() const
    {
        testsupport::RgbaImage picture(width, height);
        for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i)
            for (int c = 0; c < 3; ++c)
                picture.pixels[i * 4 + c] = static_cast<u8>(
                    std::lround(std::fmin(std::fmax(texels[i * 4 + c], 0.0f), 1.0f) * 255.0f));
        return picture;
    }
};

// Render thread: the texels of one of the device's targets.
Target ReadTarget(u32 id)
{
    Target target;
    RenderingDeviceDirectXPC& device = GetVornexRenderer().GetDevice();
    const RenderingTexture* texture = device.GetTargetTexture(id);
    if (texture == nullptr)
        return target;
    device.GetTargetSize(RenderingDeviceBase::kTargetRenderSize, target.width, target.height);
    target.texels.resize(static_cast<size_t>(target.width) * target.height * 4);
    glActiveTexture(GL_TEXTURE0 + GlSamplerUnits::kScratchUnit);
    glBindTexture(GL_TEXTURE_2D, texture->GetGlTexture());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, target.texels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return target;
}

void ExpectNear(const Vector& actual, const Vector& expected, float tolerance, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// The cube's faces seen from the tests' camera: normal and one axis across
// (the kit's); n x across is the other.
struct VisibleFace
{
    const char* what;
    Vector normal;
    Vector across;
};
const VisibleFace kVisibleFaces[] = {{"right", Vector(1, 0, 0, 0), Vector(0, 0, 1, 0)},
                                     {"top", Vector(0, 1, 0, 0), Vector(1, 0, 0, 0)},
                                     {"front", Vector(0, 0, -1, 0), Vector(1, 0, 0, 0)}};

// The texts a block's material records hold: the material's own shader
// texts, no textures.
class MaterialTexts final : public MeshMaterialTexts
{
public:
    void GetShaderTexts(const MeshMaterial& material, std::string& name, std::string& options) const override
    {
        name = material.m_shaderName.c_str();
        options = material.m_shaderOptions.c_str();
    }
    std::string GetTextureName(const MeshMaterial&, u32) const override { return std::string(); }
};

class MeshDrawImage : public RendererWithShaders
{
protected:
    // The 2 x 2 texture: white, red above; green, blue below.
    static constexpr u8 kTexels[2][2][4] = {{{255, 255, 255, 255}, {255, 0, 0, 255}},
                                            {{0, 255, 0, 255}, {0, 0, 255, 255}}};

    void SetUp() override
    {
        if (!StartRenderer("vx-mesh-image", kWidth, kHeight))
        {
            if (!m_skipReason.empty())
                GTEST_SKIP() << m_skipReason;
            return;
        }
        m_base = LoadShaders("MeshSolid", "");
        m_skinning = LoadShaders("MeshSolid", "SKINNING");
        ASSERT_TRUE(m_base.VertexObject() != nullptr && m_base.PixelObject() != nullptr) << m_log.All();
        ASSERT_NE(m_skinning.VertexObject(), nullptr) << m_log.All();
        OnRenderThread(
            [&]
            {
                RenderingDeviceDirectXPC& device = Renderer().GetDevice();
                device.CreateTexture(m_texture, 2, 2, 1, d3d::kFormatA8R8G8B8, false, 0);
                u8 stored[2][2][4];
                for (int row = 0; row < 2; ++row)
                    for (int column = 0; column < 2; ++column)
                    {
                        const u8* t = kTexels[row][column];
                        const u8 bgra[4] = {t[2], t[1], t[0], t[3]};
                        std::copy(bgra, bgra + 4, stored[row][column]);
                    }
                if (m_texture != nullptr)
                    device.UploadTextureLevel(m_texture, 0, 0, 2, 2, 8, stored);
                const VertexDeclarationDesc layout = MeshDeclaration();
                m_opaque = MakeState(layout, m_base.VertexObject(), m_base.PixelObject(), 0, 1, 15);
                m_alpha = MakeState(layout, m_base.VertexObject(), m_base.PixelObject(), 1, 1, 7);
                m_skinned = MakeState(layout, m_skinning.VertexObject(), m_base.PixelObject(), 0, 1, 7);
            });
        ASSERT_NE(m_texture, nullptr);
    }

    void TearDown() override
    {
        if (Renderer().IsRunning())
        {
            for (MeshTemplateRenderingData* mesh : m_meshes)
                RetireMesh(mesh);
            for (MeshTemplateRenderingData* mesh : m_loaded)
                mesh->Destroy(true, false);
            Renderer().FlushTasks(true);
            OnRenderThread(
                [&]
                {
                    Renderer().GetDevice().UnbindAllTextures();
                    for (RenderingPipelineStateBase*& state :
                         {std::ref(m_opaque), std::ref(m_alpha), std::ref(m_skinned)})
                    {
                        if (state != nullptr)
                            state->Release();
                        state = nullptr;
                    }
                    if (m_texture != nullptr)
                        m_texture->Release();
                    m_texture = nullptr;
                });
        }
        m_base.Release();
        m_skinning.Release();
        StopRenderer();
    }

    static void OnRenderThread(std::function<void()> work)
    {
        testsupport::RenderThreadCall call(std::move(work));
    }

    // A mesh of `geometry` with one preset of one material over all of it,
    // textured and coloured, drawn with `state` (and `skinned` when given).
    MeshTemplateRenderingData* NewMesh(const MeshGeometry& geometry, u32 boneCount, u32 flags,
                                       const Vector& colour, RenderingPipelineStateBase* state,
                                       RenderingPipelineStateBase* skinned = nullptr,
                                       u32 samplerMode = kClampPoint)
    {
        MeshTemplateRenderingData* mesh = BuildMesh(geometry, boneCount);
        m_meshes.push_back(mesh);
        MeshMaterial material = MakeMaterial(flags, 0, static_cast<u32>(geometry.triangles.size() / 3));
        material.m_vertexConstants[2] = colour;
        material.m_cullMode = 2;
        material.m_states[kMeshStatePlain] = state;
        material.m_states[kMeshStateSkinned] = skinned;
        // The material holds a reference of its own, as loading gives it
        // one: retiring the mesh releases it.
        if (m_texture != nullptr)
            OnRenderThread([this] { m_texture->AddRef(); });
        MeshMaterialTexture texture;
        texture.renderTexture = m_texture;
        texture.samplerMode = samplerMode;
        material.m_textures.Add(texture);
        AddPreset(*mesh, "Default").m_materials.Add(material);
        return mesh;
    }

    // Looks from `eye` at `target`; keeps the view and the projection.
    void SetCamera(const Vector& eye, const Vector& target = Vector(0.0f, 0.0f, 0.0f, 1.0f))
    {
        m_view.LoadLookAtLH(eye, target, Vector(0.0f, 1.0f, 0.0f, 0.0f));
        m_projection.LoadPerspectiveFovLH(50.0f, static_cast<float>(kWidth) / kHeight, 0.5f, 20.0f);
    }

    // Render thread: opens `phase` with the camera and `clear`, runs `draw`
    // and reads `target` back.
    Target Draw(u32 phase, u32 target, const std::function<void()>& draw, const float* clear = nullptr)
    {
        Target result;
        OnRenderThread(
            [&]
            {
                RenderingDeviceDirectXPC& device = Renderer().GetDevice();
                device.BeginFrame(nullptr);
                Renderer()._SetCameraMatrices(m_view, m_projection, Matrix::ONE);
                device.BeginRenderPhase(phase, clear, 0);
                draw();
                device.EndRenderPhase(phase);
                result = ReadTarget(target);
                if (phase == kGBufferPhase)
                    m_normals = ReadTarget(RenderingDeviceDirectXPC::kTargetNormal);
                device.EndFrame();
            });
        return result;
    }

    // The normal target holds each visible face's view-space normal (as n *
    // 0.5 + 0.5) at the points of its quarters, and stays cleared where no
    // mesh is.
    void ExpectFaceNormals() const
    {
        ASSERT_EQ(m_normals.width, static_cast<u32>(kWidth));
        for (const VisibleFace& face : kVisibleFaces)
        {
            SCOPED_TRACE(face.what);
            Vector viewNormal = face.normal;
            viewNormal.Transform3DNormal(m_view);
            for (float quarter : {0.25f, -0.25f})
            {
                u32 x = 0;
                u32 y = 0;
                ToPixel(face.normal * 0.5f + face.across * quarter +
                            Vector::Cross3(face.normal, face.across) * quarter,
                        x, y);
                ASSERT_LT(x, m_normals.width);
                ASSERT_LT(y, m_normals.height);
                const Vector stored = m_normals.At(x, y);
                ExpectNear(
                    Vector(stored.x * 2.0f - 1.0f, stored.y * 2.0f - 1.0f, stored.z * 2.0f - 1.0f, 0.0f),
                    viewNormal, 0.01f, "normal");
            }
        }
        EXPECT_EQ(m_normals.At(0, 0), Vector(0.0f, 0.0f, 0.0f, 0.0f));
    }

    // Where a world point lands on the targets, in pixels (top-left origin).
    void ToPixel(const Vector& world, u32& x, u32& y) const
    {
        Matrix viewProjection;
        viewProjection.Mul(m_projection, m_view);
        Vector clip;
        Vector::Transform(clip, viewProjection, Vector(world.x, world.y, world.z, 1.0f));
        x = static_cast<u32>((clip.x / clip.w * 0.5f + 0.5f) * kWidth);
        y = static_cast<u32>((0.5f - clip.y / clip.w * 0.5f) * kHeight);
    }

    LoadedShaders m_base;
    LoadedShaders m_skinning;
    RenderingTexture* m_texture = nullptr;
    RenderingPipelineStateBase* m_opaque = nullptr;
    RenderingPipelineStateBase* m_alpha = nullptr;
    RenderingPipelineStateBase* m_skinned = nullptr;
    std::vector<MeshTemplateRenderingData*> m_meshes;
    // Read from blocks: they own what they made.
    std::vector<MeshTemplateRenderingData*> m_loaded;
    Matrix m_view = Matrix::ONE;
    Matrix m_projection = Matrix::ONE;
    Target m_normals;
};
} // namespace meshdrawimage

using namespace meshdrawimage;

// Three faces of the cube seen from above, right and in front: each face's
// quarters carry the texel the mapping puts there times the material's
// colour, and the normal target holds each face's view-space normal (n * 0.5
// + 0.5); where no mesh is the normal target stays cleared.
TEST_F(MeshDrawImage, ACubeInTheGBufferWritesItsColourAndNormals)
{
    const Vector colour(0.8f, 0.6f, 0.4f, 1.0f);
    MeshTemplateRenderingData* cube =
        NewMesh(CubeGeometry(), 0, kMeshMaterialCategoryGBuffer, colour, m_opaque);
    SetCamera(Vector(1.2f, 1.4f, -1.9f, 1.0f));
    const Target diffuse = Draw(kGBufferPhase, RenderingDeviceDirectXPC::kTargetDiffuse,
                                [&]
                                {
                                    cube->DrawPreset(Matrix::ONE, Vector(1, 1, 1, 1), false, 1, -1, 0, -1,
                                                     nullptr, 0, kMeshDrawGBuffer, 0, 0.0f, 0.0f, nullptr);
                                });
    ASSERT_EQ(diffuse.width, static_cast<u32>(kWidth));
    ASSERT_EQ(m_normals.width, static_cast<u32>(kWidth));

    // Each visible face's quarters: local (0.25, 0.25) maps to uv (0.75,
    // 0.25), the red texel; (-0.25, -0.25) to (0.25, 0.75), the green one.
    for (const VisibleFace& face : kVisibleFaces)
    {
        SCOPED_TRACE(face.what);
        const Vector down = Vector::Cross3(face.normal, face.across);
        for (float quarter : {0.25f, -0.25f})
        {
            u32 x = 0;
            u32 y = 0;
            ToPixel(face.normal * 0.5f + face.across * quarter + down * quarter, x, y);
            ASSERT_LT(x, diffuse.width);
            ASSERT_LT(y, diffuse.height);
            const u8* texel = kTexels[quarter > 0.0f ? 0 : 1][quarter > 0.0f ? 1 : 0];
            const Vector expected(texel[0] / 255.0f * colour.x, texel[1] / 255.0f * colour.y,
                                  texel[2] / 255.0f * colour.z, 1.0f);
            ExpectNear(diffuse.At(x, y), expected, 0.01f, "colour");
        }
    }
    ExpectFaceNormals();

    // Both targets side by side, for a look.
    testsupport::RgbaImage picture(2 * kWidth, kHeight);
    const testsupport::RgbaImage colours = diffuse.Picture();
    const testsupport::RgbaImage normals = m_normals.Picture();
    for (u32 y = 0; y < static_cast<u32>(kHeight); ++y)
        for (u32 x = 0; x < static_cast<u32>(kWidth); ++x)
        {
            // The colour target is never cleared: only the cube's pixels
            // (where a normal was written) are defined.
            if (m_normals.At(x, y) != Vector(0.0f, 0.0f, 0.0f, 0.0f))
                std::copy(colours.At(x, y), colours.At(x, y) + 4, picture.At(x, y));
            std::copy(normals.At(x, y), normals.At(x, y) + 4, picture.At(x + kWidth, y));
        }
    testsupport::ExpectMatchesGolden(picture, "tests/renderer/goldens/mesh-gbuffer-cube.png", 2, 16);
}

// A forward material with alpha blending over a cleared background: the
// front faces alone are blended (the back faces are culled), half and half.
TEST_F(MeshDrawImage, AForwardAlphaMaterialBlendsOverTheBackground)
{
    const Vector colour(1.0f, 1.0f, 1.0f, 0.5f);
    MeshTemplateRenderingData* cube =
        NewMesh(CubeGeometry(), 0, kMeshMaterialCategoryForward, colour, m_alpha);
    SetCamera(Vector(1.2f, 1.4f, -1.9f, 1.0f));
    const float background[4] = {0.2f, 0.4f, 0.6f, 1.0f};
    const Target scene = Draw(
        kSceneColourPhase, RenderingDeviceDirectXPC::kTargetSceneColour,
        [&]
        {
            cube->DrawPreset(Matrix::ONE, Vector(1, 1, 1, 1), false, 1, -1, 0, -1, nullptr, 0,
                             kMeshDrawForward, 0, 0.0f, 0.0f, nullptr);
        },
        background);
    ASSERT_EQ(scene.width, static_cast<u32>(kWidth));
    const Vector clear(background[0], background[1], background[2], 1.0f);
    ExpectNear(scene.At(0, 0), clear, 0.01f, "background");
    // The front face's lower right quarter is red, its upper left green.
    u32 x = 0;
    u32 y = 0;
    ToPixel(Vector(0.25f, -0.25f, -0.5f, 1.0f), x, y);
    ExpectNear(scene.At(x, y), Vector(0.6f, 0.2f, 0.3f, 0.0f), 0.01f, "red quarter");
    ToPixel(Vector(-0.25f, 0.25f, -0.5f, 1.0f), x, y);
    ExpectNear(scene.At(x, y), Vector(0.1f, 0.7f, 0.3f, 0.0f), 0.01f, "green quarter");
    testsupport::ExpectMatchesGolden(scene.Picture(), "tests/renderer/goldens/mesh-forward-alpha.png", 2, 16);
}

// A skinned figure drawn with its pose's palette on the device matches the
// same figure skinned on the processor and drawn rigid, within the
// rasteriser's differences along edges; and the pose moves it well away
// from its bind pose.
TEST_F(MeshDrawImage, ASkinnedFigureMatchesItsProcessorSkinnedReference)
{
    const Vector colour(1.0f, 1.0f, 1.0f, 1.0f);
    const MeshGeometry figure = FigureGeometry(kFigureBones);
    const std::vector<BonePaletteMatrix> pose = FigurePose(kFigureBones);
    MeshTemplateRenderingData* skinned =
        NewMesh(figure, kFigureBones, kMeshMaterialCategorySolid | kMeshMaterialSkinned, colour, m_opaque,
                m_skinned, kClampLinear);
    MeshTemplateRenderingData* reference =
        NewMesh(SkinnedOnTheProcessor(figure, pose), 0, kMeshMaterialCategorySolid, colour, m_opaque, nullptr,
                kClampLinear);
    SetCamera(Vector(0.0f, 1.2f, -3.5f, 1.0f), Vector(-0.4f, 0.9f, 0.0f, 1.0f));
    const float background[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    auto draw = [&](MeshTemplateRenderingData* mesh, const BonePaletteMatrix* bones, u32 count)
    {
        return Draw(
                   kSceneColourPhase, RenderingDeviceDirectXPC::kTargetSceneColour,
                   [&]
                   {
                       mesh->DrawPreset(Matrix::ONE, Vector(1, 1, 1, 1), false, 1, -1, 0, -1, bones, count,
                                        kMeshDrawSolid, 0, 0.0f, 0.0f, nullptr);
                   },
                   background)
            .Picture();
    };
    const testsupport::RgbaImage posed = draw(skinned, pose.data(), kFigureBones);
    const testsupport::RgbaImage expected = draw(reference, nullptr, 0);
    const testsupport::RgbaImage unposed = draw(skinned, nullptr, 0);
    ASSERT_EQ(posed.width, static_cast<u32>(kWidth));

    u32 covered = 0;
    for (size_t i = 0; i < posed.pixels.size(); i += 4)
        covered += posed.pixels[i] + posed.pixels[i + 1] + posed.pixels[i + 2] > 0 ? 1 : 0;
    EXPECT_GT(covered, 800u) << "the figure should cover a good part of the picture";
    const testsupport::ImageComparison match = testsupport::CompareImages(posed, expected, 8, 40, "figure");
    EXPECT_TRUE(match.matches) << match.message;
    const testsupport::ImageComparison bind =
        testsupport::CompareImages(unposed, expected, 8, 40, "bind-pose");
    EXPECT_GT(bind.differingPixels, 400u) << "the pose hardly moves the figure";
}

// The same cube written as a mesh data block and read as a template reads
// it: the reader's buffers, the material's own shaders and the pipeline
// states the data makes on the render thread draw the same normals.
TEST_F(MeshDrawImage, ACubeReadFromAMeshDataBlockDrawsWithItsOwnStates)
{
    const MeshGeometry geometry = CubeGeometry();
    MeshTemplateRenderingData source;
    source.m_vertexDeclarationDesc = MeshDeclaration();
    source.m_instancingDeclarationDesc = MeshDeclaration();
    source.m_vertexCount = static_cast<u32>(geometry.vertices.size());
    source.m_triangleIndexCount = static_cast<u32>(geometry.triangles.size());
    source.m_drawnInGBufferPass = 1;
    MeshMaterial material = MakeMaterial(kMeshMaterialCategoryGBuffer, 0, 12);
    material.m_shaderName.Set("MeshSolid");
    material.m_cullMode = 2;
    AddPreset(source, "Default").m_materials.Add(material);
    const MeshBufferRecord vertices{0,
                                    0,
                                    kBufferUsageWriteOnly,
                                    kBufferPoolManaged,
                                    0,
                                    reinterpret_cast<const u8*>(geometry.vertices.data()),
                                    static_cast<u32>(geometry.vertices.size() * sizeof(MeshVertex))};
    const MeshBufferRecord triangles{d3d::kFormatIndex16,
                                     0,
                                     kBufferUsageWriteOnly,
                                     kBufferPoolManaged,
                                     0,
                                     reinterpret_cast<const u8*>(geometry.triangles.data()),
                                     static_cast<u32>(geometry.triangles.size() * sizeof(u16))};
    const MeshBufferRecord noLines{d3d::kFormatIndex16, 0, 0, kBufferPoolManaged, 0, nullptr, 0};
    Dynarray<u8> block;
    ASSERT_TRUE(WriteMeshDataBlock(block, source, vertices, triangles, noLines, MaterialTexts(), 0));

    auto* cube = new MeshTemplateRenderingData();
    m_loaded.push_back(cube);
    SolidReader reader(block.begin(), static_cast<u32>(block.Size()), 0);
    ASSERT_TRUE(cube->LoadBinary(reader, kMeshDataVersion, "Cube")) << m_log.All();
    ASSERT_EQ(cube->m_shaderPresets.Size(), 1);
    // The shaders load on the resource worker; wait for them, then make the
    // states again (the ones queued at loading may have found them missing).
    cube->m_shaderPresets[0].m_materials[0].ReselectShaders();
    OnRenderThread([&] { cube->CreatePipelineStates(); });
    ASSERT_NE(cube->m_shaderPresets[0].m_materials[0].m_states[kMeshStatePlain], nullptr) << m_log.All();

    SetCamera(Vector(1.2f, 1.4f, -1.9f, 1.0f));
    Draw(kGBufferPhase, RenderingDeviceDirectXPC::kTargetDiffuse,
         [&]
         {
             cube->DrawPreset(Matrix::ONE, Vector(1, 1, 1, 1), false, 1, -1, 0, -1, nullptr, 0,
                              kMeshDrawGBuffer, 0, 0.0f, 0.0f, nullptr);
         });
    ExpectFaceNormals();
}

#pragma once
// What the headless picture tests of whole scene frames share: boxes made of
// the mesh kit's cube, drawn by mesh contexts with one flat-coloured
// material each, small textures, the scene colour read back as the back
// buffer stores colour, and pixels looked up at world points.
#include "rendercore/RenderingTexture.h"
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/gl/GlCore.h"
#include "rendercore/gl/GlSamplerUnits.h"
#include "renderer/RenderingContextBase.h"
#include "renderer/meshes/MeshDrawTestKit.h"
#include "support/image/RgbaImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace scenepicturekit
{
// The clamped point sampler mode of the boxes' textures.
constexpr u32 kClampPoint = 3;

// Stored texels of a white 2 x 2 texture.
constexpr u8 kWhiteTexels[2][2][4] = {{{255, 255, 255, 255}, {255, 255, 255, 255}},
                                      {{255, 255, 255, 255}, {255, 255, 255, 255}}};

// The mesh kit's cube (-0.5..0.5) placed over `box`.
inline Matrix CubeOver(const BoundingBox4& box)
{
    Matrix model;
    model.LoadZeroOneToBox(box.min, box.max);
    Matrix centre;
    centre.LoadTranslation(0.5f, 0.5f, 0.5f);
    model.Mul(model, centre); // the cube (-0.5..0.5) moved to 0..1 first
    return model;
}

// A mesh context as the scene's are: its mesh's default preset drawn over
// `box` in the pass it is called for, and into the shadow map.
class BoxMeshContext final : public RenderingContextBase
{
public:
    BoxMeshContext(MeshTemplateRenderingData* mesh, const BoundingBox4& box, u32 renderFlags)
        : RenderingContextBase(renderFlags), m_mesh(mesh)
    {
        m_world = CubeOver(box);
        m_inverseWorld.Inverse(m_world);
        m_worldBounds = box;
    }
    void Destroy() override {}
    // The forward category the context is sorted into (1 unless set).
    void SetForwardCategory(u32 category) { m_renderingPass = category; }
    void Draw(const Matrix& world, void* out, u32 flags, u32 value) override
    {
        Vector colour(1.0f, 1.0f, 1.0f, 1.0f);
        if (out != nullptr)
            colour = *static_cast<const Vector*>(out);
        // The kit cube's own box, placed by the world matrix as the
        // entity's local bounds are: the lights of forward draws reach it.
        static const BoundingBox4 kCubeBox{Vector(-0.5f, -0.5f, -0.5f, 1.0f), Vector(0.5f, 0.5f, 0.5f, 1.0f)};
        m_mesh->DrawPreset(world, colour, IsMirrored(), 1, -1, 0, -1, nullptr, 0, value, flags, 0.0f, 0.0f,
                           nullptr, &kCubeBox);
    }
    void DrawWithMirror(bool mirrored, u32, const Matrix&) override
    {
        m_mesh->DrawShadow(m_world, IsMirrored() != mirrored, 0, -1, nullptr, 0);
    }

private:
    MeshTemplateRenderingData* m_mesh;
};

// Render thread: a 2 x 2 texture of the given stored texels (null when the
// device cannot make it).
inline RenderingTexture* MakeTexture(RenderingDeviceDirectXPC& device, const u8 (&texels)[2][2][4])
{
    RenderingTexture* texture = nullptr;
    device.CreateTexture(texture, 2, 2, 1, d3d::kFormatA8R8G8B8, false, 0);
    if (texture != nullptr)
        device.UploadTextureLevel(texture, 0, 0, 2, 2, 8, texels);
    return texture;
}

// A mesh of `geometry` with one material over all of it in `category`:
// `colour` in its colour register, both windings culled as the scene's
// meshes are, drawn with `state` (and `shadowState` into the shadow map)
// and `texture` clamped. The material holds a reference of `texture`: the
// caller adds it on the render thread, and retiring the mesh releases it.
inline MeshTemplateRenderingData* BuildColouredMesh(const meshdrawtest::MeshGeometry& geometry, u32 category,
                                                    const Vector& colour, RenderingPipelineStateBase* state,
                                                    RenderingPipelineStateBase* shadowState,
                                                    RenderingTexture* texture)
{
    using namespace meshdrawtest;
    MeshTemplateRenderingData* mesh = BuildMesh(geometry, 0);
    MeshMaterial material = MakeMaterial(category, 0, static_cast<u32>(geometry.triangles.size() / 3));
    material.m_vertexConstants[2] = colour;
    material.m_cullMode = 2;
    material.m_states[kMeshStatePlain] = state;
    material.m_states[kMeshStateShadow] = shadowState;
    MeshMaterialTexture bound;
    bound.renderTexture = texture;
    bound.samplerMode = kClampPoint;
    material.m_textures.Add(bound);
    AddPreset(*mesh, "Default").m_materials.Add(material);
    return mesh;
}

// A linear channel encoded as the back buffer stores colour (sRGB, 8 bits).
inline u8 SrgbByte(float linear)
{
    const float clamped = std::fmin(std::fmax(linear, 0.0f), 1.0f);
    const float encoded =
        clamped <= 0.0031308f ? clamped * 12.92f : 1.055f * std::pow(clamped, 1.0f / 2.4f) - 0.055f;
    return static_cast<u8>(std::lround(encoded * 255.0f));
}

// Render thread: the device's scene colour target into `picture`'s red,
// green and blue (rows as the target stores them), encoded by SrgbByte;
// `picture` is left as it was when the device has no such target.
inline void ReadSceneColour(RenderingDeviceDirectXPC& device, testsupport::RgbaImage& picture)
{
    const RenderingTexture* scene = device.GetTargetTexture(RenderingDeviceDirectXPC::kTargetSceneColour);
    if (scene == nullptr)
        return;
    const size_t count = size_t(picture.width) * picture.height;
    std::vector<float> texels(count * 4);
    glActiveTexture(GL_TEXTURE0 + GlSamplerUnits::kScratchUnit);
    glBindTexture(GL_TEXTURE_2D, scene->GetGlTexture());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, texels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    for (size_t i = 0; i < count; ++i)
        for (int c = 0; c < 3; ++c)
            picture.pixels[i * 4 + c] = SrgbByte(texels[i * 4 + c]);
}

// The picture's pixel at `pixel` (where `world` projects) moved by (dx, dy);
// null, failing the test, off the picture.
inline const u8* PixelNear(const testsupport::RgbaImage& picture, const Vector& pixel, int dx, int dy,
                           const Vector& world)
{
    const int x = static_cast<int>(pixel.x) + dx;
    const int y = static_cast<int>(pixel.y) + dy;
    if (x < 0 || x >= int(picture.width) || y < 0 || y >= int(picture.height))
    {
        ADD_FAILURE() << "off the picture: " << world.x << ", " << world.y << ", " << world.z;
        return nullptr;
    }
    return picture.At(u32(x), u32(y));
}
} // namespace scenepicturekit

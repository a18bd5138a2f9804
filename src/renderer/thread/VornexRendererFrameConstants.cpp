// The per-frame constant blocks (GlobalVertexPerFrame, GlobalPixelPerFrame),
// uploaded after every camera and depth-bias change.
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/thread/RenderThread.h"
#include "renderer/VornexRenderer.h"
#include "renderer/lighting/RendererSceneData.h"
#include "renderer/lighting/SceneParametersWrapper.h"

#include <cstring>

namespace
{
// Each size is the end of the last vector written to its block: 400 + 16 = 416 for the vertex
// block and 208 + 16 = 224 for the pixel block. A vector added behind these needs a larger size.
constexpr u32 kVertexPerFrameBytes = 416;
constexpr u32 kPixelPerFrameBytes = 224;
// The device's automatic constants: the eye position (8) and the G-buffer
// scale, offset and position decoding (11, 12, 13), as {kind, offset} pairs
// ended by 0.
constexpr u32 kVertexPerFrameAuto[] = {8, 256, 0};
// The upload writes nothing at the offsets named in these lists (vertex 256, pixel 0, 16 and 32);
// they are left to the device.
constexpr u32 kPixelPerFrameAuto[] = {11, 0, 12, 16, 13, 32, 0};
// Luminance weights of the specular colour's w.
constexpr float kLumaRed = 0.2126f;
constexpr float kLumaGreen = 0.7152f;
constexpr float kLumaBlue = 0.0722f;

// Copies without a bounds check, so the caller keeps offset plus the value's size inside the
// block.
void PutFrameVector(u8* block, u32 offset, const Vector& value)
{
    std::memcpy(block + offset, &value, sizeof(Vector));
}

void PutFrameMatrix(u8* block, u32 offset, const Matrix& value)
{
    std::memcpy(block + offset, &value, sizeof(Matrix));
}

// Only the sign changes, the length is kept; w is 0, so a translation would not move the result.
Vector InverseDirection(const Vector& direction)
{
    return Vector(-direction.x, -direction.y, -direction.z, 0.0f);
}

// The incoming w is dropped. The weights add up to 1, so a grey of 0.5 gets w = 0.5.
Vector SpecularWithLuminance(const Vector& specular)
{
    return Vector(specular.x, specular.y, specular.z,
                  kLumaRed * specular.x + kLumaGreen * specular.y + kLumaBlue * specular.z);
}
} // namespace

// Rebuilds both blocks whole from the device's camera matrices, m_renderCamera, m_frame and the
// active scene. The camera has to be set on the device first, or the old matrices go up again.
void VornexRenderer::_UploadFrameConstants()
{
    RenderingDeviceDirectXPC& device = *m_device;
    const SceneParametersWrapper* scene = GetRendererSceneData().GetActiveSceneParameters();
    // Before the scene's parameter sets exist, every scene value is zero.
    static const SceneSunParameters kNoSun;
    static const ScenePostParameters kNoPost;
    const SceneSunParameters& sun = scene != nullptr ? scene->Sun : kNoSun;
    const ScenePostParameters& post = scene != nullptr ? scene->Post : kNoPost;
    const RenderFrameTiming& timing = GetRenderThread().GetFrameTiming();
    const float depthScale = m_renderCamera.GetFarReciprocal();
    const Vector sunInverse = InverseDirection(sun.SunDirection);
    const Vector specularInverse = InverseDirection(sun.SpecularDirection);
    const Vector specular = SpecularWithLuminance(sun.Specular);

    // Zeroed first, so an offset that nothing below writes holds zero and not stack contents.
    alignas(16) u8 vertexBlock[kVertexPerFrameBytes] = {};
    PutFrameMatrix(vertexBlock, 0, device.GetCameraMatrix(5));   // ViewProjMatrix
    PutFrameMatrix(vertexBlock, 64, device.GetCameraMatrix(0));  // ViewMatrix
    PutFrameMatrix(vertexBlock, 128, device.GetCameraMatrix(2)); // InvTViewMatrix
    PutFrameMatrix(vertexBlock, 192, m_frame.worldToShadowMap);  // WorldSpaceToShadowMapSpace
    PutFrameVector(vertexBlock, 272, Vector(timing.systemSeconds, timing.gameSeconds, 0.0f, 0.0f));
    // The reciprocal is sent, with 0 standing for no softness so that nothing divides by zero. A
    // depth scale of 0.001 and a distance of 50 give 0.05, sent as 20.
    const float softness = depthScale * m_frame.effectSoftnessDistance;
    PutFrameVector(vertexBlock, 288,
                   Vector(depthScale, 0.0f, softness != 0.0f ? 1.0f / softness : 0.0f, 0.0f));
    PutFrameVector(vertexBlock, 304, m_frame.fogParameters);
    // CloudTextureProjection (320, two vectors) stays zero.
    const Matrix& view = m_renderCamera.GetView();
    // The third column of the view matrix: its dot product with (x, y, z, 1) is the view-space z.
    PutFrameVector(vertexBlock, 352, Vector(view.rows[0].z, view.rows[1].z, view.rows[2].z, view.rows[3].z));
    PutFrameVector(vertexBlock, 368, sunInverse);
    PutFrameVector(vertexBlock, 384, specularInverse);
    PutFrameVector(vertexBlock, 400, specular);
    device.SetVertexShaderConstants(0, vertexBlock, kVertexPerFrameBytes, kVertexPerFrameAuto, Matrix::ONE);

    alignas(16) u8 pixelBlock[kPixelPerFrameBytes] = {};
    const Vector& fog = post.FogColor;
    // Fog w goes up inverted: 0.25 is sent as 0.75.
    PutFrameVector(pixelBlock, 48, Vector(fog.x, fog.y, fog.z, 1.0f - fog.w));
    const float fakeScale = post.FakeDiffuseNormalScale;
    // Scale and bias are paired so that 0.5 * scale + bias is 1 for every scale; a scale of 0.5
    // gets the bias 0.75.
    PutFrameVector(pixelBlock, 64, Vector(0.0f, fakeScale, 1.0f - 0.5f * fakeScale, 0.0f));
    PutFrameVector(pixelBlock, 80, sun.SunColorAlwaysLinear);
    PutFrameVector(pixelBlock, 96, sun.SideColorAlwaysLinear);
    const Vector& back = sun.SecondaryColorAlwaysLinear;
    PutFrameVector(pixelBlock, 112, Vector(back.x, back.y, back.z, sun.WrapAroundFactor));
    // CloudColor (128) stays zero.
    // The map as the device made it (0: no shadow map).
    const float mapSize = static_cast<float>(m_device->GetFrameConfiguration().shadowMapSize);
    // A strength of 0.7 is sent as 0.3. A 2048 map gives a texel of 1/2048; without a map both
    // texel and size are 0.
    PutFrameVector(pixelBlock, 144,
                   Vector(1.0f - sun.ShadowStrength, mapSize > 0.0f ? 1.0f / mapSize : 0.0f, mapSize, 0.1f));
    // RefractionBufferScale (160) stays zero.
    PutFrameVector(pixelBlock, 176, sunInverse);
    // The same vectors as in the vertex block, so both shader stages light from equal values.
    PutFrameVector(pixelBlock, 192, specularInverse);
    PutFrameVector(pixelBlock, 208, specular);
    device.SetPixelShaderConstants(0, pixelBlock, kPixelPerFrameBytes, kPixelPerFrameAuto, Matrix::ONE);
    ++m_frame.frameConstantUploads;
}

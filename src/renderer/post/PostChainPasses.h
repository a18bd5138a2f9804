#pragma once
#include "core/math/Vector.h"
#include "platform/Types.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/shaders/ShaderConstantRegistry.h"

class PostProcessor;
struct FullChainDecisions;
struct ReducedChainDecisions;
struct ScenePostParameters;

// The chain's passes, each drawn into the render phase its caller opened.
// A pass whose entry is not ready draws nothing. Render thread.

// Whether the chain can draw this frame's picture: the scene parameters
// exist and the plain and enabled tone-mapping entries of the chain in use
// are ready. Otherwise the frame shows the scene colour as it stands.
bool CanPostProcessingChainDraw(const PostProcessor& post, bool reducedChain);

// Tone mapping (entry 16 + the decided variant) with the colour multiplier;
// the renderer delegate may adjust the custom vectors before the upload.
void RenderToneMapping(PostProcessor& post, const FullChainDecisions& decisions, const Vector& colour);
void RenderFXAAPass(PostProcessor& post, const ScenePostParameters& parameters);
void RenderRGBShiftPass(PostProcessor& post, float amount);
void RenderZoomBlurPass(PostProcessor& post, const ScenePostParameters& parameters);
// The reduced chain's one pass (entry 32 + the decided variant).
void RenderReducedToneMapping(PostProcessor& post, const ScenePostParameters& parameters,
                              const ReducedChainDecisions& decisions);

namespace postchain
{
inline void UploadVertex(RenderingDeviceDirectXPC& device, Vector* registers, u32 count)
{
    device.SetVertexShaderConstants(kShaderBlockPerDrawCall, registers, count * sizeof(Vector), nullptr,
                                    Matrix::ONE);
}

inline void UploadPixel(RenderingDeviceDirectXPC& device, Vector* registers, u32 count)
{
    device.SetPixelShaderConstants(kShaderBlockPerDrawCall, registers, count * sizeof(Vector), nullptr,
                                   Matrix::ONE);
}

inline float ViewportWidth(const RenderingDeviceDirectXPC& device)
{
    return static_cast<float>(device.GetViewportWidth());
}

inline float ViewportHeight(const RenderingDeviceDirectXPC& device)
{
    return static_cast<float>(device.GetViewportHeight());
}

inline void TargetSize(const RenderingDeviceDirectXPC& device, u32 kind, float& width, float& height)
{
    u32 w = 0;
    u32 h = 0;
    device.GetTargetSize(kind, w, h);
    width = static_cast<float>(w);
    height = static_cast<float>(h);
}
} // namespace postchain

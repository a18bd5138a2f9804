#pragma once
// What the post-processing passes share: constant uploads into the
// per-draw-call block and the sizes their constants divide by. Render thread.
#include "core/math/Vector.h"
#include "platform/Types.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/shaders/ShaderConstantRegistry.h"

#include <algorithm>

namespace postpass
{
// `count` registers into the per-draw-call block of the shader in use.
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

// A block of registers laid out as a struct.
inline void UploadVertexBlock(RenderingDeviceDirectXPC& device, void* block, u32 bytes)
{
    device.SetVertexShaderConstants(kShaderBlockPerDrawCall, block, bytes, nullptr, Matrix::ONE);
}

inline void UploadPixelBlock(RenderingDeviceDirectXPC& device, void* block, u32 bytes)
{
    device.SetPixelShaderConstants(kShaderBlockPerDrawCall, block, bytes, nullptr, Matrix::ONE);
}

// The current viewport's size, at least 1: the passes divide by it.
inline float ViewportWidth(const RenderingDeviceDirectXPC& device)
{
    return static_cast<float>(std::max(device.GetViewportWidth(), 1u));
}

inline float ViewportHeight(const RenderingDeviceDirectXPC& device)
{
    return static_cast<float>(std::max(device.GetViewportHeight(), 1u));
}

inline void TargetSize(const RenderingDeviceDirectXPC& device, u32 kind, float& width, float& height)
{
    u32 w = 0;
    u32 h = 0;
    device.GetTargetSize(kind, w, h);
    width = static_cast<float>(w);
    height = static_cast<float>(h);
}
} // namespace postpass

#pragma once
// What the post-processing passes share: constant uploads into the
// per-draw-call block, the sizes their constants divide by, the "Simple"
// shader's block and the release of device objects. Render thread.
#include "core/math/Matrix.h"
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

// (1, 1, e / W, e / H) over the viewport, e the texel-centre offset: the
// texture-coordinate mapping of a screen pass that samples what it covers.
inline Vector ViewportUVOffsets(const RenderingDeviceDirectXPC& device)
{
    const float texel = device.GetTexelCenterOffset();
    return Vector(1.0f, 1.0f, texel / ViewportWidth(device), texel / ViewportHeight(device));
}

inline void TargetSize(const RenderingDeviceDirectXPC& device, u32 kind, float& width, float& height)
{
    u32 w = 0;
    u32 h = 0;
    device.GetTargetSize(kind, w, h);
    width = static_cast<float>(w);
    height = static_cast<float>(h);
}
// The "SimpleVertexPerDrawCall" block: placement, texture-coordinate
// mapping and colour.
struct SimpleVertexConstants
{
    Matrix modelViewProjection = Matrix::ONE;
    Vector mapping{1.0f, 1.0f, 0.0f, 0.0f};
    Vector colour{1.0f, 1.0f, 1.0f, 1.0f};
};
static_assert(sizeof(SimpleVertexConstants) == 96, "SimpleVertexPerDrawCall is six registers");

// Releases a device object and clears the pointer; false when there was
// none.
template <typename T> bool ReleaseObject(T*& object)
{
    if (object == nullptr)
        return false;
    object->Release();
    object = nullptr;
    return true;
}
} // namespace postpass

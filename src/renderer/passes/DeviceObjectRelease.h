#pragma once
// Null-safe releases of the device objects render-side code holds through a
// pointer: each drops what the pointer holds and clears it, so releasing
// twice (or releasing what was never made) does nothing. Render thread only,
// with the device's context current.
#include "rendercore/RenderingTexture.h"
#include "rendercore/device/RDRefCountedObject.h"
#include "rendercore/states/DeviceBuffers.h"

#include <type_traits>

// A shared texture holder: one reference dropped (the holder goes with the
// last one).
inline void ReleaseRenderBuffer(RenderingTexture*& texture)
{
    if (texture != nullptr)
        texture->Release();
    texture = nullptr;
}

// A vertex or index buffer, owned by the pointer: deleted with its GL
// buffer.
template <typename Buffer> void ReleaseDeviceBuffer(Buffer*& buffer)
{
    static_assert(std::is_base_of_v<DeviceGeometryBuffer, Buffer>, "a device vertex or index buffer");
    delete buffer;
    buffer = nullptr;
}

// A declaration, pipeline state or depth-stencil state of the device's
// caches: one reference dropped; the object stays in its cache until the
// device purges unused objects.
template <typename State> void ReleaseStateObject(State*& state)
{
    static_assert(std::is_base_of_v<RDRefCountedObject, State>, "a shared device state object");
    if (state != nullptr)
        state->Release();
    state = nullptr;
}

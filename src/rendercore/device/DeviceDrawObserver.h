#pragma once
#include "platform/Types.h"

class DepthStencilStateBase;
class RenderingPipelineStateBase;
class ShaderObject;
class VertexDeclarationBase;
struct RenderingTexture;

// The state a draw is made with, as the device holds it when the draw is
// asked for. Client vertices and indices are only readable during the call.
struct DeviceDrawRecord
{
    bool Indexed = false;
    u32 PrimitiveType = 0;
    // Indexed draws: the vertices the draw spans and the first index;
    // non-indexed draws: 0 and the first vertex.
    u32 VertexCount = 0;
    u32 Start = 0;
    u32 PrimitiveCount = 0;
    // Null when the draw reads bound buffers.
    const u8* ClientVertices = nullptr;
    u32 ClientVertexStride = 0;
    // Indexed draws from client memory: the indices, read from the first.
    const u16* ClientIndices = nullptr;
    VertexDeclarationBase* Declaration = nullptr;
    // The last pipeline state applied; null once shaders were set one by
    // one after it.
    RenderingPipelineStateBase* PipelineState = nullptr;
    ShaderObject* VertexShader = nullptr;
    ShaderObject* PixelShader = nullptr;
    RenderingTexture* Textures[2] = {};
    u32 SamplerModes[2] = {};
    DepthStencilStateBase* DepthStencilState = nullptr;
    u32 StencilReference = 0;
    // The device's cull-table index; ~0u before one is set.
    u32 CullMode = ~0u;
};

// Hears what a device is asked to do that leaves no trace a caller could
// read back: draws, scissor changes, clears and constant uploads.
// Tools and tests install one to see how drawing code drives the device; the
// device calls it on the render thread, before doing the work, whether or
// not a graphics context is open.
class DeviceDrawObserver
{
public:
    virtual ~DeviceDrawObserver() = default;
    virtual void OnDraw(const DeviceDrawRecord& draw) = 0;
    virtual void OnScissorTest(bool enabled) { (void)enabled; }
    virtual void OnScissorRect(i32 left, i32 top, i32 right, i32 bottom)
    {
        (void)left;
        (void)top;
        (void)right;
        (void)bottom;
    }
    virtual void OnClearStencil() {}
    // A clear of the bound targets, before it is made: `flags` of the
    // device's kClearTarget, kClearZBuffer and kClearStencil, the values
    // cleared to (colour as packed A8R8G8B8), and whether it covers only the
    // viewport (the phases' clears) or the whole targets (the frame's).
    virtual void OnClear(u32 flags, u32 colour, float depth, u8 stencil, bool viewportOnly)
    {
        (void)flags;
        (void)colour;
        (void)depth;
        (void)stencil;
        (void)viewportOnly;
    }
    // A constant block after its auto-constants were filled in.
    virtual void OnShaderConstants(bool pixelStage, u32 blockClass, const void* data, u32 sizeInBytes)
    {
        (void)pixelStage;
        (void)blockClass;
        (void)data;
        (void)sizeInBytes;
    }
};

#pragma once
// A device without a graphics interface for tests of code that builds device
// objects: it records each buffer request (and makes no buffer: creation
// "fails", as the callers must tolerate) and makes plain state objects for
// the device's caches, so their references and cache sizes can be read.
#include "rendercore/device/RenderingDeviceBase.h"
#include "rendercore/states/DepthStencilState.h"
#include "rendercore/states/RenderingPipelineState.h"
#include "rendercore/states/VertexDeclaration.h"

#include <vector>

namespace passtest
{
class RecordingStateDevice final : public RenderingDeviceBase
{
public:
    struct BufferRequest
    {
        bool index;
        u32 length;
        bool dynamic;
        bool managed;
    };

    ~RecordingStateDevice() override { DeleteCachedStateObjects(); }

    const std::vector<BufferRequest>& Buffers() const { return m_buffers; }
    // The lengths of the vertex buffers asked for, in order.
    std::vector<u32> VertexBufferLengths() const
    {
        std::vector<u32> lengths;
        for (const BufferRequest& request : m_buffers)
            if (!request.index)
                lengths.push_back(request.length);
        return lengths;
    }

    DeviceVertexBuffer* CreateVertexBuffer(const void*, u32 length, bool dynamic, bool managed) override
    {
        m_buffers.push_back({false, length, dynamic, managed});
        return nullptr;
    }
    DeviceIndexBuffer* CreateIndexBuffer(const void*, u32 length, bool dynamic, bool managed) override
    {
        m_buffers.push_back({true, length, dynamic, managed});
        return nullptr;
    }
    RenderingTexture* CreateBufferObject(u32, u32, bool) override { return nullptr; }
    void SetTexture(u32, RenderingTexture*, u32) override {}
    bool IsRenderTargetYFlipped() const override { return false; }
    float GetTexelCenterOffset() const override { return 0.0f; }
    void SetViewport(i32, i32, u32, u32, float, float) override {}
    void CopySceneRegion(i32, i32, i32, i32) override {}
    RenderingPipelineStateBase* CreatePipelineState(const PipelineStateKey& key,
                                                    VertexDeclarationBase* declaration) override
    {
        return new RenderingPipelineStateBase(key, declaration);
    }
    VertexDeclarationBase* CreateVertexDeclarationObject(const VertexDeclarationDesc& description) override
    {
        return new VertexDeclarationBase(description);
    }
    DepthStencilStateBase* CreateDepthStencilState(const DepthStencilKey& key) override
    {
        return new DepthStencilStateBase(key);
    }
    void ApplyDepthStencilState() override {}
    bool HasSignedDepthRange() const override { return false; }

private:
    std::vector<BufferRequest> m_buffers;
};
} // namespace passtest

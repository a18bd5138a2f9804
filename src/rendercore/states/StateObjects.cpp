/*
 * Builds the immutable state objects from their keys and keeps alive what they point to. A
 * pipeline state takes its references in the base constructor, then acquires the program for the
 * device shaders its shader objects hold at that moment. UpdateProgramEntry repeats that lookup
 * later and swaps the entry when a device shader was replaced. Depth-stencil states and vertex
 * declarations translate everything once, at construction.
 */
#include "rendercore/shaders/ShaderObject.h"
#include "rendercore/states/DepthStencilState.h"
#include "rendercore/states/DeviceShader.h"
#include "rendercore/states/DeviceStateTables.h"
#include "rendercore/states/RenderingPipelineState.h"
#include "rendercore/states/VertexDeclaration.h"

VertexDeclarationDirectXPC::VertexDeclarationDirectXPC(const VertexDeclarationDesc& description)
    : VertexDeclarationBase(description)
{
    m_layout.Build(description);
}

namespace
{
const DeviceShader* PipelineStateDeviceShader(const ShaderObject* object)
{
    // Fetched anew on each call, because a reload replaces the device shader while the shader
    // object stays the same.
    return object != nullptr ? object->GetDeviceShader() : nullptr;
}
} // namespace

RenderingPipelineStateBase::RenderingPipelineStateBase(const PipelineStateKey& key,
                                                       VertexDeclarationBase* declaration)
    : m_declaration(declaration), m_key(key)
{
    // Each reference taken here is dropped under the same null test in the destructor. The key is
    // never changed in between, so the two stay balanced.
    if (m_declaration != nullptr)
        m_declaration->AddRef();
    if (m_key.vertexShader != nullptr)
        m_key.vertexShader->AddResourceRef();
    if (m_key.pixelShader != nullptr)
        m_key.pixelShader->AddResourceRef();
}

RenderingPipelineStateBase::~RenderingPipelineStateBase()
{
    if (m_declaration != nullptr)
        m_declaration->Release();
    if (m_key.vertexShader != nullptr)
        m_key.vertexShader->ReleaseResourceRef();
    if (m_key.pixelShader != nullptr)
        m_key.pixelShader->ReleaseResourceRef();
}

RenderingPipelineStateDirectXPC::RenderingPipelineStateDirectXPC(const PipelineStateKey& key,
                                                                 VertexDeclarationBase* declaration,
                                                                 GlProgramCache* programs)
    : RenderingPipelineStateBase(key, declaration), m_colorWriteMask(key.GetColorWriteMask()),
      m_programs(programs),
      m_programEntry(programs != nullptr ? programs->Acquire(PipelineStateDeviceShader(key.vertexShader),
                                                             PipelineStateDeviceShader(key.pixelShader))
                                         : nullptr)
{
}

RenderingPipelineStateDirectXPC::~RenderingPipelineStateDirectXPC()
{
    // This body runs before the base destructor, so the program entry goes back while the
    // declaration and the shader owners are still referenced.
    if (m_programs != nullptr)
        m_programs->Release(m_programEntry);
}

GlProgramCache::Entry* RenderingPipelineStateDirectXPC::UpdateProgramEntry()
{
    if (m_programs == nullptr)
        return nullptr;
    const DeviceShader* vertex = PipelineStateDeviceShader(GetKey().vertexShader);
    const DeviceShader* pixel = PipelineStateDeviceShader(GetKey().pixelShader);
    // The usual case: neither device shader changed, so applying the state again costs one
    // comparison and leaves the entry's use count alone.
    if (GlProgramCache::IsEntryOf(m_programEntry, vertex, pixel))
        return m_programEntry;
    // Entries are keyed by device-shader identities, which a reload never
    // reuses: the new pair gets a program of its own, and the previous
    // pair's program goes with its last user.
    GlProgramCache::Entry* entry = m_programs->Acquire(vertex, pixel);
    // The old entry is given up only after the new one is acquired, so m_programEntry never names
    // an entry this state has already released.
    m_programs->Release(m_programEntry);
    m_programEntry = entry;
    return entry;
}

// The enable flags test the raw key bytes, not the translated values. Depth function 2 without
// writes gives less-equal with depth on; an out-of-range 9 reads table entry 0, "always", yet
// still turns depth on because the byte is not 0.
DepthStencilStateDirectXBase::DepthStencilStateDirectXBase(const DepthStencilKey& key)
    : DepthStencilStateBase(key), m_depthFunction(devicestates::CompareFunctionAt(key.depthFunction)),
      m_depthEnable(key.depthFunction != 0 || key.depthWrite != 0),
      m_stencilEnable(key.stencilFailOperation != 0 || key.stencilDepthFailOperation != 0 ||
                      key.stencilPassOperation != 0 || key.stencilFunction != 0),
      m_stencilFunction(devicestates::CompareFunctionAt(key.stencilFunction)),
      m_stencilFail(devicestates::StencilOperationAt(key.stencilFailOperation)),
      m_stencilDepthFail(devicestates::StencilOperationAt(key.stencilDepthFailOperation)),
      m_stencilPass(devicestates::StencilOperationAt(key.stencilPassOperation))
{
}

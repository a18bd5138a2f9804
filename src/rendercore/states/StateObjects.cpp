#include "rendercore/states/DepthStencilState.h"
#include "rendercore/states/DeviceStateTables.h"
#include "rendercore/states/RenderingPipelineState.h"
#include "rendercore/states/ShaderObject.h"
#include "rendercore/states/VertexDeclaration.h"

VertexDeclarationDirectXPC::VertexDeclarationDirectXPC(const VertexDeclarationDesc& description)
    : VertexDeclarationBase(description)
{
    m_layout.Build(description);
}

RenderingPipelineStateBase::RenderingPipelineStateBase(const PipelineStateKey& key,
                                                       VertexDeclarationBase* declaration)
    : m_declaration(declaration), m_key(key)
{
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
      m_programEntry(programs != nullptr ? programs->Acquire(key.vertexShader, key.pixelShader) : nullptr)
{
}

RenderingPipelineStateDirectXPC::~RenderingPipelineStateDirectXPC()
{
    if (m_programs != nullptr)
        m_programs->Release(m_programEntry);
}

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

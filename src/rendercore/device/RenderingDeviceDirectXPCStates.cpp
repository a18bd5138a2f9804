// The desktop device's state objects and texture binding.
#include "rendercore/RenderingTexture.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/gl/GlCore.h"
#include "rendercore/states/RenderingPipelineState.h"
#include "rendercore/states/VertexDeclaration.h"

#include <new>

void RenderingDeviceDirectXPC::SetTexture(u32 stage, RenderingTexture* texture, u32 samplerMode)
{
    if (stage >= GetTextureStageCount())
        return;
    TextureStage& record = m_textureStages[stage];
    if (record.texture == texture && record.samplerMode == samplerMode)
        return;
    record.texture = texture;
    record.samplerMode = samplerMode;
    if (!HasDevice())
        return;
    if (texture == nullptr || !texture->HasTexture())
    {
        m_samplerUnits.Unbind(stage);
        return;
    }
    m_samplerUnits.Bind(stage, texture->GetGlTarget(), texture->GetGlTexture(), samplerMode,
                        texture->IsSrgb());
}

RenderingPipelineStateBase* RenderingDeviceDirectXPC::CreatePipelineState(const PipelineStateKey& key,
                                                                          VertexDeclarationBase* declaration)
{
    // Without a context there is nothing to link: the state keeps no
    // program and draws with it are skipped.
    return new (std::nothrow)
        RenderingPipelineStateDirectXPC(key, declaration, HasDevice() ? &m_programs : nullptr);
}

VertexDeclarationBase*
RenderingDeviceDirectXPC::CreateVertexDeclarationObject(const VertexDeclarationDesc& description)
{
    return new (std::nothrow) VertexDeclarationDirectXPC(description);
}

#pragma once
#include "rendercore/device/RDRefCountedObject.h"
#include "rendercore/gl/GlProgramCache.h"
#include "rendercore/states/PipelineStateKey.h"

class VertexDeclarationBase;

// An immutable pipeline state shared out of the device's cache: shaders,
// blend mode, flag and colour-write enables, with the vertex declaration
// the state was asked for. It holds one reference on the declaration and,
// through the shader objects, one on each shader's owner, all dropped when
// the cache deletes it.
class RenderingPipelineStateBase : public RDRefCountedObject
{
public:
    RenderingPipelineStateBase(const PipelineStateKey& key, VertexDeclarationBase* declaration);
    ~RenderingPipelineStateBase() override;

    const PipelineStateKey& GetKey() const { return m_key; }
    VertexDeclarationBase* GetVertexDeclaration() const { return m_declaration; }

private:
    VertexDeclarationBase* m_declaration;
    PipelineStateKey m_key;
};

// The state as this device applies it: the colour-write mask (1 red, 2
// green, 4 blue, 8 alpha) and the GL program of its shader objects' current
// device shaders from the device's program cache (shared with every state of
// the same pair). A shader object's device shader is replaced by a reload:
// the state then takes the new pair's program when it is next applied and
// drops the old one. A state whose program is missing (a shader absent, a
// failed link) stays usable: draws with it are skipped.
class RenderingPipelineStateDirectXPC : public RenderingPipelineStateBase
{
public:
    RenderingPipelineStateDirectXPC(const PipelineStateKey& key, VertexDeclarationBase* declaration,
                                    GlProgramCache* programs);
    ~RenderingPipelineStateDirectXPC() override;

    u32 GetColorWriteMask() const { return m_colorWriteMask; }
    // The linked program; 0 when draws with this state are skipped.
    u32 GetProgram() const { return m_programEntry != nullptr ? m_programEntry->program : 0; }
    // The program's cache entry; null without both shaders.
    GlProgramCache::Entry* GetProgramEntry() const { return m_programEntry; }
    // Render thread: the entry of the shader objects' device shaders as they
    // are now, re-acquired when either was replaced since the last call.
    GlProgramCache::Entry* UpdateProgramEntry();

private:
    u32 m_colorWriteMask;
    GlProgramCache* m_programs;
    GlProgramCache::Entry* m_programEntry; // held
};

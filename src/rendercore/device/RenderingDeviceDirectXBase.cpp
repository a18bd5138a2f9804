// The draw state of the device: blend and cull modes, pipeline and
// depth-stencil states, geometry binding and draws (client memory through
// streaming buffers), shader compilation, constant registers and the
// buffers the device creates. d3d:: numbers are translated to GL here, at
// the call.
#include "rendercore/device/RenderingDeviceDirectXBase.h"
#include "rendercore/device/DeviceDrawObserver.h"

#include "core/log/GameConsole.h"
#include "rendercore/RenderingTexture.h"
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/gl/GlCore.h"
#include "rendercore/gl/GlShaderStage.h"
#include "rendercore/gl/GlStateTables.h"
#include "rendercore/shaders/ShaderObject.h"
#include "rendercore/states/DepthStencilState.h"
#include "rendercore/states/DeviceBuffers.h"
#include "rendercore/states/DeviceShader.h"
#include "rendercore/states/RenderingPipelineState.h"
#include "rendercore/states/VertexDeclaration.h"

#include <new>
#include <string>

namespace
{
// Kinds of bad arguments, each logged once per device.
enum DrawStateError : u32
{
    // Each value is a bit position in m_loggedDrawStateErrors, so values must stay unique and
    // below 32. Two kinds that shared a value would silence each other's message.
    kDrawErrorCullIndex = 0,
    kDrawErrorBlendMode,
    kDrawErrorDepthStencilEntry,
    kDrawErrorPrimitiveType,
    kDrawErrorBlockClass,
    kDrawErrorVertexRegisters,
    kDrawErrorPixelRegisters,
    kDrawErrorSkinning,
    kDrawErrorClientData,
};

// The cast is unchecked: a declaration of another class would be read as the wrong type, so
// whatever reaches BindDeclaration must be a VertexDeclarationDirectXPC or null, and null is
// handled before this is called.
GlVertexLayout& DrawLayoutOf(VertexDeclarationBase* declaration)
{
    // This device binds only the declarations its own slot made.
    return static_cast<VertexDeclarationDirectXPC*>(declaration)->GetLayout();
}

const void* DrawByteOffset(u64 offset)
{
    // With a buffer bound for indices, GL reads the pointer argument of an indexed draw as a byte
    // offset into that buffer, not as an address.
    return reinterpret_cast<const void*>(static_cast<uintptr_t>(offset));
}

} // namespace

RenderingDeviceDirectXBase::RenderingDeviceDirectXBase()
{
    // The device works from its own copy of the blend table; SetBlendMode reads m_blendTable and
    // not the shared table.
    for (u32 mode = 0; mode < kBlendModes; ++mode)
        m_blendTable[mode] = devicestates::kBlendTable[mode];
}

RenderingDeviceDirectXBase::~RenderingDeviceDirectXBase()
{
    // The cached states hold program entries of this level: delete them
    // while the program cache still exists.
    ReleaseDirectProgram();
    // Gives up the reference held on the bound declaration. The count is dropped even when the
    // context is already gone, since BindDeclaration tests for a device only before its GL calls.
    BindDeclaration(nullptr);
    DeleteCachedStateObjects();
}

void RenderingDeviceDirectXBase::LogDrawStateErrorOnce(u32 kind, const char* message, u32 value)
{
    // Kind 3 gives the mask 8, for example. Only the first value of a kind is logged; later bad
    // values of the same kind stay silent even when they differ.
    const u32 bit = 1u << kind;
    if ((m_loggedDrawStateErrors & bit) != 0)
        return;
    m_loggedDrawStateErrors |= bit;
    GameConsole::PrintMessage(kLogSeverity5, kChannelRenderer, message, value);
}

void RenderingDeviceDirectXBase::ReleaseDrawStateObjects()
{
    ReleaseDirectProgram();
    // The bound objects are linked again, as a pair, at the next draw.
    m_directShaders = true;
    m_shaderPairChanged = true;
    // The marker is ~0 and not 0 because 0 is the identity UseProgram gives to "no program". With
    // 0 here, a first UseProgram(nullptr) would look unchanged and leave m_currentProgram at its
    // old name.
    m_currentProgramIdentity = ~0ull;
    BindDeclaration(nullptr);
    m_indexBuffer = 0;
    m_indexBufferIdentity = 0;
    m_clientVertices = nullptr;
    m_clientIndices = nullptr;
    m_vertexRegisters.Destroy();
    m_pixelRegisters.Destroy();
    m_samplerUnits.Destroy();
    m_clientVertexStream.Destroy();
    m_clientIndexStream.Destroy();
    for (TextureStage& stage : m_textureStages)
        stage = TextureStage();
    // No four-bit mask equals ~0u, so the next ordinary SetColorWriteMask reaches GL. The blend
    // and cull caches below use the same marker, which lies outside their tables.
    m_colorWriteMask = ~0u;
    m_cachedBlendMode = ~0u;
    m_cachedCullMode = ~0u;
    // A new context starts without a polygon offset.
    m_cachedDepthBias = 0.0f;
    m_cachedSlopeDepthBias = 0.0f;
}

// ---- Blend and cull -----------------------------------------------------------

void RenderingDeviceDirectXBase::SetCullMode(u32 index)
{
    if (index == m_cachedCullMode)
        return;
    if (index >= devicestates::kCullTableSize)
    {
        LogDrawStateErrorOnce(kDrawErrorCullIndex, "Cull index %u is not in the cull table", index);
        return;
    }
    if (!HasDevice())
        return;
    // Cached only after the range and device checks. A call made without a device therefore leaves
    // the cache alone, and the same index is still applied once a device exists.
    m_cachedCullMode = index;
    const u32 mode = devicestates::kCullTable[index];
    if (mode == d3d::kCullNone)
    {
        glDisable(GL_CULL_FACE);
        return;
    }
    // With the upper-left origin, a triangle clockwise on screen is
    // clockwise in GL's window coordinates too: clockwise is the front.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    // The table's mode names the winding to discard. Clockwise is the front here, so kCullCw
    // removes GL_FRONT, and any other culling mode removes GL_BACK.
    glCullFace(mode == d3d::kCullCw ? GL_FRONT : GL_BACK);
}

void RenderingDeviceDirectXBase::SetBlendMode(u32 mode)
{
    if (mode == m_cachedBlendMode)
        return;
    if (mode >= kBlendModes)
    {
        LogDrawStateErrorOnce(kDrawErrorBlendMode, "Blend mode %u is not in the blend table", mode);
        return;
    }
    if (!HasDevice())
        return;
    m_cachedBlendMode = mode;
    const devicestates::BlendTableEntry& entry = m_blendTable[mode];
    if (!entry.enable)
    {
        // The factors and equations stay as they were in GL. That has no effect later, because
        // every entry that enables blending sets both again.
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    // glBlendEquation and glBlendFunc set colour and alpha together, so the branch without
    // separate alpha also replaces the alpha settings an earlier separate entry left behind.
    if (entry.separateAlpha)
    {
        glBlendEquationSeparate(glstates::BlendOperation(entry.operation),
                                glstates::BlendOperation(entry.alphaOperation));
        glBlendFuncSeparate(glstates::BlendFactor(entry.source), glstates::BlendFactor(entry.destination),
                            glstates::BlendFactor(entry.alphaSource),
                            glstates::BlendFactor(entry.alphaDestination));
    }
    else
    {
        glBlendEquation(glstates::BlendOperation(entry.operation));
        glBlendFunc(glstates::BlendFactor(entry.source), glstates::BlendFactor(entry.destination));
    }
}

void RenderingDeviceDirectXBase::SetColorWriteMask(u32 mask)
{
    if (mask == m_colorWriteMask || !HasDevice())
        return;
    m_colorWriteMask = mask;
    // Bits 0 to 3 stand for red, green, blue and alpha. A mask of 7 writes the colour and leaves
    // the target's alpha as it is.
    glColorMask((mask & 1u) != 0 ? GL_TRUE : GL_FALSE, (mask & 2u) != 0 ? GL_TRUE : GL_FALSE,
                (mask & 4u) != 0 ? GL_TRUE : GL_FALSE, (mask & 8u) != 0 ? GL_TRUE : GL_FALSE);
}

// ---- Pipeline states and shaders ----------------------------------------------

void RenderingDeviceDirectXBase::UseProgram(const GlProgramCache::Entry* entry)
{
    // The comparison uses the entry's identity and not the GL name, since GL may hand out a
    // deleted program's name again. A null entry has identity 0 and selects program 0, which makes
    // PrepareDraw skip the draws.
    const u64 identity = entry != nullptr ? entry->identity : 0;
    if (identity == m_currentProgramIdentity || !HasDevice())
        return;
    m_currentProgramIdentity = identity;
    m_currentProgram = entry != nullptr ? entry->program : 0;
    glUseProgram(m_currentProgram);
}

void RenderingDeviceDirectXBase::ReleaseDirectProgram()
{
    if (m_directProgram == nullptr)
        return;
    // The release may delete the program: forget that it is in use, so
    // that a later program given the same name is still made current.
    if (m_directProgram->identity == m_currentProgramIdentity)
        m_currentProgramIdentity = ~0ull;
    // The identity test above has to come first: after the release the entry may no longer exist
    // to be read.
    m_programs.Release(m_directProgram);
    m_directProgram = nullptr;
}

void RenderingDeviceDirectXBase::ApplyPipelineState(RenderingPipelineStateBase* state)
{
    if (state == nullptr)
        return;
    // This device's caches hold only its own pipeline states.
    auto* pipeline = static_cast<RenderingPipelineStateDirectXPC*>(state);
    const PipelineStateKey& key = pipeline->GetKey();
    m_vertexShader = key.vertexShader;
    m_pixelShader = key.pixelShader;
    m_appliedPipelineState = state;
    // With m_directShaders off, PrepareDraw does no pair lookup and draws with the program chosen
    // here. A shader reloaded later is picked up at the next ApplyPipelineState, not at the next
    // draw.
    m_directShaders = false;
    m_shaderPairChanged = false;
    // The state's program first, so that a pair bound shader by shader and
    // the state's, when they are one, is not linked again.
    GlProgramCache::Entry* entry = pipeline->UpdateProgramEntry();
    ReleaseDirectProgram();
    // Comes after ReleaseDirectProgram, which may have reset the current identity. If both held
    // the same entry, glUseProgram is simply called once more with the same program.
    UseProgram(entry);
    SetBlendMode(key.blendMode);
    SetColorWriteMask(pipeline->GetColorWriteMask());
}

void RenderingDeviceDirectXBase::SetVertexShaderObject(ShaderObject* shader)
{
    // Only this stage changes. After a pipeline state, its pixel shader stays in place and is
    // paired with the new vertex shader. Linking waits for PrepareDraw, so setting both stages
    // before a draw costs one lookup and not two.
    m_vertexShader = shader;
    m_appliedPipelineState = nullptr;
    m_directShaders = true;
    m_shaderPairChanged = true;
}

void RenderingDeviceDirectXBase::SetPixelShaderObject(ShaderObject* shader)
{
    m_pixelShader = shader;
    m_appliedPipelineState = nullptr;
    m_directShaders = true;
    m_shaderPairChanged = true;
}

u32 RenderingDeviceDirectXBase::CreateVertexShader(const char* source, u32 length, std::string* log)
{
    // Compiling needs a current context. Without a device the result is 0, the same as a failed
    // compile, but `log` is left untouched.
    if (!HasDevice())
        return 0;
    return GlCompileShaderStage(GL_VERTEX_SHADER, "Vertex", source, length, log);
}

u32 RenderingDeviceDirectXBase::CreatePixelShader(const char* source, u32 length, std::string* log)
{
    if (!HasDevice())
        return 0;
    return GlCompileShaderStage(GL_FRAGMENT_SHADER, "Pixel", source, length, log);
}

// ---- Depth-stencil states ------------------------------------------------------

DepthStencilStateBase* RenderingDeviceDirectXBase::CreateDepthStencilState(const DepthStencilKey& key)
{
    return new (std::nothrow) DepthStencilStateDirectXBase(key);
}

void RenderingDeviceDirectXBase::SetDepthStencilState(DepthStencilStateBase* state)
{
    // Selecting the state already in use does nothing at all, so it cannot serve to send the
    // settings to GL again; ApplyDepthStencilState does that.
    if (state == m_currentDepthStencilState)
        return;
    // The test above guarantees that the old and new pointers differ, so this release drops the
    // old state's reference and not the new one's.
    if (m_currentDepthStencilState != nullptr)
        m_currentDepthStencilState->Release();
    m_currentDepthStencilState = state;
    // Null only forgets the state: GL keeps the depth and stencil settings of the previous one
    // until another state is applied.
    if (state == nullptr)
        return;
    state->AddRef();
    ApplyDepthStencilState();
}

void RenderingDeviceDirectXBase::SelectDepthStencilState(u32 mode, u32 variant)
{
    // Both indices are checked separately. A variant that is too large could otherwise still give
    // a flat number inside the table while naming another mode's entry.
    if (mode >= kDepthModes || variant >= kDepthWriteVariants)
    {
        LogDrawStateErrorOnce(kDrawErrorDepthStencilEntry, "Depth-stencil table has no entry %u",
                              mode * kDepthWriteVariants + variant);
        return;
    }
    SetDepthStencilState(m_depthStencilTable[mode][variant]);
}

void RenderingDeviceDirectXBase::ApplyDepthStencilState()
{
    if (m_currentDepthStencilState == nullptr || !HasDevice())
        return;
    // This device's cache holds only its own depth-stencil states.
    const auto* state = static_cast<const DepthStencilStateDirectXBase*>(m_currentDepthStencilState);
    if (state->IsDepthEnabled())
    {
        // A disabled depth test also stops depth writes in GL: "always" with
        // writes keeps the test on with GL_ALWAYS.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(glstates::CompareFunction(state->GetDepthFunction()));
        glDepthMask(state->WritesDepth() ? GL_TRUE : GL_FALSE);
    }
    else
    {
        // The depth mask is not touched here and keeps its last value; with the test off, draws
        // write no depth whatever the mask says.
        glDisable(GL_DEPTH_TEST);
    }
    if (state->IsStencilEnabled())
    {
        const DepthStencilKey& key = state->GetKey();
        glEnable(GL_STENCIL_TEST);
        // The reference value belongs to the device and not to the state's key, so one state can
        // serve many references. It is read at this moment: a changed m_stencilRef takes effect
        // when this method runs again.
        glStencilFunc(glstates::CompareFunction(state->GetStencilFunction()),
                      static_cast<GLint>(m_stencilRef), key.stencilReadMask);
        glStencilOp(glstates::StencilOperation(state->GetStencilFailOperation()),
                    glstates::StencilOperation(state->GetStencilDepthFailOperation()),
                    glstates::StencilOperation(state->GetStencilPassOperation()));
        glStencilMask(key.stencilWriteMask);
    }
    else
    {
        glDisable(GL_STENCIL_TEST);
    }
}

// ---- Buffers ---------------------------------------------------------------------

DeviceVertexBuffer* RenderingDeviceDirectXBase::CreateVertexBuffer(const void* data, u32 length, bool dynamic,
                                                                   bool managed)
{
    // Every GL buffer survives a reset: "managed" asks nothing more.
    (void)managed;
    // An empty buffer is refused without a log line; only a real attempt that fails is logged
    // below.
    if (!HasDevice() || length == 0)
        return nullptr;
    DeviceVertexBuffer* buffer = new (std::nothrow) DeviceVertexBuffer(data, length, dynamic);
    // The object can exist while its GL buffer does not. Such a half-made object is deleted, so a
    // caller gets either null or a buffer with a valid GL name. The caller owns what is returned.
    if (buffer != nullptr && buffer->GetGlBuffer() == 0)
    {
        delete buffer;
        buffer = nullptr;
    }
    if (buffer == nullptr)
        GameConsole::PrintMessage(kLogSeverity5, kChannelRenderer,
                                  "Vertex buffer of %u bytes cannot be created", length);
    return buffer;
}

DeviceIndexBuffer* RenderingDeviceDirectXBase::CreateIndexBuffer(const void* data, u32 length, bool dynamic,
                                                                 bool managed)
{
    (void)managed;
    if (!HasDevice() || length == 0)
        return nullptr;
    DeviceIndexBuffer* buffer = new (std::nothrow) DeviceIndexBuffer(data, length, dynamic);
    // Works as in CreateVertexBuffer: a missing GL name counts as failure, and both kinds of
    // failure end in the one log line below.
    if (buffer != nullptr && buffer->GetGlBuffer() == 0)
    {
        delete buffer;
        buffer = nullptr;
    }
    if (buffer == nullptr)
        GameConsole::PrintMessage(kLogSeverity5, kChannelRenderer,
                                  "Index buffer of %u bytes cannot be created", length);
    return buffer;
}

// ---- Geometry ----------------------------------------------------------------------

void RenderingDeviceDirectXBase::BindDeclaration(VertexDeclarationBase* declaration)
{
    // Rebinding the same declaration leaves the reference count alone, but the vertex array is
    // still bound again below.
    if (declaration != m_boundDeclaration)
    {
        if (declaration != nullptr)
            declaration->AddRef();
        if (m_boundDeclaration != nullptr)
            m_boundDeclaration->Release();
        m_boundDeclaration = declaration;
    }
    if (!HasDevice())
        return;
    if (declaration == nullptr)
    {
        glBindVertexArray(0);
        return;
    }
    GlVertexLayout& layout = DrawLayoutOf(declaration);
    layout.Bind();
    // In GL the index buffer binding is part of the vertex array. Each newly bound array must
    // therefore be given the device's current index buffer, or it would draw with whichever one it
    // had last.
    layout.SetIndexBuffer(m_indexBuffer, m_indexBufferIdentity);
}

void RenderingDeviceDirectXBase::BindIndexBuffer(u32 buffer, u64 identity)
{
    m_indexBuffer = buffer;
    // Buffer 0 is always paired with identity 0, so "no index buffer" has a single form whatever
    // identity the caller passed.
    m_indexBufferIdentity = buffer != 0 ? identity : 0;
    if (m_boundDeclaration != nullptr && HasDevice())
        DrawLayoutOf(m_boundDeclaration).SetIndexBuffer(m_indexBuffer, m_indexBufferIdentity);
}

void RenderingDeviceDirectXBase::SetVertexStreams(VertexDeclarationBase* declaration,
                                                  DeviceVertexBuffer* stream0, DeviceVertexBuffer* stream1,
                                                  u32 offset0, u32 offset1)
{
    // A null m_clientVertices is what sends the draws to the bound buffers. The client stride may
    // stay stale, since it is read only when client vertices are set.
    m_clientVertices = nullptr;
    m_clientIndices = nullptr;
    BindDeclaration(declaration);
    if (declaration == nullptr || !HasDevice())
        return;
    GlVertexLayout& layout = DrawLayoutOf(declaration);
    // A null stream is skipped, not unbound: the declaration's layout keeps whatever that stream
    // was last given.
    if (stream0 != nullptr)
        layout.SetStream(0, stream0->GetGlBuffer(), stream0->GetIdentity(), offset0);
    if (stream1 != nullptr)
        layout.SetStream(1, stream1->GetGlBuffer(), stream1->GetIdentity(), offset1);
}

void RenderingDeviceDirectXBase::SetMeshGeometry(VertexDeclarationBase* declaration,
                                                 DeviceVertexBuffer* stream0, DeviceVertexBuffer* stream1,
                                                 DeviceIndexBuffer* indices)
{
    SetVertexStreams(declaration, stream0, stream1, 0, 0);
    // Without indices the binding is cleared explicitly; otherwise the index buffer of the
    // previous geometry would carry over into this mesh's vertex array.
    if (indices != nullptr)
        BindIndexBuffer(indices->GetGlBuffer(), indices->GetIdentity());
    else
        BindIndexBuffer(0, 0);
    m_clientIndices = nullptr;
}

void RenderingDeviceDirectXBase::SetGeometryBuffers(VertexDeclarationBase* declaration,
                                                    DeviceVertexBuffer* stream0, DeviceVertexBuffer* stream1,
                                                    u32 offset0, u32 offset1)
{
    SetVertexStreams(declaration, stream0, stream1, offset0, offset1);
    if (m_quadIndexBuffer != nullptr)
        BindIndexBuffer(m_quadIndexBuffer->GetGlBuffer(), m_quadIndexBuffer->GetIdentity());
    m_clientIndices = m_quadIndices;
}

void RenderingDeviceDirectXBase::SetClientQuadGeometry(VertexDeclarationBase* declaration,
                                                       const void* vertices)
{
    // Only the pointer is kept. The copy is made inside the draw, so the caller's memory must stay
    // valid and hold the wanted vertices until the last draw that uses it.
    m_clientVertices = static_cast<const u8*>(vertices);
    m_clientVertexStride = vertices != nullptr && declaration != nullptr ? declaration->GetStride(0) : 0;
    BindDeclaration(declaration);
    if (m_quadIndexBuffer != nullptr)
        BindIndexBuffer(m_quadIndexBuffer->GetGlBuffer(), m_quadIndexBuffer->GetIdentity());
    // The shared pointer also acts as a marker: DrawIndexed compares it with m_quadIndices to
    // learn that the indices are already in a GL buffer.
    m_clientIndices = m_quadIndices;
}

void RenderingDeviceDirectXBase::SetClientGeometry(VertexDeclarationBase* declaration, const void* vertices,
                                                   const u16* indices)
{
    m_clientVertices = static_cast<const u8*>(vertices);
    m_clientVertexStride = vertices != nullptr && declaration != nullptr ? declaration->GetStride(0) : 0;
    BindDeclaration(declaration);
    // Clearing the index buffer means m_indexBuffer cannot match the quad buffer, so DrawIndexed
    // streams the caller's indices.
    BindIndexBuffer(0, 0);
    m_clientIndices = indices;
}

// ---- Draws -------------------------------------------------------------------------

bool RenderingDeviceDirectXBase::PrepareDraw()
{
    if (!HasDevice())
        return false;
    const DeviceShader* vertex = m_vertexShader != nullptr ? m_vertexShader->GetDeviceShader() : nullptr;
    const DeviceShader* pixel = m_pixelShader != nullptr ? m_pixelShader->GetDeviceShader() : nullptr;
    // A pair set shader by shader follows its objects' reloads at every draw.
    if (m_directShaders &&
        (m_shaderPairChanged || !GlProgramCache::IsEntryOf(m_directProgram, vertex, pixel)))
    {
        // Acquired before the old reference goes, so that setting the same
        // pair again never relinks it.
        GlProgramCache::Entry* entry = m_programs.Acquire(vertex, pixel);
        ReleaseDirectProgram();
        m_directProgram = entry;
        m_shaderPairChanged = false;
        UseProgram(entry);
    }
    // Catches both routes: a pair just looked up above and a pipeline state whose program is
    // missing or not linked.
    if (m_currentProgram == 0)
    {
        ++m_skippedDraws;
        return false;
    }
    // Register writes so far changed only the CPU copies. They are sent here, once a draw is
    // certain to have a program, so values set before a skipped draw wait for the next one.
    m_vertexRegisters.Upload();
    m_pixelRegisters.Upload();
    return true;
}

void RenderingDeviceDirectXBase::DrawIndexed(u32 primitiveType, u32 vertexCount, u32 startIndex,
                                             u32 primitiveCount)
{
    // Counting and reporting come before any check, so the totals and the observer also include
    // draws that are then rejected or skipped.
    CountDraw(primitiveCount);
    if (m_drawObserver != nullptr)
        ReportDraw(true, primitiveType, vertexCount, startIndex, primitiveCount);
    const u32 mode = glstates::PrimitiveMode(primitiveType);
    if (mode == glstates::kUnknownPrimitive)
    {
        LogDrawStateErrorOnce(kDrawErrorPrimitiveType, "Primitive type %u cannot be drawn", primitiveType);
        return;
    }
    const u32 indexCount = glstates::PrimitiveVertexCount(primitiveType, primitiveCount);
    if (indexCount == 0 || !PrepareDraw())
        return;
    if (m_clientVertices == nullptr)
    {
        // Indices are 16-bit, so start index 6 becomes byte offset 12. vertexCount plays no part
        // on this route.
        glDrawElements(mode, static_cast<GLsizei>(indexCount), GL_UNSIGNED_SHORT,
                       DrawByteOffset(static_cast<u64>(startIndex) * sizeof(u16)));
        return;
    }

    // Client memory: the vertices (and indices other than the shared quad
    // list, which is in a buffer already) are copied into the streaming
    // buffers. The start index does not apply: these draws always read
    // from the first index.
    const u32 stride = m_clientVertexStride;
    // The product needs 64 bits: 200,000,000 vertices of 32 bytes are 6,400,000,000 bytes, which
    // would wrap to 2,105,032,704 in 32 bits and slip under the limit tested below.
    const u64 vertexBytes = static_cast<u64>(vertexCount) * stride;
    if (m_boundDeclaration == nullptr || stride == 0 || m_clientIndices == nullptr ||
        vertexBytes > 0x7FFFFFFFu)
    {
        LogDrawStateErrorOnce(kDrawErrorClientData, "Client-memory draw of %u vertices has no usable data",
                              vertexCount);
        return;
    }
    const u32 vertexOffset =
        m_clientVertexStream.Write(m_clientVertices, static_cast<u32>(vertexBytes), stride);
    if (vertexOffset == GlStreamingBuffer::kWriteFailed)
        return;
    GlVertexLayout& layout = DrawLayoutOf(m_boundDeclaration);
    // The stream is attached at offset 0 and the place of the data is given as a base vertex
    // instead. The attribute setup can then stay the same from draw to draw while the write
    // position moves.
    layout.SetStream(0, m_clientVertexStream.GetBuffer(), m_clientVertexStream.GetIdentity(), 0);
    u32 indexOffset = 0;
    // The copy is skipped only if the indices are the shared quad list, its GL buffer exists and
    // that buffer is the bound one. The draw then reads it from offset 0.
    if (m_clientIndices != m_quadIndices || m_quadIndexBuffer == nullptr ||
        m_indexBuffer != m_quadIndexBuffer->GetGlBuffer())
    {
        indexOffset = m_clientIndexStream.Write(m_clientIndices, indexCount * static_cast<u32>(sizeof(u16)),
                                                sizeof(u16));
        if (indexOffset == GlStreamingBuffer::kWriteFailed)
            return;
        // Set on the layout directly, leaving m_indexBuffer as it was. That member still tells the
        // next draw which buffer the geometry setters chose.
        layout.SetIndexBuffer(m_clientIndexStream.GetBuffer(), m_clientIndexStream.GetIdentity());
    }
    // GL adds the base vertex to every index, so the caller's indices keep counting from 0. Data
    // written at byte 640 with a stride of 32 starts at base vertex 20. The division is exact only
    // while the write offset is a multiple of the stride.
    glDrawElementsBaseVertex(mode, static_cast<GLsizei>(indexCount), GL_UNSIGNED_SHORT,
                             DrawByteOffset(indexOffset), static_cast<GLint>(vertexOffset / stride));
}

void RenderingDeviceDirectXBase::DrawPrimitives(u32 primitiveType, u32 startVertex, u32 primitiveCount)
{
    CountDraw(primitiveCount);
    // The vertex count is reported as 0 here; an observer has to derive it from the primitive type
    // and count.
    if (m_drawObserver != nullptr)
        ReportDraw(false, primitiveType, 0, startVertex, primitiveCount);
    const u32 mode = glstates::PrimitiveMode(primitiveType);
    if (mode == glstates::kUnknownPrimitive)
    {
        LogDrawStateErrorOnce(kDrawErrorPrimitiveType, "Primitive type %u cannot be drawn", primitiveType);
        return;
    }
    const u32 vertexCount = glstates::PrimitiveVertexCount(primitiveType, primitiveCount);
    if (vertexCount == 0 || !PrepareDraw())
        return;
    if (m_clientVertices == nullptr)
    {
        glDrawArrays(mode, static_cast<GLint>(startVertex), static_cast<GLsizei>(vertexCount));
        return;
    }
    const u32 stride = m_clientVertexStride;
    const u64 vertexBytes = static_cast<u64>(vertexCount) * stride;
    if (m_boundDeclaration == nullptr || stride == 0 || vertexBytes > 0x7FFFFFFFu)
    {
        LogDrawStateErrorOnce(kDrawErrorClientData, "Client-memory draw of %u vertices has no usable data",
                              vertexCount);
        return;
    }
    // Unlike the indexed client draw, this one honours the start: only the vertices needed are
    // copied. Start vertex 10 with a stride of 32 begins 320 bytes in.
    const u8* first = m_clientVertices + static_cast<u64>(startVertex) * stride;
    const u32 vertexOffset = m_clientVertexStream.Write(first, static_cast<u32>(vertexBytes), stride);
    if (vertexOffset == GlStreamingBuffer::kWriteFailed)
        return;
    DrawLayoutOf(m_boundDeclaration)
        .SetStream(0, m_clientVertexStream.GetBuffer(), m_clientVertexStream.GetIdentity(), 0);
    // startVertex was used up when the source pointer was chosen, so the first vertex is just the
    // place of the copy in the stream. Adding it again would read past the copied data.
    glDrawArrays(mode, static_cast<GLint>(vertexOffset / stride), static_cast<GLsizei>(vertexCount));
}

// Callers check that m_drawObserver is set. The record shows the state before PrepareDraw, so it
// says nothing about whether a program was found.
void RenderingDeviceDirectXBase::ReportDraw(bool indexed, u32 primitiveType, u32 vertexCount, u32 start,
                                            u32 primitiveCount) const
{
    DeviceDrawRecord draw;
    draw.Indexed = indexed;
    draw.PrimitiveType = primitiveType;
    draw.VertexCount = vertexCount;
    draw.Start = start;
    draw.PrimitiveCount = primitiveCount;
    draw.ClientVertices = m_clientVertices;
    // The stride and the index pointer can be left over from earlier geometry, or set by
    // SetGeometryBuffers for buffered draws. They are reported only when client vertices are in
    // use.
    draw.ClientVertexStride = m_clientVertices != nullptr ? m_clientVertexStride : 0;
    draw.ClientIndices = m_clientVertices != nullptr && indexed ? m_clientIndices : nullptr;
    draw.Declaration = m_boundDeclaration;
    draw.PipelineState = m_appliedPipelineState;
    draw.VertexShader = m_vertexShader;
    draw.PixelShader = m_pixelShader;
    for (u32 stage = 0; stage < 2; ++stage)
    {
        draw.Textures[stage] = m_textureStages[stage].texture;
        draw.SamplerModes[stage] = m_textureStages[stage].samplerMode;
    }
    draw.DepthStencilState = m_currentDepthStencilState;
    draw.StencilReference = m_stencilRef;
    draw.CullMode = m_cachedCullMode;
    m_drawObserver->OnDraw(draw);
}

// ---- Constants ---------------------------------------------------------------------

void RenderingDeviceDirectXBase::SetSkinningMatrices(const float* data, u32 matrixCount)
{
    if (matrixCount == 0 || data == nullptr)
        return;
    // Three registers a matrix, in 64 bits so that a huge count cannot wrap to a small one. The
    // room is 258 - 66 = 192 registers, exactly 64 matrices; 65 would need 195, which is logged
    // and cut to 192.
    const u64 registers = static_cast<u64>(matrixCount) * 3;
    const u32 room = kVertexRegisters - kSkinningStartRegister;
    if (registers > room)
        LogDrawStateErrorOnce(kDrawErrorSkinning, "%u skinning matrices do not fit the vertex registers",
                              matrixCount);
    const u32 written = registers > room ? room : static_cast<u32>(registers);
    // The size is in bytes, 16 for each register of four floats: a full set of 192 registers is
    // 3072 bytes.
    m_vertexRegisters.Write(kSkinningStartRegister, data, written * 16);
}

bool RenderingDeviceDirectXBase::PrepareConstantBlock(u32 blockClass, void* data, u32 sizeInBytes,
                                                      const u32* autoConstants, const Matrix& objectMatrix)
{
    // The limit is the length of kBlockClassStartRegister, which both setters index with
    // blockClass after this returns true.
    if (blockClass >= 3)
    {
        LogDrawStateErrorOnce(kDrawErrorBlockClass, "Constant block class %u has no start register",
                              blockClass);
        return false;
    }
    // Runs on the caller's own block, before the observer and the register file are given it. A
    // null list or null data skips this step but still counts as success.
    if (autoConstants != nullptr && data != nullptr)
        ResolveAutoConstants(static_cast<u8*>(data), autoConstants, objectMatrix, sizeInBytes);
    return true;
}

void RenderingDeviceDirectXBase::SetVertexShaderConstants(u32 blockClass, void* data, u32 sizeInBytes,
                                                          const u32* autoConstants,
                                                          const Matrix& objectMatrix)
{
    if (!PrepareConstantBlock(blockClass, data, sizeInBytes, autoConstants, objectMatrix))
        return;
    // Rounds up to whole registers: 20 bytes take 2. An empty block stops here, uncounted and
    // unseen by the observer.
    const u64 registers = (static_cast<u64>(sizeInBytes) + 15) / 16;
    if (registers == 0)
        return;
    ++m_vertexConstantCalls;
    if (m_drawObserver != nullptr)
        m_drawObserver->OnShaderConstants(false, blockClass, data, sizeInBytes);
    // Class 2 starts at 26 and class 1 at 46, so a class 2 block of more than 20 registers runs
    // into class 1. In the same way, class 1 reaches the skinning matrices at 66 after 20
    // registers.
    const u32 start = kBlockClassStartRegister[blockClass];
    // This test only logs; the full size still goes to Write. For class 1 the limit is 212
    // registers, as 46 + 212 = 258.
    if (start + registers > kVertexRegisters)
        LogDrawStateErrorOnce(kDrawErrorVertexRegisters, "Vertex constants past register %u are dropped",
                              kVertexRegisters);
    m_vertexRegisters.Write(start, data, sizeInBytes);
}

void RenderingDeviceDirectXBase::SetPixelShaderConstants(u32 blockClass, void* data, u32 sizeInBytes,
                                                         const u32* autoConstants, const Matrix& objectMatrix)
{
    if (!PrepareConstantBlock(blockClass, data, sizeInBytes, autoConstants, objectMatrix))
        return;
    // Reaches the register file even for an empty block, which writes
    // nothing.
    ++m_pixelConstantCalls;
    // The observer hears of empty blocks here too, unlike in the vertex setter.
    if (m_drawObserver != nullptr)
        m_drawObserver->OnShaderConstants(true, blockClass, data, sizeInBytes);
    const u64 registers = (static_cast<u64>(sizeInBytes) + 15) / 16;
    const u32 start = kBlockClassStartRegister[blockClass];
    // The pixel file is shorter: a class 1 block may have 178 registers, as 46 + 178 = 224, before
    // this is logged.
    if (start + registers > kPixelRegisters)
        LogDrawStateErrorOnce(kDrawErrorPixelRegisters, "Pixel constants past register %u are dropped",
                              kPixelRegisters);
    m_pixelRegisters.Write(start, data, sizeInBytes);
}

#pragma once
#include "platform/Types.h"

struct VertexDeclarationDesc;

// How one vertex declaration feeds vertex shaders: the GL attribute format of
// each element at its fixed location (states/VertexAttributeLocations.h) and
// one vertex array object that keeps them.
//
// GL 3.3 stores the source buffer of an attribute inside the vertex array, so
// the layout's vertex array also remembers which buffer and offset each of
// the two streams points at and which index buffer it holds: binding the
// same geometry again costs one glBindVertexArray, and only a changed stream
// re-issues its glVertexAttribPointer calls. (A single device vertex array
// re-pointed at every bind costs a call per attribute per bind instead; the
// frame of bench DeviceDrawBench's BM_VertexLayoutScheme runs about 8 %
// faster with an array per declaration.)
// Buffers are told apart by an identity that is never reused (see
// NewBufferIdentity), not by their GL names: GL hands a deleted buffer's name
// to the next buffer while a vertex array may still hold the old one.
//
// Element types: FLOAT1..4 as floats; the colour type as four bytes read in
// BGRA order, normalised; UBYTE4 as integers for blend indices (shaders declare
// them uvec4) and as unnormalised floats otherwise; UBYTE4N, SHORT2N/4N,
// USHORT2N/4N normalised; SHORT2/4 unnormalised; FLOAT16 as half floats;
// UDEC3 and DEC3N as packed 10-10-10-2 (DEC3N normalised).
//
// Only the device binds and changes these arrays, on the render thread,
// with its context current.
class GlVertexLayout
{
public:
    static constexpr u32 kStreams = 2;
    static constexpr u32 kMaxAttributes = 16;

    struct Attribute
    {
        u32 location = 0;
        u32 stream = 0;
        u32 offset = 0;
        u32 components = 0; // 1..4, or GL_BGRA
        u32 glType = 0;
        bool normalized = false;
        bool integer = false;
    };

    GlVertexLayout() = default;
    ~GlVertexLayout();
    GlVertexLayout(const GlVertexLayout&) = delete;
    GlVertexLayout& operator=(const GlVertexLayout&) = delete;

    // Translates the elements up to the first end marker. An element this
    // device cannot feed (an unknown type, a usage without a location, a
    // stream past 1, a location taken by an earlier element) is logged once,
    // here, and left out; the others still work. No GL call.
    void Build(const VertexDeclarationDesc& description);
    u32 GetAttributeCount() const { return m_attributeCount; }
    const Attribute& GetAttribute(u32 index) const { return m_attributes[index]; }
    u32 GetStride(u32 stream) const { return stream < kStreams ? m_strides[stream] : 0; }

    // A process-wide identity for a new GL buffer, never 0 and never reused.
    static u64 NewBufferIdentity();

    // Makes the vertex array current, creating it at the first bind.
    void Bind();
    // The layout must be bound. Points the attributes of `stream` at `buffer`
    // (known by `identity`) + `offset` with the stream's stride; nothing when
    // they point there already or `buffer` is 0.
    void SetStream(u32 stream, u32 buffer, u64 identity, u32 offset);
    // The layout must be bound: the index buffer its draws read (0: none).
    void SetIndexBuffer(u32 buffer, u64 identity);
    // Deletes the vertex array; the next Bind makes a new one.
    void Destroy();

private:
    Attribute m_attributes[kMaxAttributes];
    u32 m_attributeCount = 0;
    u32 m_strides[kStreams] = {};
    u32 m_vertexArray = 0;
    u64 m_streamBuffers[kStreams] = {};
    u32 m_streamOffsets[kStreams] = {};
    u64 m_indexBuffer = 0;
};

/*
 * Turns a vertex declaration into a GL vertex array and keeps the array's buffer bindings up to
 * date. Build records the usable elements, and the first Bind makes the vertex array and enables
 * their locations, so Build has to come before it. SetStream and SetIndexBuffer then change
 * whichever vertex array is bound, so they need this layout's Bind first. They compare buffers by
 * identity, not by GL name, and skip calls that would change nothing.
 */
#include "rendercore/gl/GlVertexLayout.h"

#include "core/log/GameConsole.h"
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/gl/GlCore.h"
#include "rendercore/states/VertexAttributeLocations.h"
#include "rendercore/states/VertexDeclarationDesc.h"

#include <atomic>

namespace
{
// The GL format of a declaration type; false for a type GL cannot read.
bool LayoutFormatOf(u32 type, u32 usage, GlVertexLayout::Attribute& attribute)
{
    // The cases below set these flags just where they differ from false.
    attribute.normalized = false;
    attribute.integer = false;
    switch (type)
    {
    case d3d::kDeclFloat1:
    case d3d::kDeclFloat2:
    case d3d::kDeclFloat3:
    case d3d::kDeclFloat4:
        // Relies on the four float types having consecutive numbers: kDeclFloat3 gives 2 + 1 = 3
        // components.
        attribute.components = type - d3d::kDeclFloat1 + 1;
        attribute.glType = GL_FLOAT;
        return true;
    case d3d::kDeclColor:
        // GL takes GL_BGRA in place of a component count to swap the B, G, R, A bytes into r, g,
        // b, a order. It allows this with unsigned bytes only when they are normalized.
        attribute.components = GL_BGRA;
        attribute.glType = GL_UNSIGNED_BYTE;
        attribute.normalized = true;
        return true;
    case d3d::kDeclUByte4:
        attribute.components = 4;
        attribute.glType = GL_UNSIGNED_BYTE;
        // Blend indices reach the shader as integers, through the integer pointer call in
        // SetStream. Under another usage the bytes are converted to floats without scaling, so 200
        // reads as 200.0.
        attribute.integer = usage == d3d::kUsageBlendIndices;
        return true;
    case d3d::kDeclShort2:
    case d3d::kDeclShort4:
        attribute.components = type == d3d::kDeclShort2 ? 2 : 4;
        attribute.glType = GL_SHORT;
        return true;
    case d3d::kDeclUByte4N:
        attribute.components = 4;
        attribute.glType = GL_UNSIGNED_BYTE;
        attribute.normalized = true;
        return true;
    case d3d::kDeclShort2N:
    case d3d::kDeclShort4N:
        attribute.components = type == d3d::kDeclShort2N ? 2 : 4;
        attribute.glType = GL_SHORT;
        attribute.normalized = true;
        return true;
    case d3d::kDeclUShort2N:
    case d3d::kDeclUShort4N:
        attribute.components = type == d3d::kDeclUShort2N ? 2 : 4;
        attribute.glType = GL_UNSIGNED_SHORT;
        attribute.normalized = true;
        return true;
    case d3d::kDeclUDec3:
        // GL accepts the packed 2_10_10_10 types just with four components (or GL_BGRA), even
        // though the declaration names three.
        attribute.components = 4;
        attribute.glType = GL_UNSIGNED_INT_2_10_10_10_REV;
        return true;
    case d3d::kDeclDec3N:
        attribute.components = 4;
        attribute.glType = GL_INT_2_10_10_10_REV;
        attribute.normalized = true;
        return true;
    case d3d::kDeclFloat16x2:
    case d3d::kDeclFloat16x4:
        attribute.components = type == d3d::kDeclFloat16x2 ? 2 : 4;
        attribute.glType = GL_HALF_FLOAT;
        return true;
    default:
        return false;
    }
}
} // namespace

u64 GlVertexLayout::NewBufferIdentity()
{
    static std::atomic<u64> next{1};
    // Relaxed order is enough because callers need distinct numbers and no ordering with other
    // memory. Counting starts at 1, which leaves 0 to mean "no buffer" in the layout's records.
    return next.fetch_add(1, std::memory_order_relaxed);
}

GlVertexLayout::~GlVertexLayout()
{
    Destroy();
}

void GlVertexLayout::Build(const VertexDeclarationDesc& description)
{
    m_attributeCount = 0;
    m_strides[0] = description.stride0;
    m_strides[1] = description.stride1;
    // One bit per attribute location already used; when two elements map to the same location, the
    // first one keeps it.
    u32 takenLocations = 0;
    for (u32 i = 0; i < VertexDeclarationDesc::kMaxElements; ++i)
    {
        const VertexElement& element = description.elements[i];
        if (element.IsEnd())
            break;
        Attribute attribute;
        attribute.location = vertexattributes::LocationOf(element.usage, element.usageIndex);
        attribute.stream = element.stream;
        attribute.offset = element.offset;
        const bool known = LayoutFormatOf(element.type, element.usage, attribute);
        // The order of the tests matters: kNoLocation is ruled out before the location serves as a
        // shift count.
        if (!known || attribute.location == vertexattributes::kNoLocation || element.stream >= kStreams ||
            (takenLocations & (1u << attribute.location)) != 0)
        {
            GameConsole::PrintMessage(kLogSeverity5, kChannelRenderer,
                                      "Vertex element %u (stream %u, type %u, usage %u, index %u) cannot be "
                                      "fed to shaders and is left out",
                                      i, element.stream, element.type, element.usage, element.usageIndex);
            // The element is left out but the rest keep their declared offsets, so the layout of
            // the others is unaffected.
            continue;
        }
        takenLocations |= 1u << attribute.location;
        m_attributes[m_attributeCount++] = attribute;
    }
}

void GlVertexLayout::Bind()
{
    if (m_vertexArray == 0)
    {
        glGenVertexArrays(1, &m_vertexArray);
        glBindVertexArray(m_vertexArray);
        for (u32 i = 0; i < m_attributeCount; ++i)
            glEnableVertexAttribArray(m_attributes[i].location);
        for (u32 stream = 0; stream < kStreams; ++stream)
        {
            // A new vertex array has no pointers or index buffer. Zero matches no real identity,
            // so the next SetStream for each stream writes its pointers even if the buffer is the
            // one used before Destroy.
            m_streamBuffers[stream] = 0;
            m_streamOffsets[stream] = 0;
        }
        m_indexBuffer = 0;
        return;
    }
    glBindVertexArray(m_vertexArray);
}

void GlVertexLayout::SetStream(u32 stream, u32 buffer, u64 identity, u32 offset)
{
    if (stream >= kStreams || buffer == 0)
        return;
    // The offset counts as well as the identity, since a streaming buffer keeps its identity while
    // its writes land at new offsets.
    if (m_streamBuffers[stream] == identity && m_streamOffsets[stream] == offset)
        return;
    m_streamBuffers[stream] = identity;
    m_streamOffsets[stream] = offset;
    // The pointer calls below record the buffer bound to GL_ARRAY_BUFFER at that moment, so it has
    // to be bound first.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const GLsizei stride = static_cast<GLsizei>(m_strides[stream]);
    for (u32 i = 0; i < m_attributeCount; ++i)
    {
        const Attribute& attribute = m_attributes[i];
        if (attribute.stream != stream)
            continue;
        // With a buffer bound, GL reads this pointer as a byte offset into it: stream data at 96
        // and an element at 12 give 108.
        const void* pointer =
            reinterpret_cast<const void*>(static_cast<uintptr_t>(offset) + attribute.offset);
        if (attribute.integer)
            glVertexAttribIPointer(attribute.location, static_cast<GLint>(attribute.components),
                                   attribute.glType, stride, pointer);
        else
            glVertexAttribPointer(attribute.location, static_cast<GLint>(attribute.components),
                                  attribute.glType, attribute.normalized ? GL_TRUE : GL_FALSE, stride,
                                  pointer);
    }
}

void GlVertexLayout::SetIndexBuffer(u32 buffer, u64 identity)
{
    // Unbinding is recorded as identity 0 whatever the caller passed, so a repeated unbind is
    // skipped and a later real buffer is seen as a change.
    if (buffer == 0)
        identity = 0;
    if (m_indexBuffer == identity)
        return;
    m_indexBuffer = identity;
    // The index buffer binding belongs to the bound vertex array, which is why it is remembered
    // per layout.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
}

// The attributes and strides from Build remain, so a later Bind can make the vertex array again.
void GlVertexLayout::Destroy()
{
    if (m_vertexArray != 0)
    {
        glDeleteVertexArrays(1, &m_vertexArray);
        m_vertexArray = 0;
    }
}

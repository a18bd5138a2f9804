#pragma once
#include "rendercore/device/RDRefCountedObject.h"
#include "rendercore/gl/GlVertexLayout.h"
#include "rendercore/states/VertexDeclarationDesc.h"

// An immutable vertex declaration shared out of the device's cache: the
// description it was made from.
class VertexDeclarationBase : public RDRefCountedObject
{
public:
    explicit VertexDeclarationBase(const VertexDeclarationDesc& description) : m_description(description) {}

    const VertexDeclarationDesc& GetDescription() const { return m_description; }
    u32 GetStride(u32 stream) const
    {
        return stream == 0 ? m_description.stride0 : (stream == 1 ? m_description.stride1 : 0);
    }

private:
    VertexDeclarationDesc m_description;
};

// The declaration as this device binds it: its GL vertex layout, translated
// at construction (no GL call; the vertex array is made at the first bind).
// An element GL cannot read is logged then and left out.
class VertexDeclarationDirectXPC : public VertexDeclarationBase
{
public:
    explicit VertexDeclarationDirectXPC(const VertexDeclarationDesc& description);

    GlVertexLayout& GetLayout() { return m_layout; }

private:
    GlVertexLayout m_layout;
};

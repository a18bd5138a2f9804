#pragma once
#include "platform/Types.h"

// One vertex element: where an attribute lies in which stream and how it is
// stored and used, with the numbers of d3d:: (D3DNumbers.h: DeclType,
// DeclUsage). Eight bytes, no padding: declarations are compared as bytes.
struct VertexElement
{
    u16 stream = 0xFF;
    u16 offset = 0;
    u8 type = 17; // d3d::kDeclUnused
    u8 method = 0;
    u8 usage = 0;
    u8 usageIndex = 0;

    // The end marker: stream 0xFF, type unused, everything else 0.
    static constexpr VertexElement End() { return VertexElement{}; }
    // An element of `stream` read with the default method.
    static constexpr VertexElement Make(u16 stream, u16 offset, u8 type, u8 usage, u8 usageIndex = 0)
    {
        VertexElement element;
        element.stream = stream;
        element.offset = offset;
        element.type = type;
        element.usage = usage;
        element.usageIndex = usageIndex;
        return element;
    }
    bool IsEnd() const { return stream == 0xFF; }
};
static_assert(sizeof(VertexElement) == 8);

// The description and cache key of a vertex declaration: up to 16 elements
// (the first end marker ends the list) and the strides of streams 0 and 1.
// Unused elements stay end markers, so two descriptions of one layout are
// equal byte for byte.
struct VertexDeclarationDesc
{
    static constexpr u32 kMaxElements = 16;

    VertexElement elements[kMaxElements];
    u32 stride0 = 0;
    u32 stride1 = 0;

    // Every element the end marker, both strides 0.
    void Init();
    // The cache order: the 128 element bytes as unsigned bytes, then stride
    // 0, then stride 1. Negative, 0 or positive like memcmp.
    static int Compare(const VertexDeclarationDesc& a, const VertexDeclarationDesc& b);
};
static_assert(sizeof(VertexDeclarationDesc) == 136);

/*
 * Gives the state keys their total orders and converts colour-write masks to bytes and back. Each
 * comparison returns at the first difference, so 0 means that every compared field matches.
 * Addresses and raw bytes decide the orders, which therefore say nothing about what a state does.
 */
#include "rendercore/states/DepthStencilKey.h"
#include "rendercore/states/PipelineStateKey.h"
#include "rendercore/states/VertexDeclarationDesc.h"

#include <cstring>
#include <functional>

void VertexDeclarationDesc::Init()
{
    for (VertexElement& element : elements)
        element = VertexElement::End();
    stride0 = 0;
    stride1 = 0;
}

int VertexDeclarationDesc::Compare(const VertexDeclarationDesc& a, const VertexDeclarationDesc& b)
{
    // memcmp reads the unused elements too, so leftover bytes after the end marker would make
    // equal layouts differ.
    const int elementOrder = std::memcmp(a.elements, b.elements, sizeof(a.elements));
    if (elementOrder != 0)
        return elementOrder;
    // Comparing instead of subtracting keeps the sign right: 0 minus 0xFFFFFFFF would wrap to 1 in
    // u32.
    if (a.stride0 != b.stride0)
        return a.stride0 < b.stride0 ? -1 : 1;
    if (a.stride1 != b.stride1)
        return a.stride1 < b.stride1 ? -1 : 1;
    return 0;
}

void PipelineStateKey::SetColorWriteMask(u32 mask)
{
    writeRed = (mask & 1u) != 0 ? 1 : 0;
    writeGreen = (mask & 2u) != 0 ? 1 : 0;
    writeBlue = (mask & 4u) != 0 ? 1 : 0;
    writeAlpha = (mask & 8u) != 0 ? 1 : 0;
}

u32 PipelineStateKey::GetColorWriteMask() const
{
    // Red 1, green 0, blue 5 and alpha 0 give 1 | 4 = 5.
    return (writeRed != 0 ? 1u : 0u) | (writeGreen != 0 ? 2u : 0u) | (writeBlue != 0 ? 4u : 0u) |
           (writeAlpha != 0 ? 8u : 0u);
}

namespace
{
// Addresses in a total order (std::less holds one where < between unrelated
// pointers does not).
int KeyAddressOrder(const void* a, const void* b)
{
    if (a == b)
        return 0;
    return std::less<const void*>()(a, b) ? -1 : 1;
}

int KeyValueOrder(u32 a, u32 b)
{
    return a == b ? 0 : (a < b ? -1 : 1);
}
} // namespace

int PipelineStateKey::Compare(const VertexDeclarationBase* declarationA, const PipelineStateKey& a,
                              const VertexDeclarationBase* declarationB, const PipelineStateKey& b)
{
    if (const int order = KeyAddressOrder(declarationA, declarationB); order != 0)
        return order;
    if (const int order = KeyAddressOrder(a.vertexShader, b.vertexShader); order != 0)
        return order;
    if (const int order = KeyAddressOrder(a.pixelShader, b.pixelShader); order != 0)
        return order;
    const u32 valuesA[] = {a.blendMode, a.stateFlag, a.writeRed, a.writeGreen, a.writeBlue, a.writeAlpha};
    const u32 valuesB[] = {b.blendMode, b.stateFlag, b.writeRed, b.writeGreen, b.writeBlue, b.writeAlpha};
    for (u32 i = 0; i < 6; ++i)
    {
        // The write bytes are compared raw: red 1 and red 2 both enable red, yet make different
        // keys.
        if (const int order = KeyValueOrder(valuesA[i], valuesB[i]); order != 0)
            return order;
    }
    return 0;
}

int DepthStencilKey::Compare(const DepthStencilKey& a, const DepthStencilKey& b)
{
    return std::memcmp(&a, &b, sizeof(DepthStencilKey));
}

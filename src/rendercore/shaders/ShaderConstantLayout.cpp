/*
 * Holds a block's members as a plain list in declaration order and derives sizes from each
 * member's kind, count and offset.
 */
#include "rendercore/shaders/ShaderConstantLayout.h"

#include <algorithm>

u32 ShaderConstantKindRegisters(u32 kind)
{
    switch (kind)
    {
    case kShaderConstantVector:
        return 1;
    case kShaderConstantMatrix:
        return 4;
    case kShaderConstantRowPair:
        return 2;
    default:
        return 0;
    }
}

void ShaderConstantLayout::AddMember(const char* name, u32 kind, u32 count, u32 offset)
{
    ShaderConstantMember member;
    member.name.Set(name);
    member.kind = kind;
    member.count = count;
    member.offset = offset;
    m_members.push_back(std::move(member));
}

const ShaderConstantMember* ShaderConstantLayout::FindMember(const char* name) const
{
    // With a repeated name, the member declared first is found.
    for (const ShaderConstantMember& member : m_members)
    {
        if (member.name.Equals(name))
            return &member;
    }
    return nullptr;
}

u32 ShaderConstantLayout::GetSize() const
{
    // Offsets need not rise in declaration order, so the furthest end counts, not the last
    // member's: a matrix at 0 and a vector at 64 give 80.
    u32 size = 0;
    for (const ShaderConstantMember& member : m_members)
        size = std::max(size, member.GetEnd());
    return size;
}

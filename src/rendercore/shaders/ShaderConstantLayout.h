#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"

#include <vector>

// The kinds of a constant-block member, in the numbers the layouts use.
enum ShaderConstantKind : u32
{
    kShaderConstantVector = 0,  // four floats: one register
    kShaderConstantMatrix = 1,  // 4 x 4 floats: four registers
    kShaderConstantRowPair = 3, // two rows of four floats: two registers
};

// Registers (16 bytes each) one element of a kind takes; 0 for an unknown kind.
u32 ShaderConstantKindRegisters(u32 kind);

// One named value in a constant block.
struct ShaderConstantMember
{
    NameString name;
    u32 kind = kShaderConstantVector;
    u32 count = 1;  // array elements; 1 for a single value
    u32 offset = 0; // bytes from the start of the block

    // Bytes from the start of the block to the end of the member.
    u32 GetEnd() const { return offset + ShaderConstantKindRegisters(kind) * 16 * count; }
};

// The declared layout of one constant block: its members in declaration
// order. Written on the main thread while the renderer initialises; read
// afterwards.
class ShaderConstantLayout
{
public:
    void AddMember(const char* name, u32 kind, u32 count, u32 offset);
    void Clear() { m_members.clear(); }

    const std::vector<ShaderConstantMember>& GetMembers() const { return m_members; }
    bool IsEmpty() const { return m_members.empty(); }
    // The member of that name, or null.
    const ShaderConstantMember* FindMember(const char* name) const;
    // Bytes from the start to the end of the last-ending member.
    u32 GetSize() const;

private:
    std::vector<ShaderConstantMember> m_members;
};

#pragma once
#include "core/containers/Dynarray.h"
#include "platform/Types.h"

class DeviceShader;

// The device's linked GL programs, one per (vertex shader, pixel shader)
// pair, shared by every pipeline state (and direct shader binding) that uses
// the pair. Entries are counted: pipeline states hold one reference each
// (and the device one for a pair set shader by shader), and the last release
// deletes the program; pipeline states themselves go only when the device
// purges them. Keyed by shader identities, which are never reused.
//
// Before linking, the vertex inputs named in vertexattributes::kLocationNames
// are bound to the device's attribute locations (explicit location
// qualifiers take precedence). After linking, the register blocks "VertexRegisters" and "PixelRegisters"
// are bound to uniform-buffer bindings 0 and 1, and the samplers "s0".."s15"
// to texture units 0..15. A program that declares both blocks gives them
// instance names ("uniform VertexRegisters { vec4 c[258]; } vertexRegisters;"):
// members of blocks without one share a single namespace across the stages,
// and two arrays named c of different sizes do not link.
// Render thread, with the device's context current.
class GlProgramCache
{
public:
    struct Entry
    {
        u64 vertexIdentity = 0;
        u64 pixelIdentity = 0;
        u32 program = 0; // 0 when linking failed: draws with it are skipped
        u32 references = 0;
        // Never reused, unlike GL program names: what the device compares to
        // know whether the program in use changes.
        u64 identity = 0;
    };

    static constexpr u32 kVertexRegisterBinding = 0;
    static constexpr u32 kPixelRegisterBinding = 1;
    static constexpr u32 kSamplerUnits = 16;

    GlProgramCache() = default;
    // Deletes every program.
    ~GlProgramCache();
    GlProgramCache(const GlProgramCache&) = delete;
    GlProgramCache& operator=(const GlProgramCache&) = delete;

    // The pair's entry with one more reference, linked at the first request;
    // null when either shader is missing. A failed link is logged once, with
    // GL's message, and keeps an entry whose program is 0.
    Entry* Acquire(const DeviceShader* vertexShader, const DeviceShader* pixelShader);
    // Whether `entry` is what Acquire gives for the pair: the pair's entry,
    // or null when either shader is missing.
    static bool IsEntryOf(const Entry* entry, const DeviceShader* vertexShader,
                          const DeviceShader* pixelShader);
    // Drops a reference (null: nothing); the last deletes the program and
    // the entry.
    void Release(Entry* entry);
    // Deletes every program and entry; callers must hold none.
    void Clear();
    u32 GetSize() const { return static_cast<u32>(m_entries.Size()); }

private:
    // The position of the first entry not below (vertex, pixel).
    i32 LowerBound(u64 vertex, u64 pixel) const;
    // Links the pair; 0 after logging why.
    static u32 Link(const DeviceShader& vertexShader, const DeviceShader& pixelShader);

    Dynarray<Entry*> m_entries; // ascending by (vertex, pixel) identity
};

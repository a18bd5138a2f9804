#pragma once
#include "platform/Types.h"

// The sixteen texture units the device binds textures to, each with its own
// GL sampler object made at the first binding and bound to the unit for
// good. A unit's sampler keeps what the last sampler mode set, so a mode
// whose filter bits are 3 leaves the unit's filters as they were, and only
// changed parameters are written. New samplers start at the device's
// defaults: wrap, point filters, no sRGB decoding.
//
// sRGB: 8-bit colour textures are stored in sRGB formats, and the sampler
// turns decoding on or off per binding (GL_EXT_texture_sRGB_decode, which
// Mesa offers), so one texture can be read either way as the device's
// callers expect. Formats without sRGB forms ignore the switch.
//
// Code that binds textures outside the device (creating one, say) does it
// on the scratch unit, so the units keep what the device bound.
//
// Render thread, with the device's context current.
class GlSamplerUnits
{
public:
    static constexpr u32 kUnits = 16;
    // The unit past the device's: where texture creation binds.
    static constexpr u32 kScratchUnit = kUnits;

    GlSamplerUnits() = default;
    ~GlSamplerUnits();
    GlSamplerUnits(const GlSamplerUnits&) = delete;
    GlSamplerUnits& operator=(const GlSamplerUnits&) = delete;

    // Binds `texture` (a GL name of `target`) to `unit` and applies the
    // sampler mode and sRGB decoding to the unit's sampler.
    void Bind(u32 unit, u32 target, u32 texture, u32 samplerMode, bool srgbDecode);
    // Unbinds the unit's texture.
    void Unbind(u32 unit);
    // The unit's sampler object (0 before the first binding).
    u32 GetSampler(u32 unit) const { return unit < kUnits ? m_samplers[unit] : 0; }
    // Deletes the samplers and forgets the bindings.
    void Destroy();

    // Makes the scratch unit active.
    static void SelectScratchUnit();

private:
    void Create();

    bool m_created = false;
    u32 m_samplers[kUnits] = {};
    u32 m_targets[kUnits] = {};
    u8 m_address[kUnits] = {}; // bit 0 clamp U, bit 1 clamp V
    u8 m_filter[kUnits] = {};
    u8 m_decode[kUnits] = {};
};

#pragma once
#include "platform/Types.h"

// The display's gamma ramp: for each 8-bit value of the finished picture,
// the 16-bit level shown (0..65535), per colour channel.
struct GammaRamp
{
    static constexpr u32 kEntries = 256;

    u16 red[kEntries] = {};
    u16 green[kEntries] = {};
    u16 blue[kEntries] = {};

    // The ramp that shows every value as stored: entry i is i x 257.
    static GammaRamp Identity();
    bool IsIdentity() const;
    bool operator==(const GammaRamp& other) const;
};

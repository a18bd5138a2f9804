#pragma once
#include "platform/Types.h"

// The multiplier every data mount passes when mounting containers.
inline constexpr u32 kContainerHashMultiplier = 0x5BD1E995u;

// MurmurHash2 (32-bit, shift 24) of `size` bytes with `seed` and the
// multiplier `m`; little-endian words on every host.
u32 MurmurHash2(const void* data, u32 size, u32 seed, u32 m);

// The key of a path inside a container: lower-case ASCII, at most 2,047
// characters. `path` is given without the "/" that begins a path inside a
// mount. Returns the key's length.
u32 MakeContainerKey(const char* path, char* key, u32 keySize);
inline constexpr u32 kMaxContainerKeyLength = 2047;

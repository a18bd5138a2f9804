/*
 * Converts the settings to and from their fixed byte record. Write and Read name the same offsets
 * by hand, so a field that is added or moved has to change in both, and in kStoredBytes if the
 * record grows. The small helpers build each number from single bytes, which keeps the record
 * independent of the host's byte order and struct layout.
 */
#include "renderer/thread/DeviceSettings.h"

#include <cstring>

namespace
{
// Lowest byte first: 1152 (0x480) is stored as 80 04 00 00. The helpers do not check bounds; the
// offsets must stay within the record.
void PutU32(u8* out, u32 offset, u32 value)
{
    for (u32 i = 0; i < 4; ++i)
        out[offset + i] = static_cast<u8>(value >> (8 * i));
}

void PutF32(u8* out, u32 offset, float value)
{
    u32 bits = 0;
    // Copies the bit pattern, so the float reads back exactly; a cast would turn 1.5 into 1.
    std::memcpy(&bits, &value, sizeof(bits));
    PutU32(out, offset, bits);
}

void PutFlag(u8* out, u32 offset, bool value)
{
    out[offset] = value ? 1 : 0;
}

u32 GetU32(const u8* in, u32 offset)
{
    u32 value = 0;
    // Widened before the shift because a u8 promotes to a signed int, where a byte of 0x80 or more
    // shifted by 24 would reach the sign bit.
    for (u32 i = 0; i < 4; ++i)
        value |= static_cast<u32>(in[offset + i]) << (8 * i);
    return value;
}

float GetF32(const u8* in, u32 offset)
{
    const u32 bits = GetU32(in, offset);
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

bool GetFlag(const u8* in, u32 offset)
{
    return in[offset] != 0;
}
} // namespace

void DeviceSettings::Write(u8* out) const
{
    // The gaps after the flag groups (bytes 70-71, 89-91 and 99) are not written below, so without
    // this they would keep whatever `out` held and equal settings could give different records.
    std::memset(out, 0, kStoredBytes);
    PutU32(out, 0, backBufferWidth);
    PutU32(out, 4, backBufferHeight);
    PutU32(out, 8, letterboxX);
    PutU32(out, 12, letterboxY);
    PutU32(out, 16, letterboxWidth);
    PutU32(out, 20, letterboxHeight);
    PutU32(out, 24, renderWidth);
    PutU32(out, 28, renderHeight);
    PutU32(out, 32, windowWidth);
    PutU32(out, 36, windowHeight);
    PutU32(out, 40, refreshRate);
    PutF32(out, 44, letterboxXFraction);
    PutF32(out, 48, letterboxYFraction);
    PutF32(out, 52, letterboxWidthFraction);
    PutF32(out, 56, letterboxHeightFraction);
    PutU32(out, 60, graphicsQualityLevel);
    PutU32(out, 64, shadowMapSize);
    PutFlag(out, 68, shadowMapEnabled);
    PutFlag(out, 69, gpuSync);
    PutF32(out, 72, shadowFilterKernelSize);
    PutF32(out, 76, shadowDepthBias);
    PutF32(out, 80, shadowSlopeDepthBias);
    PutFlag(out, 84, shadowMapFiltering);
    PutFlag(out, 85, outlinesEnabled);
    PutFlag(out, 86, verticalSync);
    PutFlag(out, 87, fullScreen);
    PutFlag(out, 88, standaloneBuild);
    PutF32(out, 92, screenScale);
    PutFlag(out, 96, fakeShadows);
    PutFlag(out, 97, highQuality);
    PutFlag(out, 98, postUpscaleDepthStencil);
    PutF32(out, 100, forcedAspectRatio);
    // The last field fills bytes 104 to 107, which ends the record at kStoredBytes.
    PutF32(out, 104, effectSoftnessDistance);
}

// Replaces every field and takes the numbers as they are, without a range check. `in` must hold
// kStoredBytes; the padding is ignored.
void DeviceSettings::Read(const u8* in)
{
    backBufferWidth = GetU32(in, 0);
    backBufferHeight = GetU32(in, 4);
    letterboxX = GetU32(in, 8);
    letterboxY = GetU32(in, 12);
    letterboxWidth = GetU32(in, 16);
    letterboxHeight = GetU32(in, 20);
    renderWidth = GetU32(in, 24);
    renderHeight = GetU32(in, 28);
    windowWidth = GetU32(in, 32);
    windowHeight = GetU32(in, 36);
    refreshRate = GetU32(in, 40);
    letterboxXFraction = GetF32(in, 44);
    letterboxYFraction = GetF32(in, 48);
    letterboxWidthFraction = GetF32(in, 52);
    letterboxHeightFraction = GetF32(in, 56);
    graphicsQualityLevel = GetU32(in, 60);
    shadowMapSize = GetU32(in, 64);
    shadowMapEnabled = GetFlag(in, 68);
    gpuSync = GetFlag(in, 69);
    shadowFilterKernelSize = GetF32(in, 72);
    shadowDepthBias = GetF32(in, 76);
    shadowSlopeDepthBias = GetF32(in, 80);
    shadowMapFiltering = GetFlag(in, 84);
    outlinesEnabled = GetFlag(in, 85);
    verticalSync = GetFlag(in, 86);
    fullScreen = GetFlag(in, 87);
    standaloneBuild = GetFlag(in, 88);
    screenScale = GetF32(in, 92);
    fakeShadows = GetFlag(in, 96);
    highQuality = GetFlag(in, 97);
    postUpscaleDepthStencil = GetFlag(in, 98);
    forcedAspectRatio = GetF32(in, 100);
    effectSoftnessDistance = GetF32(in, 104);
}

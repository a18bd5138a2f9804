#pragma once
#include "platform/Types.h"

// The device settings the renderer computes on the main thread from the
// configurations and applies on the render thread. The record is also the
// payload of the settings task, so its stored form is fixed: 108 bytes,
// little endian, written and read field by field (the in-memory struct is
// not that form and is never copied as bytes).
struct DeviceSettings
{
    static constexpr u32 kStoredBytes = 108;

    u32 backBufferWidth = 0;
    u32 backBufferHeight = 0;
    // The picture inside the back buffer when a wider window is letterboxed
    // to the forced aspect; the whole back buffer otherwise.
    u32 letterboxX = 0;
    u32 letterboxY = 0; // always 0
    u32 letterboxWidth = 0;
    u32 letterboxHeight = 0;
    u32 renderWidth = 0;
    u32 renderHeight = 0;
    // The back-buffer size, unchanged by letterboxing.
    u32 windowWidth = 0;
    u32 windowHeight = 0;
    u32 refreshRate = 0;
    // The letterbox as fractions of the back buffer.
    float letterboxXFraction = 0.0f;
    float letterboxYFraction = 0.0f;
    float letterboxWidthFraction = 0.0f;
    float letterboxHeightFraction = 0.0f;
    // 0 "Ultra low" .. 4 "Very high".
    u32 graphicsQualityLevel = 0;
    // Texels per side, 0 when shadows are off.
    u32 shadowMapSize = 0;
    bool shadowMapEnabled = false;
    bool gpuSync = false;
    float shadowFilterKernelSize = 0.0f;
    float shadowDepthBias = 0.0f;
    float shadowSlopeDepthBias = 0.0f;
    bool shadowMapFiltering = false;
    bool outlinesEnabled = false;
    bool verticalSync = false;
    bool fullScreen = false;
    bool standaloneBuild = false;
    float screenScale = 0.0f;
    bool fakeShadows = false;
    // Quality level 3 or more.
    bool highQuality = false;
    bool postUpscaleDepthStencil = false;
    // 16/9 when a standalone build forces it, else 0.
    float forcedAspectRatio = 0.0f;
    float effectSoftnessDistance = 0.0f;

    // The stored form into `out` (kStoredBytes, padding zero).
    void Write(u8* out) const;
    // Reads the stored form; flag bytes read as true when not 0.
    void Read(const u8* in);
};

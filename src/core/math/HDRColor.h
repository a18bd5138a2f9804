#pragma once
#include "platform/Types.h"

#include <cstddef>
#include <type_traits>

struct Vector;

// An 8-bit-per-channel colour with an intensity: u8 r, g, b, a then f32
// intensity, 8 bytes, no padding; serialised in this order. As a float
// colour it means (r/255 * intensity, g/255 * intensity, b/255 * intensity,
// a/255). Pure values, callable from any thread.
struct HDRColor
{
    u8 r = 255;
    u8 g = 255;
    u8 b = 255;
    u8 a = 255;
    float intensity = 1.0f;

    constexpr HDRColor() = default;
    constexpr HDRColor(u8 cr, u8 cg, u8 cb, u8 ca, float cIntensity)
        : r(cr), g(cg), b(cb), a(ca), intensity(cIntensity)
    {
    }
    constexpr bool operator==(const HDRColor&) const = default;

    void ToVector(Vector& out) const;
    // ToVector, then r, g, b raised to 2.2 while the renderer works in linear
    // colour space (see ColorSpace.h).
    void ToLinearVector(Vector& out) const;
    // ToVector, then r, g, b raised to 2.2 always.
    void GammaToLinearVector(Vector& out) const;
    // Inverse of ToVector: intensity = max(r, g, b, 1); channels clamped to
    // 0..255 and truncated (non-numbers give 0).
    void FromVector(const Vector& colour);

    // The blends below keep every channel within 0..255 and combine the
    // intensities as stated. `t` is a weight, normally 0..1; channel weights
    // are k = trunc(t * 255 + 0.5).
    // Each channel min(255, this + other); intensities added.
    void AddSaturate(const HDRColor& other);
    // Each channel this * other / 255; intensities multiplied.
    void Modulate(const HDRColor& other);
    // Channels a + (b - a) * k / 255 (exact at t = 0 and t = 1); intensity
    // a + (b - a) * t.
    static void Lerp(HDRColor& out, const HDRColor& from, const HDRColor& to, float t);
    // Channels min(255, k * channel / 255); intensity * t.
    static void Scale(HDRColor& out, const HDRColor& colour, float t);
    // Channels min(255, this + k * channel / 255); intensity += colour's * t.
    void AddScaled(const HDRColor& colour, float t);
};

static_assert(sizeof(HDRColor) == 8 && offsetof(HDRColor, intensity) == 4);
static_assert(std::is_standard_layout_v<HDRColor> && std::is_trivially_copyable_v<HDRColor>);

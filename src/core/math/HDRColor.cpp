/*
 * Converts 8-bit colours with an intensity to and from float vectors, and blends them in integer
 * arithmetic. The gamma variants build on ToVector, and FromVector splits a bright colour into a
 * peak and scaled channels. The weighted blends round their weight for the channels but apply it
 * unrounded to the intensity.
 */
#include "core/math/HDRColor.h"

#include "core/math/ColorSpace.h"
#include "core/math/Vector.h"

#include <algorithm>

namespace
{
// 0..255, truncated; anything that is not a number counts as 0.
u8 FloatToChannel(float value)
{
    // Written as a negated test so that NaN, which fails every ordered comparison, also ends here.
    if (!(value > 0.0f))
    {
        return 0;
    }
    // Capped before the cast, because converting a float that does not fit in u8 is undefined.
    return static_cast<u8>(std::min(value, 255.0f));
}

// Keeps integer channel arithmetic within a byte: weights outside 0..1 would
// otherwise wrap a channel around.
u8 ClampChannel(int value)
{
    return static_cast<u8>(std::clamp(value, 0, 255));
}

// The integer weight k = trunc(t * 255 + 0.5) of the channel blends.
int ChannelWeight(float t)
{
    return static_cast<int>(t * 255.0f + 0.5f);
}

} // namespace

void HDRColor::ToVector(Vector& out) const
{
    constexpr float kInverse255 = 1.0f / 255.0f;
    out = Vector(r * kInverse255 * intensity, g * kInverse255 * intensity, b * kInverse255 * intensity,
                 a * kInverse255);
}

void HDRColor::ToLinearVector(Vector& out) const
{
    ToVector(out);
    if (IsLinearColorSpace())
    {
        RaiseToGamma(out);
    }
}

void HDRColor::GammaToLinearVector(Vector& out) const
{
    ToVector(out);
    RaiseToGamma(out);
}

void HDRColor::FromVector(const Vector& colour)
{
    // The floor of 1 keeps dim colours at intensity 1 and avoids a division by zero for black. For
    // (2, 1, 0.5, 1) the peak is 2 and the scale 127.5, giving channels 255, 127, 63.
    const float peak = std::max({colour.x, colour.y, colour.z, 1.0f});
    intensity = peak;
    const float scale = 255.0f / peak;
    r = FloatToChannel(colour.x * scale);
    g = FloatToChannel(colour.y * scale);
    b = FloatToChannel(colour.z * scale);
    // Alpha carries no intensity, so the peak does not divide it.
    a = FloatToChannel(colour.w * 255.0f);
}

void HDRColor::AddSaturate(const HDRColor& other)
{
    r = ClampChannel(r + other.r);
    g = ClampChannel(g + other.g);
    b = ClampChannel(b + other.b);
    a = ClampChannel(a + other.a);
    intensity += other.intensity;
}

void HDRColor::Modulate(const HDRColor& other)
{
    // The operands promote to int, so the product is not cut to a byte before the division: 128 *
    // 128 / 255 = 64.
    r = static_cast<u8>(r * other.r / 255);
    g = static_cast<u8>(g * other.g / 255);
    b = static_cast<u8>(b * other.b / 255);
    a = static_cast<u8>(a * other.a / 255);
    intensity *= other.intensity;
}

void HDRColor::Lerp(HDRColor& out, const HDRColor& from, const HDRColor& to, float t)
{
    const int k = ChannelWeight(t);
    // At t = 0.5, k is 128, so 0 to 255 gives 128 while 255 to 0 gives 127.
    const auto blend = [k](int x, int y) { return ClampChannel(x + (y - x) * k / 255); };
    out = HDRColor(blend(from.r, to.r), blend(from.g, to.g), blend(from.b, to.b), blend(from.a, to.a),
                   from.intensity + (to.intensity - from.intensity) * t);
}

void HDRColor::Scale(HDRColor& out, const HDRColor& colour, float t)
{
    const int k = ChannelWeight(t);
    const auto scale = [k](int x) { return ClampChannel(k * x / 255); };
    out = HDRColor(scale(colour.r), scale(colour.g), scale(colour.b), scale(colour.a), colour.intensity * t);
}

void HDRColor::AddScaled(const HDRColor& colour, float t)
{
    const int k = ChannelWeight(t);
    const auto add = [k](int x, int y) { return ClampChannel(x + k * y / 255); };
    r = add(r, colour.r);
    g = add(g, colour.g);
    b = add(b, colour.b);
    a = add(a, colour.a);
    intensity += colour.intensity * t;
}

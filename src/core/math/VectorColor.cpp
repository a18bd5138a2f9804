// Colour-space conversions between RGB and HSL on (r, g, b, a) vectors.
#include "core/math/Vector.h"

#include <algorithm>

namespace
{
// One channel of the HSL-to-RGB conversion; t is the hue shifted by the
// channel's third of a turn.
float HueToChannel(float p, float q, float t)
{
    // A single wrap is enough because a hue in 0..1 shifted by a third stays within one turn of
    // the range.
    if (t < 0.0f)
    {
        t += 1.0f;
    }
    else if (t > 1.0f)
    {
        t -= 1.0f;
    }
    // Over one turn the channel climbs from p to q in the first sixth, holds q up to a half, falls
    // back to p by two thirds and stays there.
    if (6.0f * t < 1.0f)
    {
        return p + (q - p) * 6.0f * t;
    }
    if (2.0f * t < 1.0f)
    {
        return q;
    }
    if (3.0f * t < 2.0f)
    {
        return p + (q - p) * (0.666666f - t) * 6.0f;
    }
    return p;
}
} // namespace

void Vector::RGBToHSL()
{
    const float r = x;
    const float g = y;
    const float b = z;
    const float high = std::max({r, g, b});
    const float low = std::min({r, g, b});
    const float lightness = (high + low) * 0.5f;
    const float delta = high - low;
    // Greys have no hue, and leaving early also keeps black and white from dividing zero by zero
    // below.
    if (delta < 0.001f)
    {
        *this = Vector(0.0f, 0.0f, lightness, w);
        return;
    }
    const float saturation = lightness >= 0.5f ? delta / (2.0f - high - low) : delta / (high + low);
    float hue;
    if (high == r)
    {
        // Hue is counted in sixths of a turn; adding 6 keeps it positive when blue exceeds green.
        // (1, 0.5, 0) gives 0.5, stored as 0.0833.
        hue = (g - b) / delta + (g < b ? 6.0f : 0.0f);
    }
    else if (high == g)
    {
        hue = (b - r) / delta + 2.0f;
    }
    else
    {
        hue = (r - g) / delta + 4.0f;
    }
    *this = Vector(hue * 0.16666667f, saturation, lightness, w);
}

void Vector::HSLToRGB()
{
    const float hue = x;
    const float saturation = y;
    const float lightness = z;
    if (saturation == 0.0f)
    {
        *this = Vector(lightness, lightness, lightness, w);
        return;
    }
    const float q =
        lightness >= 0.5f ? lightness + saturation - lightness * saturation : lightness * (1.0f + saturation);
    // p and q are the lowest and highest channel values, with lightness as their mean. Hue 0.0833,
    // saturation 1 and lightness 0.5 give q = 1, p = 0 and the colour (1, 0.5, 0).
    const float p = 2.0f * lightness - q;
    *this = Vector(HueToChannel(p, q, hue + 0.333333f), HueToChannel(p, q, hue),
                   HueToChannel(p, q, hue - 0.333333f), w);
}

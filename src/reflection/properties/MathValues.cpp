/*
 * Holds helpers that write, read, format, parse and compare runs of floats, and the value handling
 * for HDRColor. The colour is 8 bytes in binary, four channel bytes followed by a float. Its text
 * reader accepts two forms and tries the integer form first, because the float form would also
 * match the start of such text.
 */
#include "core/math/HDRColor.h"
#include "reflection/SolidStream.h"
#include "reflection/properties/ValueText.h"
#include "reflection/properties/ValueTraits.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

void WriteFloatRun(SolidWriter& writer, const float* values, int count)
{
    for (int i = 0; i < count; ++i)
    {
        writer.WriteF32(values[i]);
    }
}

bool ReadFloatRun(SolidReader& reader, float* values, int count)
{
    for (int i = 0; i < count; ++i)
    {
        // Stops at the first failure; values read before it stay overwritten.
        if (!reader.ReadF32(values[i]))
        {
            return false;
        }
    }
    return true;
}

u32 FormatFloatRun(const float* values, int count, char* buffer, u32 size)
{
    if (buffer == nullptr || size == 0)
    {
        return 0;
    }
    u32 length = 0;
    buffer[0] = 0;
    for (int i = 0; i < count && length + 1 < size; ++i)
    {
        // The space goes before each value but the first, so none trails: 1 and 0.5 give "1.000000
        // 0.500000", 17 characters. The loop ends once only the terminator's place is left.
        length += FormatValue(buffer + length, size - length, i == 0 ? "%.6f" : " %.6f",
                              static_cast<double>(values[i]));
    }
    return length;
}

int ParseFloatRun(const char* text, float* values, int count)
{
    return ParseFloats(text, values, count);
}

bool FloatRunsEqual(const float* a, const float* b, int count, bool exact)
{
    for (int i = 0; i < count; ++i)
    {
        // The exact test is written as a negated equality so that NaN differs from everything,
        // itself included, while 0 and -0 are equal.
        if (exact ? !(a[i] == b[i]) : !LooseFloatEquals(a[i], b[i]))
        {
            return false;
        }
    }
    return true;
}

static_assert(offsetof(HDRColor, r) == 0 && offsetof(HDRColor, g) == 1 && offsetof(HDRColor, b) == 2 &&
                  offsetof(HDRColor, a) == 3 && offsetof(HDRColor, intensity) == 4 && sizeof(HDRColor) == 8,
              "kRTTISolidAsStored: the colour's bytes are its encoding");

// HDRColor: bytes r, g, b, a then the swappable intensity; text
// "%d %d %d %d %.6f", or four floats converted as a float colour.
template <> void RTTIValueTraits<HDRColor>::Write(SolidWriter& writer, const HDRColor& value)
{
    // The channels go out as bytes because swapping them as one word would reverse their order to
    // a, b, g, r.
    const u8 channels[4] = {value.r, value.g, value.b, value.a};
    writer.WriteBytes(channels, 4);
    writer.WriteF32(value.intensity);
}
template <> bool RTTIValueTraits<HDRColor>::Read(SolidReader& reader, HDRColor& value)
{
    u8 channels[4];
    // The channels are read into a local array, so the colour's own channels change only when both
    // reads succeed.
    if (!reader.ReadBytes(channels, 4) || !reader.ReadF32(value.intensity))
    {
        return false;
    }
    value.r = channels[0];
    value.g = channels[1];
    value.b = channels[2];
    value.a = channels[3];
    return true;
}
template <> u32 RTTIValueTraits<HDRColor>::ToString(const HDRColor& value, char* buffer, u32 size)
{
    return FormatValue(buffer, size, "%d %d %d %d %.6f", value.r, value.g, value.b, value.a,
                       static_cast<double>(value.intensity));
}
template <> void RTTIValueTraits<HDRColor>::FromString(const char* text, HDRColor& value)
{
    if (text == nullptr)
    {
        return;
    }
    int channels[4];
    float intensity = 0.0f;
    // All five numbers must match. "1.0 0.5 0 1" stops at ".0" after one match and falls through
    // to the float form, as do four plain integers. Scanning into locals keeps a partial match out
    // of the value.
    if (std::sscanf(text, "%d %d %d %d %f", &channels[0], &channels[1], &channels[2], &channels[3],
                    &intensity) == 5)
    {
        value.r = static_cast<u8>(channels[0]);
        value.g = static_cast<u8>(channels[1]);
        value.b = static_cast<u8>(channels[2]);
        value.a = static_cast<u8>(channels[3]);
        value.intensity = intensity;
        return;
    }
    Vector colour;
    // Text that fits neither form leaves the value unchanged.
    if (std::sscanf(text, "%f %f %f %f", &colour.x, &colour.y, &colour.z, &colour.w) == 4)
    {
        value.FromVector(colour);
    }
}
template <> bool RTTIValueTraits<HDRColor>::Equals(const HDRColor& a, const HDRColor& b)
{
    // Channels must match exactly; only the intensity is compared loosely.
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a && LooseFloatEquals(a.intensity, b.intensity);
}
template <> void RTTIValueTraits<HDRColor>::Assign(HDRColor& destination, const HDRColor& source)
{
    destination = source;
}
template <> void RTTIValueTraits<HDRColor>::Release(HDRColor&) {}

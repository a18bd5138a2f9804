#pragma once
#include "core/math/BoundingBox4.h"
#include "core/math/Matrix.h"
#include "core/math/Quaternion.h"
#include "core/math/Vector.h"
#include "platform/Types.h"
#include "reflection/SerializationMode.h"

#include <type_traits>

class SolidReader;
class SolidWriter;
class NameString;
class BitVector;
struct StaticBitVector88;
struct SimpleGUID;
struct HDRColor;

// How each value kind of the typed properties is encoded, printed, parsed,
// compared and copied. One specialisation per member type; the property
// templates are written once in terms of these.
//
// RTTIValueInfo<V> gives each kind's constants:
//   kTypeCode      the kind's type code
//   kPlain         arrays of it are copied as one block on a little-endian host
//                  when no byte swap is asked for
//   kMinSolidSize  smallest solid encoding, for checking element counts
// and RTTIValueTraits<V> its operations:
//   Write(writer, value), Read(reader, value) -> bool (value starts empty)
//   ToString(value, buffer, size) -> length, FromString(text, value)
//   Equals(a, b), Assign(destination, source) (the kind's copy rule),
//   Release(value) (frees what a value owns; it becomes empty)

// Member type of text properties: an owned, 0-terminated 8-bit string; null
// is the empty text. Wide text is the same with UTF-16 units.
using RTTIText = char*;
using RTTIWideText = unichar*;

// Type code, whether arrays may copy it as one block, smallest encoding.
template <u32 code, bool plain, u32 minSize> struct RTTIValueInfoOf
{
    static constexpr u32 kTypeCode = code;
    static constexpr bool kPlain = plain;
    static constexpr u32 kMinSolidSize = minSize;
};
template <class V> struct RTTIValueInfo;

// The table of value kinds.
template <> struct RTTIValueInfo<bool> : RTTIValueInfoOf<kTypeBool, false, 1>
{
};
template <> struct RTTIValueInfo<char> : RTTIValueInfoOf<kTypeChar, true, 1>
{
};
template <> struct RTTIValueInfo<i8> : RTTIValueInfoOf<kTypeChar, true, 1>
{
};
template <> struct RTTIValueInfo<u8> : RTTIValueInfoOf<kTypeUnsignedChar, true, 1>
{
};
template <> struct RTTIValueInfo<u16> : RTTIValueInfoOf<kTypeUnsignedShort, true, 2>
{
};
// One UTF-16 code unit, stored and typed as an unsigned 16-bit value.
template <> struct RTTIValueInfo<char16_t> : RTTIValueInfoOf<kTypeUnsignedShort, true, 2>
{
};
template <> struct RTTIValueInfo<i32> : RTTIValueInfoOf<kTypeInt, true, 4>
{
};
template <> struct RTTIValueInfo<u32> : RTTIValueInfoOf<kTypeUnsignedInt, true, 4>
{
};
template <> struct RTTIValueInfo<float> : RTTIValueInfoOf<kTypeFloat, true, 4>
{
};
template <> struct RTTIValueInfo<RTTIText> : RTTIValueInfoOf<kTypeText, false, 1>
{
};
template <> struct RTTIValueInfo<RTTIWideText> : RTTIValueInfoOf<kTypeWideText, false, 2>
{
};
template <> struct RTTIValueInfo<NameString> : RTTIValueInfoOf<kTypeNameString, false, 1>
{
};
template <> struct RTTIValueInfo<SimpleGUID> : RTTIValueInfoOf<kTypeGUID, false, 16>
{
};
template <> struct RTTIValueInfo<Vector> : RTTIValueInfoOf<kTypeVector, true, 16>
{
};
template <> struct RTTIValueInfo<Vector2> : RTTIValueInfoOf<kTypeVector2, false, 8>
{
};
template <> struct RTTIValueInfo<Vector3> : RTTIValueInfoOf<kTypeVector3, false, 12>
{
};
template <> struct RTTIValueInfo<Quaternion> : RTTIValueInfoOf<kTypeQuaternion, false, 16>
{
};
template <> struct RTTIValueInfo<Matrix> : RTTIValueInfoOf<kTypeMatrix, false, 64>
{
};
template <> struct RTTIValueInfo<BoundingBox4> : RTTIValueInfoOf<kTypeBoundingBox4, false, 32>
{
};
template <> struct RTTIValueInfo<HDRColor> : RTTIValueInfoOf<kTypeHDRColor, true, 8>
{
};
template <> struct RTTIValueInfo<BitVector> : RTTIValueInfoOf<kTypeBitVector, false, 4>
{
};
template <> struct RTTIValueInfo<StaticBitVector88> : RTTIValueInfoOf<kTypeStaticBitVector, false, 12>
{
};

// Kinds whose solid encoding, on a little-endian host without byte swap, is
// the value's own bytes (no padding, nothing swapped on read): the cached
// plans copy runs of such members, and arrays of them, as one block. The
// records' layouts are checked where their types are complete (*Values.cpp).
template <class V> inline constexpr bool kRTTISolidAsStored = false;
template <> inline constexpr bool kRTTISolidAsStored<char> = true;
template <> inline constexpr bool kRTTISolidAsStored<i8> = true;
template <> inline constexpr bool kRTTISolidAsStored<u8> = true;
template <> inline constexpr bool kRTTISolidAsStored<u16> = true;
template <> inline constexpr bool kRTTISolidAsStored<char16_t> = true;
template <> inline constexpr bool kRTTISolidAsStored<i32> = true;
template <> inline constexpr bool kRTTISolidAsStored<u32> = true;
template <> inline constexpr bool kRTTISolidAsStored<float> = true;
template <> inline constexpr bool kRTTISolidAsStored<Vector> = true;
template <> inline constexpr bool kRTTISolidAsStored<Vector2> = true;
template <> inline constexpr bool kRTTISolidAsStored<Vector3> = true;
template <> inline constexpr bool kRTTISolidAsStored<Quaternion> = true;
template <> inline constexpr bool kRTTISolidAsStored<Matrix> = true;
template <> inline constexpr bool kRTTISolidAsStored<BoundingBox4> = true;
template <> inline constexpr bool kRTTISolidAsStored<HDRColor> = true;
template <> inline constexpr bool kRTTISolidAsStored<SimpleGUID> = true;
template <> inline constexpr bool kRTTISolidAsStored<StaticBitVector88> = true;

// The operations of each kind; the members are defined once per kind in the
// properties/*Values.cpp files.
template <class V> struct RTTIValueTraits : RTTIValueInfo<V>
{
    static void Write(SolidWriter& writer, const V& value);
    static bool Read(SolidReader& reader, V& value);
    static u32 ToString(const V& value, char* buffer, u32 size);
    static void FromString(const char* text, V& value);
    static bool Equals(const V& a, const V& b);
    static void Assign(V& destination, const V& source);
    static void Release(V& value);
};

// Whether V has value traits (is a simple value kind).
template <class V>
concept RTTIValueKind = requires
{
    RTTIValueInfo<V>::kTypeCode;
};

void WriteFloatRun(SolidWriter& writer, const float* values, int count);
bool ReadFloatRun(SolidReader& reader, float* values, int count);
u32 FormatFloatRun(const float* values, int count, char* buffer, u32 size);
int ParseFloatRun(const char* text, float* values, int count);
bool FloatRunsEqual(const float* a, const float* b, int count, bool exact);

// Records that are runs of floats (vectors, quaternion, matrix, box): each
// float swappable in the solid form; text is "%.6f" fields separated by
// single blanks and reads as many "%f" fields as it has (the rest keep their
// value). Exact records need every component equal (a NaN never is); the
// others use the loose float equality.
template <class V, int kCount, bool kExact> struct RTTIFloatRecordTraits : RTTIValueInfo<V>
{
    static_assert(sizeof(V) == sizeof(float) * kCount, "a float record has no padding");

    static float* Floats(V& value) { return reinterpret_cast<float*>(&value); }
    static const float* Floats(const V& value) { return reinterpret_cast<const float*>(&value); }

    static void Write(SolidWriter& writer, const V& value) { WriteFloatRun(writer, Floats(value), kCount); }
    static bool Read(SolidReader& reader, V& value) { return ReadFloatRun(reader, Floats(value), kCount); }
    static u32 ToString(const V& value, char* buffer, u32 size)
    {
        return FormatFloatRun(Floats(value), kCount, buffer, size);
    }
    static void FromString(const char* text, V& value) { ParseFloatRun(text, Floats(value), kCount); }
    static bool Equals(const V& a, const V& b)
    {
        return FloatRunsEqual(Floats(a), Floats(b), kCount, kExact);
    }
    static void Assign(V& destination, const V& source) { destination = source; }
    static void Release(V&) {}
};

template <> struct RTTIValueTraits<Vector> : RTTIFloatRecordTraits<Vector, 4, true>
{
};
template <> struct RTTIValueTraits<Quaternion> : RTTIFloatRecordTraits<Quaternion, 4, true>
{
};
template <> struct RTTIValueTraits<Matrix> : RTTIFloatRecordTraits<Matrix, 16, true>
{
};
template <> struct RTTIValueTraits<BoundingBox4> : RTTIFloatRecordTraits<BoundingBox4, 8, true>
{
};
template <> struct RTTIValueTraits<Vector2> : RTTIFloatRecordTraits<Vector2, 2, false>
{
};
template <> struct RTTIValueTraits<Vector3> : RTTIFloatRecordTraits<Vector3, 3, false>
{
};

// Whole numbers of 1, 2 or 4 bytes: stored little-endian at their width (the
// wider ones swappable); text is the decimal value, signed for the signed
// kinds and char. Text reads the leading integer and keeps its low bytes
// (u32 reads "%u").
template <class V> struct RTTIIntegerTraits : RTTIValueInfo<V>
{
    static_assert(sizeof(V) == 1 || sizeof(V) == 2 || sizeof(V) == 4);

    static void Write(SolidWriter& writer, const V& value);
    static bool Read(SolidReader& reader, V& value);
    static u32 ToString(const V& value, char* buffer, u32 size);
    static void FromString(const char* text, V& value);
    static bool Equals(const V& a, const V& b) { return a == b; }
    static void Assign(V& destination, const V& source) { destination = source; }
    static void Release(V&) {}
};

template <> struct RTTIValueTraits<char> : RTTIIntegerTraits<char>
{
};
template <> struct RTTIValueTraits<i8> : RTTIIntegerTraits<i8>
{
};
template <> struct RTTIValueTraits<u8> : RTTIIntegerTraits<u8>
{
};
template <> struct RTTIValueTraits<u16> : RTTIIntegerTraits<u16>
{
};
template <> struct RTTIValueTraits<char16_t> : RTTIIntegerTraits<char16_t>
{
};
template <> struct RTTIValueTraits<i32> : RTTIIntegerTraits<i32>
{
};
template <> struct RTTIValueTraits<u32> : RTTIIntegerTraits<u32>
{
};

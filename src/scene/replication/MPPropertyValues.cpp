/*
 * Converts typed property values to small unsigned codes and back, and holds the comparison and
 * blending rules for the same types. EncodeMPValue brings a value into the property's range or the
 * world bounds, scales it to an integer and packs the components from the low bits up;
 * DecodeMPValue undoes this. A code carries neither its type nor its range, so both ends must use
 * the same property description and bounds. Every function switches on the property type, so a new
 * type needs a case in each of them wherever the default does not fit. No state is kept between
 * calls.
 */
#include "scene/replication/MPPropertyValues.h"

#include "core/log/GameConsole.h"
#include "core/math/Quaternion.h"
#include "scene/entities/Entity.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kAngleYToBits = 2.8416667f; // 1023 / 360
// 360 / 1023, the inverse of kAngleYToBits.
constexpr float kAngleYFromBits = 0.35190615f;
constexpr float kAngleByteToBits = 0.7083333f; // 255 / 360
// 360 / 255, the inverse of kAngleByteToBits.
constexpr float kAngleByteFromBits = 1.4117647f;
constexpr float kScaleMax = 200.0f;
// 65535 / kScaleMax; change the two together, since decoding divides by 65535 and multiplies by
// kScaleMax.
constexpr float kScaleToBits = 327.675f;

u32 Quantise(float x)
{
    // trunc(x + 0.5) of a value the caller keeps non-negative.
    return x <= 0.0f ? 0u : static_cast<u32>(x + 0.5f);
}

// Maps minimum..maximum onto 0..65535, so one step is span / 65535. Over -100..100 the value 0
// gives 32767.5, which rounds to 32768 and decodes to about 0.0015.
u32 QuantiseOver(float v, float minimum, float maximum)
{
    const float span = maximum - minimum;
    // Written as a negation so that a NaN span is caught along with an empty or inverted one; this
    // also keeps the division below away from zero.
    if (!(span > 0.0f))
        return 0;
    return std::min<u32>(65535u, Quantise((v - minimum) * 65535.0f / span));
}

// With an empty range every code decodes to `minimum`, which matches the 0 that QuantiseOver gives
// for it.
float DequantiseOver(u32 q, float minimum, float maximum)
{
    return minimum + static_cast<float>(q) * (maximum - minimum) / 65535.0f;
}

float Clamp(float v, float minimum, float maximum)
{
    // The argument order matters for NaN: its comparisons are false, so std::min passes it on and
    // std::max then returns `minimum`. The animation progress encodings rely on this, as they have
    // no finite check of their own.
    return std::max(minimum, std::min(v, maximum));
}

// Values exactly on an edge count as inside, and so does NaN, which is why the encoders replace
// non-finite values before they ask.
bool Outside(float v, float minimum, float maximum)
{
    return v < minimum || v > maximum;
}

void LogBounds(const ReplicationBounds& b)
{
    GameConsole::PrintErrorMessage(kChannelNetwork, "Bounds: min (%f %f %f) max (%f %f %f)",
                                   static_cast<double>(b.Min.x), static_cast<double>(b.Min.y),
                                   static_cast<double>(b.Min.z), static_cast<double>(b.Max.x),
                                   static_cast<double>(b.Max.y), static_cast<double>(b.Max.z));
}

float DistanceSquared3(const Vector& a, const Vector& b)
{
    const Vector d = a - b;
    return Vector::Dot3(d, d);
}

// Angles (degrees) of the rotation LoadEulerAngles builds.
Vector EulerFromQuaternion(const Quaternion& q)
{
    constexpr float kToDegrees = 57.29577951308232f;
    const float x = std::atan2(2.0f * (q.w * q.x + q.y * q.z), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    const float s = std::max(-1.0f, std::min(1.0f, 2.0f * (q.w * q.y - q.z * q.x)));
    // asin covers only -90 to 90. A turn of 120 degrees about y therefore comes out as (180, 60,
    // 180), the same rotation written with the other two axes turned over.
    const float y = std::asin(s);
    const float z = std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
    return {WrapAngle(x * kToDegrees), WrapAngle(y * kToDegrees), WrapAngle(z * kToDegrees), 1.0f};
}

float LerpFloat(float a, float b, float t)
{
    return a + (b - a) * t;
}
} // namespace

// The second fmod handles negative input: -30 becomes 330, while 750 goes through 30 and 390 back
// to 30. NaN and infinity become 0.
float WrapAngle(float degrees)
{
    if (!std::isfinite(degrees))
        return 0.0f;
    const float wrapped = std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f);
    // fmod of a tiny negative value can round up to exactly 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

float LerpAngle(float a, float b, float t)
{
    const float from = WrapAngle(a);
    float d = WrapAngle(b) - from;
    // The raw difference lies between -360 and 360; shifting it by a full turn picks the shorter
    // way round. From 350 to 10 it is -340, which becomes 20, so t = 0.5 gives 360, wrapped to 0.
    if (d < -180.0f)
        d += 360.0f;
    else if (d > 180.0f)
        d -= 360.0f;
    return WrapAngle(from + d * t);
}

Vector NormaliseVector(i32 type, const Vector& v)
{
    // The one- and two-axis forms drop z, so a half turn about z has to be folded into the axes
    // that remain: (x, y, 180) is the same rotation as (x + 180, 180 - y, 0). For example (180,
    // 60, 180) is stored as a y of 120.
    const bool flipped = std::fabs(v.z - 180.0f) < 0.1f;
    switch (type)
    {
    case MPPROPTYPE_VEC_ANGLEY:
        return {0.0f, flipped ? 180.0f - WrapAngle(v.y) : WrapAngle(v.y), 0.0f, 1.0f};
    case MPPROPTYPE_VEC_ANGLEXY:
        if (flipped)
            return {WrapAngle(v.x) + 180.0f, 180.0f - WrapAngle(v.y), 0.0f, 1.0f};
        return {WrapAngle(v.x), WrapAngle(v.y), 0.0f, 1.0f};
    case MPPROPTYPE_VEC_ANGLEXYZ:
        return {WrapAngle(v.x), WrapAngle(v.y), WrapAngle(v.z), 1.0f};
    default:
        return {v.x, v.y, v.z, 1.0f};
    }
}

bool MPValuesEqual(i32 type, const MPValue& a, const MPValue& b)
{
    switch (type)
    {
    case MPPROPTYPE_INT:
        return a.Int == b.Int;
    case MPPROPTYPE_BOOL:
        return a.Bool == b.Bool;
    case MPPROPTYPE_FLOAT:
    case MPPROPTYPE_FLOAT_POSY:
    case MPPROPTYPE_FLOAT_ANIM_PROGRESS:
        return std::fabs(a.Float - b.Float) < 0.001f;
    case MPPROPTYPE_ANIM:
        // Playback progress (`Anim.Value`) is left out, so progress alone does not make two
        // animation values unequal.
        return a.Anim.Index == b.Anim.Index && a.Anim.Looping == b.Anim.Looping;
    case MPPROPTYPE_ENTITY:
        // Both the id and the resolved entity have to match, so two values with the same id but
        // different targets are unequal.
        return a.EntityId == b.EntityId && a.EntityRef.Get() == b.EntityRef.Get();
    case MPPROPTYPE_UNKNOWN:
        return true;
    default:
        // The limit applies to the squared distance, so vectors closer than about 0.032 are equal.
        return DistanceSquared3(a.Vec, b.Vec) < 0.001f;
    }
}

// Looser than MPValuesEqual: plain numbers and angles may be off by almost 0.01, and positions by
// almost one unit, because the limit of 1.0 is on the squared distance. For scale, 0.0001 squared
// likewise means a distance of 0.01.
bool MPValuesWithinTolerance(i32 type, const MPValue& a, const MPValue& b)
{
    switch (type)
    {
    case MPPROPTYPE_INT:
        return a.Int == b.Int;
    case MPPROPTYPE_BOOL:
        return a.Bool == b.Bool;
    case MPPROPTYPE_FLOAT:
    case MPPROPTYPE_FLOAT_POSY:
    case MPPROPTYPE_FLOAT_ANIM_PROGRESS:
        return std::fabs(a.Float - b.Float) < 0.01f;
    case MPPROPTYPE_VEC_ANGLEY:
        return std::fabs(a.Vec.y - b.Vec.y) < 0.01f;
    case MPPROPTYPE_VEC_ANGLEXY:
        return std::fabs(a.Vec.x - b.Vec.x) < 0.01f && std::fabs(a.Vec.y - b.Vec.y) < 0.01f;
    case MPPROPTYPE_VEC_ANGLEXYZ:
        return std::fabs(a.Vec.x - b.Vec.x) < 0.01f && std::fabs(a.Vec.y - b.Vec.y) < 0.01f &&
               std::fabs(a.Vec.z - b.Vec.z) < 0.01f;
    case MPPROPTYPE_VEC_SCALE:
        return DistanceSquared3(a.Vec, b.Vec) < 0.0001f;
    case MPPROPTYPE_VEC_POS:
    case kMPPropTypeVecPosXZ:
        return DistanceSquared3(a.Vec, b.Vec) < 1.0f;
    default:
        // Animations, entities and unknown types are never within tolerance, even when both values
        // are identical.
        return false;
    }
}

// The opposite of MPValuesEqual with the same thresholds, so change both together. The exception
// is NaN in a float or vector, for which both functions return false.
bool MPValuesDiffer(i32 type, const MPValue& a, const MPValue& b)
{
    switch (type)
    {
    case MPPROPTYPE_INT:
        return a.Int != b.Int;
    case MPPROPTYPE_BOOL:
        return a.Bool != b.Bool;
    case MPPROPTYPE_FLOAT:
    case MPPROPTYPE_FLOAT_POSY:
    case MPPROPTYPE_FLOAT_ANIM_PROGRESS:
        return std::fabs(a.Float - b.Float) >= 0.001f;
    case MPPROPTYPE_ANIM:
        return a.Anim.Index != b.Anim.Index || a.Anim.Looping != b.Anim.Looping;
    case MPPROPTYPE_ENTITY:
        return a.EntityId != b.EntityId || a.EntityRef.Get() != b.EntityRef.Get();
    case MPPROPTYPE_UNKNOWN:
        return false;
    default:
        return DistanceSquared3(a.Vec, b.Vec) >= 0.001f;
    }
}

MPValue InterpolateMPValue(const MPProperty& p, const MPValue& from, const MPValue& to, float t,
                           const MPProperty* anim)
{
    // Starting from a copy means that whatever a case below does not write, such as x and z of a
    // y-only angle, keeps the `from` value.
    MPValue result = from;
    // A forced target is not blended towards; the result stays at `from`.
    if ((p.Flags & MPPROPFLAG_DISABLELERP) || to.Force)
        return result;
    switch (p.Type)
    {
    case MPPROPTYPE_INT:
        // Adding 0.5 before truncating rounds a non-negative result to the nearest integer: 3 to 6
        // at t = 0.5 gives 4.5 + 0.5, so 5.
        result.Int = static_cast<i32>(
            std::trunc(static_cast<float>(from.Int) + static_cast<float>(to.Int - from.Int) * t + 0.5f));
        break;
    case MPPROPTYPE_FLOAT:
    case MPPROPTYPE_FLOAT_POSY:
        result.Float = LerpFloat(from.Float, to.Float, t);
        break;
    case MPPROPTYPE_FLOAT_ANIM_PROGRESS:
        // Progress values of two different animations have no meaningful midpoint, so the old one
        // is held.
        if (anim && (anim->State & kMPStateAnimIndexChanged))
            result.Float = from.Float;
        else if (anim && (anim->State & kMPStateLooping))
            result.Float = LerpAngle(from.Float * 360.0f, to.Float * 360.0f, t) / 360.0f;
        else
            result.Float = LerpFloat(from.Float, to.Float, t);
        break;
    case MPPROPTYPE_VEC_ANGLEY:
        result.Vec.y = LerpAngle(from.Vec.y, to.Vec.y, t);
        break;
    case MPPROPTYPE_VEC_ANGLEXY:
        result.Vec.x = LerpAngle(from.Vec.x, to.Vec.x, t);
        result.Vec.y = LerpAngle(from.Vec.y, to.Vec.y, t);
        break;
    case MPPROPTYPE_VEC_ANGLEXYZ:
    {
        // The three angles are blended as one rotation, since blending each axis alone would not
        // follow the shortest turn between the two orientations.
        Quaternion a;
        Quaternion b;
        a.LoadEulerAngles(from.Vec);
        b.LoadEulerAngles(to.Vec);
        Quaternion q;
        q.Slerp(a, b, t);
        result.Vec = EulerFromQuaternion(q);
        break;
    }
    case MPPROPTYPE_VEC_SCALE:
    case MPPROPTYPE_VEC_POS:
    case kMPPropTypeVecPosXZ:
        result.Vec = from.Vec + (to.Vec - from.Vec) * t;
        result.Vec.w = 1.0f;
        break;
    default:
        break; // bool, animation, entity: the from value
    }
    return result;
}

u64 EncodeMPValue(const MPProperty& p, const MPValue& v, const ReplicationBounds& b)
{
    switch (p.Type)
    {
    case MPPROPTYPE_INT:
    {
        // Worked out in 64 bits, because a range that spans most of i32 would overflow a 32-bit
        // subtraction. With IntMin -10 the value 5 is sent as 15.
        const i64 clamped = std::clamp<i64>(v.Int, p.IntMin, p.IntMax);
        return static_cast<u32>(clamped - p.IntMin);
    }
    case MPPROPTYPE_FLOAT:
    {
        const float clamped = Clamp(std::isfinite(v.Float) ? v.Float : p.FloatMin, p.FloatMin, p.FloatMax);
        // Needs a `BitCount` below 32 for the shift and a non-zero `FloatStep`. With FloatMin -1
        // and a step of 0.25, the value 0.5 gives code 6. The limit stops a range that is wider
        // than the bit count from spilling into further bits.
        const u32 limit = (1u << p.BitCount) - 1u;
        return std::min(limit, Quantise((clamped - p.FloatMin) / p.FloatStep));
    }
    case MPPROPTYPE_FLOAT_POSY:
    {
        // A non-finite height becomes the lower bound here and so is encoded without an error
        // message.
        float y = std::isfinite(v.Float) ? v.Float : b.Min.y;
        if (Outside(y, b.Min.y, b.Max.y))
        {
            GameConsole::PrintErrorMessage(kChannelNetwork, "Vector posY out of bounds: %f",
                                           static_cast<double>(v.Float));
            LogBounds(b);
            y = Clamp(y, b.Min.y, b.Max.y);
        }
        return QuantiseOver(y, b.Min.y, b.Max.y);
    }
    case MPPROPTYPE_FLOAT_ANIM_PROGRESS:
        return std::min(255u, Quantise(Clamp(v.Float, 0.0f, 1.0f) * 255.0f));
    case MPPROPTYPE_VEC_ANGLEY:
        // The top code 1023 decodes to about 360, the same direction as 0. An angle of 90 gives
        // 255.75, sent as 256 and read back as about 90.09.
        return std::min(1023u, Quantise(WrapAngle(v.Vec.y) * kAngleYToBits));
    case MPPROPTYPE_VEC_ANGLEXY:
    case MPPROPTYPE_VEC_ANGLEXYZ:
    {
        const int axes = p.Type == MPPROPTYPE_VEC_ANGLEXY ? 2 : 3;
        u32 bits = 0;
        // One byte per axis with x lowest, so the two-axis form is 16 bits wide and the three-axis
        // form 24.
        for (int i = 0; i < axes; ++i)
            bits |= std::min(255u, Quantise(WrapAngle(v.Vec[i]) * kAngleByteToBits)) << (8 * i);
        return bits;
    }
    case MPPROPTYPE_BOOL:
        return v.Bool ? 1u : 0u;
    case MPPROPTYPE_ANIM:
    {
        // Bits 0 to 6 hold the index, bit 7 the looping flag and bits 8 to 15 the progress. Index
        // 5, looping, at progress 1.0 gives 133 + 255 * 256 = 65413. The decoder reads index 127
        // as no animation, so only 0 to 126 come back as themselves.
        const u32 index = (v.Anim.Index & 127u) | (v.Anim.Looping ? 128u : 0u);
        return index | (std::min(255u, Quantise(Clamp(v.Anim.Value, 0.0f, 1.0f) * 255.0f)) << 8);
    }
    case MPPROPTYPE_ENTITY:
    {
        // The referenced entity's id now, not when it was set.
        const Entity* target = v.EntityRef.Get();
        return target ? (target->GetMultiplayerId() & 0xFFFu) : NULL_ENTITY_MULTIPLAYER_ID;
    }
    case MPPROPTYPE_VEC_SCALE:
    {
        const Vector& s = v.Vec;
        // The message does not stop the encoding; each component is still limited below.
        if (s.x > kScaleMax || s.y > kScaleMax || s.z > kScaleMax || s.x < 0.0f || s.y < 0.0f || s.z < 0.0f)
            GameConsole::PrintErrorMessage(kChannelNetwork, "Scale vec out of bounds: %f %f %f",
                                           static_cast<double>(s.x), static_cast<double>(s.y),
                                           static_cast<double>(s.z));
        u64 bits = 0;
        for (int i = 0; i < 3; ++i)
        {
            // Infinity is sent as 0, not as kScaleMax. A scale of 1 gives 327.675, sent as 328 and
            // read back as about 1.001.
            const float c = std::isfinite(s[i]) ? Clamp(s[i], 0.0f, kScaleMax) : 0.0f;
            bits |= static_cast<u64>(std::min(65535u, Quantise(c * kScaleToBits))) << (16 * i);
        }
        return bits;
    }
    case MPPROPTYPE_VEC_POS:
    case kMPPropTypeVecPosXZ:
    {
        const bool full = p.Type == MPPROPTYPE_VEC_POS;
        Vector pos = v.Vec;
        for (int i = 0; i < 3; ++i)
        {
            // Done before the bounds test, so a non-finite component alone raises no message.
            if (!std::isfinite(pos[i]))
                pos[i] = b.Min[i];
        }
        const bool outside = Outside(pos.x, b.Min.x, b.Max.x) || Outside(pos.z, b.Min.z, b.Max.z) ||
                             (full && Outside(pos.y, b.Min.y, b.Max.y));
        if (outside)
        {
            if (full)
                GameConsole::PrintErrorMessage(kChannelNetwork, "Vector posXYZ out of bounds: %f %f %f",
                                               static_cast<double>(v.Vec.x), static_cast<double>(v.Vec.y),
                                               static_cast<double>(v.Vec.z));
            else
                GameConsole::PrintErrorMessage(kChannelNetwork, "Vector posXZ out of bounds: %f %f",
                                               static_cast<double>(v.Vec.x), static_cast<double>(v.Vec.z));
            LogBounds(b);
        }
        // Order x, z, y: the horizontal form is the first 32 bits.
        u64 bits = QuantiseOver(Clamp(pos.x, b.Min.x, b.Max.x), b.Min.x, b.Max.x);
        bits |= static_cast<u64>(QuantiseOver(Clamp(pos.z, b.Min.z, b.Max.z), b.Min.z, b.Max.z)) << 16;
        if (full)
            bits |= static_cast<u64>(QuantiseOver(Clamp(pos.y, b.Min.y, b.Max.y), b.Min.y, b.Max.y)) << 32;
        return bits;
    }
    default:
        return 0; // unknown types write nothing
    }
}

MPValue DecodeMPValue(const MPProperty& p, u64 bits, const ReplicationBounds& b, ReplicationWorld* world)
{
    MPValue v;
    // Enough for every type of up to 32 bits; scale and position have components above that and
    // read `bits` directly.
    const u32 q = static_cast<u32>(bits);
    switch (p.Type)
    {
    case MPPROPTYPE_INT:
        v.Int = static_cast<i32>(static_cast<i64>(p.IntMin) + q);
        break;
    case MPPROPTYPE_FLOAT:
        v.Float = p.FloatMin + static_cast<float>(q) * p.FloatStep;
        break;
    case MPPROPTYPE_FLOAT_POSY:
        v.Float = DequantiseOver(q, b.Min.y, b.Max.y);
        break;
    case MPPROPTYPE_FLOAT_ANIM_PROGRESS:
        v.Float = static_cast<float>(q) / 255.0f;
        break;
    case MPPROPTYPE_VEC_ANGLEY:
        v.Vec = {0.0f, static_cast<float>(q) * kAngleYFromBits, 0.0f, 1.0f};
        break;
    case MPPROPTYPE_VEC_ANGLEXY:
    case MPPROPTYPE_VEC_ANGLEXYZ:
        v.Vec = {static_cast<float>(q & 255u) * kAngleByteFromBits,
                 static_cast<float>((q >> 8) & 255u) * kAngleByteFromBits,
                 p.Type == MPPROPTYPE_VEC_ANGLEXYZ ? static_cast<float>((q >> 16) & 255u) * kAngleByteFromBits
                                                   : 0.0f,
                 1.0f};
        break;
    case MPPROPTYPE_BOOL:
        v.Bool = q != 0;
        break;
    case MPPROPTYPE_ANIM:
    {
        const u8 index = static_cast<u8>(q & 127u);
        // Code 127 stands for no animation and is turned back into the program's own constant.
        v.Anim.Index = index == 127 ? kNoAnimationIndex : index;
        v.Anim.Looping = (q & 128u) != 0;
        v.Anim.Value = static_cast<float>((q >> 8) & 255u) / 255.0f;
        break;
    }
    case MPPROPTYPE_ENTITY:
    {
        v.EntityId = static_cast<u16>(q & 0xFFFu);
        // The null id is an expected value, so it skips both the lookup and the message.
        if (v.EntityId == NULL_ENTITY_MULTIPLAYER_ID)
            break;
        Entity* target = world ? world->GetEntityByMID(v.EntityId) : nullptr;
        if (!target)
        {
            GameConsole::PrintMessage(kLogSuccess, kChannelNetwork, "Deserialize: can't find entity mid:%d",
                                      static_cast<int>(v.EntityId));
            // Clearing the id keeps it in step with the null reference stored below. A null
            // `world` ends up here too.
            v.EntityId = NULL_ENTITY_MULTIPLAYER_ID;
        }
        v.EntityRef = target;
        break;
    }
    case MPPROPTYPE_VEC_SCALE:
        for (int i = 0; i < 3; ++i)
            v.Vec[i] = static_cast<float>((bits >> (16 * i)) & 0xFFFFu) * kScaleMax / 65535.0f;
        v.Vec.w = 1.0f;
        break;
    case MPPROPTYPE_VEC_POS:
    case kMPPropTypeVecPosXZ:
        v.Vec.x = DequantiseOver(static_cast<u32>(bits & 0xFFFFu), b.Min.x, b.Max.x);
        v.Vec.z = DequantiseOver(static_cast<u32>((bits >> 16) & 0xFFFFu), b.Min.z, b.Max.z);
        // The horizontal form carries no height, so y is set to 0 and must not be taken for a
        // replicated one.
        v.Vec.y = p.Type == MPPROPTYPE_VEC_POS
                      ? DequantiseOver(static_cast<u32>((bits >> 32) & 0xFFFFu), b.Min.y, b.Max.y)
                      : 0.0f;
        v.Vec.w = 1.0f;
        break;
    default:
        break;
    }
    return v;
}

/*
 * Keeps an entity's replicated values, moves them through a bit stream and plays them back
 * smoothly against network time. Setters store a pending value, which CommitChanged pushes into a
 * newest-first history of four entries and Serialize writes for sending. Deserialize pushes
 * received values into the same history. UpdateEntity then interpolates or briefly extrapolates
 * dirty properties into their current values and hands changes to the world, the animation
 * callbacks and the delegate. A property's index is also its bit in the 64-bit masks, so sender
 * and receiver need the same properties, order and ranges.
 */
#include "scene/replication/MPPropertySet.h"

#include "core/clock/SimulationClock.h"
#include "core/log/GameConsole.h"
#include "core/profiler/Profiler.h"
#include "scene/entities/Entity.h"
#include "scene/replication/MPPropertyValues.h"
#include "scene/replication/ReplicatedPropertyEvents.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace
{
constexpr i32 kScopeReplicatedPropertyCallback = kCounterTestK;
// In microseconds: a received value runs on for at most 0.2 s past its newest entry.
constexpr i64 kExtrapolationLimitUs = 200000;

// Value bytes a property of `type` may need at most in the sender's form
// (integer and float ranges reach 24 bits).
u32 MaxBytesOf(i32 type)
{
    // These are the widths of BitsOf rounded up to whole bytes, so a change there needs the same
    // change here. An angle of 10 bits counts as 2 bytes, for example. AddProperty relies on the
    // sum to keep Serialize within the stream.
    switch (type)
    {
    case MPPROPTYPE_INT:
    case MPPROPTYPE_FLOAT:
    case MPPROPTYPE_VEC_ANGLEXYZ:
        return 3;
    case MPPROPTYPE_FLOAT_POSY:
    case MPPROPTYPE_VEC_ANGLEY:
    case MPPROPTYPE_VEC_ANGLEXY:
    case MPPROPTYPE_ANIM:
    case MPPROPTYPE_ENTITY:
        return 2;
    case MPPROPTYPE_FLOAT_ANIM_PROGRESS:
    case MPPROPTYPE_BOOL:
        return 1;
    case MPPROPTYPE_VEC_SCALE:
    case MPPROPTYPE_VEC_POS:
        return 6;
    case kMPPropTypeVecPosXZ:
        return 4;
    default:
        return 0;
    }
}

// Number of binary digits in n, held between 1 and 24: 101 gives 7, and 0 gives 1 rather than an
// empty field.
i32 BinaryDigits(u64 n)
{
    const i32 digits = 64 - std::countl_zero(n);
    return digits < 1 ? 1 : (digits > 24 ? 24 : digits);
}

// Relies on the vector types having consecutive enum values, 5 to 10; a new vector type must stay
// inside that run. IsFloatType does the same with 2 to 4.
bool IsVectorType(i32 type)
{
    return type >= MPPROPTYPE_VEC_ANGLEY && type <= kMPPropTypeVecPosXZ;
}

bool IsFloatType(i32 type)
{
    return type >= MPPROPTYPE_FLOAT && type <= MPPROPTYPE_FLOAT_ANIM_PROGRESS;
}

// Stores an interpolated value into the current one by the type's rule and
// reports whether it changed.
bool StoreCurrent(MPProperty& p, const MPValue& value)
{
    MPValue& current = p.Current;
    bool changed = false;
    if (p.Type == MPPROPTYPE_INT)
        changed = value.Int != current.Int;
    else if (IsFloatType(p.Type))
        changed = std::fabs(value.Float - current.Float) >= 0.001f;
    else if (IsVectorType(p.Type))
    {
        // The limit applies to the squared distance, so a vector must move about 0.032 units to
        // count. A smaller move leaves the current value alone, and the next comparison is still
        // against the old one, so slow drift adds up until it passes.
        const Vector d = value.Vec - current.Vec;
        changed = Vector::Dot3(d, d) >= 0.001f;
    }
    else if (p.Type == MPPROPTYPE_BOOL)
        changed = value.Bool != current.Bool;
    else if (p.Type == MPPROPTYPE_ENTITY)
        changed = value.EntityRef.Get() != current.EntityRef.Get() || value.EntityId != current.EntityId;
    else if (p.Type == MPPROPTYPE_ANIM)
        changed = value.Anim.Index != current.Anim.Index || value.Anim.Looping != current.Anim.Looping;
    if (changed)
    {
        // The current value keeps its own time stamp; only its contents come from the
        // interpolation.
        const i64 time = current.TimeUs;
        current = value;
        current.TimeUs = time;
    }
    return changed;
}

// Interpolates into the current value; the animation property also records
// its looping and index-change bits for the progress property.
bool InterpolateIntoCurrent(MPProperty& p, const MPValue& from, const MPValue& to, float t,
                            const MPProperty* anim)
{
    if (p.Type == MPPROPTYPE_ANIM)
    {
        // Both bits are rebuilt on each call, so they describe only the latest pair of values.
        // UpdateEntity goes in index order, so only properties placed after the animation see the
        // bits of the same update.
        p.State = static_cast<u8>(p.State & ~(kMPStateLooping | kMPStateAnimIndexChanged));
        if (from.Anim.Looping)
            p.State |= kMPStateLooping;
        if (to.Anim.Index != from.Anim.Index)
            p.State |= kMPStateAnimIndexChanged;
    }
    return StoreCurrent(p, InterpolateMPValue(p, from, to, t, anim));
}
} // namespace

u32 MPProperty::GetScalar() const
{
    // Floats are returned as their raw bits, not converted to a number: 1.0 comes back as
    // 0x3F800000. A vector gives its x alone, and an animation gives its Value, not its index.
    u32 word = 0;
    switch (Type)
    {
    case MPPROPTYPE_INT:
        return static_cast<u32>(Current.Int);
    case MPPROPTYPE_BOOL:
        return Current.Bool ? 1u : 0u;
    case MPPROPTYPE_ENTITY:
        return Current.EntityId;
    case MPPROPTYPE_ANIM:
        std::memcpy(&word, &Current.Anim.Value, 4);
        return word;
    default:
        if (IsVectorType(Type))
            std::memcpy(&word, &Current.Vec.x, 4);
        else
            std::memcpy(&word, &Current.Float, 4);
        return word;
    }
}

// An index outside the list gives null. That covers kNoPropertyIndex too: 255 is beyond the 64
// properties a set can hold, so callers may pass m_animIndex or m_progressIndex without testing
// them first.
MPProperty* MPPropertySet::Get(i32 index)
{
    return index >= 0 && index < m_properties.Size() ? &m_properties[index] : nullptr;
}

const MPProperty* MPPropertySet::Get(i32 index) const
{
    return index >= 0 && index < m_properties.Size() ? &m_properties[index] : nullptr;
}

// Deserialize reads exactly this many bits per value and the stream carries no widths of its own.
// A receiver whose type or range differs would therefore misread this value and those after it.
u32 MPPropertySet::BitsOf(const MPProperty& p)
{
    switch (p.Type)
    {
    case MPPROPTYPE_INT:
    case MPPROPTYPE_FLOAT:
        return static_cast<u32>(p.BitCount);
    case MPPROPTYPE_FLOAT_POSY:
    case MPPROPTYPE_VEC_ANGLEXY:
    case MPPROPTYPE_ANIM:
        return 16;
    case MPPROPTYPE_FLOAT_ANIM_PROGRESS:
        return 8;
    case MPPROPTYPE_VEC_ANGLEY:
        return 10;
    case MPPROPTYPE_VEC_ANGLEXYZ:
        return 24;
    case MPPROPTYPE_VEC_SCALE:
    case MPPROPTYPE_VEC_POS:
        return 48;
    case kMPPropTypeVecPosXZ:
        return 32;
    case MPPROPTYPE_BOOL:
        return 1;
    case MPPROPTYPE_ENTITY:
        return 12;
    default:
        return 0;
    }
}

// Sizes the field by the count of values, then widens IntMax to what the bits can hold. For 0 to
// 100 there are 101 values, so 7 bits and an IntMax of 127. The 64-bit arithmetic keeps the span
// from overflowing; a span over 24 bits lowers IntMax instead, and an inverted range gets one bit.
void MPPropertySet::SetIntRange(MPProperty& p, i32 minimum, i32 maximum)
{
    p.IntMin = minimum;
    const i64 span = static_cast<i64>(maximum) - minimum + 1;
    p.BitCount = BinaryDigits(span > 0 ? static_cast<u64>(span) : 1u);
    p.IntMax = static_cast<i32>(std::min<i64>(static_cast<i64>(minimum) + (i64{1} << p.BitCount) - 1,
                                              std::numeric_limits<i32>::max()));
}

void MPPropertySet::SetFloatRange(MPProperty& p, float minimum, float maximum, float step)
{
    p.FloatMin = minimum;
    p.FloatMax = maximum;
    // A zero, negative or non-number step or range would divide by zero: keep
    // one value's width.
    const float ratio = step > 0.0f ? (maximum - minimum) / step : 0.0f;
    // The cap at 1e9 keeps the conversion to an integer in range; BinaryDigits limits the width to
    // 24 bits anyway.
    const u64 n =
        (std::isfinite(ratio) && ratio > 0.0f) ? static_cast<u64>(std::min(ratio, 1.0e9f)) + 1u : 1u;
    p.BitCount = BinaryDigits(n);
    // The step is refitted so that the highest code lands on the maximum. For 0 to 1 with step
    // 0.25 the ratio is 4, so 5 values need 3 bits; these have 7 intervals, and the step becomes
    // 1/7, finer than asked.
    const float levels = static_cast<float>((u32{1} << p.BitCount) - 1u);
    p.FloatStep = maximum > minimum ? (maximum - minimum) / levels : 1.0f;
}

// Both checks come before the append, so a refused property leaves the set unchanged. Ranges are
// set only afterwards, so an integer or float is counted at its widest, 3 bytes, even if it later
// needs one bit.
i32 MPPropertySet::AddProperty(i32 type, i32 flags)
{
    if (m_properties.Size() >= static_cast<i32>(kMaxMPProperties))
    {
        GameConsole::PrintErrorMessage(kChannelNetwork,
                                       "MPPropertySet::AddProperty - a set holds at most %u properties",
                                       kMaxMPProperties);
        return -1;
    }
    u32 bytes = MaxBytesOf(type);
    for (const MPProperty& p : m_properties)
        bytes += MaxBytesOf(p.Type);
    if (bytes > MPPropertyStream::kValueBytes)
    {
        GameConsole::PrintErrorMessage(kChannelNetwork,
                                       "MPPropertySet::AddProperty - values would need %u bytes, the stream "
                                       "holds %u",
                                       bytes, MPPropertyStream::kValueBytes);
        return -1;
    }
    MPProperty property;
    property.Type = type;
    property.Flags = flags;
    const i32 index = m_properties.Add(property);
    return index;
}

i32 MPPropertySet::AddAnim(i32 flags)
{
    const i32 index = AddProperty(MPPROPTYPE_ANIM, flags);
    if (index < 0)
        return index;
    MPValue value;
    value.Anim = MPAnimValue{};
    Set(index, value, false, MPPROPTYPE_ANIM);
    // UpdateEntity and SetEncAnimData find the animation through this index; a second animation
    // property would take over the role.
    m_animIndex = static_cast<u8>(index);
    return index;
}

i32 MPPropertySet::AddBool(bool value, i32 type, i32 flags)
{
    const i32 index = AddProperty(type, flags);
    if (index >= 0)
        SetBool(index, value, false);
    return index;
}

i32 MPPropertySet::AddEntity(i32 flags)
{
    const i32 index = AddProperty(MPPROPTYPE_ENTITY, flags);
    if (index >= 0)
        SetEntity(index, nullptr);
    return index;
}

i32 MPPropertySet::AddVec(const Vector& value, i32 type, i32 flags)
{
    const i32 index = AddProperty(type, flags);
    if (index >= 0)
        SetVec(index, value, false);
    return index;
}

i32 MPPropertySet::AddInt(i32 value, i32 type, i32 flags, i32 minimum, i32 maximum)
{
    const i32 index = AddProperty(type, flags);
    if (index < 0)
        return index;
    // The range goes in before the value. The forced set leaves the pending value marked, so the
    // first Serialize reports this property in its snap mask.
    SetIntRange(m_properties[index], minimum, maximum);
    SetInt(index, value, true);
    return index;
}

i32 MPPropertySet::AddFloat(float value, i32 type, i32 flags, float minimum, float maximum, float step)
{
    const i32 index = AddProperty(type, flags);
    if (index < 0)
        return index;
    // Only the plain float has an adjustable width; the other float types have fixed ones in
    // BitsOf and ignore the range arguments.
    if (type == MPPROPTYPE_FLOAT)
        SetFloatRange(m_properties[index], minimum, maximum, step);
    SetFloat(index, value, false);
    Commit(index);
    if (type == MPPROPTYPE_FLOAT_ANIM_PROGRESS)
        m_progressIndex = static_cast<u8>(index);
    return index;
}

bool MPPropertySet::SetInt(i32 index, i32 value, bool force)
{
    MPValue v;
    v.Int = value;
    return Set(index, v, force, MPPROPTYPE_INT);
}

bool MPPropertySet::SetBool(i32 index, bool value, bool force)
{
    MPValue v;
    v.Bool = value;
    return Set(index, v, force, MPPROPTYPE_BOOL);
}

bool MPPropertySet::SetFloat(i32 index, float value, bool force)
{
    MPValue v;
    v.Float = value;
    return Set(index, v, force, MPPROPTYPE_FLOAT);
}

bool MPPropertySet::SetVec(i32 index, const Vector& value, bool force)
{
    const MPProperty* p = Get(index);
    if (!p)
        return false;
    MPValue v;
    // The vector is normalised for its type before Set compares it, so the equality test there
    // works on the form that is stored. The kind passed next stands for all vector types, as
    // MPPROPTYPE_FLOAT does for all float types.
    v.Vec = NormaliseVector(p->Type, value);
    return Set(index, v, force, MPPROPTYPE_VEC_POS);
}

bool MPPropertySet::SetAnim(i32 index, const MPAnimValue& value)
{
    MPValue v;
    v.Anim = value;
    return Set(index, v, false, MPPROPTYPE_ANIM);
}

bool MPPropertySet::SetEntity(i32 index, Entity* entity)
{
    MPValue v;
    v.EntityRef = entity;
    // Stores the id beside the weak reference; no entity gives the null id. Serialize asks the
    // target for its id again when it writes the reference.
    v.EntityId = entity ? entity->GetMultiplayerId() : NULL_ENTITY_MULTIPLAYER_ID;
    return Set(index, v, false, MPPROPTYPE_ENTITY);
}

// For example, 0x00FF8085 splits into 0x85, 0x80 and 0xFF: animation 5 with the loop bit set, a
// value of 128/255 (about 0.5) and a progress of 1. Bits 24 to 31 are ignored.
void MPPropertySet::DecodeEncAnimData(u32 packed, MPAnimValue& anim, float& progress)
{
    const u8 index = static_cast<u8>(packed & 127u);
    anim.Index = index == 127 ? kNoAnimationIndex : index;
    anim.Looping = (packed & 128u) != 0;
    anim.Value = static_cast<float>((packed >> 8) & 255u) / 255.0f;
    progress = static_cast<float>((packed >> 16) & 255u) / 255.0f;
}

void MPPropertySet::SetEncAnimData(u32 packed)
{
    MPAnimValue anim;
    float progress = 0.0f;
    DecodeEncAnimData(packed, anim, progress);
    // A set may have either property, both or neither; the part without a property is dropped.
    if (m_animIndex != kNoPropertyIndex)
        SetAnim(m_animIndex, anim);
    if (m_progressIndex != kNoPropertyIndex)
        SetFloat(m_progressIndex, progress, false);
}

// Common path of all setters. It checks the kind, drops a repeat of the pending value, then stamps
// and stores the new one. False means that nothing was stored.
bool MPPropertySet::Set(i32 index, MPValue value, bool force, i32 expectedKind)
{
    MPProperty* p = Get(index);
    if (!p)
        return false;
    // A Set of the wrong kind would store into a field the type never reads.
    const bool kindMatches = (expectedKind == MPPROPTYPE_INT && p->Type == MPPROPTYPE_INT) ||
                             (expectedKind == MPPROPTYPE_BOOL && p->Type == MPPROPTYPE_BOOL) ||
                             (expectedKind == MPPROPTYPE_FLOAT && IsFloatType(p->Type)) ||
                             (expectedKind == MPPROPTYPE_VEC_POS && IsVectorType(p->Type)) ||
                             (expectedKind == MPPROPTYPE_ANIM && p->Type == MPPROPTYPE_ANIM) ||
                             (expectedKind == MPPROPTYPE_ENTITY && p->Type == MPPROPTYPE_ENTITY);
    if (!kindMatches)
    {
        GameConsole::PrintErrorMessage(kChannelNetwork,
                                       "MPPropertySet::Set - property %d of type %d takes no such value",
                                       index, p->Type);
        return false;
    }
    // Animation and entity values can't be forced. For the others a forced repeat still passes the
    // equality test below if the pending value isn't forced yet, since the mark itself is the
    // change.
    const bool plainForce = p->Type != MPPROPTYPE_ANIM && p->Type != MPPROPTYPE_ENTITY;
    if (!plainForce)
        force = false;
    if (p->PendingValid && MPValuesEqual(p->Type, p->Pending, value) && (!force || p->Pending.Force))
        return false;

    // A force not yet sent survives a later unforced set; otherwise the snap would be lost before
    // Serialize could report it.
    const bool oldForce = p->Pending.Force;
    value.TimeUs = m_env.Clock ? m_env.Clock->GetCurrentTime() : 0;
    value.Force = plainForce && (oldForce || force);
    p->Pending = value;
    p->State |= kMPStateDirty;
    p->PendingValid = true;
    // LastCommitTimeUs starts at the largest value, so the first set takes effect at once. Further
    // sets with the same time stamp do too; later ones stay pending until CommitChanged puts them
    // into the history.
    if (p->LastCommitTimeUs >= p->Pending.TimeUs)
    {
        Commit(index);
        p->LastCommitTimeUs = p->Pending.TimeUs;
    }
    return true;
}

// Jumps to the pending value without a blend: the history shrinks to that single entry. The snap
// bit makes UpdateProperty report a change, which it would otherwise miss because Current already
// holds the value.
void MPPropertySet::Commit(i32 index)
{
    MPProperty* p = Get(index);
    if (!p)
        return;
    p->Current = p->Pending;
    p->State |= kMPStateSnap;
    p->Committed = true;
    p->History[0] = p->Pending;
    p->HistoryCount = 1;
}

// Shifts the entries one place back, dropping the oldest when four are held, and marks the
// property dirty so that UpdateEntity looks at it. Callers push in time order, because
// UpdateProperty searches the history as newest first.
void MPPropertySet::Push(MPProperty& p, const MPValue& value)
{
    for (i32 i = 3; i > 0; --i)
        p.History[i] = p.History[i - 1];
    p.History[0] = value;
    if (p.HistoryCount < 4)
        ++p.HistoryCount;
    p.State |= kMPStateDirty;
}

void MPPropertySet::CommitChanged(u64 mask, i64 timeUs, i64 holdTimeUs)
{
    for (i32 i = 0; i < m_properties.Size() && i < 64; ++i)
    {
        if (!(mask & (u64{1} << i)))
            continue;
        MPProperty& p = m_properties[i];
        p.Pending.TimeUs = timeUs;
        // Repeats the old value at the hold time, so the blend starts there and not at the last
        // change. With an entry at 1 s, a hold at 5 s and a new value at 5.1 s, the move takes 0.1
        // s instead of 4.1 s.
        if (p.HistoryCount > 0 && p.History[0].TimeUs < holdTimeUs)
        {
            MPValue hold = p.History[0];
            hold.TimeUs = holdTimeUs;
            Push(p, hold);
        }
        Push(p, p.Pending);
        p.Pending.Force = false;
    }
}

// Writes every value, even those left out of includedMask, so the stream's layout doesn't depend
// on the owner. Bits of includedMask above the last property stay set.
void MPPropertySet::Serialize(MPPropertyStream& stream, bool ownerIsLocal, u64& includedMask, u64& snapMask)
{
    includedMask = ~u64{0};
    snapMask = 0;
    stream.Clear();
    const ReplicationBounds bounds = m_env.World ? m_env.World->GetReplicationBounds() : ReplicationBounds{};
    for (i32 i = 0; i < m_properties.Size(); ++i)
    {
        MPProperty& p = m_properties[i];
        const u64 bit = u64{1} << i;
        const u64 bits = EncodeMPValue(p, p.Pending, bounds);
        const Entity* target = p.Pending.EntityRef.Get();
        const u16 reference =
            (p.Type == MPPROPTYPE_ENTITY && target) ? target->GetMultiplayerId() : NULL_ENTITY_MULTIPLAYER_ID;
        // Adding refuses sets that could outgrow the stream, so this holds.
        if (!stream.AppendValue(bits, BitsOf(p), reference))
        {
            GameConsole::PrintErrorMessage(
                kChannelNetwork, "MPPropertySet::Serialize - property %d does not fit the stream", i);
            // Keeps only the properties already written: a failure at property 3 has bit 8 and
            // leaves mask 7.
            includedMask &= bit - 1;
            break;
        }
        if (p.Pending.Force)
        {
            // The mark is cleared as it is reported, so one forced set gives one snap.
            snapMask |= bit;
            p.Pending.Force = false;
        }
        if (!ownerIsLocal && (p.Flags & MPPROPFLAG_OWNEDBYCLIENT))
            includedMask &= ~bit;
    }
}

bool MPPropertySet::Deserialize(MPBitReader& reader, u64 changedMask, u64 snapMask, i64 timeUs, bool created)
{
    const ReplicationBounds bounds = m_env.World ? m_env.World->GetReplicationBounds() : ReplicationBounds{};
    for (i32 i = 0; i < 64; ++i)
    {
        const u64 bit = u64{1} << i;
        if (!(changedMask & bit))
            continue;
        // Without the property its width is unknown, so the rest of the stream can't be located
        // and reading stops.
        if (i >= m_properties.Size())
        {
            GameConsole::PrintWarningMessage(
                kChannelNetwork, "MPPropertySet::Deserialize - property %d is not in the set of %d", i,
                m_properties.Size());
            return false;
        }
        MPProperty& p = m_properties[i];
        u64 bits = 0;
        if (!reader.Read(BitsOf(p), bits))
        {
            GameConsole::PrintWarningMessage(
                kChannelNetwork, "MPPropertySet::Deserialize - stream ends before property %d", i);
            return false;
        }
        p.State |= kMPStateReceived;
        MPValue entry = DecodeMPValue(p, bits, bounds, m_env.World);
        entry.TimeUs = timeUs;
        entry.Force = (snapMask & bit) != 0;

        // A new entity has nothing to blend from, so the first value replaces pending, current and
        // history alike.
        if (created)
        {
            p.Pending = entry;
            p.Current = entry;
            p.PendingValid = true;
            p.Committed = true;
            p.LastCommitTimeUs = timeUs;
            p.State |= kMPStateSnap;
            p.History[0] = entry;
            p.HistoryCount = 1;
            continue;
        }
        // The property was shown beyond its newest value, so the new entry is compared with what
        // the same two entries predict for its time. With entries at 100 and 200 ms and a new one
        // at 300 ms, t is 2. This must precede the push, which shifts those entries.
        if ((p.State & kMPStateExtrapolated) && p.HistoryCount >= 2)
        {
            const MPValue& newer = p.History[0];
            const MPValue& older = p.History[1];
            const i64 span = newer.TimeUs - older.TimeUs;
            const float t =
                span > 0 ? static_cast<float>(timeUs - older.TimeUs) / static_cast<float>(span) : 1.0f;
            const MPProperty* anim = Get(m_animIndex);
            const MPValue predicted = InterpolateMPValue(p, older, newer, t, anim);
            if (!MPValuesWithinTolerance(p.Type, predicted, entry))
            {
                // Too far off: remember what is shown now and let UpdateProperty blend from it.
                // Clearing the bit keeps another value that arrives before the next update from
                // restarting the blend.
                p.Previous = p.Current;
                p.CorrectionStart = m_env.SystemNow().Ticks();
                p.State = static_cast<u8>(p.State & ~kMPStateExtrapolated);
            }
        }
        if (p.HistoryCount > 0 && p.History[0].TimeUs < m_env.ReplicationTimeBaseUs)
        {
            MPValue hold = p.History[0];
            hold.TimeUs = m_env.ReplicationTimeBaseUs;
            Push(p, hold);
        }
        Push(p, entry);
    }
    return true;
}

void MPPropertySet::UpdateProperty(MPProperty& p, i64 nowUs, const MPProperty* anim, bool ownerIsLocal)
{
    if (p.HistoryCount <= 0)
        return;
    // Finds the oldest entry that isn't before nowUs; -1 means that all entries lie in the past.
    // With entries at 300, 200 and 100 ms and a time of 250 ms, c is 0 and the blend below runs
    // from 200 to 300 with t at 0.5.
    i32 c = -1;
    for (i32 i = p.HistoryCount - 1; i >= 0; --i)
    {
        if (p.History[i].TimeUs >= nowUs)
        {
            c = i;
            break;
        }
    }

    const MPValue* from = nullptr;
    const MPValue* to = nullptr;
    float t = 0.0f;
    // Extrapolates only while the newest entry belongs to the latest state record. A property
    // absent from that record has stopped changing and holds its newest value instead.
    const bool extrapolate = !(p.Flags & MPPROPFLAG_DISABLELERP) && (p.State & kMPStateReceived) &&
                             (p.State & kMPStateDirty) && c == -1 && p.HistoryCount >= 2 &&
                             p.History[0].TimeUs == m_env.LatestStateTimeUs;
    if (extrapolate)
    {
        p.State |= kMPStateExtrapolated;
        from = &p.History[1];
        to = &p.History[0];
        const i64 span = to->TimeUs - from->TimeUs;
        // With entries at 100 and 200 ms, a time of 250 ms gives t 1.5. From 400 ms on, t stays at
        // 3, so the value stops running away.
        const i64 until = std::min(nowUs, to->TimeUs + kExtrapolationLimitUs);
        t = span > 0 ? static_cast<float>(until - from->TimeUs) / static_cast<float>(span) : 1.0f;
    }
    else
    {
        // Not running past the newest value any more.
        p.State = static_cast<u8>(p.State & ~kMPStateExtrapolated);
        // The clamps cover both ends: with c at -1 both pointers take the newest entry, and with
        // every entry still ahead both take the oldest. The span is then 0 and the value is held.
        from = &p.History[std::min(c + 1, p.HistoryCount - 1)];
        to = &p.History[std::max(c, 0)];
        const i64 span = to->TimeUs - from->TimeUs;
        t = span > 0 ? static_cast<float>(nowUs - from->TimeUs) / static_cast<float>(span) : 0.0f;
        // At the exact time of an entry, start from it, so that an animation takes its looping bit
        // from there and no longer counts as changing index.
        if (t >= 1.0f)
        {
            from = to;
            t = 0.0f;
        }
    }
    // Copies: the current value is written below.
    const MPValue fromValue = *from;
    const MPValue toValue = *to;
    if (InterpolateIntoCurrent(p, fromValue, toValue, t, anim))
        p.ChangedThisUpdate = true;

    if (p.CorrectionStart != MPProperty::kNoCorrection)
    {
        const Time elapsed(m_env.SystemNow().Ticks() - p.CorrectionStart);
        // The correction lasts 500 ms: after 125 ms g is 0.25, a quarter of the way from the old
        // shown value to the one just computed.
        const float g = Time::ToMilliseconds(elapsed) * 0.002f;
        if (g >= 1.0f)
        {
            p.CorrectionStart = MPProperty::kNoCorrection;
            p.ChangedThisUpdate = true;
        }
        else
        {
            const MPValue shown = p.Current;
            if (InterpolateIntoCurrent(p, p.Previous, shown, g, anim))
                p.ChangedThisUpdate = true;
        }
    }
    if (p.State & kMPStateSnap)
    {
        p.ChangedThisUpdate = true;
        p.State = static_cast<u8>(p.State & ~kMPStateSnap);
    }
    // The owner's own values aren't applied back to it, though Current still advances.
    if (ownerIsLocal && (p.Flags & MPPROPFLAG_OWNEDBYCLIENT))
        p.ChangedThisUpdate = false;
}

// Decides whether another update is needed: while extrapolating or correcting, or while an entry
// not yet passed differs from the one before it. It runs after UpdateProperty, so the final value
// is stored before the dirty bit drops.
bool MPPropertySet::StillDirty(MPProperty& p, i64 nowUs) const
{
    bool dirty = (p.State & kMPStateExtrapolated) || p.CorrectionStart != MPProperty::kNoCorrection;
    for (i32 i = 0; !dirty && i + 1 < p.HistoryCount; ++i)
    {
        if (p.History[i].TimeUs >= nowUs && MPValuesDiffer(p.Type, p.History[i], p.History[i + 1]))
            dirty = true;
    }
    if (dirty)
        p.State |= kMPStateDirty;
    else
        p.State = static_cast<u8>(p.State & ~kMPStateDirty);
    return dirty;
}

bool MPPropertySet::UpdateEntity(Entity* entity, MPAnimationCallback* callbacks, i64 nowUs, bool ownerIsLocal)
{
    const MPProperty* anim = Get(m_animIndex);
    bool anyChanged = false;
    bool wantsCallback = false;
    bool anyDirty = false;
    for (MPProperty& p : m_properties)
    {
        if (p.State & kMPStateDirty)
        {
            UpdateProperty(p, nowUs, anim, ownerIsLocal);
            StillDirty(p, nowUs);
        }
        if (p.ChangedThisUpdate)
        {
            anyChanged = true;
            if (p.Flags & MPPROPFLAG_CALLBACK)
                wantsCallback = true;
        }
        if (p.State & kMPStateDirty)
            anyDirty = true;
    }

    if (anyChanged && entity)
    {
        const i32 count = m_properties.Size();
        // Properties 0, 1 and 2 are read as horizontal position, height and angles, so these slots
        // must keep that layout. A change in one applies all three together, before the callbacks
        // run, so these find the entity already moved.
        const bool locationChanged = (count > 0 && m_properties[0].ChangedThisUpdate) ||
                                     (count > 1 && m_properties[1].ChangedThisUpdate) ||
                                     (count > 2 && m_properties[2].ChangedThisUpdate);
        if (locationChanged && m_env.World && count > 2)
        {
            const Vector& xz = m_properties[0].Current.Vec;
            const Vector position(xz.x, m_properties[1].Current.Float, xz.z, 1.0f);
            m_env.World->ApplyReplicatedLocation(entity, position, m_properties[2].Current.Vec);
        }
        if (callbacks && anim && anim->ChangedThisUpdate)
            callbacks->AnimationPropertyChanged(entity, m_animIndex);
        const MPProperty* progress = Get(m_progressIndex);
        if (callbacks && progress && progress->ChangedThisUpdate)
            callbacks->ProgressPropertyChanged(entity, m_progressIndex);
        // One message covers all changed callback properties of this update. An entity with
        // updates disabled still gets its location and animation changes.
        if (wantsCallback && !(entity->GetFlags() & ENTITYFLAG_DISABLE_UPDATE) && m_env.Delegate)
        {
            Profiler& profiler = m_env.Counters ? *m_env.Counters : GetProfiler();
            ProfilerScope scope(profiler, kScopeReplicatedPropertyCallback);
            m_inCallback = true;
            MPPropertyMessage message;
            message.Target = entity;
            m_env.Delegate->SetEntityReplicatedProperty(&message);
            m_inCallback = false;
        }
    }
    // Cleared only after the callbacks, and also without an entity, so a change is reported in one
    // update only.
    for (MPProperty& p : m_properties)
        p.ChangedThisUpdate = false;
    return anyDirty;
}

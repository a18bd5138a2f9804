/*
 * Turns a class's property list into a flat list of steps, so that solid reads and writes copy
 * runs of neighbouring members instead of calling one property after another. Build prepares four
 * variants, one for each combination of the skip-flagged and this-level-only bits, and reads and
 * writes pick theirs by mode. A variant of fixed size is taken from the stream in one piece;
 * otherwise, or when that piece does not fit, the work goes step by step and falls back to the
 * properties themselves. Both routes must keep the same byte layout and property order.
 */
#include "reflection/SolidPlan.h"

#include "filesystem/checksum/LittleEndian.h"
#include "reflection/OldSaveRule.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"
#include "reflection/SerializationMode.h"
#include "reflection/SolidStream.h"

#include <atomic>
#include <bit>
#include <cstring>

namespace
{
using Step = SolidPlan::Step;
using Level = SolidPlan::Level;
using Variant = SolidPlan::Variant;

// Relaxed order is enough because the flag guards no other data. Build, Write and Read do not test
// it; the choice to use a plan is made by their callers.
std::atomic<bool> g_plansEnabled{true};

// Four bytes of marker and four of version.
constexpr u32 kLevelHeaderSize = 8;
constexpr u32 kVariantSkipFlagged = 0x1;
constexpr u32 kVariantThisLevelOnly = 0x2;
constexpr u32 kVariantCount = 4;

// Only two mode bits change which properties take part. Skip-flagged with this-level-only (0x9)
// gives 3; kModeByteSwap or kModeChecked alone gives 0.
u32 VariantIndex(u32 mode)
{
    return ((mode & kModeSkipFlagged) != 0 ? kVariantSkipFlagged : 0) |
           ((mode & kModeThisLevelOnly) != 0 ? kVariantThisLevelOnly : 0);
}

// Inverse of VariantIndex. Build uses it to get the mode whose properties belong in each slot, so
// the two must change together.
u32 VariantMode(u32 index)
{
    return ((index & kVariantSkipFlagged) != 0 ? static_cast<u32>(kModeSkipFlagged) : 0) |
           ((index & kVariantThisLevelOnly) != 0 ? static_cast<u32>(kModeThisLevelOnly) : 0);
}

// Copies 16 bytes with two word moves, both loaded before either is stored.
inline void Copy16(u8* to, const u8* from)
{
    u64 low;
    u64 high;
    std::memcpy(&low, from, 8);
    std::memcpy(&high, from + 8, 8);
    std::memcpy(to, &low, 8);
    std::memcpy(to + 8, &high, 8);
}

// Copies 1 to 16 bytes with two overlapping moves of the widest word that fits.
inline void CopyUpTo16(u8* to, const u8* from, u32 size)
{
    // For 11 bytes the head covers 0 to 7 and the tail 3 to 10; the shared bytes are stored twice
    // with the same values. A size of 0 matches no branch and copies nothing.
    if (size >= 8)
    {
        u64 head;
        u64 tail;
        std::memcpy(&head, from, 8);
        std::memcpy(&tail, from + size - 8, 8);
        std::memcpy(to, &head, 8);
        std::memcpy(to + size - 8, &tail, 8);
    }
    else if (size >= 4)
    {
        u32 head;
        u32 tail;
        std::memcpy(&head, from, 4);
        std::memcpy(&tail, from + size - 4, 4);
        std::memcpy(to, &head, 4);
        std::memcpy(to + size - 4, &tail, 4);
    }
    else if (size >= 2)
    {
        u16 head;
        u16 tail;
        std::memcpy(&head, from, 2);
        std::memcpy(&tail, from + size - 2, 2);
        std::memcpy(to, &head, 2);
        std::memcpy(to + size - 2, &tail, 2);
    }
    else if (size == 1)
    {
        *to = *from;
    }
}

// Runs are mostly a few dozen bytes or less, where a call to memcpy costs
// more than the copy: overlapping word moves do it inline.
inline void CopyRun(u8* to, const u8* from, u32 size)
{
    if (size <= 16)
    {
        CopyUpTo16(to, from, size);
    }
    else if (size <= 32)
    {
        Copy16(to, from);
        // The second move ends exactly at the last byte: for 20 bytes the two cover 0 to 15 and 4
        // to 19. Above 16 bytes the pieces are loaded and stored in turn, so source and
        // destination must not overlap.
        Copy16(to + size - 16, from + size - 16);
    }
    else if (size <= 64)
    {
        // The strict comparison leaves the last 1 to 16 bytes to the move after the loop. For 50
        // bytes the loop copies 0 to 47 and the last move 34 to 49; for 64 it stops at 48 and the
        // last move does 48 to 63.
        for (u32 done = 0; done + 16 < size; done += 16)
        {
            Copy16(to + done, from + done);
        }
        Copy16(to + size - 16, from + size - 16);
    }
    else
    {
        std::memcpy(to, from, size);
    }
}

// A block's bytes into the payload, its bools as 0 or 1. The step is read
// into locals first: the byte stores may alias anything.
inline void EncodeBlock(const Step& step, const u32* bools, const u8* object, u8* out)
{
    const u32 firstBool = step.m_firstBool;
    const u32 endBool = step.m_endBool;
    CopyRun(out, object + step.m_offset, step.m_size);
    for (u32 i = firstBool; i < endBool; ++i)
    {
        // Bool positions count from the start of the block, so they index the payload directly.
        // The correction is made in the payload, which leaves the object unchanged.
        const u32 at = bools[i];
        out[at] = out[at] != 0 ? 1 : 0;
    }
}

// A block's bytes into the object; a bool reads as 1 from any non-zero byte.
inline void DecodeBlock(const Step& step, const u32* bools, const u8* in, u8* object)
{
    const u32 firstBool = step.m_firstBool;
    const u32 endBool = step.m_endBool;
    u8* member = object + step.m_offset;
    CopyRun(member, in, step.m_size);
    for (u32 i = firstBool; i < endBool; ++i)
    {
        const u32 at = bools[i];
        // Taken from the payload again and stored over the raw copy, so that a byte such as 2
        // never stays behind in a bool member.
        member[at] = in[at] != 0 ? 1 : 0;
    }
}

// In the payload the marker reads 0D D0 AD DE, followed by the version, low byte first.
inline void EncodeLevelHeader(u32 version, u8* out)
{
    StoreLE32(out, kSolidLevelMarker);
    StoreLE32(out + 4, version);
}

// One object by a plan whose steps are all headers and blocks.
inline void EncodeFixed(const Variant& variant, const u8* object, u8* out)
{
    // `out` must have room for m_fixedWriteSize bytes, which is where the summed step sizes end. A
    // header step has no member, so its m_offset holds the version instead.
    const u32* bools = variant.m_bools.Data;
    const Step* end = variant.m_steps.end();
    for (const Step* step = variant.m_steps.begin(); step != end; ++step)
    {
        const u32 size = step->m_size;
        if (step->m_kind == Step::kBlock)
        {
            EncodeBlock(*step, bools, object, out);
        }
        else
        {
            EncodeLevelHeader(step->m_offset, out);
        }
        out += size;
    }
}

// One object by a plan whose steps are all blocks.
inline void DecodeFixed(const Variant& variant, const u8* in, u8* object)
{
    // No header case is needed, because m_fixedReadSize is set only for variants without versioned
    // levels.
    const u32* bools = variant.m_bools.Data;
    const Step* end = variant.m_steps.end();
    for (const Step* step = variant.m_steps.begin(); step != end; ++step)
    {
        const u32 size = step->m_size;
        DecodeBlock(*step, bools, in, object);
        in += size;
    }
}

// Writes a block the slow way, from the properties it was merged from. The range may include
// members that encode nothing, which add no bytes.
void WriteProperties(SolidWriter& writer, const Variant& variant, const Step& step, const void* object)
{
    for (u32 i = step.m_firstProperty; i < step.m_endProperty; ++i)
    {
        variant.m_properties.Data[i]->SolidSerialize(writer, object);
    }
}

// Stops at the first property that refuses its value; the members before it keep what was read.
bool ReadProperties(SolidReader& reader, const Variant& variant, const Step& step, void* object)
{
    for (u32 i = step.m_firstProperty; i < step.m_endProperty; ++i)
    {
        if (!variant.m_properties.Data[i]->SolidDeserialize(reader, object))
        {
            return reader.Fail("inconsistent property value");
        }
    }
    return true;
}

// Appends one level's steps, merging members that lie back to back in memory
// into one block. Members that encode nothing neither break a block nor take
// a step. False when memory runs out.
bool AddLevel(Variant& variant, const RTTIClass& record, u32 mode)
{
    // Members can be copied as raw bytes only where memory has the payload's little-endian order.
    // Elsewhere property shapes are not asked for and the default shape is used.
    constexpr bool kLittleEndian = std::endian::native == std::endian::little;
    const u32 version = record.GetVersion();
    // Version 0 means the level is unversioned and has no header in the payload.
    if (version != 0 &&
        variant.m_steps.Add(Step{Step::kLevelHeader, version, kLevelHeaderSize, 0, 0, 0, 0}) < 0)
    {
        return false;
    }
    // The first step is counted after the header step, because ReadLevel examines and takes the
    // header itself, while Write meets it as an ordinary step.
    Level level{&record, version, 0, false, static_cast<u32>(variant.m_steps.Size()), 0};
    i32 openBlock = -1;
    for (const RTTIProperty* property : record.GetProperties())
    {
        if (property->IsLeftOutOfSolid(mode))
        {
            continue;
        }
        const u32 index = static_cast<u32>(variant.m_properties.Size());
        if (variant.m_properties.Add(property) < 0)
        {
            return false;
        }
        // The oldest data version that has all of the level's properties: with since-versions 0, 2
        // and 3 it is 3, and data of version 2 cannot be read by plan.
        if (property->GetSinceVersion() > level.m_highestSinceVersion)
        {
            level.m_highestSinceVersion = property->GetSinceVersion();
        }
        if (IsOldSaveSkippedProperty(property->GetName(), property->GetSinceVersion()))
        {
            level.m_hasOldSaveProperties = true;
        }
        const RTTISolidShape shape = kLittleEndian ? property->GetSolidShape() : RTTISolidShape{};
        if (shape.m_kind == RTTISolidShape::kNothing)
        {
            continue;
        }
        if (shape.m_kind == RTTISolidShape::kOpaque)
        {
            // Closes the block even if the next member is adjacent in memory. The payload follows
            // property order, so bytes after this property cannot join a block that comes before
            // it.
            openBlock = -1;
            if (variant.m_steps.Add(Step{Step::kProperty, 0, 0, index, index + 1, 0, 0}) < 0)
            {
                return false;
            }
            continue;
        }
        const u32 offset = property->GetMemberOffset();
        // A member joins only if it starts where the block ends. A block at offset 16 with 4 bytes
        // takes a member at 20, but one at 24 starts a new block, which keeps padding out of the
        // payload.
        if (openBlock < 0 ||
            variant.m_steps[openBlock].m_offset + variant.m_steps[openBlock].m_size != offset)
        {
            const u32 bools = static_cast<u32>(variant.m_bools.Size());
            openBlock = variant.m_steps.Add(Step{Step::kBlock, offset, 0, index, index + 1, bools, bools});
            if (openBlock < 0)
            {
                return false;
            }
        }
        Step& block = variant.m_steps[openBlock];
        if (shape.m_kind == RTTISolidShape::kBool)
        {
            // The size before this member is added is the bool's position in the block: after a
            // 4-byte integer it records 4, and the block then grows to 5.
            if (variant.m_bools.Add(block.m_size) < 0)
            {
                return false;
            }
            block.m_endBool = static_cast<u32>(variant.m_bools.Size());
        }
        block.m_size += shape.m_size;
        block.m_endProperty = index + 1;
    }
    level.m_endStep = static_cast<u32>(variant.m_steps.Size());
    return variant.m_levels.Add(level) >= 0;
}

// A fixed plan's blocks and bools, copied out of the plan for a whole array
// of elements: the byte stores into the elements and the payload could
// otherwise alias the plan and make the compiler reload every step for every
// element.
class FixedRuns
{
public:
    // False for plans with level headers, more runs or bools than fit, or
    // runs that share member bytes: all bools are settled after all runs, so
    // a later run must not overwrite an earlier one's bool.
    bool Load(const Variant& variant)
    {
        // The arrays are filled from index 0 without a reset, so Load is meant for a newly
        // constructed object. The limits are tested before anything is stored in the fixed arrays.
        if (variant.m_steps.Size() > static_cast<i32>(kMaxRuns) ||
            variant.m_bools.Size() > static_cast<i32>(kMaxBools))
        {
            return false;
        }
        u32 position = 0;
        for (const Step& step : variant.m_steps)
        {
            if (step.m_kind != Step::kBlock)
            {
                return false;
            }
            // Blocks follow each other in the payload without gaps, whatever their member offsets.
            // With blocks of 12 and 5 bytes the second starts at payload byte 12, and a bool at 4
            // within it is payload byte 16.
            m_member[m_runs] = step.m_offset;
            m_payload[m_runs] = position;
            m_size[m_runs] = step.m_size;
            ++m_runs;
            for (u32 i = step.m_firstBool; i < step.m_endBool; ++i)
            {
                m_boolMember[m_bools] = step.m_offset + variant.m_bools.Data[i];
                m_boolPayload[m_bools] = position + variant.m_bools.Data[i];
                ++m_bools;
            }
            position += step.m_size;
        }
        for (u32 a = 0; a < m_runs; ++a)
        {
            for (u32 b = a + 1; b < m_runs; ++b)
            {
                // Standard test for half-open ranges. Runs 0 to 8 and 4 to 8 overlap and are
                // refused; 0 to 8 and 8 to 12 only touch and pass.
                if (m_member[a] < m_member[b] + m_size[b] && m_member[b] < m_member[a] + m_size[a])
                {
                    return false;
                }
            }
        }
        return true;
    }

    // Every element. Plans of a few runs and bools, the common case, run in
    // a loop unrolled for their counts, with the runs held in registers.
    void EncodeElements(const u8* first, u32 stride, u32 count, u8* out, u32 size) const
    {
        if (m_runs <= kUnrolledRuns && m_bools <= kUnrolledBools)
        {
            // The counts were tested against the table's dimensions just above. Larger plans, up
            // to the array limits, use the generic loops below.
            return kEncoders[m_runs][m_bools](*this, first, stride, count, out, size);
        }
        EncodeArray<0, 0>(*this, first, stride, count, out, size);
    }

    // `in` must hold count * size bytes, where `size` is the payload of one element and `stride`
    // the distance between elements in memory.
    void DecodeElements(const u8* in, u32 size, u8* first, u32 stride, u32 count) const
    {
        if (m_runs <= kUnrolledRuns && m_bools <= kUnrolledBools)
        {
            return kDecoders[m_runs][m_bools](*this, in, size, first, stride, count);
        }
        DecodeArray<0, 0>(*this, in, size, first, stride, count);
    }

private:
    static constexpr u32 kMaxRuns = 8;
    static constexpr u32 kMaxBools = 8;
    static constexpr u32 kUnrolledRuns = 4;
    static constexpr u32 kUnrolledBools = 2;

    // The counts are template arguments when not 0 (0 runs and 0 bools then
    // mean "as many as the plan has"): the loops unroll and the small local
    // arrays live in registers.
    template <u32 kRuns, u32 kBools>
    static void EncodeArray(const FixedRuns& plan, const u8* first, u32 stride, u32 count, u8* out, u32 size)
    {
        constexpr u32 kRunSlots = kRuns != 0 ? kRuns : kMaxRuns;
        constexpr u32 kBoolSlots = kBools != 0 ? kBools : kMaxBools;
        // A count of 0 takes the number from the plan. In EncodeArray<1, 0>, reached through the
        // table, that number is itself 0, so the bool loop does not run.
        const u32 runs = kRuns != 0 ? kRuns : plan.m_runs;
        const u32 bools = kBools != 0 ? kBools : plan.m_bools;
        u32 member[kRunSlots];
        u32 payload[kRunSlots];
        u32 length[kRunSlots];
        u32 boolPayload[kBoolSlots];
        for (u32 r = 0; r < runs; ++r)
        {
            member[r] = plan.m_member[r];
            payload[r] = plan.m_payload[r];
            length[r] = plan.m_size[r];
        }
        for (u32 b = 0; b < bools; ++b)
        {
            // Member positions of bools are not needed for encoding, since the bytes are corrected
            // after they reach the payload.
            boolPayload[b] = plan.m_boolPayload[b];
        }
        for (u32 i = 0; i < count; ++i, first += stride, out += size)
        {
#pragma GCC unroll 4
            for (u32 r = 0; r < runs; ++r)
            {
                CopyRun(out + payload[r], first + member[r], length[r]);
            }
#pragma GCC unroll 2
            for (u32 b = 0; b < bools; ++b)
            {
                out[boolPayload[b]] = out[boolPayload[b]] != 0 ? 1 : 0;
            }
        }
    }

    template <u32 kRuns, u32 kBools>
    static void DecodeArray(const FixedRuns& plan, const u8* in, u32 size, u8* first, u32 stride, u32 count)
    {
        constexpr u32 kRunSlots = kRuns != 0 ? kRuns : kMaxRuns;
        constexpr u32 kBoolSlots = kBools != 0 ? kBools : kMaxBools;
        // Counts work as in EncodeArray, with 0 standing for the plan's own number.
        const u32 runs = kRuns != 0 ? kRuns : plan.m_runs;
        const u32 bools = kBools != 0 ? kBools : plan.m_bools;
        u32 member[kRunSlots];
        u32 payload[kRunSlots];
        u32 length[kRunSlots];
        u32 boolMember[kBoolSlots];
        u32 boolPayload[kBoolSlots];
        for (u32 r = 0; r < runs; ++r)
        {
            member[r] = plan.m_member[r];
            payload[r] = plan.m_payload[r];
            length[r] = plan.m_size[r];
        }
        for (u32 b = 0; b < bools; ++b)
        {
            // Decoding needs both positions: the payload byte to test and the member to set.
            boolMember[b] = plan.m_boolMember[b];
            boolPayload[b] = plan.m_boolPayload[b];
        }
        for (u32 i = 0; i < count; ++i, first += stride, in += size)
        {
#pragma GCC unroll 4
            for (u32 r = 0; r < runs; ++r)
            {
                CopyRun(first + member[r], in + payload[r], length[r]);
            }
#pragma GCC unroll 2
            for (u32 b = 0; b < bools; ++b)
            {
                first[boolMember[b]] = in[boolPayload[b]] != 0 ? 1 : 0;
            }
        }
    }

    using Encoder = void (*)(const FixedRuns&, const u8*, u32, u32, u8*, u32);
    using Decoder = void (*)(const FixedRuns&, const u8*, u32, u8*, u32, u32);
    // Indexed by run count, then bool count; a count of 0 is no run or bool
    // here, which the generic loops handle as well as any.
    static constexpr Encoder kEncoders[kUnrolledRuns + 1][kUnrolledBools + 1] = {
        {&EncodeArray<0, 0>, &EncodeArray<0, 0>, &EncodeArray<0, 0>},
        {&EncodeArray<1, 0>, &EncodeArray<1, 1>, &EncodeArray<1, 2>},
        {&EncodeArray<2, 0>, &EncodeArray<2, 1>, &EncodeArray<2, 2>},
        {&EncodeArray<3, 0>, &EncodeArray<3, 1>, &EncodeArray<3, 2>},
        {&EncodeArray<4, 0>, &EncodeArray<4, 1>, &EncodeArray<4, 2>},
    };
    // Row and column must agree with the template arguments: entry [2][1] serves plans of two runs
    // and one bool. A wrong entry would copy too few runs, or read array slots Load did not fill.
    static constexpr Decoder kDecoders[kUnrolledRuns + 1][kUnrolledBools + 1] = {
        {&DecodeArray<0, 0>, &DecodeArray<0, 0>, &DecodeArray<0, 0>},
        {&DecodeArray<1, 0>, &DecodeArray<1, 1>, &DecodeArray<1, 2>},
        {&DecodeArray<2, 0>, &DecodeArray<2, 1>, &DecodeArray<2, 2>},
        {&DecodeArray<3, 0>, &DecodeArray<3, 1>, &DecodeArray<3, 2>},
        {&DecodeArray<4, 0>, &DecodeArray<4, 1>, &DecodeArray<4, 2>},
    };

    u32 m_runs = 0;
    u32 m_bools = 0;
    // Only the first m_runs or m_bools entries of these arrays are set; the rest stay
    // uninitialised.
    u32 m_member[kMaxRuns];
    u32 m_payload[kMaxRuns];
    u32 m_size[kMaxRuns];
    u32 m_boolMember[kMaxBools];
    u32 m_boolPayload[kMaxBools];
};

// Each early return leaves the sizes not yet reached as they were. A property step has no size
// known in advance, so it rules out both.
void SetFixedSizes(Variant& variant)
{
    u32 size = 0;
    for (const Step& step : variant.m_steps)
    {
        if (step.m_kind == Step::kProperty)
        {
            return;
        }
        size += step.m_size;
    }
    variant.m_fixedWriteSize = size;
    for (const Level& level : variant.m_levels)
    {
        // Reading a versioned level must look at its header first, so it cannot be one blind copy.
        // A single level with version 2 and 20 bytes of members gets a write size of 28 and no
        // read size.
        if (level.m_version != 0)
        {
            return;
        }
    }
    variant.m_fixedReadSize = size;
}
} // namespace

void SetSolidPlansEnabled(bool enabled)
{
    g_plansEnabled.store(enabled, std::memory_order_relaxed);
}

bool AreSolidPlansEnabled()
{
    return g_plansEnabled.load(std::memory_order_relaxed);
}

// Returns null when memory runs out; otherwise the caller owns the plan.
SolidPlan* SolidPlan::Build(const RTTIClass& record)
{
    auto* plan = new SolidPlan();
    if (plan == nullptr)
    {
        return nullptr;
    }
    for (u32 index = 0; index < kVariantCount; ++index)
    {
        const u32 mode = VariantMode(index);
        Variant& variant = plan->m_variants[index];
        bool built = true;
        if ((mode & kModeThisLevelOnly) != 0)
        {
            built = AddLevel(variant, record, mode);
        }
        else
        {
            // The order of this list becomes the order of levels in the payload. The record is not
            // added separately, so its own level has to be in the list.
            for (const RTTIClass* level : record.GetAncestors())
            {
                built = built && AddLevel(variant, *level, mode);
            }
        }
        if (!built)
        {
            // One failed variant drops the whole plan, so a plan that is returned has all four and
            // VariantFor needs no check.
            delete plan;
            return nullptr;
        }
        SetFixedSizes(variant);
    }
    return plan;
}

const SolidPlan::Variant& SolidPlan::VariantFor(u32 mode) const
{
    return m_variants[VariantIndex(mode)];
}

void SolidPlan::Write(SolidWriter& writer, const void* object) const
{
    const Variant& variant = VariantFor(writer.GetMode());
    const u8* bytes = static_cast<const u8*>(object);
    if (variant.m_fixedWriteSize != Variant::kNotFixed)
    {
        if (u8* out = writer.Reserve(variant.m_fixedWriteSize))
        {
            EncodeFixed(variant, bytes, out);
            return;
        }
        // Reserve gives null both to a measuring writer, whose size is settled by then, and to one
        // without room. Only the second goes on to the steps.
        if (writer.IsMeasuring())
        {
            return;
        }
    }
    // Step by step; a run that does not fit is written property by property,
    // so the writer stops at the same byte as the property-by-property path.
    for (const Step& step : variant.m_steps)
    {
        if (step.m_kind == Step::kProperty)
        {
            variant.m_properties.Data[step.m_firstProperty]->SolidSerialize(writer, object);
        }
        else if (u8* out = writer.Reserve(step.m_size))
        {
            if (step.m_kind == Step::kBlock)
            {
                EncodeBlock(step, variant.m_bools.Data, bytes, out);
            }
            else
            {
                EncodeLevelHeader(step.m_offset, out);
            }
        }
        else if (!writer.IsMeasuring())
        {
            // The block did not fit whole, so its properties are written one at a time until the
            // space runs out.
            if (step.m_kind == Step::kBlock)
            {
                WriteProperties(writer, variant, step, object);
            }
            else
            {
                writer.WriteU32Raw(kSolidLevelMarker);
                writer.WriteU32Raw(step.m_offset);
            }
        }
    }
}

void SolidPlan::WriteElements(SolidWriter& writer, const u8* first, u32 stride, u32 count) const
{
    const Variant& variant = VariantFor(writer.GetMode());
    // Computed in 64 bits because the product can pass the u32 range: 2000000 elements of 4096
    // bytes need 8192000000. Such arrays go element by element. For a variant without a fixed size
    // the product means nothing and is discarded by the next test.
    const u64 total = static_cast<u64>(variant.m_fixedWriteSize) * count;
    if (variant.m_fixedWriteSize != Variant::kNotFixed && total <= 0xFFFFFFFFu)
    {
        if (u8* out = writer.Reserve(static_cast<u32>(total)))
        {
            const u32 size = variant.m_fixedWriteSize;
            FixedRuns runs;
            if (runs.Load(variant))
            {
                runs.EncodeElements(first, stride, count, out, size);
                return;
            }
            // Reached by plans that Load refuses, such as those with level headers. The space is
            // already reserved, so the elements are encoded straight into it.
            for (u32 i = 0; i < count; ++i, first += stride, out += size)
            {
                EncodeFixed(variant, first, out);
            }
            return;
        }
        if (writer.IsMeasuring())
        {
            return;
        }
    }
    // Each element makes its own attempt at a single reservation, so those that still fit are
    // written whole.
    for (u32 i = 0; i < count; ++i, first += stride)
    {
        Write(writer, first);
    }
}

bool SolidPlan::ReadLevel(SolidReader& reader, const Variant& variant, const Level& level, void* object) const
{
    if (level.m_version != 0)
    {
        // Only a level that carries its header and a version that has every
        // property, and that the old-save rule leaves alone, reads by plan.
        const u8* header = reader.Peek(kLevelHeaderSize);
        if (header == nullptr || LoadLE32(header) != kSolidLevelMarker ||
            LoadLE32(header + 4) < level.m_highestSinceVersion ||
            (level.m_hasOldSaveProperties && IsOldSaveRuleActive()))
        {
            // The header was only peeked at, so the property reader still finds it. Version 2 data
            // for a level that needs 3 comes this way.
            return level.m_record->_SolidDeserializeClassProperties(reader, object);
        }
        // Cannot run short, as Peek has just shown these 8 bytes.
        reader.TryTake(kLevelHeaderSize);
    }
    u8* bytes = static_cast<u8*>(object);
    for (u32 s = level.m_firstStep; s < level.m_endStep; ++s)
    {
        const Step& step = variant.m_steps.Data[s];
        if (step.m_kind == Step::kBlock)
        {
            // With too few bytes left for the whole block, the properties read what there is and
            // the failure is found at the member where the data ends.
            if (const u8* in = reader.TryTake(step.m_size))
            {
                DecodeBlock(step, variant.m_bools.Data, in, bytes);
            }
            else if (!ReadProperties(reader, variant, step, object))
            {
                return false;
            }
        }
        else if (!variant.m_properties.Data[step.m_firstProperty]->SolidDeserialize(reader, object))
        {
            return reader.Fail("inconsistent property value");
        }
    }
    // Catches a reader that was marked as failed although no property returned false.
    return !reader.HasFailed();
}

bool SolidPlan::Read(SolidReader& reader, void* object) const
{
    const Variant& variant = VariantFor(reader.GetMode());
    if (variant.m_fixedReadSize != Variant::kNotFixed)
    {
        // Null here means fewer bytes are left than the object needs. Nothing has been decoded
        // yet, so the levels below can start from the same position.
        if (const u8* in = reader.TryTake(variant.m_fixedReadSize))
        {
            DecodeFixed(variant, in, static_cast<u8*>(object));
            return true;
        }
    }
    for (const Level& level : variant.m_levels)
    {
        if (!ReadLevel(reader, variant, level, object))
        {
            return false;
        }
    }
    return true;
}

// Returns false at the first element that fails; the elements before it stay filled.
bool SolidPlan::ReadElements(SolidReader& reader, u8* first, u32 stride, u32 count) const
{
    const Variant& variant = VariantFor(reader.GetMode());
    const u64 total = static_cast<u64>(variant.m_fixedReadSize) * count;
    if (variant.m_fixedReadSize != Variant::kNotFixed && total <= 0xFFFFFFFFu)
    {
        // All elements are taken at once, so the decoding below needs no further bounds checks.
        if (const u8* in = reader.TryTake(static_cast<u32>(total)))
        {
            const u32 size = variant.m_fixedReadSize;
            FixedRuns runs;
            if (runs.Load(variant))
            {
                runs.DecodeElements(in, size, first, stride, count);
                return true;
            }
            for (u32 i = 0; i < count; ++i, first += stride, in += size)
            {
                DecodeFixed(variant, in, first);
            }
            return true;
        }
    }
    // Used for versioned or otherwise variable elements, and when the data is too short for the
    // whole array.
    for (u32 i = 0; i < count; ++i, first += stride)
    {
        if (!Read(reader, first))
        {
            return false;
        }
    }
    return true;
}

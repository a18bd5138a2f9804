/*
 * Converts entity state records to and from their fixed 736-byte form and repacks them for a
 * receiver. Write and Read must agree on every offset. PackEntityStateForReceiver takes the
 * byte-aligned values of a sent stream, picks those the receiver needs and appends them without
 * padding, rebuilding the masks to match.
 */
#include "net/EntityStateRecord.h"

#include "core/log/GameConsole.h"
#include "net/NetConstants.h"
#include "scene/replication/WireBytes.h"

#include <cstring>

void EntityStateRecord::Write(u8* out) const
{
    // Zeroes the gaps between fields, such as bytes 2 to 7, so no stale memory is sent.
    std::memset(out, 0, kWireSize);
    PutU16(out + 0, MultiplayerId);
    out[8] = Flags;
    PutU64(out + 16, static_cast<u64>(TimeUs));
    std::memcpy(out + 26, TemplateGUID.m_bytes, 16);
    PutU16(out + 42, ParentId);
    out[44] = OwnedByReceiver;
    PutU32(out + 48, OwnerPeerId);
    PutU64(out + 56, ChangedMask);
    PutU64(out + 64, SnapMask);
    Stream.Write(out + 72);
    PutU64(out + 728, IncludedMask);
}

bool EntityStateRecord::Read(const u8* bytes, u32 size, EntityStateRecord& out)
{
    // Reset first, so a record that is too short leaves defaults in `out`.
    out = EntityStateRecord();
    if (!bytes || size < kWireSize)
    {
        GameConsole::PrintWarningMessage(
            kChannelNetwork, "Entity state record of %u bytes is shorter than %u", size, kWireSize);
        return false;
    }
    out.MultiplayerId = GetU16(bytes + 0);
    out.Flags = bytes[8];
    out.TimeUs = static_cast<i64>(GetU64(bytes + 16));
    std::memcpy(out.TemplateGUID.m_bytes, bytes + 26, 16);
    out.ParentId = GetU16(bytes + 42);
    out.OwnedByReceiver = bytes[44];
    out.OwnerPeerId = GetU32(bytes + 48);
    out.ChangedMask = GetU64(bytes + 56);
    out.SnapMask = GetU64(bytes + 64);
    out.Stream.Read(bytes + 72);
    out.IncludedMask = GetU64(bytes + 728);
    const MPPropertyStream& s = out.Stream;
    // Later code indexes the buffers by these counts.
    if (s.BytesUsed > MPPropertyStream::kValueBytes || s.ValueCount > MPPropertyStream::kMaxValues)
    {
        GameConsole::PrintWarningMessage(
            kChannelNetwork,
            "Entity state record mid:%u: property block of %u bytes (%u values) is "
            "larger than the %u-byte buffer; dropped",
            static_cast<u32>(out.MultiplayerId), s.BytesUsed, s.ValueCount, MPPropertyStream::kValueBytes);
        return false;
    }
    return true;
}

bool PackEntityStateForReceiver(const EntityStateRecord& sent, bool ownedByReceiver,
                                EntityStateRecord& packed)
{
    packed = sent;
    packed.OwnedByReceiver = ownedByReceiver ? 1 : 0;
    packed.Stream.Clear();
    packed.ChangedMask = 0;
    packed.SnapMask = 0;
    if (!(sent.Flags & kReplicateState))
        return true;
    const MPPropertyStream& in = sent.Stream;
    if (in.ValueCount > MPPropertyStream::kMaxValues || in.BytesUsed > MPPropertyStream::kValueBytes)
        return false;
    // A creation ignores ChangedMask, as the receiver has no earlier values.
    const u64 wanted = (sent.Flags & kReplicateCreated) ? ~u64{0} : sent.ChangedMask;
    u32 offset = 0;
    for (u32 i = 0; i < in.ValueCount; ++i)
    {
        const u32 bits = in.BitCounts[i];
        // Rounded up: 12 bits occupy 2 bytes.
        const u32 bytes = (bits + 7) / 8;
        if (bits > 64 || offset + bytes > in.BytesUsed)
            return false;
        const u64 bit = u64{1} << i;
        if ((wanted & sent.IncludedMask & bit) != 0)
        {
            u64 value = 0;
            for (u32 b = 0; b < bytes; ++b)
                value |= static_cast<u64>(in.Values[offset + b]) << (8 * b);
            // Drops the padding bits; 12 bits keep the mask 0xFFF.
            if (bits < 64)
                value &= (u64{1} << bits) - 1;
            if (!packed.Stream.AppendPackedBits(value, bits))
                return false;
            packed.ChangedMask |= bit;
            packed.SnapMask |= sent.SnapMask & bit;
        }
        // Skipped values advance the offset too, or the next one would be read from the wrong
        // place.
        offset += bytes;
    }
    // The receiver reads from bit 0.
    packed.Stream.ValueCount = 0;
    packed.Stream.TotalBits = 0;
    return true;
}

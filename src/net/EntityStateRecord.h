#pragma once
#include "platform/Types.h"
#include "reflection/SimpleGUID.h"
#include "scene/replication/MPPropertyStream.h"

// The state of one replicated entity as it travels: command 14 from the
// server's main thread, message 21 to the client's. 736 bytes little-endian
// on the wire (Write/Read); the sender leaves the time for the network layer
// to stamp.
struct EntityStateRecord
{
    static constexpr u32 kWireSize = 736;

    u16 MultiplayerId = 4095;
    u8 Flags = 0;
    i64 TimeUs = 0;
    SimpleGUID TemplateGUID;
    u16 ParentId = 4095;
    // Message 21 only: the receiving machine's player owns the entity.
    u8 OwnedByReceiver = 0;
    u32 OwnerPeerId = 0;
    u64 ChangedMask = 0;
    u64 SnapMask = 0;
    MPPropertyStream Stream;
    u64 IncludedMask = 0;

    void Write(u8* out) const;
    // False (logged) for fewer than kWireSize bytes, or a property stream
    // whose counts exceed its buffer.
    static bool Read(const u8* bytes, u32 size, EntityStateRecord& out);
};

// The network layer's packing of a sent record for its receiver: the values
// of the properties that changed (all of them for a creation) and are
// included follow each other bit-packed, and the changed and snap masks name
// exactly those. False when the sent stream is inconsistent.
bool PackEntityStateForReceiver(const EntityStateRecord& sent, bool ownedByReceiver,
                                EntityStateRecord& packed);

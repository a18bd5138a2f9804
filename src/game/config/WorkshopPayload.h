#pragma once
#include "core/containers/Dynarray.h"
#include "platform/Types.h"

class RTTIPolyBaseClass;

// The payload of a workshop package: the record's solid form in mode 0, with
// no size field, layout value or checksum around it.

// Replaces `payload` by `record`'s solid form; false (logged) when it cannot
// be built.
bool WriteWorkshopPayload(RTTIPolyBaseClass& record, Dynarray<u8>& payload);

// Reads `size` bytes into `record`, which should be a fresh object: a
// payload that proves short or inconsistent, or that leaves bytes over, is
// refused (false) and `record` may then be partly read. Every count and
// length is checked against the bytes that remain, so nothing is read past
// the end.
bool ReadWorkshopPayload(RTTIPolyBaseClass& record, const u8* data, u32 size);

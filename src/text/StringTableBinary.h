#pragma once
#include "platform/Types.h"

class FileReader;
class LocalizedStringTable;

// The binary form of a string table, all numbers little-endian: a u32
// payload size (the bytes that follow it), then the payload: a u32 entry
// count and that many entries, each a u16 key length in bytes, the narrow
// key, a u16 text length in UTF-16 units and the UTF-16LE text (no
// terminators). Bytes after the last entry are ignored.
//
// Two ways to read it: size-prefixed (`wholeStream` false: the payload size,
// then exactly that many bytes from the stream; a language pack's string
// section) or whole-stream (`wholeStream` true: the whole stream, its first
// four bytes skipped unchecked; headerless packs and add-on refill files).
//
// Every count and length is checked against the payload before anything is
// built: a stream that is short of its payload size, or a payload whose
// entries run past its end, is refused whole ("Error loading language
// file.") and nothing outside the payload is read.

// A new table (the caller deletes it), or null when refused. The first of a
// repeated key wins; a text of length 0 is an empty text, found like any
// other.
LocalizedStringTable* ReadStringTableBinary(FileReader& reader, bool wholeStream);
// Merges a stream into `table` key by key: new keys are inserted, present
// ones get the new text (their cached variants dropped). False, with the
// table unchanged, when the stream is refused.
bool RefillFromBinary(LocalizedStringTable& table, FileReader& reader, bool wholeStream);

// The same over the bytes a reader would deliver, held in memory.
LocalizedStringTable* ReadStringTableBinaryFromMemory(const u8* bytes, u32 size, bool wholeStream);
bool RefillFromBinaryMemory(LocalizedStringTable& table, const u8* bytes, u32 size, bool wholeStream);

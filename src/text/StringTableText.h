#pragma once
#include "platform/Types.h"

class FileReader;
class LocalizedStringTable;

// The text form of a string table: UTF-16LE with the byte-order mark FF FE,
// an optional first line "#Count=" with the decimal entry count (a sizing
// hint, at most 8 digits), then one entry per line: key, "|", value. Lines
// end at a line feed; a carriage return ending a line is dropped. Values
// carry the escapes \\, \n and \r. Bad lines are logged with their number
// (the file's first line, header included, is line 1) and skipped; the first
// line of a repeated key wins.
//
// The readers answer a new table (the caller deletes it) or null.

// Reads a freshly opened file whole.
LocalizedStringTable* ReadStringTableText(FileReader& reader);
// Reads a file held in memory: its bytes, byte-order mark first.
LocalizedStringTable* ReadStringTableTextFromMemory(const u8* bytes, u32 size);
// Opens the file (name, extension, directory as the file system builds
// paths) and reads it; a file that cannot be opened or read is logged.
LocalizedStringTable* LoadStringTableTextFile(const char* name, const char* extension, const char* directory);

// One entry line of `length` units (no line end): the key part before the
// first "|" is narrowed through the system code page, the rest after it
// unescaped. False, with nothing inserted, for a line without "|", with
// nothing after it, or with a key already present.
bool ParseLine(LocalizedStringTable& table, const unichar* line, u32 length);
// Copies `length` units, turning the pairs \\, \n and \r into a backslash,
// a line feed and a carriage return; any other backslash is kept as it is.
// Answers a new zero-terminated text from MemAlloc, null when memory runs out.
unichar* UnescapeValue(const unichar* value, u32 length);

#pragma once
#include "platform/Types.h"

// The XML parser builds and frees its document recursively, a few stack
// frames per level of element nesting, and the readers of the XML form
// recurse the same way: a document nested deep enough would overflow the
// stack. Every XML text from outside is therefore measured before it is
// parsed, by a scan that keeps no state but a depth and a line.

// The deepest element nesting any XML reader accepts: far beyond what the
// project's data uses (about 20), far below what the stack can take.
constexpr u32 kMaxXMLNesting = 512;

// True when no element of `text` (0-terminated; null reads as empty) lies
// more than `limit` elements deep. Otherwise false, with `line` the line
// (counted from 1) of the first element past the limit. Comments, CDATA
// sections, declarations and other markup that holds no elements are
// skipped as the parser skips them, and quoted attribute values may hold
// any character; the scan never counts less depth than the parser would
// build, and does not judge whether the text is well formed.
bool CheckXMLNesting(const char* text, u32 limit, u32& line);

#pragma once
#include "platform/Types.h"

// The engine's heap. Every block is 16-byte aligned so that SIMD math records
// can live anywhere; failure is a null result, never an exception. The global
// operator new and delete are bound to these functions.

// Returns a 16-byte-aligned block of at least `size` bytes, or null.
void* MemAlloc(size_t size);
// Releases a block from MemAlloc or MemRealloc; null is ignored.
void MemFree(void* block);
// Resizes a block keeping its first min(old, new) bytes and its alignment.
// `oldSize` is accepted for callers' convenience and not needed. Returns the
// (possibly moved) block, or null with the old block still valid.
void* MemRealloc(void* block, size_t newSize, size_t oldSize);

// A copy of `text` on this heap, released with MemFree; null for a null or
// empty text, and when memory runs out.
char* MemCopyText(const char* text);
// Replaces the owned text in `slot` (a MemCopyText result or null) with a
// copy of `text`; the old text is released after the copy is made, so `text`
// may point into it.
void MemReplaceText(char*& slot, const char* text);

// Last frame's allocation count (low 32 bits) and byte total (high 32 bits).
u64 MemGetLastFrameStats();
// Moves the current counters into the last-frame pair and zeroes them; the
// renderer calls it once per frame.
void MemResetFrameStats();

// "-debugBadAlloc": show a box for the first allocation failure of the run.
void MemSetReportOutOfMemory(bool report);

#pragma once
#include "platform/Types.h"

// Logical paths name files as "mount/inside/the/mount". They hold at most
// kMaxPathLength - 1 characters and use "/" only. A physical path begins with
// "//" or with a drive letter and ":"; on Linux the engine writes host paths
// in the "//" form ("//home/..."), which the kernel resolves like "/home/...".
// A single leading "/" is neither: it names no mount and resolves to nothing.
inline constexpr u32 kMaxPathLength = 260;

// Builds directory + "/" + name + "." + extension into `buffer` (each part may
// be null): trailing "\", "/" and "." of the directory and of the name are
// dropped, and leading ones of the name (only its leading "." when there is
// no directory); the extension is added only when it holds something other
// than those characters; every "\" becomes "/". False, with an empty buffer
// and a logged error, when the result does not fit in `size` - 1 characters.
bool BuildLogicalPath(char* buffer, u32 size, const char* name, const char* extension, const char* directory);

bool IsPhysicalPath(const char* path);

// Copies the text before the first "/" (the mount name). False when it is
// empty or does not fit.
bool GetMountName(char* buffer, u32 size, const char* path);

// Lower-case ASCII compare of both sides, the engine's case-insensitive order.
int ComparePathsNoCase(const char* a, const char* b);

// True when the text after a mount name ("" or "/a/b") has no ".." component:
// such a path cannot leave its mount.
bool IsInsideMount(const char* pathInMount);

// True when `relativePath`, joined under a mount or folder, stays inside it:
// not empty, not rooted ("/" or "\\" first), no ":" (a drive or any other
// prefix a host path might start with), and no empty or ".." component.
// Either separator counts. For names that mods and data list.
bool StaysInsideWhenJoined(const char* relativePath);

// The rule for names that come from data, scripts or mods: a logical path
// whose components are all non-empty and none is "..", never a physical
// path. Logs a warning naming the path and answers false otherwise.
bool IsSafeDataPath(const char* logicalPath);

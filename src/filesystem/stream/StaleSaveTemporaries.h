#pragma once
#include "platform/Types.h"

// A save (AtomicFileReplace) writes "<name>.tmp-" and six letters or digits
// beside its file and renames that over the file; a process killed between the
// two leaves the temporary behind. This removes such leftovers from the host
// folder `folder` and its subfolders down to `depth` levels below it: every
// regular file whose name is a non-empty name, ".tmp-" and six letters or
// digits. Symbolic links are neither removed nor followed (only `folder`
// itself may be one), so nothing outside the folder is touched. Each removal
// is logged. Answers how many files were removed.
//
// Main thread at start-up, on the game's own folders only, before anything
// saves into them (a second running copy is kept out by the single-instance
// lock).
u32 RemoveStaleSaveTemporaries(const char* folder, u32 depth);

// Whether `name` (one path component) has the form of a save's temporary.
bool IsSaveTemporaryName(const char* name);

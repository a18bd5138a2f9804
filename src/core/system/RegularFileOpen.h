#pragma once
#include "platform/RegularFile.h"

// The one way the program opens a file it reads or writes by a name that a
// user can point elsewhere (configuration files, files of the folder
// mounts, the start-up log): platform::OpenRegularFile, with a refusal of
// anything but a regular file logged as a warning on `channel` ("%s is a
// FIFO, not a regular file; not opened"). A missing file is not logged (the
// callers treat it as absent). Null when not opened. Any thread but the
// console thread (which must not log through itself).
std::FILE* OpenRegularFileOrLog(const char* path, platform::RegularFileAccess access, u8 channel);

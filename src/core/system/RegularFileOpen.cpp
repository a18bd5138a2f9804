/*
 * Passes the open on to the platform layer and turns one kind of refusal, a name that leads to
 * something other than a regular file, into a console warning; other failures come back as a
 * silent null.
 */
#include "core/system/RegularFileOpen.h"

#include "core/log/GameConsole.h"

std::FILE* OpenRegularFileOrLog(const char* path, platform::RegularFileAccess access, u8 channel)
{
    platform::RegularFileStatus status;
    std::FILE* file = platform::OpenRegularFile(path, access, &status);
    if (file == nullptr && status.refusal == platform::RegularFileRefusal::NotRegular)
        GameConsole::PrintWarningMessage(channel, "%s is %s, not a regular file; not opened", path,
                                         status.kind);
    return file;
}

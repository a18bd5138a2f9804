// Feeds arbitrary text to the reader of the XDG "user-dirs.dirs" file: from
// memory, and as the file the documents folder is looked up in. Both must
// name the same folder, and the folder is always an absolute path.
#include "FuzzScratch.h"

#include "platform/Folders.h"
#include "platform/Types.h"

#include <cstdlib>
#include <sstream>
#include <string>

namespace
{
constexpr const char* kHome = "/home/fuzz";
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The documents folder then comes from the scratch folder's file alone.
    setenv("HOME", kHome, 1);
    setenv("XDG_CONFIG_HOME", FuzzScratchFolder().c_str(), 1);
    unsetenv("XDG_DOCUMENTS_DIR");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size > 0xFFFF)
    {
        return 0;
    }
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream lines(text);
    const std::string named = platform::DocumentsFromUserDirsText(lines, kHome);
    if (!named.empty() && named[0] != '/')
    {
        __builtin_trap();
    }

    static const std::string path = FuzzScratchFolder() + "/user-dirs.dirs";
    if (!WriteScratchFile(path, data, size))
    {
        return 0;
    }
    const std::string documents = platform::DocumentsFolder();
    if (documents != (named.empty() ? std::string(kHome) + "/Documents" : named))
    {
        __builtin_trap();
    }
    return 0;
}

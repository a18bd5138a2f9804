#include "FuzzScratch.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace
{
constexpr const char* kMemoryFolder = "/dev/shm";

struct ScratchFolder
{
    ScratchFolder()
    {
        // In memory where the machine offers a shared-memory folder: readers
        // that recreate their file per input would otherwise wait on the disk.
        std::error_code error;
        const std::filesystem::path parent = ::access(kMemoryFolder, W_OK) == 0
                                                 ? std::filesystem::path(kMemoryFolder)
                                                 : std::filesystem::temp_directory_path(error);
        std::string pattern = (parent / "vx-fuzz-XXXXXX").string();
        if (error || mkdtemp(pattern.data()) == nullptr)
        {
            std::fprintf(stderr, "fuzz: cannot make a scratch folder\n");
            std::abort();
        }
        path = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string path;
};
} // namespace

const std::string& FuzzScratchFolder()
{
    static const ScratchFolder s_folder;
    return s_folder.path;
}

bool WriteScratchFile(const std::string& path, const void* data, size_t size)
{
    // Written over in place and then cut to size: truncating a file to zero
    // first makes some file systems flush it at once, which would slow every
    // input down to a disk write.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0)
    {
        return false;
    }
    const auto* bytes = static_cast<const char*>(data);
    size_t written = 0;
    while (written < size)
    {
        const ssize_t count =
            ::pwrite(descriptor, bytes + written, size - written, static_cast<off_t>(written));
        if (count <= 0)
        {
            break;
        }
        written += static_cast<size_t>(count);
    }
    const bool whole = written == size && ::ftruncate(descriptor, static_cast<off_t>(size)) == 0;
    return ::close(descriptor) == 0 && whole;
}

bool WriteSeedFile(const std::string& path, const std::string& bytes)
{
    if (!WriteScratchFile(path, bytes.data(), bytes.size()))
    {
        std::fprintf(stderr, "fuzz: cannot write the seed %s\n", path.c_str());
        return false;
    }
    return true;
}

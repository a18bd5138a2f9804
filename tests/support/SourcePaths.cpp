/*
 * Joins names onto two anchors: the root folder compiled in as a macro, and the running
 * executable's folder, read from /proc.
 */
#include "support/SourcePaths.h"

#include <unistd.h>

#include <climits>

// VX_SOURCE_ROOT is set for this file alone (tests/support/CMakeLists.txt).

namespace testsupport
{
const std::string& SourceRoot()
{
    static const std::string root = VX_SOURCE_ROOT;
    return root;
}

std::string SourcePath(const std::string& relative)
{
    return SourceRoot() + "/" + relative;
}

const std::string& DataSourceDir()
{
    static const std::string folder = SourcePath("data");
    return folder;
}

std::string BesideThisProgram(const std::string& name)
{
    char path[PATH_MAX];
    // readlink adds no terminator, so the returned length bounds the string built below.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0)
        return name;
    std::string self(path, static_cast<size_t>(length));
    const size_t slash = self.rfind('/');
    // For /b/run and the name tool, slash is 2 and the result /b/tool.
    return slash == std::string::npos ? name : self.substr(0, slash + 1) + name;
}
} // namespace testsupport

/*
 * Converts host paths to the engine's physical form, reporting failure as an empty string.
 */
#include "filesystem/path/PhysicalPath.h"

#include <filesystem>

std::string ToEnginePhysicalPath(const std::string& hostPath)
{
    if (hostPath.empty())
        return {};
    std::error_code error;
    const std::string absolute = std::filesystem::absolute(hostPath, error).lexically_normal().string();
    if (error || absolute.empty())
        return {};
    // An absolute "/home/x" needs just one more slash.
    return absolute.rfind("//", 0) == 0 ? absolute : "/" + absolute;
}

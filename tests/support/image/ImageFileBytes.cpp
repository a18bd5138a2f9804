/*
 * Loads a file in one read, after checking its size against the caller's limit.
 */
#include "support/image/ImageFileBytes.h"

#include <fstream>

namespace testsupport
{
bool ReadImageFileBytes(const std::string& path, u64 maxBytes, std::vector<u8>& bytes, std::string& error)
{
    bytes.clear();
    // Opened at the end, so that tellg gives the size before any memory is set aside.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file)
    {
        error = path + ": cannot be opened";
        return false;
    }
    const std::streamoff size = file.tellg();
    if (size < 0 || static_cast<u64>(size) > maxBytes)
    {
        error = path + ": too large for a test picture (" + std::to_string(size) + " bytes)";
        return false;
    }
    bytes.resize(static_cast<size_t>(size));
    file.seekg(0);
    file.read(reinterpret_cast<char*>(bytes.data()), size);
    if (!file)
    {
        // Drops a partly filled buffer, so every failure leaves `bytes` empty.
        bytes.clear();
        error = path + ": cannot be read";
        return false;
    }
    return true;
}
} // namespace testsupport

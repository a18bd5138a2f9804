#pragma once
// Reads a picture file whole, refusing one larger than a test picture can be,
// so that a wrong path cannot pull a huge file into memory.
#include "platform/Types.h"

#include <string>
#include <vector>

namespace testsupport
{
// False, `error` naming the path and the fault, when the file cannot be read
// or holds more than `maxBytes`.
bool ReadImageFileBytes(const std::string& path, u64 maxBytes, std::vector<u8>& bytes, std::string& error);
} // namespace testsupport

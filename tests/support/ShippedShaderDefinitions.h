#pragma once
// The shipped shader definitions as the data build writes them
// ("Shaders.DefBin"), for tests that lay out a data folder of their own: the
// engine does not start without them. Header only: for test programs that
// link the data build.
#include "ShaderDefinitionsConversion.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testsupport
{
// The file's bytes converted from `dataSourceDir`/common/Shaders; false with
// the reason in `error` when the definitions do not convert.
inline bool ShippedShaderDefinitions(const std::string& dataSourceDir, std::string& bytes, std::string& error)
{
    const std::string definitions = dataSourceDir + "/common/Shaders/Shaders.DefBin.xml";
    std::ifstream source(definitions);
    const std::string xml((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
    u64 stamp = 0;
    std::vector<u8> image;
    if (!databuild::HashShaderDefinitionsFolder(definitions, stamp, error) ||
        !databuild::ConvertShaderDefinitions(xml, definitions, stamp, image, error))
        return false;
    bytes.assign(image.begin(), image.end());
    return true;
}
} // namespace testsupport

// "Shaders.DefBin" as the shader manager reads it: every count and size is
// checked against the bytes, and a file that loads must keep the lookup rules,
// so the variant naming and decoding that follow never read out of bounds.
#include "renderer/shaders/ShaderDefinitionsFile.h"
#include "renderer/shaders/ShaderFamily.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    u64 stamp = 0;
    std::vector<ShaderFamily*> families;
    std::string error;
    if (ReadShaderDefinitions(data, static_cast<u32>(size), stamp, families, error) ==
        ShaderDefinitionsResult::kOk)
    {
        for (ShaderFamily* family : families)
        {
            std::string vertex;
            std::string pixel;
            std::string every;
            for (const ShaderOption& option : family->m_options)
                every += std::string(option.m_name.c_str()) + " ";
            family->GetVariantFileNames(every.c_str(), vertex, pixel);
            std::vector<std::string> words;
            family->GetVariantOptionNames(vertex.c_str() + family->m_name.GetLength() + 1, words, true);
            family->GetVariantOptionNames(pixel.c_str() + family->m_name.GetLength() + 1, words, false);
        }
    }
    DeleteShaderFamilies(families);
    return 0;
}

// Feeds arbitrary bytes to the compiled-shader cache reader. The first byte
// picks the current definitions stamp: 0 (none loaded, any header passes)
// when even, else 77. An accepted file must hold only safe include names
// and must read back the same after being written again.
#include "renderer/shaders/CompiledShaderFile.h"
#include "renderer/shaders/ShaderPreprocessor.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size == 0)
        return 0;
    const u64 currentStamp = (data[0] & 1) != 0 ? 77 : 0;
    CompiledShader shader;
    if (ReadCompiledShader(data + 1, size - 1, currentStamp, shader) != CompiledShaderVerdict::kAccepted)
    {
        if (!shader.code.empty() || !shader.includes.GetNames().empty())
            std::abort();
        return 0;
    }
    if (currentStamp != 0 && shader.definitionsStamp != currentStamp)
        std::abort();
    const std::vector<std::string> names = shader.includes.GetNameList();
    if (names.size() != shader.includes.GetTimes().size())
        std::abort();
    for (const std::string& name : names)
    {
        if (!IsSafeShaderIncludeName(name))
            std::abort();
    }
    const std::string bytes = WriteCompiledShader(shader);
    CompiledShader again;
    if (ReadCompiledShader(reinterpret_cast<const u8*>(bytes.data()), bytes.size(), shader.definitionsStamp,
                           again) != CompiledShaderVerdict::kAccepted ||
        again.code != shader.code || again.sourceTime != shader.sourceTime ||
        again.includes.GetNames() != shader.includes.GetNames() ||
        again.includes.GetTimes() != shader.includes.GetTimes())
        std::abort();
    return 0;
}

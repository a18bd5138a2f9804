// Feeds arbitrary text to the shader preprocessor. The input is split at NUL
// bytes: the first part is the source, each further part an included file
// whose name is its first line. Bit 0 of the first byte of the source picks
// the vertex stage. Code must be framed as the preprocessor promises, stay
// under the size limit, and record only safe include names; a refusal must
// leave no code.
#include "renderer/shaders/ShaderIncludeRecord.h"
#include "renderer/shaders/ShaderPreprocessor.h"

#include <cstdlib>
#include <map>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::map<std::string, std::string> files;
    ShaderPreprocessInput request;
    request.sourceName = "Fuzz.glsl";
    request.vertexStage = size > 0 && (data[0] & 1) != 0;
    request.optionWords = {"OPTION_A", "OPTION_B"};
    size_t start = 0;
    bool first = true;
    while (start <= input.size())
    {
        size_t end = input.find('\0', start);
        if (end == std::string::npos)
            end = input.size();
        const std::string part = input.substr(start, end - start);
        if (first)
        {
            request.source = part;
        }
        else
        {
            const size_t newline = part.find('\n');
            files[part.substr(0, newline)] = newline == std::string::npos ? "" : part.substr(newline + 1);
        }
        first = false;
        start = end + 1;
    }
    const ShaderIncludeOpener open = [&files](const std::string& name, std::string& text, u64& time)
    {
        if (!IsSafeShaderIncludeName(name))
            std::abort(); // the preprocessor checks names before opening
        const auto found = files.find(name);
        if (found == files.end())
            return false;
        text = found->second;
        time = name.size();
        return true;
    };

    ShaderIncludeRecord includes;
    std::string code;
    std::vector<std::string> messages;
    const ShaderPreprocessResult result = PreprocessShader(request, open, includes, code, messages);
    if (result != ShaderPreprocessResult::kCode)
    {
        if (!code.empty() || (result == ShaderPreprocessResult::kError) == messages.empty())
            std::abort();
        return 0;
    }
    const std::string tail =
        request.vertexStage ? "void main() { vertex(); }\n" : "void main() { pixel(); }\n";
    if (code.rfind("#version 330 core\n", 0) != 0 || code.size() < tail.size() ||
        code.compare(code.size() - tail.size(), tail.size(), tail) != 0 ||
        code.size() > kMaxPreprocessedShaderBytes + 4096 || !messages.empty())
        std::abort();
    for (const std::string& name : includes.GetNameList())
    {
        if (!IsSafeShaderIncludeName(name) || files.count(name) == 0)
            std::abort();
    }
    return 0;
}

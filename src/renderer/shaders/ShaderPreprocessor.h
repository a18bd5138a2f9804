#pragma once
#include "platform/Types.h"

#include <functional>
#include <string>
#include <vector>

class ShaderIncludeRecord;

// Turns a GLSL family source into the text one variant compiles: a pure
// function of the source, the variant's option words and a callback that
// opens included files, so that it can be tested and fuzzed without a file
// system or a GL context.
//
// The result is, in order: "#version 330 core"; "#define WORD" for each
// option word; "#define MAX_SHADER_SKINNING_BONES 64"; for the vertex stage
// "#define VERTEX_SHADER 1"; the source with every `#include "name"` line
// replaced by that file's (likewise expanded) text; and a main function that
// calls the stage's entry point ("void vertex()" or "void pixel()").
//
// Include names are relative to the shader source folder and may not leave
// it (see IsSafeShaderIncludeName). Includes are expanded wherever they
// stand, also inside conditional blocks; lines inside block comments are
// left alone. A source may not carry its own "#version" line: the engine
// owns it.

inline constexpr u32 kMaxShaderIncludeDepth = 16;
// Preprocessed text beyond this is refused (a source that includes files
// over and over would otherwise grow without bound).
inline constexpr size_t kMaxPreprocessedShaderBytes = 4u << 20;

// Opens an included file by its (already checked) name: its text and its
// modification time; false when it does not open.
using ShaderIncludeOpener = std::function<bool(const std::string& name, std::string& text, u64& time)>;

struct ShaderPreprocessInput
{
    // Names the source in messages (for example "SimpleShader.glsl").
    std::string sourceName;
    std::string source;
    bool vertexStage = false;
    std::vector<std::string> optionWords;
};

enum class ShaderPreprocessResult : u32
{
    kCode,         // `code` holds the text to compile
    kNoEntryPoint, // the source never names the stage's entry point and "(": no code, no message
    kError,        // `messages` says why; no code
};

// "vertex" or "pixel".
const char* GetShaderEntryPoint(bool vertexStage);

// Fills `includes` (reset first) with every file included, `code` with the
// text, or `messages` with one line per error.
ShaderPreprocessResult PreprocessShader(const ShaderPreprocessInput& input, const ShaderIncludeOpener& open,
                                        ShaderIncludeRecord& includes, std::string& code,
                                        std::vector<std::string>& messages);

// A name of a file inside the shader source folder: non-empty "/"-separated
// components of printable characters, none "." or "..", no leading "/", no
// "\" and no ":" (drive letters, streams).
bool IsSafeShaderIncludeName(const std::string& name);

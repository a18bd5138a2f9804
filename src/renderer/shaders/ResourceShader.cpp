/*
 * Loads one shader stage by trying its cache file first and its family source second, and hands
 * the resulting code to a render object that the pipeline states use. _Load creates that object
 * before any code exists, because both the cache path and the source path end in
 * _CreateDeviceShader, which compiles into it. The source path runs from _Compile, which finds the
 * options and the source text, through _CompileSource, which preprocesses them. The source time,
 * the definitions stamp and the include record are set along the way; Reload compares them with
 * the present state and _SaveCompiled writes the source time and includes into the next cache
 * file.
 */
#include "renderer/shaders/ResourceShader.h"

#include "core/log/GameConsole.h"
#include "core/memory/Memory.h"
#include "filesystem/FileSystem.h"
#include "rendercore/device/RenderJobs.h"
#include "rendercore/shaders/ShaderObject.h"
#include "renderer/ShaderManager.h"
#include "renderer/shaders/CompiledShaderFile.h"
#include "renderer/shaders/ShaderIncludeRecord.h"
#include "renderer/shaders/ShaderPreprocessor.h"

#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

namespace
{
// Larger cache files or sources are not shaders of ours.
constexpr u32 kMaxShaderFileBytes = 16u << 20;

// Looks only at the two characters after the last dot, so "ui/01.PS_3_0" gives the pixel stage. A
// name that is null, has no dot or ends otherwise gives kStageNone, for which _Load makes no
// render object.
u32 ShaderStageFromName(const char* name)
{
    const char* dot = name != nullptr ? std::strrchr(name, '.') : nullptr;
    if (dot == nullptr)
        return ResourceShader::kStageNone;
    // Setting bit 0x20 lowers an ASCII capital: 'V' (0x56) becomes 'v' (0x76). The terminator
    // becomes a space, which the next line tests so that it does not read past the end of a name
    // such as "ui/01.".
    const char a = static_cast<char>(dot[1] | 0x20);
    const char b = a != ' ' ? static_cast<char>(dot[2] | 0x20) : '\0';
    if (a == 'v' && b == 's')
        return ResourceShader::kStageVertex;
    if (a == 'p' && b == 's')
        return ResourceShader::kStagePixel;
    return ResourceShader::kStageNone;
}

// The whole content of a file; false when it does not open, cannot be read
// whole or is implausibly large.
bool ReadWholeShaderFile(FileSystemInputStream* stream, std::string& bytes, u64* time)
{
    // Takes ownership of the stream, so it is destroyed on every return path; a null stream counts
    // as a file that did not open.
    std::unique_ptr<FileSystemInputStream> owned(stream);
    if (owned == nullptr || !owned->IsOpen())
        return false;
    if (time != nullptr)
        *time = owned->GetFileTime();
    const u32 size = owned->GetSize();
    if (size > kMaxShaderFileBytes)
        return false;
    bytes.resize(size);
    // An empty file is a success with no bytes; _Compile tests for an empty source itself.
    return size == 0 || owned->Read(&bytes[0], size);
}

// Each line of a compiler log, at `severity` on the renderer channel.
void LogCompilerLines(u8 severity, const std::string& text)
{
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            GameConsole::PrintMessage(severity, kChannelRenderer, "%s", line.c_str());
        // For a last line without a newline, end is the text size, so start passes it and the loop
        // ends.
        start = end + 1;
    }
}

// A variant name that can name a file below the cache and source folders.
bool IsUsableShaderName(const char* name)
{
    return name != nullptr && IsSafeShaderIncludeName(name) && std::strchr(name, '/') != nullptr;
}

// Given to PreprocessShader as its way to open includes. It uses the same source folder as the
// family source and returns the file time along with the text.
bool OpenIncludedSource(const std::string& name, std::string& text, u64& time)
{
    return ReadWholeShaderFile(FileSystem::Get().OpenDataInputStream(name.c_str(), nullptr,
                                                                     ShaderManager::GetShaderSourceFolder(),
                                                                     kFileFlagNone),
                               text, &time);
}
} // namespace

// The stage is taken from GetName(), which works here because the Resource base is constructed
// before the members.
ResourceShader::ResourceShader(const char* name)
    : Resource(name), m_stage(ShaderStageFromName(GetName())), m_includes(new ShaderIncludeRecord())
{
}

ResourceShader::~ResourceShader()
{
    _ReleaseRenderObject();
    delete m_includes;
}

const char* ResourceShader::GetCompiledFolder()
{
    return "project/Shaders/Compiled";
}

// The cast relies on _Load, which picks the class of the object by the same m_stage. The result is
// null before a load as well.
VertexShaderObject* ResourceShader::GetVertexShaderObject() const
{
    return m_stage == kStageVertex ? static_cast<VertexShaderObject*>(m_renderObject) : nullptr;
}

PixelShaderObject* ResourceShader::GetPixelShaderObject() const
{
    return m_stage == kStagePixel ? static_cast<PixelShaderObject*>(m_renderObject) : nullptr;
}

void ResourceShader::_ReleaseRenderObject()
{
    // Deletion goes through a render job and not a direct delete. The pointer is cleared at once,
    // so calling this again posts nothing.
    if (m_renderObject != nullptr)
        RenderJobs::PostObjectDeletion(m_renderObject, false);
    m_renderObject = nullptr;
}

// Returns true only with a render object whose code compiled. A repeated load starts with a new
// object, and the old one is released first so that it is not leaked.
bool ResourceShader::_Load()
{
    _ReleaseRenderObject();
    if (m_stage == kStageVertex)
        m_renderObject = new VertexShaderObject(this, this);
    else if (m_stage == kStagePixel)
        m_renderObject = new PixelShaderObject(this, this);

    std::string code;
    if (_ReadCompiled(code))
    {
        // With an unknown stage there is nothing to compile into, so even an accepted cache file
        // fails the load.
        if (m_renderObject == nullptr)
            return false;
        std::string log;
        if (_CreateDeviceShader(code, log))
            return true;
        // A cache file is ours but may be damaged or made for another driver:
        // the source decides.
        GameConsole::PrintWarningMessage(
            kChannelRenderer, "Compiled shader %s does not compile; compiling its source", GetName());
    }
    // A fresh compile leaves the new code in the render object; it is saved
    // only once the driver accepted it.
    if (!_Compile(nullptr, code))
        return false;
    _SaveCompiled(code);
    return m_renderObject != nullptr;
}

// Compiles into the existing render object, so pointers to it stay the same. The variant's options
// come from the shader definitions, hence the refusal when their stamp differs from the one this
// shader was built with.
void ResourceShader::Reload()
{
    if (GetShaderManager().GetDefinitionsStamp() != m_definitionsStamp)
    {
        GameConsole::PrintErrorMessage(
            kChannelRenderer,
            "Cannot reload shader %s because definition file has changed. Please restart the application.",
            GetName());
        return;
    }
    // A changed include forces the compilation even when the source itself
    // kept its time.
    const u64 referenceTime = m_sourceTime;
    std::string code;
    // With the includes unchanged, _Compile gets the old source time and returns false when the
    // file still has it, so nothing is compiled or saved. A null reference time skips that
    // comparison.
    if (_Compile(m_includes->AreIncludesUnchanged() ? &referenceTime : nullptr, code))
        _SaveCompiled(code);
}

// A missing or stale file fails silently, and a damaged one logs a warning; _Load goes on to the
// source in each case. The stamp, source time and includes are replaced only after the file was
// accepted.
bool ResourceShader::_ReadCompiled(std::string& code)
{
    const char* name = GetName();
    if (!IsUsableShaderName(name))
        return false;
    FileSystem& files = FileSystem::Get();
    // Only a file on disk in the program's own folder counts.
    char physical[kMaxPathLength];
    if (!files.GetPhysicalPath(name, nullptr, GetCompiledFolder(), physical, sizeof(physical)))
        return false;
    std::string bytes;
    if (!ReadWholeShaderFile(files.OpenInputStream(name, nullptr, GetCompiledFolder(), kFileFlagNone), bytes,
                             nullptr))
        return false;

    CompiledShader compiled;
    const CompiledShaderVerdict verdict =
        ReadCompiledShader(reinterpret_cast<const u8*>(bytes.data()), bytes.size(),
                           GetShaderManager().GetDefinitionsStamp(), compiled);
    if (verdict == CompiledShaderVerdict::kDamaged)
        GameConsole::PrintWarningMessage(kChannelRenderer,
                                         "Compiled shader %s is damaged; compiling its source", name);
    if (verdict != CompiledShaderVerdict::kAccepted)
        return false;
    m_definitionsStamp = compiled.definitionsStamp;
    m_sourceTime = compiled.sourceTime;
    *m_includes = std::move(compiled.includes);
    code = std::move(compiled.code);
    // An accepted file with no code counts as a miss, so the source is compiled instead.
    return !code.empty();
}

// False covers both a failure and a source that needs no work, so callers may save only on true.
// The checks run before m_sourceTime and m_definitionsStamp are touched, which leaves the old
// values in place on an early return.
bool ResourceShader::_Compile(const u64* referenceTime, std::string& code)
{
    const char* name = GetName();
    if (name == nullptr || std::strchr(name, '/') == nullptr || std::strchr(name, '.') == nullptr)
        return false;
    std::vector<std::string> words;
    if (!GetShaderManager().GetVariantOptionNames(name, words, false))
        return false;

    // The family is the text before the first slash: "ui/01.vs_3_0" gives "ui", and the source
    // opened below is "ui" with the extension "glsl".
    const std::string family(name, std::strchr(name, '/'));
    const char* entryPoint = GetShaderEntryPoint(m_stage == kStageVertex);
    // The joined text serves the log line only; the preprocessor receives the separate words.
    std::string options;
    for (const std::string& word : words)
        options += (options.empty() ? "" : " ") + word;

    std::string source;
    u64 sourceTime = 0;
    if (!ReadWholeShaderFile(FileSystem::Get().OpenDataInputStream(family.c_str(), "glsl",
                                                                   ShaderManager::GetShaderSourceFolder(),
                                                                   kFileFlagNone),
                             source, &sourceTime))
    {
        GameConsole::PrintErrorMessage(kChannelResources, "Cannot load shader source %s", family.c_str());
        for (size_t i = 0; i < words.size(); ++i)
            GameConsole::PrintErrorMessage(kChannelResources, "Option %02d: %s", static_cast<int>(i),
                                           words[i].c_str());
        return false;
    }
    if (referenceTime != nullptr && *referenceTime == sourceTime)
        return false;

    GameConsole::PrintMessage(kLogSuccess, kChannelRenderer,
                              "Compiling shader %s (%s) with options '%s' to file %s", family.c_str(),
                              entryPoint, options.c_str(), name);
    if (source.empty())
        return false;
    if (m_stage == kStageNone)
    {
        GameConsole::PrintErrorMessage(kChannelRenderer, "Cannot find option definition for shader %s",
                                       family.c_str());
        return false;
    }
    const bool compiled = _CompileSource(source, family, words, code);
    // Recorded after a failed compile too. A later Reload then leaves the same broken source alone
    // until its time or an include changes.
    m_sourceTime = sourceTime;
    m_definitionsStamp = GetShaderManager().GetDefinitionsStamp();
    return compiled;
}

// Fills m_includes and `code` through the preprocessor, then compiles the code. Callers see either
// code that compiled or false.
bool ResourceShader::_CompileSource(const std::string& source, const std::string& family,
                                    const std::vector<std::string>& words, std::string& code)
{
    ShaderPreprocessInput input;
    input.sourceName = family + ".glsl";
    input.source = source;
    input.vertexStage = m_stage == kStageVertex;
    input.optionWords = words;
    const char* entryPoint = GetShaderEntryPoint(input.vertexStage);

    std::vector<std::string> messages;
    const ShaderPreprocessResult result =
        PreprocessShader(input, &OpenIncludedSource, *m_includes, code, messages);
    // A source without the entry point for this stage fails without an error line.
    if (result == ShaderPreprocessResult::kNoEntryPoint)
        return false;
    std::string log;
    for (const std::string& message : messages)
        log += message + "\n";
    // The driver is tried only when the preprocessor produced code; otherwise the log holds the
    // preprocessor's messages.
    const bool compiled = result == ShaderPreprocessResult::kCode && _CreateDeviceShader(code, log);
    if (!compiled)
    {
        GameConsole::PrintErrorMessage(kChannelRenderer, "HLSL error while compiling %s shader %s",
                                       entryPoint, family.c_str());
        LogCompilerLines(kLogError, log);
        // Rejected code must not reach _SaveCompiled, so it is dropped here.
        code.clear();
        return false;
    }
    GameConsole::PrintMessage(kLogSuccess, kChannelRenderer, "Shader %s (%s) compiled successfully",
                              family.c_str(), entryPoint);
    // Whatever the log holds after a success is shown as warnings.
    LogCompilerLines(kLogWarning, log);
    return true;
}

// Refuses empty code, code above the 16 MiB file limit, and a shader without a render object. In
// these cases `log` keeps what the caller put there.
bool ResourceShader::_CreateDeviceShader(const std::string& code, std::string& log)
{
    if (m_renderObject == nullptr || code.empty() || code.size() > kMaxShaderFileBytes)
        return false;
    // Create may take over the buffer it is given, so it gets a copy and the caller's string
    // remains usable for saving.
    u8* buffer = static_cast<u8*>(MemAlloc(code.size()));
    if (buffer == nullptr)
        return false;
    std::memcpy(buffer, code.data(), code.size());
    m_renderObject->MarkReady();
    const bool created = m_renderObject->Create(buffer, static_cast<u32>(code.size()));
    MemFree(buffer); // null once Create took it
    log = m_renderObject->GetCompileLog();
    return created;
}

// Writes the cache file that _ReadCompiled looks for under the same name and folder. It relies on
// m_sourceTime and m_includes, so it has to follow a successful _Compile.
void ResourceShader::_SaveCompiled(const std::string& code)
{
    const char* name = GetName();
    if (!IsUsableShaderName(name))
        return;
    FileSystem& files = FileSystem::Get();
    const std::string family(name, std::strchr(name, '/'));
    // If the physical path starts with two slashes, one is dropped for the host path: "//data/ui"
    // becomes "/data/ui".
    char folder[kMaxPathLength];
    if (!files.GetPhysicalPath(family.c_str(), nullptr, GetCompiledFolder(), folder, sizeof(folder)))
        return;
    // A folder that cannot be made is skipped without a word, as is a file
    // that cannot be written: the shader works from its compile.
    const std::filesystem::path hostFolder(folder[0] == '/' && folder[1] == '/' ? folder + 1 : folder);
    std::error_code error;
    // The error code overload reports failure without throwing. Its return value is no test, being
    // false for a folder that already exists, so the directory check below decides.
    std::filesystem::create_directories(hostFolder, error);
    if (!std::filesystem::is_directory(hostFolder, error))
        return;

    CompiledShader compiled;
    compiled.definitionsStamp = GetShaderManager().GetDefinitionsStamp();
    compiled.sourceTime = m_sourceTime;
    compiled.code = code;
    compiled.includes = *m_includes;
    const std::string bytes = WriteCompiledShader(compiled);
    std::unique_ptr<FileSystemOutputStream> stream(
        files.OpenOutputStream(name, nullptr, GetCompiledFolder(), kFileFlagNone));
    if (stream == nullptr || !stream->IsOpen())
        return;
    // Commit follows only a Write that succeeded, so a partly written file is not committed.
    if (stream->Write(bytes.data(), static_cast<u32>(bytes.size())))
        stream->Commit();
}

#pragma once
#include "platform/Types.h"
#include "rendercore/states/DeviceShaderOwner.h"
#include "resources/Resource.h"

#include <string>
#include <vector>

class ShaderIncludeRecord;
class ShaderObject;
class VertexShaderObject;
class PixelShaderObject;

// One stage of one variant of a shader family: a loadable resource named by
// its variant file name ("<family>/<32 digits>.vs_3_0" or ".ps_3_0").
//
// Loading takes the preprocessed code from the compiled-shader cache when the
// cache file matches the current shader definitions, else preprocesses the
// family's GLSL source with the variant's option words and writes a new cache
// file. The code then goes to a render-side shader object, whose GL shader is
// compiled on the render thread. Reload recompiles when the source or one of
// its included files changed.
//
// Threading: _Load runs on the thread that loads the resource (resource
// worker or a direct loader), Reload on the resource worker. Neither may run
// while the calling thread keeps the render thread from draining its jobs.
//
// Compiled-shader cache files live in GetCompiledFolder(), the program's own
// writable folder, one subfolder per family; a file there that does not
// match the loaded definitions is ignored and rewritten.
class ResourceShader final : public Resource, public DeviceShaderOwner
{
public:
    enum Stage : u32
    {
        kStageNone = 0,
        kStageVertex = 1,
        kStagePixel = 2,
    };

    // What the shader pool's creator calls. The stage comes from the text after
    // the last "." of the name: "vs..." vertex, "ps..." pixel (any case).
    explicit ResourceShader(const char* name);
    // Hands the render object to the render thread for deletion.
    ~ResourceShader() override;

    u32 GetResourceType() const override { return kResourceShader; }
    bool _Load() override;
    void Reload() override;

    // The render object when the stage matches, else null.
    VertexShaderObject* GetVertexShaderObject() const;
    PixelShaderObject* GetPixelShaderObject() const;

    // Where cache files are read and written: "project/Shaders/Compiled", in
    // the program's folder of the user's application data. Never the data's
    // "Common" mount, which store and mod containers extend: the code that
    // reaches the driver is always built from the shipped sources. Files are
    // used only where this resolves to a folder on disk.
    static const char* GetCompiledFolder();

    u32 GetStage() const { return m_stage; }
    u64 GetDefinitionsStamp() const { return m_definitionsStamp; }
    u64 GetSourceTime() const { return m_sourceTime; }
    const ShaderIncludeRecord& GetIncludeRecord() const { return *m_includes; }

    // Pipeline states that use this shader keep the resource loaded.
    void AddResourceRef() override { AddRef(); }
    void ReleaseResourceRef() override { Release(); }

private:
    // Preprocesses the family source for this variant and compiles it into
    // the render object. With a reference time, a source whose modification
    // time equals it is left alone. True when new code compiled; `code` then
    // holds it.
    bool _Compile(const u64* referenceTime, std::string& code);
    bool _CompileSource(const std::string& source, const std::string& family,
                        const std::vector<std::string>& words, std::string& code);
    // The accepted cache file's code, stamp, source time and includes.
    bool _ReadCompiled(std::string& code);
    // Hands a copy of `code` to the render object; true when its GL shader
    // compiled. `log` receives the compiler's messages.
    bool _CreateDeviceShader(const std::string& code, std::string& log);
    void _SaveCompiled(const std::string& code);
    void _ReleaseRenderObject();

    u32 m_stage = kStageNone;
    u64 m_definitionsStamp = 0;
    u64 m_sourceTime = 0;
    ShaderObject* m_renderObject = nullptr;
    ShaderIncludeRecord* m_includes = nullptr;
};

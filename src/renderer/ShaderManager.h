#pragma once
#include "platform/Types.h"

#include <string>
#include <vector>

class Resource;

// The shader programs of the renderer. Started once the renderer runs and
// closed before its device is released. Main thread.
class ShaderManager
{
public:
    // `standalone`: the shipped build, which reads compiled shader packs.
    // False when the shaders cannot be set up; true when already running.
    bool Init(bool standalone);
    bool IsInitialised() const { return m_initialised; }
    bool IsStandalone() const { return m_standalone; }
    // Logs "ShaderManager closing..." and "ShaderManager closed"; nothing when
    // it never started.
    void Close();
    // Reloads every shader from its definition. No shader is compiled for a
    // device yet, so there is nothing to reload: the request is only logged.
    void ReloadShaders();

    // The vertex and pixel shader resources of `family`'s variant for the
    // option words in `options` (null: none), each with one reference for
    // the caller. `load` and `loadMode` choose how they load: both set, on
    // the resource worker while the caller waits; `loadMode` alone or
    // neither, at once on the calling thread; `load` alone, queued on the
    // worker. An unknown family is logged on the resources channel
    // ("Cannot load shader %s with options %s"), leaves the slots as they
    // are and answers false. Until shader definitions are compiled for a
    // device, which this manager does not do yet, a built-in family answers
    // true with both slots null.
    bool GetShader(const char* family, const char* options, Resource*& vertex, Resource*& pixel, bool load,
                   bool loadMode, i32 resourceFlags);
    // The families the renderer defines itself ("Graph", "Particle").
    static bool IsBuiltInFamily(const char* family);
    // "<family> <options>" of every GetShader call since the last Forget, in
    // order: what callers asked for while no shader can be compiled.
    const std::vector<std::string>& GetRequestedVariants() const { return m_requestedVariants; }
    void ForgetRequestedVariants() { m_requestedVariants.clear(); }

private:
    std::vector<std::string> m_requestedVariants;
    bool m_initialised = false;
    bool m_standalone = false;
};

// The program's shader manager.
ShaderManager& GetShaderManager();

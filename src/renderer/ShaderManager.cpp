#include "renderer/ShaderManager.h"

#include "core/log/GameConsole.h"

#include <cstring>

bool ShaderManager::Init(bool standalone)
{
    m_standalone = standalone;
    m_initialised = true;
    return true;
}

void ShaderManager::Close()
{
    if (!m_initialised)
        return;
    GameConsole::PrintMessage(kLogDefault, kChannelEngine, "ShaderManager closing...");
    m_initialised = false;
    GameConsole::PrintMessage(kLogDefault, kChannelEngine, "ShaderManager closed");
}

void ShaderManager::ReloadShaders()
{
    GameConsole::PrintMessage(kLogSuccess, kChannelEngine,
                              "ShaderManager::ReloadShaders - %u shader variants requested",
                              static_cast<u32>(m_requestedVariants.size()));
}

bool ShaderManager::GetShader(const char* family, const char* options, Resource*& vertex, Resource*& pixel,
                              bool load, bool loadMode, i32 resourceFlags)
{
    (void)load;
    (void)loadMode;
    (void)resourceFlags;
    m_requestedVariants.push_back(std::string(family != nullptr ? family : "") + " " +
                                  (options != nullptr ? options : ""));
    if (IsBuiltInFamily(family))
    {
        // Known, but there is no device to compile for: the caller gets no
        // shaders and draws nothing, which is not an error.
        vertex = nullptr;
        pixel = nullptr;
        return true;
    }
    GameConsole::PrintMessage(kLogError, kChannelResources, "Cannot load shader %s with options %s",
                              family != nullptr ? family : "", options != nullptr ? options : "");
    return false;
}

bool ShaderManager::IsBuiltInFamily(const char* family)
{
    static const char* const kBuiltInFamilies[] = {"Graph", "Particle"};
    if (family == nullptr)
        return false;
    for (const char* builtIn : kBuiltInFamilies)
    {
        if (std::strcmp(builtIn, family) == 0)
            return true;
    }
    return false;
}

ShaderManager& GetShaderManager()
{
    static ShaderManager manager;
    return manager;
}

#pragma once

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

private:
    bool m_initialised = false;
    bool m_standalone = false;
};

// The program's shader manager.
ShaderManager& GetShaderManager();

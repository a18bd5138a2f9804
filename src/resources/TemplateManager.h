#pragma once

// The entity templates: the template directory read at engine start, the
// unused templates unloaded at close. Main thread.
class TemplateManager
{
public:
    // Reads the template directory ("TemplateManager::Init").
    bool Init();
    // Unloads the unused templates and closes the manager; nothing when it
    // never started.
    void Shutdown();
    // Applies the project's global scene-parameters template when one of the
    // scene-parameters kind is loaded.
    void ApplyGlobalSceneParameters();
    bool IsInitialised() const { return m_initialised; }

private:
    bool m_initialised = false;
};

// The program's template manager.
TemplateManager& GetTemplateManager();

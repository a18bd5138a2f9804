#pragma once

class EntityTemplate;

// How the project's UI scene-parameter set is applied: the scene-parameters
// kind lies above this library and installs it; without one
// TemplateManager::ApplyGlobalSceneParameters does nothing. The applier is
// handed a template whose type id is the scene-parameters kind. Main thread.
using UISceneParametersApplier = void (*)(EntityTemplate& sceneParameters);
void SetUISceneParametersApplier(UISceneParametersApplier applier);

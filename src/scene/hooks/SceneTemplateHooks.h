#pragma once
#include "resources/templates/TemplateEntityHooks.h"

// The scene's answer to templates: plain entities, entities by class name, and re-initialisation of
// the live entities of a template whose property changed.
class SceneTemplateHooks : public TemplateEntityHooks
{
public:
    Entity* CreatePlainEntity(EntityTemplate& entityTemplate) override;
    Entity* CreateEntityOfClass(EntityTemplate& entityTemplate, const char* className) override;
    void OnTemplateModified(EntityTemplate& entityTemplate, const char* propertyName) override;
};

// An entity of the registered class `className` for `entityTemplate`; null,
// logged, when the factory cannot make one or makes something else.
Entity* CreateEntityByClassName(EntityTemplate& entityTemplate, const char* className);

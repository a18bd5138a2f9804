#pragma once

class Entity;
class EntityTemplate;

// What a template needs of the scene, which lies above this library: making
// a plain entity or one of a class named by a template kind, and telling the live entities made from a
// template that one of its properties changed. The scene installs its implementation; without one no entity
// is made and nobody is told. Main thread only.
class TemplateEntityHooks
{
public:
    virtual ~TemplateEntityHooks() = default;

    // A new plain entity, not yet initialised from `entityTemplate`.
    virtual Entity* CreatePlainEntity(EntityTemplate& entityTemplate) = 0;
    // A new entity of the class registered under `className` with the class
    // factory (kinds below the scene name their entity class this way); null,
    // logged, when no such entity class is registered.
    virtual Entity* CreateEntityOfClass(EntityTemplate& entityTemplate, const char* className) = 0;
    // Re-initialises, in the order of the list of all entities, every live
    // entity whose template is `entityTemplate`.
    virtual void OnTemplateModified(EntityTemplate& entityTemplate, const char* propertyName) = 0;

    static TemplateEntityHooks* GetInstalled() { return s_installed; }
    static void Install(TemplateEntityHooks* hooks) { s_installed = hooks; }

private:
    static inline TemplateEntityHooks* s_installed = nullptr;
};

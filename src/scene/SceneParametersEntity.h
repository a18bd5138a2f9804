#pragma once
#include "scene/entities/Entity.h"

class SceneEntity;

// A scene-parameter box (kind ENTITY_SCENEPARAMBOX), made from a
// SceneParametersTemplate. A scene may hold several; its root names the
// active one by GUID ("Active scene param box"). Activating a box blends the
// scene's look towards the box's template; an override set can be laid over
// it for a while and switched off again. The box keeps no state of its own:
// which box is active lives in the scene root, the blend on the render side.
// Main thread only.
class SceneParametersEntity : public RTTIReflected<SceneParametersEntity, Entity>
{
public:
    static constexpr const char* kRTTIClassName = "SceneParametersEntity";
    static void RegisterRTTI(RTTIClassBuilder<SceneParametersEntity>& builder);

    SceneParametersEntity() = default;
    ~SceneParametersEntity() override = default;
    SceneParametersEntity(const SceneParametersEntity&) = delete;
    SceneParametersEntity& operator=(const SceneParametersEntity&) = delete;

    static SceneParametersEntity* From(Entity* entity);

    // Makes this box the scene's active one (not with the override flag) and
    // hands its template's set to the renderer with `flags` over `blendTime`
    // seconds (negative: the template's "Attack time"). With the reset flag
    // the renderer first returns to its defaults at once.
    void Activate(i32 flags = 0, float blendTime = -1.0f);
    // Activates the box the scene root names, when it exists and is a box;
    // otherwise only the reset flag does anything (back to the defaults).
    static void ActivateDefaultSceneParams(i32 flags = 0, float blendTime = -1.0f);
    // Switches the override set off.
    static void DeactivateOverrideParams();

    // The base behaviour; then, when this is the active box, the edited set
    // is applied at once.
    void OnTemplateModified(const char* propertyName) override;

    // The scene root of the installed entity services; null without one.
    static SceneEntity* GetSceneRoot();
};

/*
 * Turns the activation of a box into calls on the renderer's scene data, and records the active
 * box in the scene root. The root is looked up through the installed entity services on each call,
 * so nothing is cached here. Override activations bypass that record, which lets the root go on
 * naming the underlying box.
 */
#include "scene/SceneParametersEntity.h"

#include "renderer/lighting/RendererSceneData.h"
#include "scene/SceneEntity.h"
#include "scene/entities/EntityServices.h"
#include "scene/templates/SceneParametersTemplate.h"

static const RTTIRegistration<SceneParametersEntity> s_sceneParametersEntityRegistration;

namespace
{
// The renderer's target becomes its default parameters at once.
void ResetToDefaults()
{
    GetRendererSceneData().ApplySceneParameters(nullptr, 0, 0.0f);
}
} // namespace

void SceneParametersEntity::RegisterRTTI(RTTIClassBuilder<SceneParametersEntity>& builder)
{
    (void)builder;
}

SceneParametersEntity* SceneParametersEntity::From(Entity* entity)
{
    if (entity == nullptr || !entity->GetRTTIClass()->IsKindOf(GetStaticRTTIClass()))
        return nullptr;
    return static_cast<SceneParametersEntity*>(entity);
}

SceneEntity* SceneParametersEntity::GetSceneRoot()
{
    EntityServices* services = EntityServices::GetInstalled();
    return SceneEntity::From(services != nullptr ? services->GetRootEntity() : nullptr);
}

void SceneParametersEntity::Activate(i32 flags, float blendTime)
{
    if ((flags & ACTIVATESCENEPARAMSETFLAG_OVERRIDEMODE) == 0)
    {
        if (SceneEntity* root = GetSceneRoot())
            root->SetActiveSceneParamBox(GetGUID());
    }
    // The reset has to come before the template's set is applied; the other way round it would
    // replace the target just given.
    if ((flags & ACTIVATESCENEPARAMSETFLAG_RESET) != 0)
        ResetToDefaults();
    // Without a suitable template nothing is applied, yet the root already names this box and a
    // requested reset has happened.
    if (SceneParametersTemplate* parameters = SceneParametersTemplate::Of(GetTemplate()))
        parameters->ApplySceneParameters(flags, blendTime);
}

void SceneParametersEntity::ActivateDefaultSceneParams(i32 flags, float blendTime)
{
    // A root exists only with installed entity services.
    const SceneEntity* root = GetSceneRoot();
    // From turns the found entity into this class, or into null if it is of another one, which
    // then counts as no box.
    if (SceneParametersEntity* box =
            root != nullptr ? From(root->FindActiveSceneParamBox(*EntityServices::GetInstalled())) : nullptr)
    {
        box->Activate(flags, blendTime);
        return;
    }
    if ((flags & ACTIVATESCENEPARAMSETFLAG_RESET) != 0)
        ResetToDefaults();
}

void SceneParametersEntity::DeactivateOverrideParams()
{
    GetRendererSceneData().ApplySceneParameters(nullptr, ACTIVATESCENEPARAMSETFLAG_OVERRIDEMODE, 0.0f);
}

void SceneParametersEntity::OnTemplateModified(const char* propertyName)
{
    Entity::OnTemplateModified(propertyName);
    const SceneEntity* root = GetSceneRoot();
    if (root == nullptr || root->GetActiveSceneParamBox() != GetGUID())
        return;
    // Applied directly instead of through Activate, since the root already names this box; a blend
    // time of 0 shows the edit immediately.
    if (SceneParametersTemplate* parameters = SceneParametersTemplate::Of(GetTemplate()))
        parameters->ApplySceneParameters(0, 0.0f);
}

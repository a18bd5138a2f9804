#include "scene/SceneParametersEntity.h"

#include "reflection/TemplateTypeTable.h"
#include "renderer/SceneRenderSettings.h"
#include "scene/SceneEntity.h"
#include "scene/entities/EntityServices.h"
#include "scene/templates/SceneParametersTemplate.h"

static const RTTIRegistration<SceneParametersEntity> s_sceneParametersEntityRegistration;

namespace
{
// The renderer's target becomes its default parameters at once.
void ResetToDefaults()
{
    GetSceneRenderSettings().ApplySceneParameters(nullptr, 0, 0.0f);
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
    Entity* root = services != nullptr ? services->GetRootEntity() : nullptr;
    if (root == nullptr || !root->GetRTTIClass()->IsKindOf(SceneEntity::GetStaticRTTIClass()))
        return nullptr;
    return static_cast<SceneEntity*>(root);
}

void SceneParametersEntity::Activate(i32 flags, float blendTime)
{
    if ((flags & ACTIVATESCENEPARAMSETFLAG_OVERRIDEMODE) == 0)
    {
        if (SceneEntity* root = GetSceneRoot())
            root->SetActiveSceneParamBox(GetGUID());
    }
    if ((flags & ACTIVATESCENEPARAMSETFLAG_RESET) != 0)
        ResetToDefaults();
    if (SceneParametersTemplate* parameters = SceneParametersTemplate::Of(GetTemplate()))
        parameters->ApplySceneParameters(flags, blendTime);
}

void SceneParametersEntity::ActivateDefaultSceneParams(i32 flags, float blendTime)
{
    SceneEntity* root = GetSceneRoot();
    EntityServices* services = EntityServices::GetInstalled();
    if (root != nullptr && services != nullptr && !root->GetActiveSceneParamBox().IsNull())
    {
        Entity* named = services->FindEntityByGUID(root->GetActiveSceneParamBox());
        SceneParametersEntity* box =
            named != nullptr && named->IsKindOf(ENTITY_SCENEPARAMBOX) ? From(named) : nullptr;
        if (box != nullptr)
        {
            box->Activate(flags, blendTime);
            return;
        }
    }
    if ((flags & ACTIVATESCENEPARAMSETFLAG_RESET) != 0)
        ResetToDefaults();
}

void SceneParametersEntity::DeactivateOverrideParams()
{
    GetSceneRenderSettings().ApplySceneParameters(nullptr, ACTIVATESCENEPARAMSETFLAG_OVERRIDEMODE, 0.0f);
}

void SceneParametersEntity::OnTemplateModified(const char* propertyName)
{
    Entity::OnTemplateModified(propertyName);
    const SceneEntity* root = GetSceneRoot();
    if (root == nullptr || root->GetActiveSceneParamBox() != GetGUID())
        return;
    if (SceneParametersTemplate* parameters = SceneParametersTemplate::Of(GetTemplate()))
        parameters->ApplySceneParameters(0, 0.0f);
}

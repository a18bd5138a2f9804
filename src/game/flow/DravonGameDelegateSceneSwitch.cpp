#include "game/flow/DravonGameDelegate.h"

#include "app/game/Game.h"
#include "audio/SoundEngine.h"
#include "core/log/LogSettings.h"
#include "game/flow/DravonGameStateBase.h"
#include "game/shelter/DravonScene.h"
#include "resources/templates/EntityTemplate.h"
#include "scene/EntityManager.h"
#include "scene/entities/Entity.h"
#include "scene/layers/EntityLayer.h"
#include "scene/layers/EntityLayerTable.h"
#include "script/LuaWrapper.h"

#include <cstring>

namespace
{
// The shelter scene whose development entities are tidied after loading,
// as requested and as loaded (the engine loads a "!WIP" folder's scenes
// from "!CURRENT").
constexpr const char* kSceneSwitchShelterB = "!WIP/0_home_shelter_B";
constexpr const char* kSceneSwitchShelterBLoaded = "!CURRENT/0_home_shelter_B";
constexpr const char* kSceneSwitchTempLayer = "TEMP";
// Entities of the "TEMP" layer above this height are left-overs.
constexpr float kSceneSwitchTempHeight = 7.0f;
constexpr const char* kSceneSwitchWidenedFace = "Face_10m_006";
constexpr float kSceneSwitchFaceWidening = 1.5f;

// Every entity below the scene root, depth first, handed to `visit`. The
// walk only reads the tree: `visit` must not change it.
template <typename Visit> void SceneSwitchWalkEntities(Entity* root, Visit&& visit)
{
    if (root == nullptr)
    {
        return;
    }
    Dynarray<Entity*> pending;
    for (i32 i = root->GetChildCount() - 1; i >= 0; --i)
    {
        pending.Add(root->GetChild(i));
    }
    while (pending.Size() > 0)
    {
        Entity* entity = pending[pending.Size() - 1];
        pending.SetSize(pending.Size() - 1);
        if (entity == nullptr)
        {
            continue;
        }
        visit(*entity);
        for (i32 i = entity->GetChildCount() - 1; i >= 0; --i)
        {
            pending.Add(entity->GetChild(i));
        }
    }
}

// Released after the walk, so the tree is not changed while it is walked; an
// entity already gone with an earlier one's subtree is passed over.
void SceneSwitchReleaseCollected(DynarraySafe<SafePointer<Entity>>& collected)
{
    EntityManager& manager = GetEntityManager();
    for (SafePointer<Entity>& pointer : collected)
    {
        if (Entity* entity = pointer.Get())
        {
            manager.DestroyEntity(entity);
        }
    }
    collected.Free();
}

bool SceneSwitchOnLayer(const Entity& entity, const char* layerName)
{
    const EntityLayer* layer = EntityLayerTable::Find(entity.GetLayer());
    return layer != nullptr && std::strcmp(layer->GetName(), layerName) == 0;
}

void SceneSwitchFixUpShelterB()
{
    EntityManager& manager = GetEntityManager();
    DynarraySafe<SafePointer<Entity>> collected;
    SceneSwitchWalkEntities(manager.GetRootEntity(),
                            [&](Entity& entity)
                            {
                                if (SceneSwitchOnLayer(entity, kSceneSwitchTempLayer) &&
                                    entity.GetGlobalPosition().y > kSceneSwitchTempHeight)
                                {
                                    collected.Add(SafePointer<Entity>(&entity));
                                }
                            });
    SceneSwitchReleaseCollected(collected);

    if (Entity* face = manager.FindEntityByName(kSceneSwitchWidenedFace))
    {
        Vector scale = face->GetGlobalScale();
        scale.x *= kSceneSwitchFaceWidening;
        scale.z *= kSceneSwitchFaceWidening;
        face->SetGlobalScale(scale);
    }
}

void SceneSwitchRemoveTemplates(const DynarraySafe<SimpleGUID>& removed)
{
    DynarraySafe<SafePointer<Entity>> collected;
    SceneSwitchWalkEntities(GetEntityManager().GetRootEntity(),
                            [&](Entity& entity)
                            {
                                const EntityTemplate* entityTemplate = entity.GetTemplate();
                                if (entityTemplate == nullptr)
                                {
                                    return;
                                }
                                for (const SimpleGUID& guid : removed)
                                {
                                    if (entityTemplate->GetGUID() == guid)
                                    {
                                        collected.Add(SafePointer<Entity>(&entity));
                                        return;
                                    }
                                }
                            });
    SceneSwitchReleaseCollected(collected);
}
} // namespace

bool DravonGameDelegate::CanSwitchScene(const char* sceneName)
{
    (void)sceneName;
    if (m_currentState != nullptr)
    {
        m_currentState->OnBeforeSwitchScene();
    }
    return true;
}

void DravonGameDelegate::OnSwitchScene(const char* sceneName)
{
    LuaGameDelegate::OnSwitchScene(sceneName);
    m_focusData.ReleaseFocus();
    if (m_currentState != nullptr)
    {
        m_currentState->OnSwitchScene();
    }
    // The scene's entities go with it; what still plays is stopped after
    // them. Leaving the start-up scene, before any scene file was loaded,
    // keeps what the main script started.
    const DravonScene* ending = GetRunningDravonScene();
    const bool loadedSceneEnds = ending != nullptr && !ending->GetLocationName().IsEmpty();
    DravonScene::DestroyRunning();
    if (loadedSceneEnds)
    {
        GetSoundEngine().StopSound(SoundEngine::kAllSounds, 0.0f, nullptr);
    }
}

void DravonGameDelegate::OnDuringSwitchScene()
{
    LuaGameDelegate::OnDuringSwitchScene();
    RunSceneScript();
    CallDelegate("LoadSceneParams");
    ApplyPendingStateDuringSceneSwitch();
}

void DravonGameDelegate::OnAfterSwitchScene()
{
    const char* scene = GetGame().GetCurrentSceneName();
    if (scene != nullptr && (std::strcmp(scene, kSceneSwitchShelterB) == 0 ||
                             std::strcmp(scene, kSceneSwitchShelterBLoaded) == 0))
    {
        SceneSwitchFixUpShelterB();
    }
    if (IsStandaloneBuildSetting())
    {
        SceneSwitchRemoveTemplates(m_removedTemplateGUIDs);
    }
    LuaGameDelegate::OnAfterSwitchScene();
    OnSceneStarted();
}

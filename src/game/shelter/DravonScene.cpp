#include "game/shelter/DravonScene.h"

#include "app/game/Game.h"
#include "game/entities/DravonGameEntity.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/flow/ScriptGlobal.h"
#include "game/items/DravonItemEntity.h"
#include "game/movement/Dravon.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonSoundEntry.h"
#include "scene/EntityManager.h"
#include "scene/entities/Entity.h"
#include "script/LuaWrapper.h"

#include <memory>
#include <utility>

namespace
{
// The current scene: set by the constructor, cleared by the destructor.
DravonScene* g_currentDravonScene = nullptr;
// The scene StartNew made, which DestroyRunning and the next StartNew end.
std::unique_ptr<DravonScene> g_ownedDravonScene;
DravonScene::TeardownRecorder g_sceneTeardownRecorder = nullptr;

void SceneTeardownStep(const char* step)
{
    if (g_sceneTeardownRecorder != nullptr)
        g_sceneTeardownRecorder(step);
}
} // namespace

DravonScene::DravonScene() : m_world(new Dravon())
{
    // The unit box until a camera limiter gives the limits.
    m_cameraLimits.min = Vector(-1.0f, -1.0f, -1.0f, 1.0f);
    m_cameraLimits.max = Vector(1.0f, 1.0f, 1.0f, 1.0f);
    g_currentDravonScene = this;
    // "gScene" is set and cleared together with the pointer; the game
    // package's "gDravonScene" reads the pointer itself.
    SetScriptGlobal(static_cast<ScriptObject*>(this), kRTTIClassName, kSceneGlobal);
}

DravonScene::~DravonScene()
{
    // Destroyed by another hand (a script's DestroyFromScript): the owner
    // lets go, so that the scene is never destroyed twice.
    if (g_ownedDravonScene.get() == this)
        (void)g_ownedDravonScene.release();
    // Only the current scene's globals are this scene's to clear.
    const bool current = g_currentDravonScene == this;
    // Every item's icons leave the screen with the scene, also those of an
    // item whose destruction another hand holds back.
    HideItemIcons();
    // By index over the list as it stands: a destroyed entity's Release may
    // destroy others, whose slots then read null.
    for (i32 i = 0; i < m_gameEntities.Size(); ++i)
    {
        DravonGameEntity* live = m_gameEntities[i].Get();
        if (live == nullptr)
            continue;
        live->RemoveAllComponents();
        if (DravonGameEntity* still = m_gameEntities[i].Get())
            GetEntityManager().DestroyEntity(still);
    }
    SceneTeardownStep("Entities");
    delete m_world;
    m_world = nullptr;
    SceneTeardownStep("World");
    if (current)
        g_currentDravonScene = nullptr;
    SceneTeardownStep("Pointer");
    m_levels.reset();
    m_levelCount = 0;
    SceneTeardownStep("Levels");
    DestroySounds();
    SceneTeardownStep("Sounds");
    if (current)
        ClearScriptGlobal(kSceneGlobal);
    // The host keeps one script value per object: a later scene at this
    // address must not meet this one's.
    g_luaWrapper.ReleaseUserType(static_cast<ScriptObject*>(this), kRTTIClassName);
    SceneTeardownStep("Script");
    m_rooms.Clear();
    m_items.Clear();
    m_gameEntities.Clear();
    m_dwellers.Clear();
    m_enemies.Clear();
    m_killList.Clear();
    m_triggers.Clear();
    m_ambientEffectEntities.Clear();
    m_slowdownShooters.Clear();
    m_slowdownTargets.Clear();
    m_spawnedEntities.Clear();
    m_comfortEntries.Clear();
    m_variables.Clear();
    m_deaths.Clear();
    m_noises.Clear();
    SceneTeardownStep("Lists");
}

void DravonScene::SetTeardownRecorder(TeardownRecorder recorder)
{
    g_sceneTeardownRecorder = recorder;
}

DravonScene& DravonScene::StartNew()
{
    return StartNew(NameString(GetGame().GetCurrentSceneName()));
}

DravonScene& DravonScene::StartNew(const NameString& locationName)
{
    DravonScene& scene = Create(locationName);
    scene.StartIfNotStarted();
    // The scene's start begins no day: the morning's flow runs the entities'
    // day begin, once per morning.
    return scene;
}

DravonScene& DravonScene::Create(const NameString& locationName)
{
    RecordGameSystemCall("DravonScene::Create");
    // The old scene ends first (it nulls the pointer and the globals), and
    // the new one is the current scene before its entities' hooks run: they
    // may ask their scene.
    DestroyRunning();
    g_ownedDravonScene = std::make_unique<DravonScene>();
    DravonScene& scene = *g_ownedDravonScene;
    scene.m_locationName = locationName;
    return scene;
}

void DravonScene::StartIfNotStarted()
{
    if (m_initialised)
        return;
    InitScene();
    // Nobody keeps a record of a scene no one entered: each start of it is
    // its first visit.
    SetUpScene(true);
}

void DravonScene::DestroyRunning()
{
    // Taken out first: what the destructor's entities do cannot reach a
    // half-destroyed owner.
    std::unique_ptr<DravonScene> ending = std::move(g_ownedDravonScene);
    ending.reset();
    // A scene made outside StartNew is its maker's to destroy.
}

DravonScene* GetRunningDravonScene()
{
    return g_currentDravonScene;
}

u32 GetDravonCurrentDay()
{
    const DravonScene* scene = GetRunningDravonScene();
    return scene != nullptr ? scene->GetCurrentDay() : 0;
}

void DravonScene::ApplyNightToCharacters()
{
    for (i32 i = 0; i < m_dwellers.Size(); ++i)
    {
        if (DravonItemEntity* character = DravonItemEntity::From(m_dwellers[i].Get()))
        {
            character->TickParameters(false);
            character->ApplyActivatedItems(false, -1);
        }
    }
    for (i32 i = 0; i < m_dwellers.Size(); ++i)
    {
        if (DravonItemEntity* dweller = DravonItemEntity::From(m_dwellers[i].Get()))
            dweller->ApplyNightJob();
    }
    if (DravonItemEntity* home = DravonItemEntity::From(GetHomeEntity()))
        home->ApplyGuardNightJobsToShelter();
}

void DravonScene::AdvanceCharactersToDay(u32 day)
{
    RecordGameSystemCall("DravonScene::AdvanceCharactersToDay");
    GetDravonGlobalState().SetCurrentDay(static_cast<i32>(day));
    ApplyNightToCharacters();
    for (i32 i = 0; i < m_gameEntities.Size(); ++i)
    {
        if (DravonGameEntity* live = m_gameEntities[i].Get())
            live->OnDayBegin();
    }
    for (i32 i = 0; i < m_gameEntities.Size(); ++i)
    {
        if (DravonGameEntity* live = m_gameEntities[i].Get())
            live->OnAfterDayBegin();
    }
}

void DravonScene::AddAmbientEffectSource(DravonGameEntity* source)
{
    if (source != nullptr)
        m_ambientEffectEntities.Add(SafePointer<DravonGameEntity>(source));
}

void DravonScene::RemoveAmbientEffectSource(const DravonGameEntity* source)
{
    for (i32 i = m_ambientEffectEntities.Size() - 1; i >= 0; --i)
    {
        if (m_ambientEffectEntities[i].Get() == source)
            m_ambientEffectEntities.RemoveAt(i);
    }
}

void DravonScene::ClearLocationConfig(const DravonLocationComponentConfig* config)
{
    if (config != nullptr && m_locationConfig == config)
        m_locationConfig = nullptr;
}

void DravonScene::OnEntityDied(DravonGameEntity* entity, const NameString& cause)
{
    RecordGameSystemCall("DravonScene::OnEntityDied");
    DravonSceneDeath death;
    death.entity = entity;
    death.cause = cause;
    m_deaths.Add(death);
}

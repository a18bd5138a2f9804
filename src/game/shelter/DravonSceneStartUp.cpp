// The scene's start-up over the loaded scene (InitScene), step by step as
// the header lists them, and the part of the start-up that waits for the
// location set-up.
#include "core/log/LogSettings.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/config/DravonMainParams.h"
#include "game/config/DravonTriggerConfig.h"
#include "game/content/DravonCustomContentManager.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/content/DravonTimelineDef.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/DravonRoomEntity.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/flow/DravonGameCamera.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/Dravon.h"
#include "game/movement/DravonFieldOfVision.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDilemmasConfig.h"
#include "game/story/DravonSpeakableCommentsConfig.h"
#include "resources/Resource.h"
#include "resources/ResourceManager.h"
#include "resources/templates/EntityTemplate.h"
#include "scene/EntityManager.h"
#include "scene/SceneEntity.h"
#include "scene/entities/Entity.h"
#include "scene/entities/TriggerCheckQueue.h"
#include "scene/triggers/TriggerEntity.h"
#include "sequences/SequenceSystem.h"

#include <cctype>
#include <cstring>
#include <strings.h>

namespace
{
DravonScene::PortraitRecorder g_scenePortraitRecorder = nullptr;

// The first episode's timeline, and the story item it never keeps.
constexpr const char* kStartUpStoryOneTimeline = "ZK_Story1";
constexpr const char* kStartUpStoryOneItem = "BrokenToy";
// The game entities whose bounds the dwellers always see.
constexpr const char* kStartUpFieldOfViewRemoverTag = "FieldOfViewRemover";
// A portrait is asked for as a JPEG texture the pool keeps (the resource
// manager's raw-JPEG and decoder-option flags, and its keep flag).
constexpr u32 kStartUpPortraitFlags = kResourceFlagRawJpeg | kResourceFlagJpegOption | kResourceFlagKeepData;

// A room of the exact room kind: derived kinds keep their own rules.
DravonRoomEntity* StartUpExactRoom(Entity* entity)
{
    const EntityTemplate* entityTemplate = entity->GetTemplate();
    if (entityTemplate == nullptr || entityTemplate->GetTypeId() != DRAVON_TEMPLATE_ROOMENTITY)
        return nullptr;
    return DravonRoomEntity::From(entity);
}

bool StartUpEndsWith(const char* text, size_t length, const char* ending)
{
    const size_t endingLength = std::strlen(ending);
    return length >= endingLength && strcasecmp(text + length - endingLength, ending) == 0;
}

void StartUpRequestPortrait(const char* name)
{
    if (g_scenePortraitRecorder != nullptr)
        g_scenePortraitRecorder(name);
    ResourceManager& resources = ResourceManager::Get();
    if (!resources.IsInitialised())
        return;
    // Only made known ahead of use: the texture loads when it is first
    // drawn, and the pool keeps it once it is.
    if (Resource* texture = resources.GetResource(kResourceTexture, name, 0, true, kStartUpPortraitFlags))
        texture->Release();
}
} // namespace

void DravonScene::SetPortraitRecorder(PortraitRecorder recorder)
{
    g_scenePortraitRecorder = recorder;
}

bool DravonScene::IsPortraitToPreload(const char* name)
{
    if (name == nullptr)
        return false;
    const size_t length = std::strlen(name);
    return length > 4 && (StartUpEndsWith(name, length, ".jpg") || StartUpEndsWith(name, length, "jpeg"));
}

void DravonScene::CollectLoadedEntities(DynarraySafe<SafePointer<DravonGameEntity>>& others)
{
    m_center = Vector(0.0f, 0.0f, 0.0f, 0.0f);
    const Entity* root = GetEntityManager().GetRootEntity();
    if (root == nullptr)
        return;
    // Taken first: prewarming a trigger's effects may create entities,
    // which are not of the load.
    DynarraySafe<SafePointer<Entity>> loaded;
    for (Entity* entity : GetLiveEntities())
    {
        if (entity->IsDescendantOf(root))
            loaded.Add(SafePointer<Entity>(entity));
    }
    Vector sum(0.0f, 0.0f, 0.0f, 0.0f);
    i32 count = 0;
    for (i32 i = 0; i < loaded.Size(); ++i)
    {
        Entity* entity = loaded[i].Get();
        if (entity == nullptr)
            continue;
        const Vector position = entity->GetGlobalPosition();
        DravonGameEntity* gameEntity = DravonGameEntity::From(entity);
        if (DravonRoomEntity* room = StartUpExactRoom(entity))
            m_rooms.Add(SafePointer<DravonRoomEntity>(room));
        else if (gameEntity != nullptr)
            others.Add(SafePointer<DravonGameEntity>(gameEntity));
        if (gameEntity != nullptr)
            m_gameEntities.Add(SafePointer<DravonGameEntity>(gameEntity));
        else
            AddEntity(entity);
        sum = Vector(sum.x + position.x, sum.y + position.y, sum.z + position.z, 0.0f);
        ++count;
    }
    // Without an entity the centre stays the zero vector.
    if (count > 0)
    {
        const float share = 1.0f / static_cast<float>(count);
        m_center = Vector(sum.x * share, sum.y * share, sum.z * share, 0.0f);
    }
}

void DravonScene::InitScene()
{
    RecordGameSystemCall("DravonScene::InitScene");
    // Steps 1 and 2. By index from here on: nothing joins `others` during
    // the start-up, and an entity that a hook destroys leaves an empty slot.
    DynarraySafe<SafePointer<DravonGameEntity>> others;
    CollectLoadedEntities(others);

    // Step 3: the unit box means no camera limiter gave the limits.
    if (m_cameraLimits == BoundingBox4::UNITCUBE3D)
        ResetCameraLimits();

    // Step 4: the meshes' rectangles first; the floor areas need both them
    // and the walking graph. Building the world initialises the rooms.
    OptimizeBoxOccluders();
    OptimizeFallOccluders();
    m_world->RecalculateWalkingGraph(m_rooms);
    BuildFloorAreas();

    // Step 5.
    for (i32 i = 0; i < others.Size(); ++i)
    {
        if (DravonGameEntity* live = others[i].Get())
            live->Init();
        EnterWorldCell(others[i].Get());
    }

    // Step 6.
    if (GetDravonGameDelegate().IsScavenge())
        TallyScavengeEnemies();
    // Step 7: once initialised the entities carry their tags, and the
    // lights among them light their areas.
    MarkLitFloorAreas();

    // Step 8.
    SetUpFieldOfVision();

    // Step 9.
    RegisterDoors();
    m_initialised = true;
    TriggerEntity::RecheckAllTriggers();
    GetTriggerCheckQueue().ProcessQueued();

    // Steps 10 and 11.
    GetDravonGameCamera().MoveTo(GetCameraCenter(), 0.0f, 0);
    SnapDwellersToGraph();

    // Step 12: the icons as the focused character (if any) would see them.
    DravonFocusData& focus = GetDravonGameDelegate().GetFocusData();
    const DravonGameEntity* user = DravonGameEntity::From(focus.GetFocusedDweller());
    for (i32 i = 0; i < m_items.Size(); ++i)
    {
        DravonItemEntity* item = m_items[i].Get();
        if (item == nullptr)
            continue;
        for (VCDravonItemAction* action : item->GetActions())
        {
            if (action != nullptr)
                action->UpdateIconState(user);
        }
        if (DravonItemEntity* still = m_items[i].Get())
            still->RefreshContextMenu(true, true);
    }

    // Step 13.
    (void)focus.GetValidFocusedDweller();

    // Step 14.
    if (!GetDravonGameDelegate().IsScavenge())
        PrepareShelterCharacters();

    // Step 15.
    m_sceneParameters = nullptr;
    if (const SceneEntity* sceneEntity = SceneEntity::From(GetEntityManager().GetRootEntity()))
        m_sceneParameters = sceneEntity->FindActiveSceneParamBox(GetEntityManager());

    // Step 16.
    for (i32 i = 0; i < others.Size(); ++i)
    {
        if (DravonGameEntity* live = others[i].Get())
            live->AfterInit();
    }

    // Step 17.
    GetDravonGlobalState().GetGlobalInventory().AddListener(
        static_cast<ScriptObject*>(this),
        [](ScriptObject& target, i32) { static_cast<DravonScene&>(target).RecalculateComfortFromInventory(); });
    RecalculateComfortFromInventory();

    // Step 18.
    DravonCustomContentManager::ReleaseCustomPortraits();

    // Step 19.
    const NameString& timelineName = GetDravonGlobalState().GetGameSetup().GetTimelineName();
    static const NameString kStoryOne(kStartUpStoryOneTimeline);
    if (timelineName == kStoryOne)
        RemoveItemFromAllContainers(NameString(kStartUpStoryOneItem));
    if (const DravonTimelineDef* timeline = GetDravonScenariosConfig().FindTimeline(timelineName))
    {
        // A copy: removing items runs listeners, which may load anything.
        DynarraySafe<NameString> banned;
        banned.Assign(timeline->m_bannedItemsFromScavenge);
        for (const NameString& itemName : banned)
            RemoveItemFromAllContainers(itemName);
    }

    // Step 20.
    GetDravonSpeakableCommentsConfig().ResetRuntime();
    GetDravonDilemmasConfig().PrepareForScene();
    GetDravonTriggerConfig().SelectTimeline();

    // Step 21. The scene switch has read the scene's sequences already when
    // it loaded the scene: they are not read again, so that what the
    // scripts started since keeps running.
    SequenceSystem& sequences = SequenceSystem::GetInstance();
    const char* sceneName = m_locationName.c_str();
    const bool loaded = sceneName[0] != '\0' && strcasecmp(sequences.GetFileName(), sceneName) == 0;
    if (IsStandaloneBuildSetting() || sceneName[0] == '\0' || loaded)
        sequences.Enable(true);
    else
        sequences.LoadSceneSequences(sceneName, false);
}

void DravonScene::SetUpFieldOfVision()
{
    DravonFieldOfVision& vision = GetDravonFieldOfVision();
    vision.ClearRemoverBoxes();
    const NameString removerTag(kStartUpFieldOfViewRemoverTag);
    for (i32 i = 0; i < m_gameEntities.Size(); ++i)
    {
        const DravonGameEntity* live = m_gameEntities[i].Get();
        if (live != nullptr && live->HasTagName(removerTag))
            vision.AddRemoverBox(live->GetLocalBounds(), live->GetGlobalLocationMatrix());
    }
    const bool scavenging = GetDravonGameDelegate().IsScavenge();
    const DravonMainParams& params = GetDravonMainParams();
    const SceneEntity* sceneEntity = SceneEntity::From(GetEntityManager().GetRootEntity());
    if (sceneEntity != nullptr && sceneEntity->IsFOVForceDisabled())
        vision.Enable(false, !scavenging);
    else if (scavenging)
        vision.Enable(params.m_drawFieldOfVision, false);
    else
        vision.Enable(params.m_drawFieldOfVisionInShelter, true);
}

void DravonScene::PrepareShelterCharacters()
{
    DravonGlobalState& campaign = GetDravonGlobalState();
    for (i32 i = 0; i < m_dwellers.Size(); ++i)
    {
        DravonGameEntity* dweller = m_dwellers[i].Get();
        if (dweller == nullptr)
            continue;
        campaign.ApplyConstantModifiers(dweller, false);
        if (DravonGameEntity* still = m_dwellers[i].Get())
        {
            DravonPersonalInfo info;
            still->SendGameEvent(DRAVON_EVENT_GETPERSONALINFO_SIMPLE, &info, false);
            if (IsPortraitToPreload(info.m_portraitTextureName.c_str()))
                StartUpRequestPortrait(info.m_portraitTextureName.c_str());
        }
    }
    if (DravonGameEntity* home = GetHomeEntity())
        campaign.ApplyConstantModifiers(home, false);
}

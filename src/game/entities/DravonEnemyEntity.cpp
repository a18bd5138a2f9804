#include "game/entities/DravonEnemyEntity.h"

#include "effects/particles/ParticleEntity.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonEnemyEntityTemplate.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemUseRequest.h"
#include "game/items/VCDravonItemAction.h"
#include "game/shelter/DravonScene.h"
#include "scene/entities/EntityConstants.h"

static const RTTIRegistration<DravonEnemyEntity> s_enemyEntityRegistration;

namespace enemyentity
{
// An editor hint: the path list is edited entry by entry.
constexpr u32 kPatrolPathListHint = 0x10000;
// Moves an entity to the render pass after the main entity pass.
constexpr u32 kLateRenderPassFlag = 0x80;

const char* const kGhostChildName = "~Ghost";
const char* const kBaseChildName = "~Base";

const NameString& EnemyTag()
{
    static const NameString s_tag("Enemy");
    return s_tag;
}

// The tags are spelled here rather than taken from the shared constants,
// which stay empty until the game delegate fills them: an enemy made before
// (a tool, a test) still finds its bed.
const NameString& SleepInBedTag()
{
    static const NameString s_tag("SleepInBed");
    return s_tag;
}

const NameString& UseItemTag()
{
    static const NameString s_tag("UseItem");
    return s_tag;
}
} // namespace enemyentity

void DravonEnemyEntity::RegisterRTTI(RTTIClassBuilder<DravonEnemyEntity>& builder)
{
    using T = DravonEnemyEntity;
    builder.Add("PatrolPaths", &T::m_patrolPaths, enemyentity::kPatrolPathListHint);
    builder.Add("DefaultPatrolPath", &T::m_defaultPatrolPath);
    builder.Add("RandomDefaultPatrolPath", &T::m_randomDefaultPatrolPath);
}

DravonEnemyEntity::DravonEnemyEntity()
{
    SetGroup(GetGroup() | DRAVON_GROUP_ENEMY);
    AddTag(enemyentity::EnemyTag());
    m_useSpawnPoints = true;
}

DravonEnemyEntity* DravonEnemyEntity::From(Entity* entity)
{
    if (entity == nullptr || !entity->GetRTTIClass()->IsKindOf(GetStaticRTTIClass()))
        return nullptr;
    return static_cast<DravonEnemyEntity*>(entity);
}

const DravonEnemyEntity* DravonEnemyEntity::From(const Entity* entity)
{
    return From(const_cast<Entity*>(entity));
}

DravonEnemyEntityTemplate* DravonEnemyEntity::GetEnemyTemplate() const
{
    return DravonEnemyEntityTemplate::Of(GetTemplate());
}

ParticleEntity* DravonEnemyEntity::GetGhostChild() const
{
    return ParticleEntity::From(m_ghostChild.Get());
}

void DravonEnemyEntity::Init()
{
    const SafePointer<DravonEnemyEntity> alive(this);
    DravonItemEntity::Init();
    // The item's set-up runs script hooks, which may destroy the entity.
    if (alive.Get() == nullptr)
        return;
    if (DravonScene* scene = GetRunningDravonScene())
        scene->AddEnemy(this);

    m_ghostChild = nullptr;
    if (Entity* ghost = GetChildByName(enemyentity::kGhostChildName))
    {
        // The kind alone does not make the class: only a real particle
        // entity can be started and stopped.
        if (ghost->IsKindOf(ENTITY_PARTICLE) && ParticleEntity::From(ghost) != nullptr)
        {
            ghost->RaiseFlag(enemyentity::kLateRenderPassFlag, true);
            m_ghostChild = ghost;
            ParticleEntity::From(ghost)->StopSpawning();
        }
        else
        {
            ghost->DeleteMe();
        }
    }
    m_baseChild = GetChildByName(enemyentity::kBaseChildName);

    m_ghostState = GetDravonMainParams().m_drawFieldOfVision ? kGhostHidden : kGhostShown;
    ApplyGhostState(m_ghostState);

    if (HasTagName(enemyentity::SleepInBedTag()))
        StartInFreeBed();
}

void DravonEnemyEntity::StartInFreeBed()
{
    DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        return;
    DynarraySafe<DravonItemEntity*> beds;
    scene->GetBeds(beds);
    for (DravonItemEntity* bed : beds)
    {
        if (bed == nullptr)
            continue;
        VCDravonItemAction* action = bed->GetActionWithTag(enemyentity::UseItemTag());
        if (action == nullptr || action->GetIsRunning())
            continue;
        SetGlobalPosition(bed->GetGlobalPosition());
        DravonItemUseRequest request;
        request.Item = bed;
        request.Action = action;
        request.StartByEvent = true;
        request.StartImmediately = false;
        SendGameEvent(DRAVON_EVENT_START_ACTION, &request, false);
        return;
    }
}

void DravonEnemyEntity::OnAfterSceneInit()
{
    const SafePointer<DravonEnemyEntity> alive(this);
    DravonItemEntity::OnAfterSceneInit();
    if (alive.Get() == nullptr)
        return;
    ResolvePatrolPaths();
    ChooseInitialPatrolPath();
}

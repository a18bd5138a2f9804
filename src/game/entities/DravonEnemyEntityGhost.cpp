/*
 * Decides each step whether an enemy's body, its ghost effect or neither is displayed. A sighting
 * shows the body and restarts a timer; once Update has run that timer out, the distance to the
 * nearest dwellers chooses between ghost and hidden. m_ghostState remembers the last choice, and
 * ApplyGhostState carries it over to the two child entities.
 */
#include "app/game/Game.h"
#include "effects/particles/ParticleEntity.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonEnemyEntity.h"
#include "game/entities/DravonEnemyEntityTemplate.h"
#include "game/shelter/DravonScene.h"
#include "scene/entities/EntityConstants.h"

namespace enemyentityghost
{
float DistanceSquared(const Vector& a, const Vector& b)
{
    const float x = a.x - b.x;
    const float y = a.y - b.y;
    const float z = a.z - b.z;
    return x * x + y * y + z * z;
}

// Whether a live-listed dweller of `scene` stands closer than `range` to
// `position`.
bool IsDwellerNear(const DravonScene& scene, const Vector& position, float range)
{
    // Needed because squaring loses the sign: a range of -3 would otherwise reach as far as 3.
    if (!(range > 0.0f))
        return false;
    // Comparing squares avoids a square root. With range 5 the limit is 25, and a dweller offset
    // by (3, 4, 0) gives exactly 25, which is not near.
    const float rangeSquared = range * range;
    for (i32 i = 0; i < scene.GetDwellerCount(); ++i)
    {
        const DravonGameEntity* dweller = scene.GetDweller(i);
        if (dweller != nullptr && DistanceSquared(dweller->GetGlobalPosition(), position) < rangeSquared)
            return true;
    }
    return false;
}
} // namespace enemyentityghost

float DravonEnemyEntity::GetGhostVisualizationRange() const
{
    const DravonEnemyEntityTemplate* enemyTemplate = GetEnemyTemplate();
    // A template value of 0 counts as set and means no ghost at any distance; -1 falls through to
    // the main configuration.
    if (enemyTemplate != nullptr && !(enemyTemplate->m_ghostVisualizationRange < 0.0f))
        return enemyTemplate->m_ghostVisualizationRange;
    return GetDravonMainParams().m_ghostVisualizationRange;
}

// Either child may be missing and is then skipped. The body is visible only in the shown state,
// and the effect spawns only in the ghost state.
void DravonEnemyEntity::ApplyGhostState(i32 state)
{
    ParticleEntity* ghost = GetGhostChild();
    Entity* body = m_baseChild.Get();
    if (state == kGhostVisible)
    {
        if (ghost != nullptr)
            ghost->StartSpawning();
        if (body != nullptr)
            body->RaiseFlag(ENTITYFLAG_HIDDEN, true);
        return;
    }
    if (ghost != nullptr)
        ghost->StopSpawning();
    if (body == nullptr)
        return;
    if (state == kGhostHidden)
        body->RaiseFlag(ENTITYFLAG_HIDDEN, true);
    else
        body->ClearFlag(ENTITYFLAG_HIDDEN, true);
}

void DravonEnemyEntity::Update()
{
    // The base step may destroy this entity, so no member is touched before the check below.
    const SafePointer<DravonEnemyEntity> alive(this);
    DravonItemEntity::Update();
    if (alive.Get() == nullptr || IsDead())
        return;
    m_disappearTimer -= GetGame().GetGameplayTimer().GetElapsedGameTime();
    if (!(m_disappearTimer < 0.0f))
        return;
    // Held at 0, so the next step with any elapsed time falls below 0 and tests the distance
    // again; a step of zero length does not.
    m_disappearTimer = 0.0f;
    const DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        return;
    const bool near =
        enemyentityghost::IsDwellerNear(*scene, GetGlobalPosition(), GetGhostVisualizationRange());
    const i32 wanted = near ? kGhostVisible : kGhostHidden;
    if (m_ghostState == wanted)
        return;
    // `wanted` is never the shown state, so with the option off this keeps the body visible.
    m_ghostState = GetDravonMainParams().m_drawFieldOfVision ? wanted : kGhostShown;
    ApplyGhostState(m_ghostState);
}

void DravonEnemyEntity::OnSeenByDweller()
{
    DravonItemEntity::OnSeenByDweller();
    m_disappearTimer = GetDravonMainParams().m_enemyDisappearTime;
    if (m_ghostState != kGhostShown)
    {
        m_ghostState = kGhostShown;
        ApplyGhostState(kGhostShown);
    }
}

bool DravonEnemyEntity::ShowsSpeechBubble() const
{
    // An enemy displayed as its ghost still shows its bubble.
    return !(m_ghostState == kGhostHidden && GetDravonMainParams().m_drawFieldOfVision);
}

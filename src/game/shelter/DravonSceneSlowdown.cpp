// The dweller-hit slowdown: the game slows for a moment when a dweller is
// hit, under a laid-over look, and comes back once the moment has passed or
// nobody of the exchange is left.
#include "game/shelter/DravonScene.h"

#include "app/game/Game.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "resources/templates/TemplateManager.h"
#include "scene/SceneParametersEntity.h"
#include "scene/templates/SceneParametersTemplate.h"

#include <cmath>

namespace
{
constexpr float kSlowdownNormalTimeScale = 1.0f;

void SlowdownJoin(DynarraySafe<SafePointer<DravonGameEntity>>& list, DravonGameEntity* character)
{
    if (character == nullptr)
        return;
    for (const SafePointer<DravonGameEntity>& listed : list)
    {
        if (listed.Get() == character)
            return;
    }
    list.Add(SafePointer<DravonGameEntity>(character));
}

// Drops the slots whose character is gone or dead, keeping the order.
void SlowdownDropGoneAndDead(DynarraySafe<SafePointer<DravonGameEntity>>& list)
{
    for (i32 i = list.Size() - 1; i >= 0; --i)
    {
        const DravonGameEntity* character = list[i].Get();
        if (character == nullptr || character->IsDead())
            list.RemoveAt(i);
    }
}
} // namespace

void DravonScene::BeginDwellerHitSlowdown(DravonGameEntity* shooter, DravonGameEntity* target)
{
    const DravonMainParams& params = GetDravonMainParams();
    if (!params.m_enableSlowdownOnDwellerHit)
        return;
    GetGame().SetTimeMultiplier(params.m_slowdownOnDwellerHitSpeedMult,
                                params.m_slowdownOnDwellerHitFadeInTime);
    m_slowdownElapsed = 0.0f;
    m_slowdownActive = true;
    const char* lookName = params.m_slowdownOnDwellerHitFSETemplate.c_str();
    if (lookName != nullptr && lookName[0] != '\0')
    {
        auto* look = dynamic_cast<SceneParametersTemplate*>(GetTemplateManager().GetTemplate(lookName, true));
        if (look != nullptr)
            look->ApplySceneParameters(ACTIVATESCENEPARAMSETFLAG_OVERRIDEMODE,
                                       params.m_slowdownOnDwellerHitFSEFadeInTime);
    }
    SlowdownJoin(m_slowdownShooters, shooter);
    SlowdownJoin(m_slowdownTargets, target);
}

void DravonScene::UpdateDwellerHitSlowdown()
{
    UpdateDwellerHitSlowdown(GetGame().GetGameplayTimer().GetElapsedGameTime(),
                             GetGame().GetFrameMultiplier());
}

void DravonScene::UpdateDwellerHitSlowdown(float gameplaySeconds, float timeScale)
{
    if (!m_slowdownActive)
        return;
    const DravonMainParams& params = GetDravonMainParams();
    // Real seconds: the gameplay step undone by the time scale. A scale of
    // 0 (frozen time, whose step is 0 too) adds nothing instead of 0 / 0.
    if (timeScale > 0.0f && std::isfinite(timeScale))
        m_slowdownElapsed += gameplaySeconds / timeScale;
    if (m_slowdownElapsed <
        params.m_slowdownOnDwellerHitFadeInTime + params.m_slowdownOnDwellerHitDurationTime)
    {
        SlowdownDropGoneAndDead(m_slowdownShooters);
        SlowdownDropGoneAndDead(m_slowdownTargets);
        if (!m_slowdownShooters.IsEmpty() && !m_slowdownTargets.IsEmpty())
            return;
    }
    m_slowdownActive = false;
    GetGame().SetTimeMultiplier(kSlowdownNormalTimeScale, params.m_slowdownOnDwellerHitFadeOutTime);
    if (SceneParametersEntity* own = SceneParametersEntity::From(m_sceneParameters))
        own->Activate(ACTIVATESCENEPARAMSETFLAG_KILLOVERRIDEMODEIFANY,
                      params.m_slowdownOnDwellerHitFSEFadeOutTime);
    else
        // Without parameters of its own the scene would keep the slowdown's
        // look for good.
        SceneParametersEntity::DeactivateOverrideParams();
    m_slowdownShooters.Clear();
    m_slowdownTargets.Clear();
}

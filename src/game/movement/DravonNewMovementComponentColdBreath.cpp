#include "game/movement/DravonNewMovementComponent.h"

#include "core/random/RandomLCG.h"
#include "effects/sfx/SFXEntity.h"
#include "game/config/DravonWinterConfig.h"
#include "game/entities/DravonGameEntity.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonScene.h"

// Breath puffs of characters in the cold.

namespace
{
constexpr const char* kOutsideShelterTag = "Outside_Shelter";
// The breath effect of a standing character, and of a moving one.
constexpr i32 kStandingBreath = 0;
constexpr i32 kMovingBreath = 1;

// The "Heat" parameter of `entity` when it is an item entity.
bool ReadBreathHeat(DravonGameEntity* entity, float& heat)
{
    static const NameString s_heat("Heat");
    DravonItemEntity* item = DravonItemEntity::From(entity);
    if (item == nullptr)
        return false;
    heat = item->GetParameterValue(s_heat);
    return true;
}
} // namespace

void DravonNewMovementComponent::UpdateColdBreath()
{
    DravonGameEntity* entity = GetEntity();
    if (entity == nullptr)
        return;
    const DravonWinterConfig& winter = GetDravonWinterConfig();
    // A negative frequency means no steam at all.
    if (winter.m_steamFrequency < 0.0f)
        return;
    const float coldFrom = static_cast<float>(winter.m_winterEffectsStartsAt);
    bool breathing = entity->HasTag(kOutsideShelterTag);
    if (!breathing)
    {
        // In a shelter the home's heat decides; elsewhere the character's
        // own.
        const DravonScene* scene = GetRunningDravonScene();
        DravonGameEntity* home = scene != nullptr ? scene->GetHomeEntity() : nullptr;
        float heat = 0.0f;
        if (home != nullptr)
            breathing = ReadBreathHeat(home, heat) && heat <= coldFrom;
        else
            breathing = (ReadBreathHeat(entity, heat) && heat <= coldFrom) || winter.m_debugWinter;
    }
    if (!breathing)
        return;

    const bool moving = m_locomotion != DravonLocomotion::None;
    m_breathTimer -= GetGameplayFrameTime() * (moving ? winter.m_steamFrequencyLocomotionMult : 1.0f);
    if (m_breathTimer > 0.0f)
        return;
    const float draw = static_cast<float>(RandomLCG()) / 65536.0f;
    m_breathTimer = winter.m_steamFrequency + (1.0f - 2.0f * draw) * winter.m_steamRand;
    Entity* effect = m_breathEffects[moving ? kMovingBreath : kStandingBreath].Get();
    if (auto* sfx = dynamic_cast<SFXEntity*>(effect))
        sfx->Restart(0, true);
}

/*
 * Spends and regains stamina according to the current locomotion, shows it on the bar and decides
 * when it is too low to run or walk. The refusals also cover speed multipliers of zero or less,
 * with which the character would not advance. DowngradeRunIfRefused acts on the run test by
 * changing the go-to mode; the other tests change nothing.
 */
#include "game/movement/DravonNewMovementComponent.h"

#include "game/characters/DravonWalkerConfig.h"
#include "game/items/DravonItemEntity.h"
#include "ui/UIElement.h"

#include <algorithm>

namespace
{
constexpr const char* kMoraleParameterName = "Morale";
} // namespace

void DravonNewMovementComponent::UpdateStamina(float seconds)
{
    // Regeneration also counts while moving, so a cost is net of it: from 10, with regeneration 2
    // and run cost 5, half a second of running leaves 10 + 1 - 2.5 = 8.5.
    float stamina = m_stamina + seconds * m_staminaRegeneration;
    switch (m_locomotion)
    {
    case DravonLocomotion::Walk:
        stamina -= seconds * m_walkStaminaCost;
        break;
    case DravonLocomotion::SlowWalk:
        stamina -= seconds * m_slowWalkStaminaCost;
        break;
    case DravonLocomotion::Run:
        stamina -= seconds * m_runStaminaCost;
        break;
    default:
        break;
    }
    // A maximum below 0 (bad parameters) holds stamina at 0, never above it.
    m_stamina = std::max(0.0f, std::min(stamina, m_maxStamina));
    UpdateStaminaBar();
}

float DravonNewMovementComponent::GetStaminaRatio() const
{
    // No maximum to divide by: an empty bar rather than a non-number.
    return m_maxStamina > 0.0f ? m_stamina / m_maxStamina : 0.0f;
}

UIElement* DravonNewMovementComponent::UpdateStaminaBar()
{
    UIElement* element = m_staminaBarElement.Get();
    if (element != nullptr)
        element->SetScale(GetStaminaRatio(), 1.0f, 1.0f);
    return element;
}

bool DravonNewMovementComponent::IsRunRefused(bool testMorale) const
{
    // Stamina exactly at the threshold still allows the run.
    if (m_stamina < m_runStaminaThreshold || m_runSpeedMultiplier <= 0.0f ||
        GetWalkerConfig().m_runSpeed <= 0.0f)
        return true;
    if (!testMorale)
        return false;
    const DravonItemEntity* entity = DravonItemEntity::From(GetEntity());
    // Levels at or above the configured one refuse the run; an entity that is not an item entity
    // is never refused on morale.
    return entity != nullptr &&
           entity->GetParameterLevel(kMoraleParameterName) >= GetWalkerConfig().m_minMoraleLevelToDisableRun;
}

bool DravonNewMovementComponent::IsWalkRefused() const
{
    return m_stamina < m_walkStaminaThreshold || m_walkSpeedMultiplier <= 0.0f;
}

void DravonNewMovementComponent::DowngradeRunIfRefused(bool testMorale)
{
    if (DravonGoToMode::Runs(m_goToMode) && IsRunRefused(testMorale))
        SetGoToMode(DravonGoToMode::LowerRun(m_goToMode));
}

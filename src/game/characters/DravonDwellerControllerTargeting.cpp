// The paired counters that show and enable the dweller's crosshairs. Callers
// come in pairs (combat mode, close combat, shooting series, cooldown, a busy
// carried item, movement), so a crosshair is shown while no hiding caller is
// active and clickable while no disabling one is.
#include "game/characters/DravonDwellerControllerComponent.h"
#include "game/characters/DravonTargetEntry.h"
#include "game/entities/DravonGameEntity.h"
#include "ui/UIElement.h"

namespace dwellertargeting
{
// Visits the ranged and the close list alike. A missing list and an entry whose crosshair is gone
// are skipped, so callers may pass what the getters return without testing it.
template <class Function> void ForEachCrosshair(DravonTargetEntryList* lists[2], Function function)
{
    for (i32 i = 0; i < 2; ++i)
    {
        if (lists[i] == nullptr)
            continue;
        for (DravonTargetEntry& entry : lists[i]->entries)
        {
            if (UIElement* crosshair = entry.crosshair.Get())
                function(*crosshair);
        }
    }
}
} // namespace dwellertargeting

// Acts just on the step to 1. After two overlapping hides the counter goes 1, 0, -1; the first
// show brings it to 0 and changes nothing, the second reaches 1 and shows the crosshairs. The
// counter moves even without focus, which keeps the pairs balanced.
void DravonDwellerControllerComponent::ShowTargeting()
{
    ++m_targetingVisibleCounter;
    if (m_targetingVisibleCounter != 1 || !m_focused)
        return;
    DravonGameEntity* entity = GetEntity();
    if (entity == nullptr)
        return;
    // The enabling counter is separate from the visible one, so a crosshair shown while some
    // caller still disables targeting is not made clickable here.
    const bool enabled = m_targetingEnabledCounter > 0;
    DravonTargetEntryList* lists[2] = {GetRangedTargets(), GetCloseTargets()};
    dwellertargeting::ForEachCrosshair(lists,
                                       [&](UIElement& crosshair)
                                       {
                                           crosshair.Show();
                                           entity->AttachUIElement(&crosshair);
                                           if (enabled)
                                               crosshair.SetEnable(true);
                                       });
}

// Acts just when the counter lands on 0, so further hides below that do not detach the crosshairs
// again. A missing entity still lets them be hidden.
void DravonDwellerControllerComponent::HideTargeting()
{
    --m_targetingVisibleCounter;
    if (m_targetingVisibleCounter != 0)
        return;
    DravonGameEntity* entity = GetEntity();
    DravonTargetEntryList* lists[2] = {GetRangedTargets(), GetCloseTargets()};
    dwellertargeting::ForEachCrosshair(lists,
                                       [&](UIElement& crosshair)
                                       {
                                           crosshair.Hide();
                                           if (entity != nullptr)
                                               entity->DetachUIElement(&crosshair);
                                       });
}

void DravonDwellerControllerComponent::EnableTargeting()
{
    ++m_targetingEnabledCounter;
    if (m_targetingEnabledCounter != 1)
        return;
    DravonTargetEntryList* lists[2] = {GetRangedTargets(), GetCloseTargets()};
    dwellertargeting::ForEachCrosshair(lists, [](UIElement& crosshair) { crosshair.SetEnable(true); });
}

// Must be matched by one EnableTargeting per call: an extra call would leave the counter too low
// for the next enabling caller to reach 1.
void DravonDwellerControllerComponent::DisableTargeting()
{
    --m_targetingEnabledCounter;
    if (m_targetingEnabledCounter != 0)
        return;
    DravonTargetEntryList* lists[2] = {GetRangedTargets(), GetCloseTargets()};
    dwellertargeting::ForEachCrosshair(lists, [](UIElement& crosshair) { crosshair.SetEnable(false); });
}

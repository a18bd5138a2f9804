/*
 * Applies two trauma outcomes that concern a kid. Being helped through a crisis takes at most one
 * item from the shelter's stock and writes a diary entry; leaving the shelter takes a grown-up
 * along, or falls back to the plain leaving effect when nobody can be found. Both methods do
 * nothing for a null kid.
 */
#include "game/characters/DravonTraumaSystem.h"

#include "game/characters/DravonEmotionalInfluenceConfig.h"
#include "game/characters/DravonTraumaEffectData.h"
#include "game/entities/DravonGameEntity.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScavengeReturnSystem.h"
#include "game/story/DravonDiary.h"

// The kids' own trauma effects: being helped through a crisis, and leaving
// the shelter with the grown-up closest to them.

namespace TraumaChildOutcomes
{
constexpr u32 kPassingEntryFlags = 2;

// The first item of `entry` the shelter's stock holds; the empty name when
// none.
NameString FirstItemInStock(const DravonTraumaEffectChildHelpDataParamEntry& entry)
{
    const DravonInventoryContainer& stock = GetDravonGlobalState().GetGlobalInventory();
    // The order of the list is the order of preference: with two listed items both in stock, the
    // earlier one is returned.
    for (const NameString& item : entry.m_itemsToConsume)
    {
        if (stock.GetItemCount(item) > 0)
            return item;
    }
    return NameString();
}
} // namespace TraumaChildOutcomes

void DravonTraumaSystem::ApplyChildHelp(DravonGameEntity* kid)
{
    if (kid == nullptr)
        return;
    const NameString helperName = GetKidCompanionName(kid);
    // Null when the effect is not found or its data is of another class; the help then costs no
    // item but still reaches the diary.
    const auto* definition = dynamic_cast<const DravonTraumaEffectChildHelpData*>(
        GetDravonEmotionalInfluenceConfig().FindTraumaEffect(TRAUMA_EFFECT_CHILD_HELP));
    DravonItemEntity* child = DravonItemEntity::From(kid);
    if (definition != nullptr && child != nullptr)
    {
        for (const DravonTraumaEffectChildHelpDataParamEntry& entry : definition->m_params)
        {
            // An entry applies from its minimum level upwards: with a minimum of 2, level 1 is
            // skipped and level 2 goes on to the stock check.
            if (child->GetParameterLevelOfName(entry.m_parameterName) < entry.m_minParameterLevel)
                continue;
            const NameString item = TraumaChildOutcomes::FirstItemInStock(entry);
            // An entry with nothing in stock does not end the search; a later entry may still
            // supply an item.
            if (item.IsEmpty())
                continue;
            child->ConsumeGlobalItem(item, false);
            // One item per call, even when later entries would match too.
            break;
        }
    }
    GetDravonDiary().LogTraumaEffect(kid, TRAUMA_EFFECT_CHILD_HELP, TraumaChildOutcomes::kPassingEntryFlags,
                                     helperName);
}

void DravonTraumaSystem::ApplyChildLeft(DravonGameEntity* kid)
{
    if (kid == nullptr)
        return;
    DravonGameEntity* partner = FindKidCompanion(kid);
    // Without a companion at hand, the scavenge return system is asked to supply the partner.
    if (partner == nullptr)
        partner = GetDravonScavengeReturnSystem().ReturnFirstNow();
    if (partner == nullptr)
    {
        ApplyTraumaEffect(kid, TRAUMA_EFFECT_LEFT_SHELTER);
        return;
    }
    // Both entries are written before either removal, as each one reads the other character's
    // name.
    DravonDiary& diary = GetDravonDiary();
    diary.LogTraumaEffect(kid, TRAUMA_EFFECT_CHILD_LEFT, TraumaChildOutcomes::kPassingEntryFlags,
                          partner->GetDwellerName());
    diary.LogTraumaEffect(partner, TRAUMA_EFFECT_PROTECTOR_LEFT, TraumaChildOutcomes::kPassingEntryFlags,
                          kid->GetDwellerName());
    // Held through a SafePointer while the kid is removed, and read again with Get() only for the
    // partner's own removal.
    SafePointer<DravonGameEntity> leavingPartner(partner);
    RemoveWithReason(kid, "LeftShelter", true);
    RemoveWithReason(leavingPartner.Get(), "LeftShelter", true);
}

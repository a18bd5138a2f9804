// The speech tags a returning scavenger gets: his haul and his condition
// against the shelter's needs.
#include "game/shelter/DravonScavengeReturnSystem.h"

#include "core/log/GameConsole.h"
#include "game/config/DravonScavengeReturnConfig.h"
#include "game/entities/DravonGameEntity.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"

namespace ScavengeReturnTags
{
constexpr const char* kBandages = "Bandages";
constexpr const char* kMeds = "Meds";
constexpr const char* kBrokenToy = "BrokenToy";
constexpr const char* kFoodTag = "Food";
constexpr const char* kMorale = "Morale";
constexpr const char* kWounded = "Wounded";
constexpr const char* kSick = "Sick";
constexpr const char* kHungry = "Hungry";
// The shelter's stock counts as short of bandages or meds at or below this.
constexpr i32 kShortStock = 2;

// What the loot holds, item by item.
struct Haul
{
    // Sum over the entries of count times the definition's value, so 3 pieces worth 2.5 each add
    // 7.5.
    float value = 0.0f;
    // Inventory slots the loot would fill, with each entry rounded up to whole stacks on its own.
    u64 slots = 0;
    bool bandages = false;
    bool meds = false;
    bool toy = false;
    bool food = false;
};

// What the household needs: someone of the scene (the returnee included).
struct Needs
{
    bool wounded = false;
    bool sick = false;
    bool hungry = false;
};

// Goes through the loot once, adding up worth and slots while the flags latch on the first match.
// Empty loot gives zeros and no flags.
Haul CountHaul(const DynarraySafe<DravonSimpleItemListEntry>& loot)
{
    Haul haul;
    const DynarraySafe<DravonItemElementConfig>& definitions = GetDravonItemConfig().GetEntries();
    for (const DravonSimpleItemListEntry& entry : loot)
    {
        const NameString& name = entry.m_name;
        // Bandages, meds and the toy are matched by name ahead of the index check, so an entry
        // with no definition still sets these flags. Food needs the definition's tags and is found
        // only after the check.
        haul.bandages = haul.bandages || name == NameString(kBandages);
        haul.meds = haul.meds || name == NameString(kMeds);
        haul.toy = haul.toy || name == NameString(kBrokenToy);
        // An index the configuration does not hold is an item of no worth.
        if (entry.m_index < 0 || entry.m_index >= definitions.Size())
            continue;
        const DravonItemElementConfig& definition = definitions[entry.m_index];
        haul.value += static_cast<float>(entry.m_count) * definition.m_value;
        // In 64 bits: a count near the top of its range cannot wrap.
        const u64 stackSize = definition.m_stackSize > 0 ? definition.m_stackSize : 1;
        // Rounds up: 7 pieces in stacks of 3 give (7 + 2) / 3 = 3 slots. A stack size of 0 was
        // raised to 1 above, which keeps the division valid.
        haul.slots += (static_cast<u64>(entry.m_count) + stackSize - 1) / stackSize;
        haul.food = haul.food || definition.HasTag(NameString(kFoodTag));
    }
    return haul;
}

// One dweller is enough to raise a need, and different dwellers may raise different ones. With no
// running scene nothing is needed, so the bandage, meds and food tags cannot be given.
Needs CountNeeds()
{
    Needs needs;
    DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        return needs;
    for (i32 i = 0; i < scene->GetDwellerCount(); ++i)
    {
        const DravonItemEntity* dweller = DravonItemEntity::From(scene->GetDweller(i));
        if (dweller == nullptr)
            continue;
        needs.wounded = needs.wounded || dweller->GetParameterLevelOfName(NameString(kWounded)) >= 1;
        needs.sick = needs.sick || dweller->GetParameterLevelOfName(NameString(kSick)) >= 1;
        // Hunger counts from level 2, while level 1 is already enough for wounds and sickness.
        needs.hungry = needs.hungry || dweller->GetParameterLevelOfName(NameString(kHungry)) >= 2;
    }
    return needs;
}

// Adds `tag` unless the configuration left it empty.
void Tag(DravonGameEntity& dweller, const NameString& tag, bool when)
{
    if (when && !tag.IsEmpty())
        dweller.AddTag(tag);
}
} // namespace ScavengeReturnTags

// Measures the haul and the needs first, then adds each tag whose condition holds. Tags are only
// added here, so those the dweller already carries stay on him.
void DravonScavengeReturnSystem::AddReturnTags(DravonGameEntity* dweller,
                                               const DynarraySafe<DravonSimpleItemListEntry>& loot)
{
    using namespace ScavengeReturnTags;
    if (dweller == nullptr)
        return;
    const DravonScavengeReturnConfig& config = GetDravonScavengeReturnConfig();
    // 1. and 2.
    const Haul haul = CountHaul(loot);
    const Needs needs = CountNeeds();
    const DravonItemEntity* character = DravonItemEntity::From(dweller);

    // 3. A character of no inventory slots never carries "lots" by share.
    const i32 inventorySlots = character != nullptr ? character->GetInventorySlots() : 0;
    // The slot check comes first so that the division never meets zero. A haul of 6 slots against
    // an inventory of 12 is a share of 0.5, compared with the configured minimum.
    const bool bigShare =
        inventorySlots > 0 && static_cast<float>(haul.slots) / static_cast<float>(inventorySlots) >=
                                  config.m_lotsOfGoodsMinInventoryPercentage;
    // This tag marks a haul of low worth: it is given at or below its bound, the next one at or
    // above its own. The two are tested separately, so overlapping bounds can give both.
    Tag(*dweller, config.m_invaluableGoodsTag, haul.value <= config.m_invaluableGoodsMaxValue);
    Tag(*dweller, config.m_valuableGoodsTag, haul.value >= config.m_valuableGoodsMinValue);
    // Slots, worth and share of the inventory must all reach their minimum.
    Tag(*dweller, config.m_lotsOfGoodsTag,
        haul.slots >= config.m_lotsOfGoodsMinSlots && haul.value >= config.m_lotsOfGoodsMinValue && bigShare);
    Tag(*dweller, config.m_fewGoodsTag, haul.slots <= config.m_fewGoodsMaxSlots);

    // 4. and 5.
    i32 moraleNow = 0;
    i32 moraleAtDayBegin = 0;
    i32 woundsNow = 0;
    i32 woundsAtDayBegin = 0;
    if (character != nullptr)
    {
        // Both morale values lose their fraction before they are compared, so a rise from 41.2 to
        // 41.9 gives neither morale tag.
        moraleNow = static_cast<i32>(character->GetParameterValue(NameString(kMorale)));
        moraleAtDayBegin = static_cast<i32>(character->GetParameterOnDayBegin(NameString(kMorale)));
        // Wounds are taken from the out parameter, not from the returned value. Without a
        // character all four numbers stay 0 and no morale or wound tag follows.
        character->GetParameterValue(NameString(kWounded), &woundsNow);
        character->GetParameterOnDayBegin(NameString(kWounded), &woundsAtDayBegin);
    }
    Tag(*dweller, config.m_cameBackHigherMoraleTag, moraleNow - moraleAtDayBegin > 0);
    Tag(*dweller, config.m_cameBackLowerMoraleTag, moraleNow - moraleAtDayBegin < 0);
    // Only the change since the day began counts: going from 1 to 3 is 2 and serious, while old or
    // healing wounds give 0 or less and no tag.
    const i32 newWounds = woundsNow - woundsAtDayBegin;
    Tag(*dweller, config.m_cameBackSeriouslyWoundedTag, newWounds >= 2);
    Tag(*dweller, config.m_cameBackSlightlyWoundedTag, newWounds == 1);

    // 6.
    const DravonInventoryContainer& stock = GetDravonGlobalState().GetGlobalInventory();
    // The stock limit is inclusive: 2 bandages left still count as short, 3 do not.
    Tag(*dweller, config.m_iBroughtBandagesTag,
        haul.bandages && needs.wounded && stock.GetItemCount(NameString(kBandages)) <= kShortStock);
    Tag(*dweller, config.m_iBroughtMedsTag,
        haul.meds && needs.sick && stock.GetItemCount(NameString(kMeds)) <= kShortStock);
    // Food depends on hunger alone, whatever the stock holds, and the toy below needs no condition
    // but being in the loot.
    Tag(*dweller, config.m_iBroughtFoodTag, haul.food && needs.hungry);
    Tag(*dweller, config.m_iBroughtBrokenToy, haul.toy);

    // 7.
    GameConsole::PrintMessage(0, 0, "[ScavengeReturn] Morale now %d, at day begin %d", moraleNow,
                              moraleAtDayBegin);
    // Lists every tag on the dweller, including those he had before this call.
    for (const NameString& tag : dweller->GetTags())
        GameConsole::PrintMessage(0, 0, "[ScavengeReturn] Tag: %s", tag.c_str());
}

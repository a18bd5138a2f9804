#include "game/characters/DravonDwellerWeaponRules.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/ui/DravonUIScreenInGame.h"

namespace DravonDwellerWeaponRules
{
const DravonItemElementConfig* FindDefinition(const NameString& name)
{
    if (name.IsEmpty())
        return nullptr;
    return GetDravonItemConfig().FindEntryQuietly(name);
}

bool IsMelee(const DravonItemElementConfig* definition)
{
    return definition != nullptr && definition->m_slot == DravonItemElementConfig::kSlotMeelee;
}

const DravonItemElementConfig* GetCarriedDefinition(DravonGameEntity& character)
{
    const DravonCarriedItem* carried = GetCarriedItemVariable(character.GetAIBlackboard());
    return carried != nullptr ? carried->item : nullptr;
}

i32 GetCarriedSlot(DravonGameEntity& character)
{
    const DravonItemElementConfig* carried = GetCarriedDefinition(character);
    return carried != nullptr ? static_cast<i32>(carried->m_slot) : 0;
}

bool KnifeRangeApplies(const DravonItemEntity& character, const DravonItemElementConfig* held)
{
    return held != nullptr && held->m_slot == DravonItemElementConfig::kSlotGun &&
           !character.GetEquippedItemInSlot(DravonItemElementConfig::kSlotMeelee).IsEmpty();
}

void RefreshWeaponButton(DravonGameEntity* character)
{
    if (DravonUIScreenInGame* screen = GetDravonGameDelegate().GetInGameScreen())
        screen->UpdateWeaponButton(character);
}
} // namespace DravonDwellerWeaponRules

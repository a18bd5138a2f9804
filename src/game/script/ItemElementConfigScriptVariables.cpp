#include "game/items/DravonItemElementConfig.h"
#include "game/script/GameScriptVariables.h"

// The item definition's fields scripts read and tune. Each variable is bound
// to the field of the item property registered under its name, except the
// mount placement and the bar colour, whose registered keys are "Mount
// position", "Mount rotation" and "Bar color".
void RegisterItemElementConfigVariables(LuaClassBinding<DravonItemElementConfig>& item)
{
    using E = DravonItemElementConfig;
    item.Variable<&E::m_value>("Value");
    item.Variable<&E::m_stackSize>("StackSize");
    item.Variable<&E::m_iconIndex>("IconIndex");
    item.Variable<&E::m_preserveCountFractureAfterEnemyDeath>("PreserveCountFractureAfterEnemyDeath");
    item.Variable<&E::m_canBeConsumedOnScavenge>("CanBeConsumedOnScavenge");
    item.Variable<&E::m_oneUsePerDay>("OneUsePerDay");
    item.Variable<&E::m_deploymentMode>("DeploymentMode");
    item.Variable<&E::m_takeCraftedIconIndex>("TakeCraftedIconIndex");
    item.Variable<&E::m_mountPosition>("EquipmentMountPosition");
    item.Variable<&E::m_mountRotation>("EquipmentMountRotation");
    item.Variable<&E::m_fuelResourceCount>("FuelResourceCount");
    item.Variable<&E::m_fuelTimeAmount>("FuelTimeAmount");
    item.Variable<&E::m_looseFuelOnBreak>("LooseFuelOnBreak");
    item.Variable<&E::m_fuelResourceIconIndex>("FuelResourceIconIndex");
    item.Variable<&E::m_barColor>("BarColor");
    item.Variable<&E::m_bulletsPerShot>("BulletsPerShot");
    item.Variable<&E::m_bulletTimeInterval>("BulletTimeInterval");
    item.Variable<&E::m_combatSinA>("CombatSinA");
    item.Variable<&E::m_combatSinB>("CombatSinB");
    item.Variable<&E::m_combatSinC>("CombatSinC");
    item.Variable<&E::m_combatSinMax>("CombatSinMax");
    item.Variable<&E::m_cooldownTime>("CooldownTime");
    item.Variable<&E::m_hitReactionTime>("HitReactionTime");
    item.Variable<&E::m_damageBoostMaxDistance>("DamageBoostMaxDistance");
    item.Variable<&E::m_damageBoostMultiplier>("DamageBoostMultiplier");
    item.Variable<&E::m_hp>("HP");
    item.Variable<&E::m_unFocusDwellerOnOrder>("UnFocusDwellerOnOrder");
    item.Variable<&E::m_consumeTime>("ConsumeTime");
    item.Variable<&E::m_collectTime>("CollectTime");
}

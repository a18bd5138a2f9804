/*
 * Collects the reflection records of the configuration, component and entry classes for equipment,
 * children, speech, crafting and trading in one table, so that one function refers to each of
 * their source files. Those files register their classes through static objects, as the two
 * registration lines of the NPC request component show, and a linker may leave out a library's
 * object file that nothing refers to. The function takes and returns nothing: its effect lies in
 * evaluating the table's entries. A class added to these groups needs both its header and its
 * entry here.
 */
#include "game/items/equipment/EquipmentComponentClasses.h"

#include "game/characters/DravonChildComponent.h"
#include "game/characters/DravonChildPlayComponent.h"
#include "game/characters/DravonChildProtectorComponent.h"
#include "game/characters/DravonNPCSpeechComponent.h"
#include "game/characters/DravonNPCSpeechQuest.h"
#include "game/characters/DravonNonAttackableComponent.h"
#include "game/characters/DravonSpeechDataEntry.h"
#include "game/items/equipment/DravonBuildstationComponent.h"
#include "game/items/equipment/DravonDynamicMeshComponent.h"
#include "game/items/equipment/DravonGuitarPlayerComponent.h"
#include "game/items/equipment/DravonHeaterComponent.h"
#include "game/items/equipment/DravonItemEntityEquipmentEntry.h"
#include "game/items/equipment/DravonLootGeneratorComponent.h"
#include "game/items/equipment/DravonMoraleBoostComponent.h"
#include "game/items/equipment/DravonShelterDefenceComponent.h"
#include "game/items/equipment/DravonSniperLocationComponent.h"
#include "game/items/equipment/DravonStimulantComponent.h"
#include "game/story/visits/DravonVisitItemSetEntry.h"
// ---- Crafting base ----
#include "game/items/crafting/DravonCraftingBaseComponent.h"
// ---- Crafting: crafters and craftsmen ----
#include "game/items/crafting/DravonCraftingComponent.h"
#include "game/items/crafting/DravonCraftsmanComponent.h"
// ---- End of crafting: crafters and craftsmen ----
// ---- Construction sites and upgrades ----
#include "game/items/crafting/DravonAutoConstructionComponent.h"
#include "game/items/crafting/DravonConstructionComponent.h"
#include "game/items/crafting/DravonUpgradeComponent.h"
// ---- Chopping ----
#include "game/items/crafting/DravonChoppingComponent.h"
#include "game/items/crafting/DravonChoppingSkillComponent.h"
// ---- Trading and NPC requests ----
#include "game/items/trading/DravonNPCRequestComponent.h"
#include "game/items/trading/DravonTradingClientComponent.h"
#include "game/items/trading/DravonTradingComponent.h"

// The table is a function-local static, so its entries are evaluated in the order written on the
// first call, and later calls find it built and do no further work. The stored pointers are not
// read afterwards; the cast to void only avoids a warning about an unused variable. A derived
// class needs an entry of its own even when its base has one: DravonNPCRequestComponent refers to
// DravonTradingComponent, but nothing in the trader's file refers back, so the trader's entry
// alone would not bring in the request's file.
void LinkEquipmentComponentClasses()
{
    // A real reference into each file brings its registrations into the
    // program; building a configuration's record registers it with the
    // class factory.
    static const RTTIClass* const s_classes[] = {
        DravonBuildstationComponentConfig::GetStaticRTTIClass(),
        DravonBuildstationComponent::GetStaticRTTIClass(),
        DravonChildComponentConfig::GetStaticRTTIClass(),
        DravonChildProtectorCandidateEntry::GetStaticRTTIClass(),
        DravonChildComponent::GetStaticRTTIClass(),
        DravonChildPlayComponentConfig::GetStaticRTTIClass(),
        DravonChildPlayComponent::GetStaticRTTIClass(),
        DravonChildProtectorComponentConfig::GetStaticRTTIClass(),
        DravonChildProtectorComponent::GetStaticRTTIClass(),
        DravonDynamicMeshComponentConfig::GetStaticRTTIClass(),
        DravonDynamicMeshComponent::GetStaticRTTIClass(),
        DravonGuitarPlayerComponentConfig::GetStaticRTTIClass(),
        DravonGuitarPlayerComponent::GetStaticRTTIClass(),
        DravonHeaterComponentConfig::GetStaticRTTIClass(),
        DravonHeaterComponent::GetStaticRTTIClass(),
        DravonMoraleBoostComponentConfig::GetStaticRTTIClass(),
        DravonMoraleBoostComponent::GetStaticRTTIClass(),
        DravonNPCSpeechComponentConfig::GetStaticRTTIClass(),
        DravonSpeechDataEntry::GetStaticRTTIClass(),
        DravonItemEntityEquipmentEntry::GetStaticRTTIClass(),
        DravonNPCSpeechComponent::GetStaticRTTIClass(),
        DravonNPCSpeechQuestConfig::GetStaticRTTIClass(),
        DravonNPCSpeechWindowData::GetStaticRTTIClass(),
        DravonVisitItemSetEntry::GetStaticRTTIClass(),
        DravonNPCSpeechQuest::GetStaticRTTIClass(),
        DravonNonAttackableComponentConfig::GetStaticRTTIClass(),
        DravonNonAttackableComponentEventsConfig::GetStaticRTTIClass(),
        DravonNonAttackableComponent::GetStaticRTTIClass(),
        DravonShelterDefenceComponentConfig::GetStaticRTTIClass(),
        DravonShelterDefenceComponent::GetStaticRTTIClass(),
        DravonLootGeneratorComponentConfig::GetStaticRTTIClass(),
        DravonLootGeneratorComponent::GetStaticRTTIClass(),
        DravonStimulantComponentConfig::GetStaticRTTIClass(),
        DravonStimulantComponent::GetStaticRTTIClass(),
        DravonSniperLocationComponentConfig::GetStaticRTTIClass(),
        DravonSniperLocationComponent::GetStaticRTTIClass(),
        DravonSniperLocationGameplayDelegate::GetStaticRTTIClass(),
        // ---- Crafting base ----
        DravonCraftingBaseComponentConfig::GetStaticRTTIClass(),
        DravonCraftingBaseComponent::GetStaticRTTIClass(),
        // ---- Crafting: crafters and craftsmen ----
        DravonCraftingComponentConfig::GetStaticRTTIClass(),
        DravonCraftingComponent::GetStaticRTTIClass(),
        DravonCraftsmanComponentConfig::GetStaticRTTIClass(),
        DravonCraftingCostMultiplierEntry::GetStaticRTTIClass(),
        DravonCraftsmanComponent::GetStaticRTTIClass(),
        // ---- End of crafting: crafters and craftsmen ----
        // ---- Construction sites and upgrades ----
        DravonConstructionComponentConfig::GetStaticRTTIClass(),
        DravonConstructionComponent::GetStaticRTTIClass(),
        DravonAutoConstructionComponentConfig::GetStaticRTTIClass(),
        DravonAutoConstructionComponent::GetStaticRTTIClass(),
        DravonUpgradeComponentConfig::GetStaticRTTIClass(),
        DravonUpgradeComponent::GetStaticRTTIClass(),
        // ---- Chopping ----
        DravonChoppingResourceDef::GetStaticRTTIClass(),
        DravonChoppingComponentConfig::GetStaticRTTIClass(),
        DravonChoppingComponent::GetStaticRTTIClass(),
        DravonChoppingSkillComponentConfig::GetStaticRTTIClass(),
        DravonChoppingSkillComponent::GetStaticRTTIClass(),
        // ---- Trading and NPC requests ----
        DravonTradingComponentConfig::GetStaticRTTIClass(),
        DravonTradingComponent::GetStaticRTTIClass(),
        DravonNPCRequestComponentConfig::GetStaticRTTIClass(),
        DravonNPCRequestComponent::GetStaticRTTIClass(),
        DravonTradingClientComponentConfig::GetStaticRTTIClass(),
        DravonTradingClientComponent::GetStaticRTTIClass(),
    };
    (void)s_classes;
}

/*
 * Holds the per-class differences that DravonComponent asks about, as one constant table searched
 * by exact class name. A component's constructor looks its row up once and keeps the pointer, so
 * the name, script and saved-state answers cost no further search. The rows live as long as the
 * program and are built from constants alone, so the pointer stays valid and a look-up works even
 * during static initialisation. A new component class needs a row only when it differs from the
 * defaults, which are its own name, no script and no saved state.
 */
#include "game/entities/DravonComponentClassTable.h"

#include <cstring>

namespace
{
// These names only make the rows readable: the three true constants are equal, so the compiler
// accepts one in the wrong column, and position alone decides the meaning. For example,
// {"DravonHeaterComponent", no, kScript, kSaved} keeps its own name, calls the script hooks and
// has its state saved.
constexpr bool kBase = true;
constexpr bool kScript = true;
constexpr bool kSaved = true;
constexpr bool no = false;

// Class name, answers "DravonComponent", uses script, has saved state.
const DravonComponentClassRow kComponentClassRows[] = {
    {"DravonAmbientEffectComponent", kBase, no, no},
    {"DravonAmbientSoundComponent", kBase, no, no},
    {"DravonAutoAnimationPlayComponent", kBase, no, no},
    {"DravonAutoConstructionComponent", kBase, no, no},
    {"DravonAutoEquipComponent", no, no, no},
    {"DravonBuildstationComponent", no, no, kSaved},
    {"DravonChildComponent", no, no, kSaved},
    {"DravonChildPlayComponent", no, kScript, no},
    {"DravonChildProtectorComponent", no, no, kSaved},
    {"DravonChildSpawnerComponent", kBase, no, no},
    {"DravonChoppingComponent", no, kScript, no},
    {"DravonChoppingSkillComponent", kBase, no, no},
    {"DravonCollectionContainerComponent", no, kScript, kSaved},
    {"DravonCombatComponent", kBase, no, no},
    {"DravonConstructionComponent", no, kScript, kSaved},
    {"DravonCraftingBaseComponent", kBase, kScript, kSaved},
    {"DravonCraftingComponent", no, kScript, kSaved},
    {"DravonCraftsmanComponent", kBase, no, no},
    {"DravonDwellerControllerComponent", no, no, kSaved},
    {"DravonDynamicMeshComponent", no, no, no},
    {"DravonEmotionalComponent", no, no, kSaved},
    {"DravonGuitarPlayerComponent", no, no, no},
    {"DravonHPComponent", kBase, no, no},
    {"DravonHeaterComponent", no, kScript, kSaved},
    {"DravonLocationComponent", kBase, no, no},
    {"DravonLootComponent", no, no, no},
    {"DravonLootGeneratorComponent", no, no, no},
    {"DravonMoraleBoostComponent", no, no, no},
    {"DravonNPCRequestComponent", no, kScript, kSaved},
    {"DravonNPCSpeechComponent", no, no, no},
    {"DravonNPCSpeechQuest", no, no, kSaved},
    {"DravonNewMovementComponent", kBase, no, no},
    {"DravonNonAttackableComponent", no, no, no},
    {"DravonOverrideSoundParamsComponent", kBase, no, no},
    {"DravonParamComponent", no, no, no},
    {"DravonPersonalityComponent", no, no, no},
    {"DravonReinforcementComponent", no, kScript, kSaved},
    {"DravonRemoveAfterUseComponent", no, no, kSaved},
    {"DravonScavengeLocationListComponent", kBase, no, no},
    {"DravonSensorComponent", kBase, no, no},
    {"DravonShelterControllerComponent", no, no, no},
    {"DravonShelterDefenceComponent", no, no, kSaved},
    {"DravonSmartObjectsComponent", no, no, no},
    {"DravonSniperLocationComponent", no, no, no},
    {"DravonSpawnEntityComponent", kBase, no, no},
    {"DravonSpawnPointComponent", no, no, no},
    {"DravonSpeechComponent", kBase, no, kSaved},
    {"DravonStimulantComponent", no, no, kSaved},
    {"DravonTradingClientComponent", kBase, no, no},
    {"DravonTradingComponent", no, kScript, kSaved},
    {"DravonUpgradeComponent", no, kScript, kSaved},
    {"DravonWalkerMiscComponent", kBase, no, no},
    {"DravonWalkingComponent", kBase, no, no},
    {"DravonWorldMessageComponent", kBase, no, no},
};
} // namespace

const DravonComponentClassRow* FindComponentClassRow(const char* className)
{
    // strcmp must not get a null pointer, and the base component passes null by default.
    if (className == nullptr)
        return nullptr;
    for (const DravonComponentClassRow& row : kComponentClassRows)
    {
        // Case matters, and the first match wins, so a second row with the same name would never
        // be found.
        if (std::strcmp(row.ClassName, className) == 0)
            return &row;
    }
    return nullptr;
}

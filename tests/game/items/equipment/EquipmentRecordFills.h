/*
 * Fills the equipment configurations, components and embedded records with fixed sample values,
 * one function per type, for tests that write an object and compare what is read back. Each
 * per-type function takes just a reference to its object, so its address can be handed to a table
 * of test cases; helpers with more parameters build the elements of lists. The fills append to
 * lists without clearing them and so expect a newly made object. Some literals are repeated as
 * expected values in the version tests, so changing one here means changing it there.
 */
#pragma once
#include "game/characters/DravonChildComponent.h"
#include "game/characters/DravonChildPlayComponent.h"
#include "game/characters/DravonChildProtectorComponent.h"
#include "game/characters/DravonNPCSpeechComponent.h"
#include "game/characters/DravonNonAttackableComponent.h"
#include "game/characters/DravonSpeechDataEntry.h"
#include "game/entities/components/DravonRemoveAfterUseComponent.h"
#include "game/items/equipment/DravonBuildstationComponent.h"
#include "game/items/equipment/DravonGuitarPlayerComponent.h"
#include "game/items/equipment/DravonItemEntityEquipmentEntry.h"
#include "game/items/equipment/DravonLootGeneratorComponent.h"
#include "game/items/equipment/DravonMoraleBoostComponent.h"
#include "game/items/equipment/DravonShelterDefenceComponent.h"
#include "game/items/equipment/DravonStimulantComponent.h"
#include "reflection/SimpleGUID.h"

#include <initializer_list>

// Every property of the equipment records set away from its default, lists
// with more than one element, so that a key registered on the wrong member,
// with the wrong type or not at all shows in a round trip.
namespace equipmenttest
{
// Callers pass hexadecimal digits in groups of 8, 4, 4, 4 and 12. The result is returned by value,
// so it can be used directly in an assignment or an Add.
inline SimpleGUID GUIDOf(const char* text)
{
    SimpleGUID guid;
    guid.FromString(text);
    return guid;
}

// Adds a default element and returns it for filling in place. The reference points into the list,
// so finish with one element before adding the next to the same list, as the callers here do.
template <class T> T& Append(DynarraySafe<T>& list)
{
    list.Add(T());
    return list.Last();
}

// Keeps the order of the texts and adds behind whatever the list already holds.
inline void FillNames(DynarraySafe<NameString>& names, std::initializer_list<const char*> texts)
{
    for (const char* text : texts)
        names.Add(NameString(text));
}

// The Lua class name belongs to the configuration base. Setting it in each configuration's fill
// makes a round trip cover the base's stored block as well as the derived one.
inline void FillLuaClass(DravonComponentConfig& config, const char* name)
{
    config.SetLuaClassName(name);
}

// Within each of the three construction states the list to disable and the list to enable differ,
// for example "Legs", "Top" against "Frame", so one cannot pass for the other.
inline void FillBuildstationConfig(DravonBuildstationComponentConfig& c)
{
    FillLuaClass(c, "WorkbenchStation");
    c.m_itemName.Set("Workbench_Look");
    c.m_actionName.Set("BuildHere");
    c.m_actionIconTexture.Set("Icons/Hammer");
    c.m_actionIconIndex = 7;
    c.m_overrideActionAnimation.Set("Hammering");
    // A record nested in the configuration; both of its names are set so that neither is left
    // empty.
    c.m_eventOnComplete.m_eventGroupId.Set("Workshop");
    c.m_eventOnComplete.m_eventId.Set("BenchDone");
    c.m_notConstructedShaderPresetName.Set("Ghost");
    FillNames(c.m_notConstructedMeshToDisable, {"Legs", "Top"});
    FillNames(c.m_notConstructedMeshToEnable, {"Frame"});
    c.m_duringConstructionShaderPresetName.Set("Scaffold");
    FillNames(c.m_duringConstructionMeshToDisable, {"Frame"});
    FillNames(c.m_duringConstructionMeshToEnable, {"Legs", "Planks"});
    c.m_constructedShaderPresetName.Set("Finished");
    FillNames(c.m_constructedMeshToDisable, {"Planks"});
    FillNames(c.m_constructedMeshToEnable, {"Legs", "Top", "Vice"});
}

inline void FillChildConfig(DravonChildComponentConfig& c)
{
    FillLuaClass(c, "Child");
    c.m_protectorInteractionPointsThreshold = 12.5f;
    c.m_initialProtectorTemplateName.Set("Dwellers/Marta");
    // The three limits are 5, 4 and 6 against defaults of 3, 3 and 2, and differ from each other
    // as well.
    c.m_nightsAloneToRaiseDiaryEvent = 5;
    c.m_craftingPerDaysToHardWork = 4;
    c.m_daysWithoutChildPlayToDiaryEvent = 6;
}

inline void FillChildPlayConfig(DravonChildPlayComponentConfig& c)
{
    FillLuaClass(c, "RockingHorse");
    c.m_childAnimationTag.Set("Rocking");
    c.m_itemAnimationName.Set("HorseRock");
    c.m_idleItemAnimationName.Set("HorseIdle");
    c.m_duration = 25.0f;
    c.m_visibleIcon = true;
    c.m_onlyOncePerDay = true;
    c.m_enableAfterNightWithChild = true;
}

inline void FillChildProtectorConfig(DravonChildProtectorComponentConfig& c)
{
    FillLuaClass(c, "Guardian");
    c.m_childInteractionPointsMultiplier = 2.25f;
}

inline void FillGuitarPlayerConfig(DravonGuitarPlayerComponentConfig& c)
{
    FillLuaClass(c, "Busker");
    FillNames(c.m_playerTags, {"Folk", "Blues"});
    // Has no exact binary form, unlike the 12.5 or 2.25 used elsewhere, so the XML text must carry
    // enough digits to lead back to the same float.
    c.m_probabilityOfGoodPlay = 0.8f;
}

inline void FillMoraleBoostConfig(DravonMoraleBoostComponentConfig& c)
{
    FillLuaClass(c, "Gramophone");
    // A negative fraction, so both the sign and the part after the point have to survive.
    c.m_depressionChangeOnDayBegin = -3.5f;
    c.m_comfortModifier = 1.5f;
    c.m_comfortClass.Set("Music");
}

// Text and speaker are parameters so that a dialogue can hold two lines that differ; the remaining
// values are the same for each line.
inline void FillSpeechLine(DravonSpeechDataEntry& e, const char* text, bool owner)
{
    e.m_speechText.Set(text);
    e.m_duractionSeconds = 3.5f;
    e.m_isOwner = owner;
    e.m_isUsed = true;
    e.m_timeToExecute = 41.0f;
    e.m_listenerAnimName.Set("Listen");
    e.m_speakerAnimName.Set("Talk");
    // Listener and speaker get different directions, neither of them the disabled default, so a
    // mix-up of the two shows.
    e.m_listenerPivotDriveDir = DravonSpeechDataEntry::kPivotDriveSightDir;
    e.m_speakerPivotDriveDir = DravonSpeechDataEntry::kPivotDriveReverseSightDir;
    e.m_isLocalized = true;
}

// Fixes the extra arguments, which gives the one-parameter form that a table of fill functions
// needs.
inline void FillSpeechDataEntry(DravonSpeechDataEntry& e)
{
    FillSpeechLine(e, "Talks/Peddler/Hello", true);
}

// Only name and count vary between entries; the class is the same for all of them.
inline void FillEquipmentEntry(DravonItemEntityEquipmentEntry& e, const char* name, i32 count)
{
    e.m_name.Set(name);
    e.m_class.Set("Food");
    e.m_count = count;
}

inline void FillItemEntityEquipmentEntry(DravonItemEntityEquipmentEntry& e)
{
    // A count of 3, because 1 is the default and would not show whether the key was stored.
    FillEquipmentEntry(e, "Coffee", 3);
}

// The version test writes this object with an older key set. It expects the values below for keys
// that version had and the defaults for later ones: at version 1, m_requiredEventDaysFromReqEvent
// reads 0 instead of 2.
inline void FillNPCSpeechConfig(DravonNPCSpeechComponentConfig& c)
{
    FillLuaClass(c, "PeddlerTalk");
    c.m_name.Set("PeddlerGreeting");
    c.m_handsAwayFromCamera = true;
    FillSpeechLine(Append(c.m_dialogue), "Talks/Peddler/Hello", true);
    // The second line has the other speaker, so the list holds both values of the owner flag.
    FillSpeechLine(Append(c.m_dialogue), "Talks/Dweller/Hi", false);
    c.m_eventGroupAfterDialogue.Set("Peddler");
    c.m_eventAfterDialogue.Set("Greeted");
    c.m_iconTextureName.Set("Icons/Talk");
    c.m_iconIndex = 2;
    FillNames(c.m_storyTreasureEntities, {"Chest_A", "Chest_B"});
    FillEquipmentEntry(Append(c.m_ownerAddItemsAfterDialogue), "Cigarettes", 2);
    FillEquipmentEntry(Append(c.m_userAddItemsAfterDialogue), "Coffee", 1);
    // The second entry must stay at index 1 with a count of 4, which the version test looks up.
    FillEquipmentEntry(Append(c.m_userAddItemsAfterDialogue), "Wood", 4);
    c.m_reqTagOwner.Set("Friendly");
    c.m_reqTagUser.Set("Talker");
    c.m_requiredEventGroupName.Set("Story");
    c.m_requiredEventName.Set("Arrived");
    c.m_requiredEventDaysFromReqEvent = 2;
    c.m_disabledByEventGroupName.Set("Story");
    c.m_disabledByEventName.Set("Left");
    // Both day limits lie above their default of -1, and they differ so that first and last day
    // cannot be swapped unnoticed.
    c.m_validFromDay = 3;
    c.m_validToDay = 9;
    FillNames(c.m_ownerAddTagAfterDialogue, {"Greeted"});
    FillNames(c.m_userAddTagAfterDialogue, {"MetPeddler", "Curious"});
    FillNames(c.m_npcToDisable, {"Peddler_Double"});
    c.m_ownerDoNotOverrideAnims = true;
    // Must not be negative: loading replaces a negative id with a fresh one, and the object read
    // back would then differ from the one written.
    c.m_componentId = 17;
    FillNames(c.m_actionTags, {"Talk", "Trade"});
}

// Serves both as the fill of a record on its own and for the first element of the list in
// FillNonAttackableConfig.
inline void FillNonAttackableEvents(DravonNonAttackableComponentEventsConfig& e)
{
    e.m_turnOffOnEvent.Set("Betrayal");
    e.m_turnOffOnEventGroup.Set("Story");
}

inline void FillNonAttackableConfig(DravonNonAttackableComponentConfig& c)
{
    FillLuaClass(c, "Sanctuary");
    c.m_attackAttemptText.Set("Texts/DoNotAttack");
    c.m_firstTimeText.Set("Texts/FirstWarning");
    FillNonAttackableEvents(Append(c.m_turnOffEvents));
    // The second element sets its event but leaves the group at its default, so the list mixes a
    // full entry with a partly filled one.
    Append(c.m_turnOffEvents).m_turnOffOnEvent.Set("Riot");
    c.m_turnOffOnTag.Set("Hostile");
}

inline void FillShelterDefenceConfig(DravonShelterDefenceComponentConfig& c)
{
    FillLuaClass(c, "Barricade");
    c.m_lastDefense = true;
}

inline void FillLootGeneratorConfig(DravonLootGeneratorComponentConfig& c)
{
    FillLuaClass(c, "Crate");
    c.m_lootGeneratorName.Set("CellarLoot");
}

// FillChild uses the same identifier again for the current protector, so the child's protector is
// one of its candidates.
inline void FillCandidate(DravonChildProtectorCandidateEntry& e)
{
    e.m_dwellerGUID = GUIDOf("0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9");
    e.m_points = 8.5f;
}

inline void FillBuildstation(DravonBuildstationComponent& c)
{
    c.m_state = DravonBuildstationComponent::kStateConstructed;
}

// Covers the different kinds of saved value in one component: a list of records, single
// identifiers, a list of identifiers, a list of names, counters and flags.
inline void FillChild(DravonChildComponent& c)
{
    FillCandidate(Append(c.m_candidates));
    DravonChildProtectorCandidateEntry& second = Append(c.m_candidates);
    second.m_dwellerGUID = GUIDOf("11111111-2222-3333-4444-555555555555");
    second.m_points = 1.0f;
    c.m_currentProtector = GUIDOf("0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9");
    c.m_daysSinceParentDeath = 4;
    c.m_initialParentFound = true;
    // The two identifiers stand in the opposite order to the candidates above, so the two lists do
    // not mirror each other.
    c.m_protectorsHistory.Add(GUIDOf("11111111-2222-3333-4444-555555555555"));
    c.m_protectorsHistory.Add(GUIDOf("0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9"));
    // The second name is the first with a digit added, so a form that cut names short or confused
    // similar ones would show.
    FillNames(c.m_itemsCanCraft, {"CookedFood", "CookedFood2", "Shiv"});
    c.m_inMourning = true;
    c.m_nightsAloneInShelter = 2;
    c.m_daysWithoutPlay = 1;
    c.m_craftingsCount = 2;
    c.m_playedPreviousDay = true;
    c.m_totalCraftedItems = 9;
    c.m_goodMorale = false;
    c.m_goodMoraleDays = 2;
}

inline void FillChildProtector(DravonChildProtectorComponent& c)
{
    // The identifier of the second candidate in FillChild, not of the current protector.
    c.m_currentChildGUID = GUIDOf("11111111-2222-3333-4444-555555555555");
}

inline void FillNonAttackable(DravonNonAttackableComponent& c)
{
    c.m_isEverUsed = true;
}

// Both flags are set, as each has its own key in the class record.
inline void FillRemoveAfterUse(DravonRemoveAfterUseComponent& c)
{
    c.m_isRemoved = true;
    c.m_isScavenged = true;
}
} // namespace equipmenttest

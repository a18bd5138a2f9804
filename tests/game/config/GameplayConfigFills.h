/*
 * Fills gameplay configurations and records with fixed sample values, for tests that need contents
 * they can recognize again. Each fill works directly on the object it is given and neither loads
 * nor saves anything. Plain fields are overwritten, while lists are only added to, so a second
 * call on the same object doubles its lists; start from a fresh object. Records that hold lists
 * are created in place through Append, and simple ones are built locally and added by value.
 */
#pragma once
#include "GameplayTestComponents.h"
#include "game/config/DravonArchetypesConfig.h"
#include "game/config/DravonGlobalStealTable.h"
#include "game/config/DravonInitialCharacterParameterEntry.h"
#include "game/config/DravonInitialDwellerSet.h"
#include "game/config/DravonItemElementConfigParameterInfluence.h"
#include "game/config/DravonItemElementCraftingRecipe.h"
#include "game/config/DravonLootGeneratorListConfig.h"
#include "game/config/DravonScavengeReturnConfig.h"
#include "game/config/DravonShelterItemParameterModifier.h"
#include "game/config/DravonStimulantsConfig.h"
#include "game/config/DravonTradingConfig.h"
#include "game/config/DravonWinterConfig.h"

#include <initializer_list>

// Gameplay configurations and records filled away from their defaults in
// every key and list, each list with at least one element of every kind.
namespace configtest
{
// A new default element at the end of `list` (records holding lists are not
// copied).
template <class T, class Manager> T& Append(Dynarray<T, Manager>& list)
{
    // Grow returns the index of the added element, which is then looked up in the list. The
    // reference points at the element inside the list, so finish with it before the same list
    // grows again.
    return list[list.Grow(1, false)];
}

inline NameString Interned(const char* text)
{
    return NameString(text);
}

// All the tags differ from one another, and so do the numbers, so a value that ends up in the
// wrong field shows in a comparison.
inline void FillScavengeReturn(DravonScavengeReturnConfig& c)
{
    c.m_valuableGoodsTag = Interned("Valuable");
    c.m_valuableGoodsMinValue = 90.0f;
    c.m_invaluableGoodsTag = Interned("Invaluable");
    c.m_invaluableGoodsMaxValue = 5.0f;
    c.m_lotsOfGoodsTag = Interned("Lots");
    c.m_lotsOfGoodsMinValue = 12.0f;
    c.m_lotsOfGoodsMinSlots = 7;
    c.m_lotsOfGoodsMinInventoryPercentage = 0.5f;
    c.m_fewGoodsTag = Interned("Few");
    c.m_fewGoodsMaxSlots = 2;
    c.m_iBroughtMedsTag = Interned("Meds");
    c.m_iBroughtFoodTag = Interned("Food");
    c.m_iBroughtBandagesTag = Interned("Bandages");
    c.m_iBroughtBrokenToy = Interned("Toy");
    c.m_cameBackSlightlyWoundedTag = Interned("Slightly");
    c.m_cameBackSeriouslyWoundedTag = Interned("Seriously");
    c.m_cameBackLowerMoraleTag = Interned("Lower");
    c.m_cameBackHigherMoraleTag = Interned("Higher");
}

// Two entries differ in name only and share the same single point, day 3 at -7.5 degrees. The
// reference is taken anew on each pass because Append grows the list.
inline void FillWinter(DravonWinterConfig& c)
{
    for (const char* name : {"Mild", "Hard"})
    {
        DravonWinterConfigEntry& entry = Append(c.m_entries);
        entry.m_name = Interned(name);
        DravonTemperatureSettings point;
        point.m_day = 3;
        point.m_temperature = -7.5f;
        entry.m_temperatureSet.Add(point);
    }
    c.m_steamTemplate = Interned("Steam");
    c.m_steamTemplateLocomotion = Interned("SteamMoving");
    c.m_removeItemsMatchingTagAfterWinter = Interned("WinterOnly");
    c.m_steamFrequency = 3.0f;
    c.m_steamRand = 0.5f;
    c.m_steamFrequencyLocomotionMult = 0.25f;
    c.m_debugWinter = true;
    c.m_vanishChoppingMin = 2;
    c.m_vanishChoppingMax = 5;
    // Both start values are negative, so they keep their meaning only if the sign survives.
    c.m_winterStartsAt = -1;
    c.m_winterEffectsStartsAt = -6;
}

// Adds one grade built from "first", with the grade value one lower. FillTrading passes -10, 4 and
// 8, giving the pairs -10/-11, 4/3 and 8/7, so its three grade lists cannot be mistaken for each
// other.
inline void FillGrades(DynarraySafe<DravonTradingGrade>& grades, i32 first)
{
    DravonTradingGrade grade;
    grade.m_treshold = first;
    grade.m_grade = first - 1;
    grade.m_speech = Interned("Speech");
    grades.Add(grade);
}

// One trader with an element in each of its six lists. The ranges are kept in order, such as a
// quantity of 2 to 6 and a sell multiplier of 0.5 to 1.5.
inline void FillTrading(DravonTradingConfig& c)
{
    DravonTraderConfig& t = Append(c.m_entries);
    t.m_name = Interned("Pedlar");
    t.m_stringName = Interned("PedlarName");
    t.m_greetingsSpeech = Interned("Hello");
    t.m_emptyTableSpeech = Interned("Empty");
    t.m_noTraderOfferSpeech = Interned("NoTrader");
    t.m_noPlayerOfferSpeech = Interned("NoPlayer");
    t.m_acceptsAllItems = true;
    t.m_minSellValueMultiplier = 0.5f;
    t.m_maxSellValueMultiplier = 1.5f;
    t.m_dailySellingValue = 20.0f;
    t.m_boughtItemsSellProbability = 0.3f;
    t.m_dailyGainedItemsValuePercentage = 0.1f;
    DravonTraderItemOfferConfig offer;
    offer.m_name = Interned("Meds");
    offer.m_valueMultiplier = 2.0f;
    offer.m_occuranceProbability = 0.4f;
    offer.m_minQuantity = 2;
    offer.m_maxQuantity = 6;
    t.m_offeredItems.Add(offer);
    DravonTraderItemDemandConfig demand;
    demand.m_name = Interned("Coffee");
    demand.m_valueMultiplier = 3.0f;
    demand.m_important = true;
    t.m_acceptedItems.Add(demand);
    t.m_excludedFromOfferItems.Add(Interned("Ring"));
    FillGrades(t.m_offerGrades, -10);
    FillGrades(t.m_offeredItemGrades, 4);
    FillGrades(t.m_acceptedItemGrades, 8);
}

// One generator with an element in each of its three lists. The pool entries hold tag lists of
// their own and so are filled in place, while the value entry has none and is copied in.
inline void FillLoot(DravonLootGeneratorListConfig& c)
{
    DravonLootGeneratorConfig& g = Append(c.m_lootGenerators);
    g.m_name = Interned("House");
    g.m_minRandomItems = 2;
    g.m_maxRandomItems = 3;
    g.m_useValueInRandomPoolBounds = true;
    g.m_maxContainerWeightDistortion = 0.5f;
    DravonItemPoolItemEntry& fixed = Append(g.m_fixedPool);
    fixed.m_name = Interned("Water");
    fixed.m_tags.Add(Interned("Drink"));
    fixed.m_minQuantity = 1;
    fixed.m_maxQuantity = 4;
    fixed.m_useValueInsteadOfQuantity = true;
    DravonRandomItemPoolItemEntry& random = Append(g.m_randomPool);
    random.m_name = Interned("Hammer");
    random.m_tags.Add(Interned("Tool"));
    DravonItemPoolItemValueEntry value;
    // The same name as the random pool's entry, so the multiplier refers to an item this generator
    // can hand out.
    value.m_name = Interned("Hammer");
    value.m_valueMul = 0.5f;
    g.m_valueMultipliers.Add(value);
}

// No number is used twice, so two swapped fields would show. The range from m_removeFrom to
// m_removeTo runs upward, 1 to 3.
inline void FillStimulants(DravonStimulantsConfig& c)
{
    c.m_comfortMultiplierNoCoffee = 0.5f;
    c.m_comfortMultiplierNoSmoke = 0.4f;
    c.m_removeFrom = 1;
    c.m_removeTo = 3;
    c.m_minCigarettesToTriggerTrauma = 4;
    c.m_logEventNotSmokingForDays = 5;
    c.m_minBoozeToTriggerTrauma = 6;
    c.m_depressionModifierAfterConsumption = 12.0f;
    c.m_depressionModifierLimit = 40.0f;
    c.m_needCigaretteText = Interned("Smoke");
    c.m_needCoffeeText = Interned("Coffee");
    c.m_needCigaretteAndCoffeeText = Interned("Both");
}

// The lists take raw pointers, and the configuration deletes what they point to, so the caller
// must not delete the archetypes or components. Two component classes are used so that the list
// holds elements of mixed types.
inline void FillArchetypes(DravonArchetypesConfig& c)
{
    auto* archetype = new DravonArchetypeData();
    archetype->m_archetypeName = Interned("Child");
    archetype->m_childOf = Interned("Dweller");
    auto* lamp = new TestLampComponentConfig();
    lamp->m_brightness = 0.25f;
    archetype->m_components.Add(lamp);
    auto* voice = new TestVoiceComponentConfig();
    voice->m_voice = Interned("High");
    voice->m_pitch = 3;
    archetype->m_components.Add(voice);
    DravonTagEntry tag;
    tag.m_tag = Interned("Kid");
    archetype->m_additionalTags.Add(tag);
    archetype->m_additionalBehaviourTreeNames.Add(Interned("Play"));
    c.m_archetypes.Add(archetype);
    // A second archetype left at its defaults, so that an element with no name and nothing added
    // to its lists stands beside the full one.
    c.m_archetypes.Add(new DravonArchetypeData());
}

inline void FillInfluence(DravonItemElementConfigParameterInfluence& i)
{
    i.m_name = Interned("Hungry");
    i.m_delayedStateNote = Interned("Later");
    i.m_delayTimeDays = 2;
    i.m_fullInfluenceTimes = 3;
    i.m_stopTicks = true;
    // One of the enumeration's named values, set like any other field.
    i.m_levelChangeBehaviour = DravonItemElementConfigParameterInfluence::kLevelChangeCeil;
    // Both range switches are turned on together with their bounds, 10 to 90, with the lower bound
    // below the upper one.
    i.m_rangeMinEnabled = true;
    i.m_rangeMaxEnabled = true;
    i.m_activeRangeMin = 10.0f;
    i.m_activeRangeMax = 90.0f;
    i.m_textOnOutOfRange = Interned("Low");
    i.m_textOnOutOfRangeMax = Interned("High");
    i.m_value = -25.0f;
}

// Works like the influence above, with both range switches on and bounds of 5 to 50. The value is
// negative, so its sign has to be kept.
inline void FillModifier(DravonShelterItemParameterModifier& m)
{
    m.m_parameterName = Interned("Tired");
    m.m_parameterType = DravonShelterItemParameterModifier::kTypeLocalRecovery;
    m.m_value = -4.0f;
    m.m_timeInterval = 2.0f;
    m.m_modifierRangeMinEnabled = true;
    m.m_modifierActiveRangeMin = 5.0f;
    m.m_modifierRangeMaxEnabled = true;
    m.m_modifierActiveRangeMax = 50.0f;
    m.m_resignSpeech = Interned("Resign");
    m.m_interruptSpeech = Interned("Interrupt");
    m.m_maxRecoveryHours = 12;
    m.m_recoveryString = Interned("Recovering");
    m.m_recoveryStringParameter = Interned("Hours");
}

inline void FillRecipe(DravonItemElementCraftingRecipe& r)
{
    r.m_craftTimeInHours = 3.0f;
    r.m_craftWaitInHours = 1.5f;
    r.m_craftingAtOnceLimit = 2;
    r.m_recipeValiditySeason = DravonItemElementCraftingRecipe::kSeasonWinter;
    DravonEquipmentItemEntryCraftingIngredient ingredient;
    ingredient.m_item = Interned("Wood");
    ingredient.m_itemUpgrade = true;
    // A fraction, so a count cut down to a whole number would come back as 2 and be noticed.
    ingredient.m_count = 2.5f;
    ingredient.m_requiredToShow = true;
    r.m_ingredients.Add(ingredient);
    r.m_crafterDevice = Interned("Workbench");
    r.m_crafterOperator = Interned("Anyone");
    r.m_craftingResultItemsCount = 4;
    r.m_crafterAcceptNoIngredients = true;
    r.m_craftTimeRandom = true;
    r.m_onlyWhenChildInShelter = true;
    r.m_onlyForChildren = true;
    r.m_teachingDialogueTag = Interned("Teach");
}

// Adds a single definition and leaves those already in the table.
inline void FillStealTable(DravonGlobalStealTable& t)
{
    DravonStolenItemDefinition item;
    item.m_name = Interned("Meds");
    item.m_priority = 3;
    t.m_stolenItemsDefinitions.Add(item);
}

// The two templates differ, so a comparison sees their order as well as their number.
inline void FillDwellerSet(DravonInitialDwellerSet& s)
{
    s.m_name = Interned("Family");
    s.m_introLocalizedText = Interned("FamilyIntro");
    s.m_dwellerTemplates.Add(Interned("Characters/Mother"));
    s.m_dwellerTemplates.Add(Interned("Characters/Son"));
}

inline void FillParameterEntry(DravonInitialCharacterParameterEntry& e)
{
    e.m_parameterName = Interned("Sick");
    e.m_parameterLevel = 2;
}

} // namespace configtest

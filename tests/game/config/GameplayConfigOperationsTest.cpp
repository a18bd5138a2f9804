/*
 * Runs the operations of the gameplay configurations and compares the results with literal values.
 * The reset checks share one parameterised test: each case hides its concrete class behind two
 * functions, one making a filled object and one checking it, and the test resets twice with a
 * check after each. The remaining tests build their objects directly for the look-ups, the winter
 * threshold, the influence value, the defaults and the factories. Two pieces of state outlive a
 * test: the component deletion count, zeroed before each reset case, and the main parameters' kid
 * multiplier, which is put back after use.
 */
#include "GameplayConfigFills.h"
#include "game/config/DravonMainParams.h"
#include "game/config/DravonQuestModule.h"
#include "game/entities/DravonGameEntity.h"
#include "reflection/ClassFactory.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// What the gameplay configurations do beyond holding their keys: what each
// Reset clears and keeps, the close's eleven texts, the look-ups by name,
// the winter test, an influence's value for a kid, the stimulants' defaults
// and the quest-module factory.
namespace
{
using namespace configtest;

// Lets one test body serve unrelated configuration classes: both functions speak of
// DravonConfigBase, and the concrete class is known only inside them.
struct GameplayResetCase
{
    std::string name;
    std::function<std::unique_ptr<DravonConfigBase>()> makeFilled;
    std::function<void(const DravonConfigBase&)> expectAfterReset;
};

// C is deduced from both function pointers, so pairing a fill with the check of another class does
// not compile. The static_cast relies on the object coming from the same case's makeFilled, which
// creates a C. The lambdas capture the pointers by value and stay valid after this call returns.
template <class C> GameplayResetCase MakeResetCase(const char* name, void (*fill)(C&), void (*expect)(const C&))
{
    return GameplayResetCase{name,
                     [fill]
                     {
                         auto config = std::make_unique<C>();
                         fill(*config);
                         return config;
                     },
                     [expect](const DravonConfigBase& config) { expect(static_cast<const C&>(config)); }};
}

// Reset does nothing: every key keeps its filled value.
void ExpectScavengeReturnKept(const DravonScavengeReturnConfig& c)
{
    // Comparing with a second filled object through the record covers every registered key, so a
    // new key needs no line here. It requires the fill to give the same values each time.
    DravonScavengeReturnConfig filled;
    FillScavengeReturn(filled);
    EXPECT_TRUE(c.GetRTTIClass()->PropertiesEqual(RTTIObjectAddress(&c), RTTIObjectAddress(&filled)));
}

void ExpectWinterReset(const DravonWinterConfig& c)
{
    EXPECT_TRUE(c.m_entries.IsEmpty());
    // Stricter than being empty: Reset must also give up the list's buffer.
    EXPECT_EQ(c.m_entries.Data, nullptr) << "the list keeps its storage";
    EXPECT_TRUE(c.m_removeItemsMatchingTagAfterWinter.IsEmpty());
    EXPECT_TRUE(c.m_steamTemplate.IsEmpty());
    EXPECT_TRUE(c.m_steamTemplateLocomotion.IsEmpty());
    EXPECT_EQ(c.m_vanishChoppingMin, 0u);
    EXPECT_EQ(c.m_vanishChoppingMax, 0u);
    // Kept.
    EXPECT_EQ(c.m_winterStartsAt, -1);
    EXPECT_EQ(c.m_winterEffectsStartsAt, -6);
    EXPECT_TRUE(c.m_debugWinter);
    // Reset is not a return to the constructor's values: the filled 3.0 stays here, while a new
    // object has -1.0, and the multiplier stays at 0.25 where a new object has 1.0.
    EXPECT_EQ(c.m_steamFrequency, 3.0f);
    EXPECT_EQ(c.m_steamRand, 0.5f);
    EXPECT_EQ(c.m_steamFrequencyLocomotionMult, 0.25f);
}

void ExpectTradingReset(const DravonTradingConfig& c)
{
    EXPECT_TRUE(c.m_entries.IsEmpty());
    EXPECT_EQ(c.m_entries.Data, nullptr);
}

void ExpectLootReset(const DravonLootGeneratorListConfig& c)
{
    EXPECT_TRUE(c.m_lootGenerators.IsEmpty());
    EXPECT_EQ(c.m_lootGenerators.Data, nullptr);
}

// The filled values 0.5, 6 and "Both" differ from the defaults 0.65, 0 and an empty text, so a
// Reset that cleared the object or restored its defaults would fail.
void ExpectStimulantsKept(const DravonStimulantsConfig& c)
{
    EXPECT_EQ(c.m_comfortMultiplierNoCoffee, 0.5f);
    EXPECT_EQ(c.m_minBoozeToTriggerTrauma, 6u);
    EXPECT_STREQ(c.m_needCigaretteAndCoffeeText.GetText(), "Both");
}

void ExpectArchetypesReset(const DravonArchetypesConfig& c)
{
    EXPECT_TRUE(c.m_archetypes.IsEmpty());
    // This runs after each of the two resets, so the count must be 1 both times: the first reset
    // deletes the component and the second finds nothing more to delete.
    EXPECT_EQ(TestLampComponentConfig::s_deleted, 1) << "the archetype's components go with it";
}

class GameplayConfigReset : public ::testing::TestWithParam<GameplayResetCase>
{
protected:
    // The count is static and objects destroyed at the end of an earlier test may have raised it,
    // so each case starts from zero.
    void SetUp() override { TestLampComponentConfig::s_deleted = 0; }
};

TEST_P(GameplayConfigReset, ClearsWhatItsClassNamesAndKeepsTheRest)
{
    std::unique_ptr<DravonConfigBase> config = GetParam().makeFilled();
    config->Reset();
    GetParam().expectAfterReset(*config);
    // Resetting an already reset object must change nothing, which matters for lists whose storage
    // is gone by now.
    config->Reset();
    GetParam().expectAfterReset(*config);
}

INSTANTIATE_TEST_SUITE_P(
    SixConfigurations, GameplayConfigReset,
    ::testing::Values(MakeResetCase("ScavengeReturn", &FillScavengeReturn, &ExpectScavengeReturnKept),
                      MakeResetCase("Winter", &FillWinter, &ExpectWinterReset),
                      MakeResetCase("Trading", &FillTrading, &ExpectTradingReset),
                      MakeResetCase("LootGenerators", &FillLoot, &ExpectLootReset),
                      MakeResetCase("Stimulants", &FillStimulants, &ExpectStimulantsKept),
                      MakeResetCase("Archetypes", &FillArchetypes, &ExpectArchetypesReset)),
    [](const ::testing::TestParamInfo<GameplayResetCase>& caseInfo) { return caseInfo.param.name; });

// Reset leaves both steam numbers alone, so -1 and 1 come from the constructor.
TEST(GameplayConfigReset, TheWinterConfigurationStartsAsAResetLeavesIt)
{
    const DravonWinterConfig winter;
    EXPECT_TRUE(winter.m_entries.IsEmpty());
    EXPECT_EQ(winter.m_steamFrequency, -1.0f);
    EXPECT_EQ(winter.m_steamFrequencyLocomotionMult, 1.0f);
}

TEST(ScavengeReturnClose, EmptiesTheElevenTagTextsAndKeepsTheBrokenToyAndTheThresholds)
{
    DravonScavengeReturnConfig config;
    config.ClearTagTexts();
    // Walks pointers to the members, so the texts are checked in place and not copied. A tag text
    // added to ClearTagTexts belongs in this list too.
    for (const NameString* tag : {&config.m_valuableGoodsTag, &config.m_invaluableGoodsTag,
                                  &config.m_lotsOfGoodsTag, &config.m_fewGoodsTag, &config.m_iBroughtMedsTag,
                                  &config.m_iBroughtFoodTag, &config.m_iBroughtBandagesTag,
                                  &config.m_cameBackSlightlyWoundedTag, &config.m_cameBackSeriouslyWoundedTag,
                                  &config.m_cameBackLowerMoraleTag, &config.m_cameBackHigherMoraleTag})
    {
        EXPECT_TRUE(tag->IsEmpty());
    }
    // The one text ClearTagTexts leaves, still at its default like the numeric thresholds below.
    EXPECT_STREQ(config.m_iBroughtBrokenToy.GetText(), "BackFromScavenge_IBroughtBrokenToy");
    EXPECT_EQ(config.m_valuableGoodsMinValue, 100.0f);
    EXPECT_EQ(config.m_lotsOfGoodsMinInventoryPercentage, 0.8f);
    EXPECT_EQ(config.m_fewGoodsMaxSlots, 4u);
}

// Both look-ups take the first element of the very name: two of the same
// name give the first, a name differing only in case gives none, as does an
// empty list.
TEST(GameplayConfigLookUps, FindTheFirstElementOfThatVeryName)
{
    DravonWinterConfig winter;
    DravonLootGeneratorListConfig loot;
    EXPECT_EQ(winter.FindEntry(Interned("Hard")), nullptr) << "empty list";
    EXPECT_EQ(loot.FindLootGenerator(Interned("House")), nullptr) << "empty list";

    // Gives Mild at 0 and Hard at 1 and 2, so looking up "Hard" must return the address of element
    // 1, not 2.
    for (const char* name : {"Mild", "Hard", "Hard"})
    {
        Append(winter.m_entries).m_name = Interned(name);
        Append(loot.m_lootGenerators).m_name = Interned(name);
    }
    EXPECT_EQ(winter.FindEntry(Interned("Hard")), &winter.m_entries[1]);
    EXPECT_EQ(loot.FindLootGenerator(Interned("Hard")), &loot.m_lootGenerators[1]);
    EXPECT_EQ(winter.FindEntry(Interned("Mild")), &winter.m_entries[0]);
    EXPECT_EQ(winter.FindEntry(Interned("hard")), nullptr);
    EXPECT_EQ(loot.FindLootGenerator(Interned("hard")), nullptr);
    // A default-made name matches none of the named entries.
    EXPECT_EQ(winter.FindEntry(NameString()), nullptr);
}

// The threshold itself counts as winter: with -2, the values -2 and -10 are winter and -1 is not.
// The debug switch overrides the comparison, so even 25 is winter.
TEST(WinterTest, WinterBeginsAtTheThresholdOrAlwaysWithTheDebugSwitch)
{
    DravonWinterConfig winter;
    winter.m_winterStartsAt = -2;
    EXPECT_TRUE(winter.IsWinter(-2));
    EXPECT_TRUE(winter.IsWinter(-10));
    EXPECT_FALSE(winter.IsWinter(-1));
    winter.m_debugWinter = true;
    EXPECT_TRUE(winter.IsWinter(25));
}

TEST(ItemInfluenceValue, AKidGetsTheMainParametersMultiplierAndAnAdultTheValue)
{
    DravonItemElementConfigParameterInfluence influence;
    influence.m_value = 10.0f;
    DravonGameEntity kid;
    kid.AddTag(Interned("Kid"));
    DravonGameEntity adult;
    adult.AddTag(Interned("Adult"));
    // The 20 expected below is 10 times this multiplier, so a changed default stops the test here
    // with a clear cause.
    ASSERT_EQ(GetDravonMainParams().m_itemInfluenceMultiplierForKids, 2.0f);
    EXPECT_EQ(influence.GetValue(&kid), 20.0f);
    EXPECT_EQ(influence.GetValue(&adult), 10.0f);
    // Without an entity the plain value is returned, as for an adult.
    EXPECT_EQ(influence.GetValue(nullptr), 10.0f);

    // The main parameters are shared with other tests, so the old multiplier is put back at the
    // end. The check in between is an EXPECT, which does not return early and skip that.
    const float saved = GetDravonMainParams().m_itemInfluenceMultiplierForKids;
    GetDravonMainParams().m_itemInfluenceMultiplierForKids = 0.5f;
    // 10 times 0.5 is 5: the multiplier is looked up on each call, so a change takes effect on an
    // existing influence.
    EXPECT_EQ(influence.GetValue(&kid), 5.0f);
    GetDravonMainParams().m_itemInfluenceMultiplierForKids = saved;
}

void ExpectStimulantsDefaults(const DravonStimulantsConfig& c)
{
    EXPECT_EQ(c.m_comfortMultiplierNoCoffee, 0.65f);
    EXPECT_EQ(c.m_comfortMultiplierNoSmoke, 0.65f);
    EXPECT_EQ(c.m_depressionModifierAfterConsumption, 10.0f);
    EXPECT_EQ(c.m_depressionModifierLimit, 31.0f);
    for (u32 value : {c.m_removeFrom, c.m_removeTo, c.m_minCigarettesToTriggerTrauma,
                      c.m_minBoozeToTriggerTrauma, c.m_logEventNotSmokingForDays})
        EXPECT_EQ(value, 0u);
    EXPECT_TRUE(c.m_needCigaretteText.IsEmpty());
    EXPECT_TRUE(c.m_needCoffeeText.IsEmpty());
    EXPECT_TRUE(c.m_needCigaretteAndCoffeeText.IsEmpty());
}

TEST(StimulantsDefaults, TheClassFactoryAndTheConstructorGiveTheSameValues)
{
    RTTIPolyBaseClass* created = ClassFactory::Create(DravonStimulantsConfig::kRTTIClassName);
    // A dynamic_cast of null gives null, so the next assertion catches both a failed creation and
    // an object of another class.
    auto* fromFactory = dynamic_cast<DravonStimulantsConfig*>(created);
    ASSERT_NE(fromFactory, nullptr);
    ExpectStimulantsDefaults(*fromFactory);
    const DravonStimulantsConfig constructed;
    ExpectStimulantsDefaults(constructed);
    // The factory's object belongs to the caller and is deleted through its base type.
    delete created;
}

TEST(QuestModuleFactory, MakesOnlyTheThiefByName)
{
    std::unique_ptr<DravonQuestModule> thief(DravonQuestModule::Create("DravonQuestModuleThief"));
    ASSERT_NE(thief, nullptr);
    EXPECT_NE(dynamic_cast<DravonQuestModuleThief*>(thief.get()), nullptr);
    EXPECT_STREQ(thief->GetClassName(), "DravonQuestModuleThief");
    EXPECT_STREQ(thief->GetModuleClassName(), "DravonQuestModuleThief");
    EXPECT_EQ(thief->GetOwner(), nullptr);

    // The base's name, a different case, a name one letter short and an empty name must each give
    // null, so the match is on the whole name and case-sensitive.
    for (const char* name : {"DravonQuestModule", "dravonquestmodulethief", "DravonQuestModuleThie", ""})
    {
        EXPECT_EQ(DravonQuestModule::Create(name), nullptr) << name;
    }
    EXPECT_EQ(DravonQuestModule::Create(nullptr), nullptr);

    // The class factory still makes a bare base module by its name.
    std::unique_ptr<RTTIPolyBaseClass> base(ClassFactory::Create("DravonQuestModule"));
    // The cast only borrows the pointer; `base` remains the owner and frees the module.
    auto* module = dynamic_cast<DravonQuestModule*>(base.get());
    ASSERT_NE(module, nullptr);
    EXPECT_STREQ(module->GetClassName(), "DravonQuestModule");
    EXPECT_STREQ(module->GetModuleClassName(), "DravonQuestModule");
    // Starts as true so that a base handler clearing the flag would be noticed. The call also
    // shows that the base module accepts a null container.
    bool itemsTaken = true;
    module->OnContainerClosed(nullptr, itemsTaken);
    EXPECT_TRUE(itemsTaken);
}
} // namespace

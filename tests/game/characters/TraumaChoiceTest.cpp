// The daily trauma choice: an effect's probability by psyche, depression and
// morale, which effects may strike a dweller, the draw that picks one of a
// pass, and the day's one strike.
#include "EmotionalFixture.h"

#include "core/random/RandomLCG.h"
#include "game/characters/DravonDwellerState.h"
#include "game/characters/DravonTraumaEffectData.h"
#include "game/characters/DravonTraumaSystem.h"
#include "game/config/DravonStimulantsConfig.h"

#include <cmath>

using namespace emotionaltest;

namespace traumachoicetest
{
// The raw 16-bit value a draw must give for the percentage `percent`
// (rounded up, so the percentage is just above it).
u32 RawForPercent(float percent)
{
    return static_cast<u32>(std::ceil(percent * 65536.0f / 100.0f));
}

// The linear congruential state after `draws` draws from `seed`, drawn with
// the real generator.
u32 SeedAfterDraws(u32 seed, u32 draws)
{
    SeedRandomLCG(seed);
    for (u32 i = 0; i < draws; ++i)
        RandomLCG();
    return ReadRandomLCGSeed();
}

class TraumaChoiceTest : public EmotionalTest
{
protected:
    void SetUp() override
    {
        EmotionalTest::SetUp();
        m_savedLcg = ReadRandomLCGSeed();
        DravonStimulantsConfig& stimulants = GetDravonStimulantsConfig();
        m_savedMinCigarettes = stimulants.m_minCigarettesToTriggerTrauma;
        stimulants.m_minCigarettesToTriggerTrauma = 0;
    }
    void TearDown() override
    {
        SeedRandomLCG(m_savedLcg);
        GetDravonStimulantsConfig().m_minCigarettesToTriggerTrauma = m_savedMinCigarettes;
        EmotionalTest::TearDown();
    }

    // A character of the running scene's dweller list, morale Content.
    EmotionalCharacter& MakeDweller(const char* name, u8 guidByte, float depressed, bool kid = false)
    {
        EmotionalCharacter& character = MakeCharacter(name, guidByte, 0, kid);
        character.SetDepressed(depressed);
        character.SetMorale(MORALE_LEVEL_CONTENT);
        GetRunningDravonScene()->AddDweller(&character.entity);
        return character;
    }

    // A definition of `effectId` in `pass` whose morale table gives
    // `probability` at every level; the configuration owns it.
    template <typename Definition = DravonTraumaEffectData>
    static Definition& AddEffect(u32 effectId, u32 pass, float probability)
    {
        auto* effect = new Definition;
        effect->m_effectId = effectId;
        effect->m_processingPass = pass;
        for (u32 level = 0; level < kMoraleLevelCount; ++level)
        {
            DravonMoraleTraumaProbability row;
            row.m_morale = level;
            row.m_probability = probability;
            effect->m_effectMoraleProbabilities.Add(row);
        }
        GetDravonEmotionalInfluenceConfig().m_traumaEffects.Add(effect);
        return *effect;
    }

    static DravonTraumaEffectPsycheData PsycheRow(const char* tag, const char* modifier, u32 minDepression,
                                                  float minProbability, float maxProbability)
    {
        DravonTraumaEffectPsycheData row;
        row.m_psycheTag = NameString(tag);
        row.m_psycheTagModifier = NameString(modifier);
        row.m_minDepressionToHappen = minDepression;
        row.m_minDepressionProbability = minProbability;
        row.m_maxDepressionProbability = maxProbability;
        return row;
    }

    u32 m_savedLcg = 0;
    u32 m_savedMinCigarettes = 0;
};

constexpr float kFormulaTolerance = 1e-3f;

RecordingParameterComponent& ParametersOf(EmotionalCharacter& character)
{
    return *static_cast<RecordingParameterComponent*>(
        character.entity.FindComponentByClassName(NameString("DravonParamComponent"), false));
}
} // namespace traumachoicetest

using namespace traumachoicetest;

TEST_F(TraumaChoiceTest, ProbabilityFollowsTheDwellersOwnRowThenTheBareTagThenTheMoraleTable)
{
    DravonTraumaEffectData effect(TRAUMA_EFFECT_CRY);
    effect.m_effectPsycheProbabilites.Add(PsycheRow("Calm", "", 50, 1.0f, 1.0f));
    effect.m_effectPsycheProbabilites.Add(PsycheRow("Calm", "Shaken", 70, 0.0f, 2.0f));
    effect.m_effectPsycheProbabilites.Add(PsycheRow("Grim", "", 50, 0.0f, 1.0f));
    DravonMoraleTraumaProbability sad;
    sad.m_morale = MORALE_LEVEL_SAD;
    sad.m_probability = 40.0f;
    effect.m_effectMoraleProbabilities.Add(sad);
    // 0.1 * (d ^ 1.2), the sample's factors.
    const auto power = [](float base) { return 0.1f * std::pow(base, 1.2f); };

    struct Case
    {
        const char* tag;
        const char* modifier;
        float depression;
        u32 morale;
        float expected;
    };
    const Case cases[] = {
        // The own row alone decides, the morale table not consulted.
        {"Calm", "", 49.9f, MORALE_LEVEL_SAD, 0.0f},
        {"Calm", "", 50.0f, MORALE_LEVEL_SAD, power(50.0f)},
        {"Calm", "", 80.0f, MORALE_LEVEL_NEUTRAL, power(30.0f) + power(20.0f)},
        {"Calm", "Shaken", 69.0f, MORALE_LEVEL_SAD, 0.0f},
        {"Calm", "Shaken", 80.0f, MORALE_LEVEL_SAD, power(20.0f)},
        // The quoted example: x 80, a 50, max 1, min 0 give about 5.9.
        {"Grim", "", 80.0f, MORALE_LEVEL_SAD, power(30.0f)},
        // Only the bare tag's row: below its minimum nothing, else the
        // morale table's row of the level, else its formula.
        {"Grim", "Shaken", 49.0f, MORALE_LEVEL_SAD, 0.0f},
        {"Grim", "Shaken", 60.0f, MORALE_LEVEL_SAD, 40.0f},
        {"Grim", "Shaken", 80.0f, MORALE_LEVEL_NEUTRAL, power(30.0f)},
        // No row of the psyche: the morale table, else nothing.
        {"Brave", "", 10.0f, MORALE_LEVEL_SAD, 40.0f},
        {"Brave", "", 90.0f, MORALE_LEVEL_BROKEN, 0.0f},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(std::string(test.tag) + "/" + test.modifier + " " + std::to_string(test.depression));
        DravonPsycheInfo psyche;
        psyche.psycheTag = NameString(test.tag);
        psyche.psycheTagModifier = NameString(test.modifier);
        EXPECT_NEAR(effect.GetProbability(psyche, test.depression, test.morale), test.expected, kFormulaTolerance);
    }
    EXPECT_NEAR(power(30.0f), 5.9f, 0.05f);

    // Above 100 the lower term's base is negative: no chance.
    DravonPsycheInfo calm;
    calm.psycheTag = NameString("Calm");
    EXPECT_FALSE(effect.GetProbability(calm, 120.0f, MORALE_LEVEL_SAD) > 0.0f);
}

TEST_F(TraumaChoiceTest, ThePassesEffectsShareTheDrawInListOrder)
{
    // Running sums 30 (Cry) and 50 (Frozen): 10 is Cry's, 35 Frozen's, 60
    // nobody's.
    AddEffect(TRAUMA_EFFECT_CRY, 0, 30.0f);
    AddEffect(TRAUMA_EFFECT_FROZEN, 0, 20.0f);
    AddEffect(TRAUMA_EFFECT_SUICIDE, 1, 100.0f);
    EmotionalCharacter& dweller = MakeDweller("Mara", 1, 60.0f);
    struct Case
    {
        float draw;
        u32 expected;
    };
    const Case cases[] = {{10.0f, TRAUMA_EFFECT_CRY},
                          {35.0f, TRAUMA_EFFECT_FROZEN},
                          {60.0f, TRAUMA_EFFECT_NONE},
                          {0.0f, TRAUMA_EFFECT_CRY}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.draw);
        const u32 seed = RawForPercent(test.draw) << 16;
        SeedRandomLCG(seed);
        EXPECT_EQ(GetDravonTraumaSystem().ChooseTraumaEffect(&dweller.entity, 0), test.expected);
        // One draw a call.
        EXPECT_EQ(ReadRandomLCGSeed(), SeedAfterDraws(seed, 1));
    }
}

TEST_F(TraumaChoiceTest, EveryCallDrawsOnceEvenWithoutCandidates)
{
    EmotionalCharacter& dweller = MakeDweller("Mara", 1, 60.0f);
    AddEffect(TRAUMA_EFFECT_CRY, 0, 0.0f);
    SeedRandomLCG(7);
    EXPECT_EQ(GetDravonTraumaSystem().ChooseTraumaEffect(&dweller.entity, 0), TRAUMA_EFFECT_NONE);
    EXPECT_EQ(GetDravonTraumaSystem().ChooseTraumaEffect(&dweller.entity, 5), TRAUMA_EFFECT_NONE);
    EXPECT_EQ(ReadRandomLCGSeed(), SeedAfterDraws(7, 2));
    // Null: no dweller, no draw.
    SeedRandomLCG(7);
    EXPECT_EQ(GetDravonTraumaSystem().ChooseTraumaEffect(nullptr, 0), TRAUMA_EFFECT_NONE);
    EXPECT_EQ(ReadRandomLCGSeed(), 7u);
}

TEST_F(TraumaChoiceTest, TheDwellersOwnPsycheRowIgnoresItsMoraleBelowTheMinimum)
{
    // The emotional component answers the psyche "Calm"; its row makes the
    // effect certain from Depressed 50 on, and the morale table would make
    // it certain at any depression.
    m_config.m_psycheTag = NameString("Calm");
    DravonTraumaEffectData& effect = AddEffect(TRAUMA_EFFECT_CRY, 0, 100.0f);
    effect.m_effectPsycheProbabilites.Add(PsycheRow("Calm", "", 50, 100.0f, 100.0f));
    EmotionalCharacter& dweller = MakeDweller("Mara", 1, 49.9f);
    SeedRandomLCG(0);
    EXPECT_EQ(GetDravonTraumaSystem().ChooseTraumaEffect(&dweller.entity, 0), TRAUMA_EFFECT_NONE);
    dweller.SetDepressed(50.0f);
    EXPECT_EQ(GetDravonTraumaSystem().ChooseTraumaEffect(&dweller.entity, 0), TRAUMA_EFFECT_CRY);
}

TEST_F(TraumaChoiceTest, EffectsStrikeOnlyTheDwellersTheirRulesAllow)
{
    EmotionalCharacter& adult = MakeDweller("Mara", 1, 60.0f);
    EmotionalCharacter& kid = MakeDweller("Tiko", 2, 60.0f, true);
    DravonTraumaSystem& system = GetDravonTraumaSystem();
    struct Case
    {
        const char* what;
        EmotionalCharacter* dweller;
        u32 effectId;
        bool expected;
    };
    // One adult and one kid in the shelter.
    const Case cases[] = {
        {"suicide", &adult, TRAUMA_EFFECT_SUICIDE, true},
        {"kid's suicide", &kid, TRAUMA_EFFECT_SUICIDE, true},
        {"unnamed id", &adult, 40, true},
        {"fight alone", &adult, TRAUMA_EFFECT_FIGHT, false},
        {"kid's affray", &kid, TRAUMA_EFFECT_AFFRAY, false},
        {"nightmares", &kid, TRAUMA_EFFECT_NIGHTMARES, true},
        {"adult's nightmares", &adult, TRAUMA_EFFECT_NIGHTMARES, false},
        {"panic with an adult", &kid, TRAUMA_EFFECT_PANIC_ATTACK, true},
        {"cigarettes without a habit", &adult, TRAUMA_EFFECT_CIGARETTE_TRAUMA, true},
        {"kid's cigarettes", &kid, TRAUMA_EFFECT_CIGARETTE_TRAUMA, false},
        {"drunk without the tag", &adult, TRAUMA_EFFECT_DRUNK_TRAUMA, false},
        {"robbery with an empty steal table", &adult, TRAUMA_EFFECT_LEFT_AND_ROBBED_SHELTER, false},
        {"insomnia awake", &adult, TRAUMA_EFFECT_INSOMNIA, false},
        {"child left without its definition", &kid, TRAUMA_EFFECT_CHILD_LEFT, false},
        {"child help without its definition", &kid, TRAUMA_EFFECT_CHILD_HELP, false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(system.IsTraumaEffectApplicable(&test.dweller->entity, test.effectId), test.expected);
    }
    EXPECT_FALSE(system.IsTraumaEffectApplicable(nullptr, TRAUMA_EFFECT_SUICIDE));

    // A second adult makes fights possible; the kid's panic needs one adult.
    EmotionalCharacter& second = MakeDweller("Oren", 3, 10.0f);
    EXPECT_TRUE(system.IsTraumaEffectApplicable(&adult.entity, TRAUMA_EFFECT_FIGHT));
    GetRunningDravonScene()->RemoveDweller(&adult.entity);
    GetRunningDravonScene()->RemoveDweller(&second.entity);
    EXPECT_FALSE(system.IsTraumaEffectApplicable(&kid.entity, TRAUMA_EFFECT_PANIC_ATTACK));
}

TEST_F(TraumaChoiceTest, NightAndParameterRulesReadTheDweller)
{
    EmotionalCharacter& adult = MakeDweller("Mara", 1, 60.0f);
    EmotionalCharacter& kid = MakeDweller("Tiko", 2, 60.0f, true);
    RecordingParameterComponent* adultParameters = &ParametersOf(adult);
    RecordingParameterComponent* kidParameters = &ParametersOf(kid);
    DravonTraumaSystem& system = GetDravonTraumaSystem();

    adultParameters->m_nightJob = DRAVON_DWELLER_STATE_SLEEP;
    EXPECT_TRUE(system.IsTraumaEffectApplicable(&adult.entity, TRAUMA_EFFECT_INSOMNIA));
    adultParameters->m_nightJob = DRAVON_DWELLER_STATE_GUARD;
    EXPECT_FALSE(system.IsTraumaEffectApplicable(&adult.entity, TRAUMA_EFFECT_INSOMNIA));
    kidParameters->m_nightJob = DRAVON_DWELLER_STATE_SLEEP;
    EXPECT_FALSE(system.IsTraumaEffectApplicable(&kid.entity, TRAUMA_EFFECT_WET_BED));
    kidParameters->m_nightJob = DRAVON_DWELLER_STATE_SLEEP_IN_BED;
    EXPECT_TRUE(system.IsTraumaEffectApplicable(&kid.entity, TRAUMA_EFFECT_WET_BED));

    // The kid leaves while its fear is within 3 to 6.
    auto& childLeft = AddEffect<DravonTraumaEffectChildLeftData>(TRAUMA_EFFECT_CHILD_LEFT, 0, 0.0f);
    DravonTraumaEffectChildLeftDataParamEntry fear;
    fear.m_parameterName = NameString("Fear");
    childLeft.m_params.Add(fear);
    const i32 fearIndex = kid.entity.FindParameterIndex(NameString("Fear"), true);
    for (const i32 level : {2, 3, 6, 7})
    {
        SCOPED_TRACE(level);
        kid.entity.GetParameters()[fearIndex].m_level = level;
        EXPECT_EQ(system.IsTraumaEffectApplicable(&kid.entity, TRAUMA_EFFECT_CHILD_LEFT), level >= 3 && level <= 6);
    }

    // A smoker whose need is not met, only once the shelter holds enough.
    GetDravonStimulantsConfig().m_minCigarettesToTriggerTrauma = 1;
    EXPECT_FALSE(system.IsTraumaEffectApplicable(&adult.entity, TRAUMA_EFFECT_CIGARETTE_TRAUMA));
}

TEST_F(TraumaChoiceTest, AllBrokenDwellersBreakDownTogetherWithoutADraw)
{
    AddEffect(TRAUMA_EFFECT_CRY, 0, 100.0f);
    EmotionalCharacter& first = MakeDweller("Mara", 1, 90.0f);
    EmotionalCharacter& second = MakeDweller("Oren", 2, 90.0f);
    first.SetMorale(MORALE_LEVEL_BROKEN);
    second.SetMorale(MORALE_LEVEL_BROKEN);
    SeedRandomLCG(11);
    DravonDailyTraumaStrike strike = GetDravonTraumaSystem().ChooseDailyTrauma();
    EXPECT_TRUE(strike.groupBreakdown);
    EXPECT_EQ(strike.dweller, nullptr);
    EXPECT_EQ(ReadRandomLCGSeed(), 11u);

    // One dweller merely Depressed: the ordinary choice.
    second.SetMorale(MORALE_LEVEL_DEPRESSED);
    strike = GetDravonTraumaSystem().ChooseDailyTrauma();
    EXPECT_FALSE(strike.groupBreakdown);
    EXPECT_EQ(strike.dweller, &first.entity);
    EXPECT_EQ(ReadRandomLCGSeed(), SeedAfterDraws(11, 2));
}

TEST_F(TraumaChoiceTest, AnEmptyShelterIsNotBroken)
{
    AddEffect(TRAUMA_EFFECT_CRY, 0, 100.0f);
    const DravonDailyTraumaStrike strike = GetDravonTraumaSystem().ChooseDailyTrauma();
    EXPECT_FALSE(strike.groupBreakdown);
    EXPECT_EQ(strike.dweller, nullptr);
}

TEST_F(TraumaChoiceTest, TheMostDepressedDwellerWithAnEffectIsStruckTheEarlierOfEquals)
{
    AddEffect(TRAUMA_EFFECT_AFFRAY, 0, 100.0f);
    struct Case
    {
        float first;
        float second;
        float third;
        int expected;
    };
    // The third dweller, a kid, never gets the effect (adults only).
    const Case cases[] = {
        {60.0f, 60.0f, 99.0f, 0},
        {50.0f, 70.0f, 99.0f, 1},
        {70.0f, 50.0f, 99.0f, 0},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(std::to_string(test.first) + " " + std::to_string(test.second));
        m_characters.clear();
        DravonScene::StartNew().AdvanceCharactersToDay(kToday);
        EmotionalCharacter& first = MakeDweller("Mara", 1, test.first);
        EmotionalCharacter& second = MakeDweller("Oren", 2, test.second);
        MakeDweller("Tiko", 3, test.third, true);
        const DravonDailyTraumaStrike strike = GetDravonTraumaSystem().ChooseDailyTrauma();
        EXPECT_EQ(strike.dweller, test.expected == 0 ? &first.entity : &second.entity);
        EXPECT_EQ(strike.effectId, TRAUMA_EFFECT_AFFRAY);
    }
}

TEST_F(TraumaChoiceTest, ALaterPassRunsOnlyWhenNoEarlierPassStruck)
{
    // Pass 0's effect is certain for kids, pass 1's for everybody.
    AddEffect(TRAUMA_EFFECT_NIGHTMARES, 0, 100.0f);
    AddEffect(TRAUMA_EFFECT_AFFRAY, 1, 100.0f);
    EmotionalCharacter& adult = MakeDweller("Mara", 1, 90.0f);
    MakeDweller("Oren", 2, 80.0f);
    EmotionalCharacter& kid = MakeDweller("Tiko", 3, 10.0f, true);

    // Pass 0 strikes the kid although both adults are more depressed; pass
    // 1 never draws.
    SeedRandomLCG(5);
    DravonDailyTraumaStrike strike = GetDravonTraumaSystem().ChooseDailyTrauma();
    EXPECT_EQ(strike.dweller, &kid.entity);
    EXPECT_EQ(strike.effectId, TRAUMA_EFFECT_NIGHTMARES);
    EXPECT_EQ(ReadRandomLCGSeed(), SeedAfterDraws(5, 3));

    // Without a kid's effect pass 1 runs: three draws more.
    GetDravonEmotionalInfluenceConfig().m_traumaEffects[0]->m_effectMoraleProbabilities.Clear();
    SeedRandomLCG(5);
    strike = GetDravonTraumaSystem().ChooseDailyTrauma();
    EXPECT_EQ(strike.dweller, &adult.entity);
    EXPECT_EQ(strike.effectId, TRAUMA_EFFECT_AFFRAY);
    EXPECT_EQ(ReadRandomLCGSeed(), SeedAfterDraws(5, 6));
}

TEST_F(TraumaChoiceTest, PassesNoDefinitionNamesDrawWithoutBeingWalked)
{
    // Passes 0 to 2 are empty: every dweller draws in each, then pass 3
    // strikes.
    AddEffect(TRAUMA_EFFECT_CRY, 3, 100.0f);
    EmotionalCharacter& first = MakeDweller("Mara", 1, 60.0f);
    MakeDweller("Oren", 2, 40.0f);
    SeedRandomLCG(9);
    DravonDailyTraumaStrike strike = GetDravonTraumaSystem().ChooseDailyTrauma();
    EXPECT_EQ(strike.dweller, &first.entity);
    EXPECT_EQ(strike.effectId, TRAUMA_EFFECT_CRY);
    EXPECT_EQ(ReadRandomLCGSeed(), SeedAfterDraws(9, 8));

    // A pass number near the top of the range does not loop through the
    // passes before it: 2^31 - 1 empty passes of two dwellers and the two
    // draws of the last are 2^32 draws, the generator's whole period.
    GetDravonEmotionalInfluenceConfig().m_traumaEffects[0]->m_processingPass = 0x7FFFFFFFu;
    SeedRandomLCG(9);
    strike = GetDravonTraumaSystem().ChooseDailyTrauma();
    EXPECT_EQ(strike.dweller, &first.entity);
    EXPECT_EQ(ReadRandomLCGSeed(), 9u);
}

TEST_F(TraumaChoiceTest, TheDayBeginCarriesOutTheChoice)
{
    AddEffect(TRAUMA_EFFECT_AFFRAY, 0, 100.0f);
    MakeDweller("Mara", 1, 60.0f);
    MakeDweller("Oren", 2, 70.0f);
    SeedRandomLCG(3);
    GetDravonTraumaSystem().ProcessDailyTrauma();
    // Both dwellers drew in pass 0, and the choice stopped there.
    EXPECT_EQ(ReadRandomLCGSeed(), SeedAfterDraws(3, 2));
}

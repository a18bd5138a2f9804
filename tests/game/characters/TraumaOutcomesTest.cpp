// The trauma effects' outcomes on a running scene of dwellers with real
// health components and the real diary, campaign stock and steal tables:
// the diary entries each effect writes, who is removed and why (and that
// the diary refuses the deaths' own entries meanwhile), the night states,
// the fight's damage, the stimulants, the robbery, the kids' effects and
// the breakdown of an all-broken shelter under seeded draws.
#include "TraumaOutcomesFixture.h"
#include "support/LogCapture.h"

#include <set>

namespace
{
using traumatest::TraumaBody;
using traumatest::TraumaDweller;
using traumatest::TraumaEntryView;
using TraumaOutcomes = traumatest::TraumaOutcomesTest;

DravonTraumaSystem& Trauma()
{
    return GetDravonTraumaSystem();
}
} // namespace

// Walks through effects whose whole outcome is one diary entry. Id 30 has an empty name and still
// gets its entry, with the effect left blank. Adas of earlier rounds stay in the scene, which does
// no harm as the entry names just the one struck.
TEST_F(TraumaOutcomes, EntryOnlyEffectsWriteTheirEntryAndTouchNothingElse)
{
    const struct
    {
        u32 id;
        const char* name;
    } cases[] = {{0, "None"},        {2, "Affray"},           {13, "ProtectorLeft"},
                 {14, "Nightmares"}, {17, "Anger"},           {19, "WetBed"},
                 {21, "Catatonia"},  {22, "ImaginaryFriend"}, {30, ""}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        GetDravonDiary().Clear();
        // Leaves exactly one definition in each round, the one added on the next line.
        GetDravonEmotionalInfluenceConfig().Reset();
        // A group other than the usual "Trauma" shows that the entry takes it from the definition.
        Define(c.id).m_eventGroupId = NameString("Nights");
        TraumaDweller ada = Add("Ada");
        // Sleeping in bed is the state that crying and insomnia would change, so finding it
        // unaltered afterwards means the effect left the night alone.
        ada.body->m_state = DRAVON_DWELLER_STATE_SLEEP_IN_BED;
        Trauma().ApplyTraumaEffect(ada.Get(), c.id);
        // Flag 2 marks the ordinary trauma entries in these tests; the final ones of suicide and
        // robbery carry 4.
        EXPECT_EQ(TraumaEntries(), (std::vector<TraumaEntryView>{{"Ada", "Nights", c.name, "", 2}}));
        EXPECT_FALSE(ada.Gone());
        EXPECT_EQ(ada.body->m_state, DRAVON_DWELLER_STATE_SLEEP_IN_BED);
    }
}

// The body reports each death to the diary itself, so the entry list shows whether the diary was
// taking entries at that moment. Suicide and leaving yield just their own entry, the death report
// being refused. Freezing yields the death entry and no trauma entry.
TEST_F(TraumaOutcomes, RemovalsDieWithTheirReasonAndOnlyFreezingLetsTheDeathEntryThrough)
{
    const struct
    {
        u32 id;
        const char* death;
        std::vector<std::string> entries;
    } cases[] = {
        {TRAUMA_EFFECT_SUICIDE, "Ada:Suicide", {"DravonDiaryEntryTraumaEffect"}},
        {TRAUMA_EFFECT_LEFT_SHELTER, "Ada:LeftShelter", {"DravonDiaryEntryTraumaDwellerLeftShelter"}},
        {TRAUMA_EFFECT_FROZEN, "Ada:Freeze", {"DravonDiaryEntryDwellerDied"}},
    };
    DefineAll();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.death);
        GetDravonDiary().Clear();
        m_deaths.clear();
        TraumaDweller ada = Add("Ada");
        // Bo shows that nobody else is taken: the count falls from 2 to 1 and he moves up to index
        // 0.
        TraumaDweller bo = Add("Bo");
        Trauma().ApplyTraumaEffect(ada.Get(), c.id);
        EXPECT_TRUE(ada.Gone());
        EXPECT_EQ(m_scene->GetDwellerCount(), 1);
        EXPECT_EQ(m_scene->GetDweller(0), bo.Get());
        EXPECT_EQ(m_deaths, std::vector<std::string>{c.death});
        EXPECT_EQ(EntryClasses(), c.entries);
        // The block has to be lifted again once the removal is done, or later events of the game
        // would go unrecorded.
        EXPECT_FALSE(GetDravonDiary().IsBlocked());
        // Empties the scene for the next round, whose count of 1 would otherwise be off by this
        // Bo.
        m_scene->RemoveEntityNow(bo.Get());
    }
    // The suicide's entry is final (flag 4).
    GetDravonDiary().Clear();
    TraumaDweller cy = Add("Cy");
    Trauma().ApplyTraumaEffect(cy.Get(), TRAUMA_EFFECT_SUICIDE);
    EXPECT_EQ(TraumaEntries(), (std::vector<TraumaEntryView>{{"Cy", "Trauma", "Suicide", "", 4}}));
}

// Four items are on the steal list: Water (3 in stock), Knife (excluded), Rope (none in stock) and
// Bandage (2 in stock). Without limits 3 Water and 2 Bandage go. A value limit of 2 at 1 per piece
// stops after 2 Water, and a load limit of 1 after a single Water. In the table -1 stands for no
// limit.
TEST_F(TraumaOutcomes, RobberyTakesTheListedStockWithinItsLimitsAndCountsAsSuicide)
{
    for (const char* item : {"Water", "Bandage", "Knife", "Rope"})
        AddItemDefinition(item);
    const struct
    {
        i32 maxLoad;
        float maxValue;
        std::vector<std::pair<std::string, u32>> taken;
    } cases[] = {
        {-1, -1.0f, {{"Water", 3}, {"Bandage", 2}}},
        // A single limit: the other one is no limit.
        {-1, 2.0f, {{"Water", 2}}},
        {1, -1.0f, {{"Water", 1}}},
    };
    Define(TRAUMA_EFFECT_LEFT_AND_ROBBED_SHELTER);
    // A reference into the configuration, which is not reset in this test: the excluded Knife
    // holds for all rounds, while the two limits are rewritten in each.
    DravonRobberyData& limits = GetDravonEmotionalInfluenceConfig().m_leftAndRobbedTraumaData;
    limits.m_excludedItems.Add(NameString("Knife"));
    // Summer and winter get the same list, so the result does not hang on the season the global
    // state happens to be in.
    for (DravonGlobalStealTable* table :
         {&GetDravonScenariosConfig().m_summer, &GetDravonScenariosConfig().m_winter})
    {
        for (const char* item : {"Water", "Knife", "Rope", "Bandage"})
            table->m_stolenItemsDefinitions[table->m_stolenItemsDefinitions.Grow(1, true)].m_name =
                NameString(item);
    }
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.maxLoad << " / " << c.maxValue);
        GetDravonDiary().Clear();
        m_deaths.clear();
        DravonInventoryContainer& stock = GetDravonGlobalState().GetGlobalInventory();
        // The rounds leave different remains, so the stock is emptied before it is filled. The
        // Knife, for one, is left behind each time; without its removal the second round would end
        // with two and break the last expectation.
        stock.RemoveItems(NameString("Water"), -1, false);
        stock.RemoveItems(NameString("Bandage"), -1, false);
        stock.RemoveItems(NameString("Knife"), -1, false);
        stock.AddItems(NameString("Water"), 3);
        stock.AddItems(NameString("Bandage"), 2);
        stock.AddItems(NameString("Knife"), 1);
        limits.m_maxLoad = c.maxLoad;
        limits.m_maxValue = c.maxValue;
        TraumaDweller ada = Add("Ada");
        Trauma().ApplyTraumaEffect(ada.Get(), TRAUMA_EFFECT_LEFT_AND_ROBBED_SHELTER);

        EXPECT_TRUE(ada.Gone());
        EXPECT_EQ(m_deaths, std::vector<std::string>{"Ada:Suicide"});
        // Has to be an ASSERT: the cast and the index 0 below are valid only with exactly one
        // entry of this class.
        ASSERT_EQ(EntryClasses(), std::vector<std::string>{"DravonDiaryEntryTraumaDwellerLeftShelter"});
        const auto* left =
            static_cast<const DravonDiaryEntryTraumaDwellerLeftShelter*>(GetDravonDiary().GetEntries()[0]);
        std::vector<std::pair<std::string, u32>> listed;
        for (const DravonSimpleItemListEntry& line : left->m_items)
            listed.emplace_back(line.m_name.c_str(), line.m_count);
        EXPECT_EQ(listed, c.taken);
        // The robber's entry speaks of leaving, yet it is final like a suicide's, in line with the
        // death cause checked above.
        EXPECT_EQ(left->m_flags, 4u);
        EXPECT_STREQ(left->GetEventID(), "LeftAndRobbedShelter");
        EXPECT_EQ(stock.GetItemCount(NameString("Knife")), 1) << "excluded";
    }
}

// Crying moves those in bed, the crier included, to plain SLEEP and not to NONE; the floor sleeper
// and the guard keep their state. Insomnia sends its dweller from either kind of sleep to NONE.
TEST_F(TraumaOutcomes, CryingWakesOnlyTheBedSleepersAndInsomniaOnlyASleeper)
{
    DefineAll();
    TraumaDweller ada = Add("Ada");
    TraumaDweller bed = Add("Bed");
    TraumaDweller floor = Add("Floor");
    TraumaDweller guard = Add("Guard");
    ada.body->m_state = DRAVON_DWELLER_STATE_SLEEP_IN_BED;
    bed.body->m_state = DRAVON_DWELLER_STATE_SLEEP_IN_BED;
    floor.body->m_state = DRAVON_DWELLER_STATE_SLEEP;
    guard.body->m_state = DRAVON_DWELLER_STATE_GUARD;
    Trauma().ApplyTraumaEffect(ada.Get(), TRAUMA_EFFECT_CRY);
    EXPECT_EQ(ada.body->m_state, DRAVON_DWELLER_STATE_SLEEP);
    EXPECT_EQ(bed.body->m_state, DRAVON_DWELLER_STATE_SLEEP);
    EXPECT_EQ(floor.body->m_state, DRAVON_DWELLER_STATE_SLEEP);
    EXPECT_EQ(guard.body->m_state, DRAVON_DWELLER_STATE_GUARD);
    // One entry names the crier; the bed sleeper who was disturbed gets none.
    EXPECT_EQ(TraumaEntries(), (std::vector<TraumaEntryView>{{"Ada", "Trauma", "Cry", "", 2}}));

    // The guard is awake already, so his state stays. The entry is expected all the same, so it
    // does not depend on a change of state.
    const struct
    {
        i32 before;
        i32 after;
    } insomnia[] = {{DRAVON_DWELLER_STATE_SLEEP, DRAVON_DWELLER_STATE_NONE},
                    {DRAVON_DWELLER_STATE_SLEEP_IN_BED, DRAVON_DWELLER_STATE_NONE},
                    {DRAVON_DWELLER_STATE_GUARD, DRAVON_DWELLER_STATE_GUARD}};
    for (const auto& c : insomnia)
    {
        SCOPED_TRACE(c.before);
        GetDravonDiary().Clear();
        // Set anew in each round, since the insomnia before may have altered it.
        ada.body->m_state = c.before;
        Trauma().ApplyTraumaEffect(ada.Get(), TRAUMA_EFFECT_INSOMNIA);
        EXPECT_EQ(ada.body->m_state, c.after);
        EXPECT_EQ(TraumaEntries(), (std::vector<TraumaEntryView>{{"Ada", "Trauma", "Insomnia", "", 2}}));
    }
}

// Tiredness is 50 for Abe on guard, 30 for Bram asleep and 70 for Cleo in bed. With a limit of 80
// Cleo's 70 passes and she takes over, although she is the most tired. With a limit of 60 she is
// too tired, and the choice falls on Bram as the lowest of the three.
TEST_F(TraumaOutcomes, AChatKeepsTheLeastTiredAwakeUnlessARestedBedSleeperTakesOver)
{
    const struct
    {
        float maxTired;
        const char* partner;
    } cases[] = {{80.0f, "Cleo"}, {60.0f, "Bram"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.partner);
        GetDravonDiary().Clear();
        GetDravonEmotionalInfluenceConfig().Reset();
        // The typed Define is needed because the tiredness limit is a field of the chatting class,
        // not of the plain definition.
        Define<DravonTraumaEffectChattingData>(TRAUMA_EFFECT_CHAT).m_maxTiredValue = c.maxTired;
        TraumaDweller ada = Add("Ada");
        TraumaDweller abe = Add("Abe");
        TraumaDweller bram = Add("Bram");
        TraumaDweller cleo = Add("Cleo");
        // Abe is added before Bram and is more tired, so simply taking the first dweller found
        // would fail the test.
        abe.Get()->SetParameterValue(NameString("Tired"), 50.0f);
        abe.body->m_state = DRAVON_DWELLER_STATE_GUARD;
        bram.Get()->SetParameterValue(NameString("Tired"), 30.0f);
        bram.body->m_state = DRAVON_DWELLER_STATE_SLEEP;
        cleo.Get()->SetParameterValue(NameString("Tired"), 70.0f);
        cleo.body->m_state = DRAVON_DWELLER_STATE_SLEEP_IN_BED;
        ada.body->m_state = DRAVON_DWELLER_STATE_SLEEP;
        Trauma().ApplyTraumaEffect(ada.Get(), TRAUMA_EFFECT_CHAT);

        TraumaBody* partner = std::string(c.partner) == "Cleo" ? cleo.body : bram.body;
        // Both who chat end up in NONE, whichever way the partner was sleeping. Abe on guard is
        // not touched.
        EXPECT_EQ(ada.body->m_state, DRAVON_DWELLER_STATE_NONE);
        EXPECT_EQ(partner->m_state, DRAVON_DWELLER_STATE_NONE);
        EXPECT_EQ(abe.body->m_state, DRAVON_DWELLER_STATE_GUARD);
        EXPECT_EQ(TraumaEntries(), (std::vector<TraumaEntryView>{{"Ada", "Trauma", "Chat", c.partner, 2}}));
        // The names repeat in the next round, so these four must leave the scene or they would
        // compete as partners.
        for (TraumaDweller* dweller : {&ada, &abe, &bram, &cleo})
            m_scene->RemoveEntityNow(dweller->Get());
    }
}

// When the blow would leave the loser 15 hit points or fewer, 25 are added to it. With 40 and a
// damage of 30, 10 would remain, so 55 is dealt and the loser dies. With 60, 30 would remain, so
// the 30 stands. The opponent is the strongest other man, or the strongest woman when there is no
// other man; kids do not count.
TEST_F(TraumaOutcomes, AFightHurtsTheLoserByTheFifteenPointRuleAndPrefersMenAsOpponents)
{
    const struct
    {
        bool dwellerWins;
        float loserHP;
        float damage;
        bool withMan;
        float dealt;
    } cases[] = {
        {true, 40.0f, 30.0f, true, 55.0f},  // 40 - 30 = 10 <= 15: 30 + 25
        {true, 60.0f, 30.0f, true, 30.0f},  // 30 left: the damage stands
        {false, 40.0f, 30.0f, true, 55.0f}, // the dweller itself loses
        {true, 60.0f, 30.0f, false, 30.0f}, // no other man: the women fight
    };
    Define(TRAUMA_EFFECT_FIGHT);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.dwellerWins << " " << c.loserHP << " " << c.withMan);
        GetDravonDiary().Clear();
        // Ada is added as male by default, so "no other man" in the table is meant literally. The
        // loser's hit points go to whichever side is to lose.
        TraumaDweller ada = Add("Ada", {}, c.dwellerWins ? 100.0f : c.loserHP);
        // The strongest adult is a woman, the kid stronger still.
        TraumaDweller wanda =
            Add("Wanda", {}, c.withMan ? 200.0f : (c.dwellerWins ? c.loserHP : 90.0f), false);
        TraumaDweller kid = Add("Kid", {"Kid"}, 300.0f);
        // The last argument is the sex: with a man wanted, Weak is a man of 20, too weak to be
        // chosen over Bram. Otherwise Weak is a woman of 10, and Wanda with 60 is the stronger.
        TraumaDweller weak = Add("Weak", {}, c.withMan ? 20.0f : 10.0f, c.withMan);
        // Stays empty in the round without a man, so Get() returns null there and the clean-up has
        // to check for it.
        TraumaDweller bram;
        if (c.withMan)
            bram = Add("Bram", {}, c.dwellerWins ? c.loserHP : 90.0f);
        ada.body->m_winsFights = c.dwellerWins;
        ada.body->m_fightDamage = c.damage;
        Trauma().ApplyTraumaEffect(ada.Get(), TRAUMA_EFFECT_FIGHT);

        TraumaDweller& opponent = c.withMan ? bram : wanda;
        TraumaDweller& loser = c.dwellerWins ? opponent : ada;
        TraumaDweller& winner = c.dwellerWins ? ada : opponent;
        // Exactly one hit, holding the damage after the rule was applied, not the figure the
        // simulated fight returned.
        ASSERT_EQ(loser.body->m_hits, std::vector<float>{c.dealt});
        EXPECT_EQ(loser.body->m_attackers, std::vector<const Entity*>{winner.Get()});
        EXPECT_TRUE(winner.body->m_hits.empty());
        // Through the real health component: killed, or left with the rest.
        EXPECT_FLOAT_EQ(loser.HP(), std::max(0.0f, c.loserHP - c.dealt));
        // A killed loser is still an entity here, flagged as dead, which is why its hit points can
        // be read on the line above.
        EXPECT_EQ(loser.Get()->IsDead(), c.loserHP <= c.dealt);
        const std::string opponentName = c.withMan ? "Bram" : "Wanda";
        const std::vector<TraumaEntryView> traumas = TraumaEntries();
        ASSERT_FALSE(traumas.empty());
        // Compares just the last trauma entry, so others ahead of it would be tolerated. The entry
        // names Ada first even when she loses.
        EXPECT_EQ(traumas.back(), (TraumaEntryView{"Ada", "Trauma", "Fight", opponentName, 2}));
        for (TraumaDweller* dweller : {&ada, &wanda, &kid, &weak, &bram})
        {
            if (dweller->Get() != nullptr)
                m_scene->RemoveEntityNow(dweller->Get());
        }
    }
    // Nobody else with hit points: no fight at all.
    GetDravonDiary().Clear();
    // A kid is no opponent, so Ada has nobody to fight. Not even a trauma entry may appear.
    TraumaDweller ada = Add("Ada");
    Add("Kid", {"Kid"});
    Trauma().ApplyTraumaEffect(ada.Get(), TRAUMA_EFFECT_FIGHT);
    EXPECT_TRUE(GetDravonDiary().GetEntries().IsEmpty());
}

// Collects the counts drawn over many seeds and compares the set with the full range, which checks
// that both ends are included and nothing falls outside. The range 2 to 4 must give 2, 3 and 4,
// and 3 to 3 just 3.
TEST_F(TraumaOutcomes, StimulantCrisesConsumeFromTheConfiguredRange)
{
    DefineAll();
    TraumaDweller ada = Add("Ada");
    const struct
    {
        u32 from;
        u32 to;
    } ranges[] = {{2, 4}, {4, 2} /* given the wrong way round: the same range */, {3, 3}};
    for (const auto& range : ranges)
    {
        SCOPED_TRACE(testing::Message() << range.from << ".." << range.to);
        GetDravonStimulantsConfig().m_removeFrom = range.from;
        GetDravonStimulantsConfig().m_removeTo = range.to;
        ada.body->m_consumed.clear();
        std::set<i32> counts;
        // Sixty fixed seeds make the draws repeatable and are enough for each count of the range
        // to turn up. Starting at 1 keeps both halves of the seed from being zero.
        for (u32 seed = 1; seed <= 60; ++seed)
        {
            SeedRandomMWC(seed * 7919u, seed * 104729u);
            Trauma().ApplyTraumaEffect(ada.Get(), TRAUMA_EFFECT_CIGARETTE_TRAUMA);
        }
        for (const DravonConsumeStimulantRequest& request : ada.body->m_consumed)
        {
            EXPECT_EQ(request.Kind, 2);
            // The request turns off both the rules and the use of items, so the crisis asks for
            // consumption without drawing on the stock.
            EXPECT_FALSE(request.ApplyRules);
            EXPECT_FALSE(request.ConsumeItems);
            counts.insert(request.Count);
        }
        // Mirrors what the effect must do with limits given the wrong way round: 4 and 2 expect
        // the same set as 2 and 4.
        const u32 low = std::min(range.from, range.to);
        const u32 high = std::max(range.from, range.to);
        std::set<i32> expected;
        for (u32 n = low; n <= high; ++n)
            expected.insert(static_cast<i32>(n));
        EXPECT_EQ(counts, expected);
    }
    // The 180 cigarette strikes above share this diary, and the closing check expects a single
    // entry.
    GetDravonDiary().Clear();
    ada.body->m_consumed.clear();
    Trauma().ApplyTraumaEffect(ada.Get(), TRAUMA_EFFECT_DRUNK_TRAUMA);
    ASSERT_EQ(ada.body->m_consumed.size(), 1u);
    EXPECT_EQ(ada.body->m_consumed[0].Kind, 4);
    // The range still stands at 3 to 3 from the last round, so a count of 1 shows that drinking
    // does not draw from it.
    EXPECT_EQ(ada.body->m_consumed[0].Count, 1);
    EXPECT_EQ(TraumaEntries(), (std::vector<TraumaEntryView>{{"Ada", "Trauma", "DrunkTrauma", "", 2}}));
}

// Covers three ways for a kid to leave, each starting from a cleared diary and death list. With no
// companion there is one leaving entry; with one, two trauma entries name each other.
TEST_F(TraumaOutcomes, AKidLeavesWithItsCompanionABroughtBackScavengerOrAlone)
{
    DefineAll();
    // With a scavenger away of whom the campaign kept no state: he cannot
    // be brought back (the sample-data return is ScavengeReturnTest's), his
    // record goes, and the kid leaves alone.
    TraumaDweller kid = Add("Pip", {"Kid"});
    // The last argument keeps Scout out of the scene: he is in the world and on the scavengers'
    // list, but not at home.
    TraumaDweller scout = Add("Scout", {}, 100.0f, true, false);
    GetDravonScavengeReturnSystem().AddScavenger(scout.Get());
    Trauma().ApplyTraumaEffect(kid.Get(), TRAUMA_EFFECT_CHILD_LEFT);
    EXPECT_TRUE(kid.Gone());
    // His record is dropped although he did not come back.
    EXPECT_TRUE(GetDravonScavengeReturnSystem().IsEmpty());
    // One death, the kid's: Scout is neither killed nor named as companion.
    EXPECT_EQ(m_deaths, (std::vector<std::string>{"Pip:LeftShelter"}));
    EXPECT_EQ(EntryClasses(), std::vector<std::string>{"DravonDiaryEntryTraumaDwellerLeftShelter"});

    // Nobody at all: the kid leaves alone.
    GetDravonDiary().Clear();
    m_deaths.clear();
    TraumaDweller alone = Add("Lou", {"Kid"});
    Trauma().ApplyTraumaEffect(alone.Get(), TRAUMA_EFFECT_CHILD_LEFT);
    EXPECT_TRUE(alone.Gone());
    EXPECT_EQ(m_deaths, std::vector<std::string>{"Lou:LeftShelter"});
    EXPECT_EQ(EntryClasses(), std::vector<std::string>{"DravonDiaryEntryTraumaDwellerLeftShelter"});

    // With grown-ups at home, the protector goes along, not the others.
    GetDravonDiary().Clear();
    m_deaths.clear();
    TraumaDweller other = Add("Otto");
    TraumaDweller protector = Add("Mira", {}, 100.0f, false);
    TraumaDweller ward = Add("Ida", {"Kid"});
    ward.body->m_protector = SafePointer<DravonGameEntity>(protector.Get());
    // Otto has the only interaction points, so he would be the closest grown-up. That Mira goes
    // shows that a protector outranks points.
    ward.body->m_points[other.Get()] = 10.0f;
    Trauma().ApplyTraumaEffect(ward.Get(), TRAUMA_EFFECT_CHILD_LEFT);
    EXPECT_TRUE(ward.Gone());
    EXPECT_TRUE(protector.Gone());
    EXPECT_FALSE(other.Gone());
    // The kid's entry comes first, then the protector's, each with the other as second name.
    EXPECT_EQ(TraumaEntries(), (std::vector<TraumaEntryView>{{"Ida", "Trauma", "ChildLeft", "Mira", 2},
                                                             {"Mira", "Trauma", "ProtectorLeft", "Ida", 2}}));
}

// Runs five effects through the same four situations. A living protector is named. If she is dead
// or there is none, the grown-up with the most interaction points is: Bram with 5 over Abe with 2.
// Cleo also has 5 but comes later, and an equal score does not displace the first. With nobody
// around the entry holds the word INVALID, not an empty name.
TEST_F(TraumaOutcomes, AKidsCrisisNamesItsProtectorElseTheClosestGrownUpElseNobody)
{
    DefineAll();
    const struct
    {
        bool protector;
        bool protectorDead;
        bool others;
        const char* named;
    } cases[] = {{true, false, true, "Mira"},
                 {true, true, true, "Bram"},
                 {false, false, true, "Bram"},
                 {false, false, false, "INVALID"}};
    for (u32 id : {15u, 16u, 18u, 20u, 23u})
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE(testing::Message() << id << " " << c.named);
            GetDravonDiary().Clear();
            TraumaDweller kid = Add("Pip", {"Kid"});
            // Collects everyone made in this round, so that the clean-up below works for each mix
            // of dwellers.
            std::vector<TraumaDweller> present = {kid};
            if (c.others)
            {
                TraumaDweller abe = Add("Abe");
                TraumaDweller bram = Add("Bram");
                TraumaDweller cleo = Add("Cleo");
                kid.body->m_points[abe.Get()] = 2.0f;
                kid.body->m_points[bram.Get()] = 5.0f;
                kid.body->m_points[cleo.Get()] = 5.0f; // equal: the first stays
                present.insert(present.end(), {abe, bram, cleo});
            }
            if (c.protector)
            {
                TraumaDweller mira = Add("Mira");
                kid.body->m_protector = SafePointer<DravonGameEntity>(mira.Get());
                // Mira remains set as protector but is dead, so having a protector is not enough
                // to be named. The death's own diary entry does not show in the comparison, which
                // looks at trauma entries alone.
                if (c.protectorDead)
                    mira.Get()->Die(NameString("Cold"), 0, false, 0.0f);
                present.push_back(mira);
            }
            Trauma().ApplyTraumaEffect(kid.Get(), id);
            EXPECT_EQ(TraumaEntries(),
                      (std::vector<TraumaEntryView>{{"Pip", "Trauma", GetTraumaEffectName(id), c.named, 2}}));
            // Twenty rounds reuse the same names; a Bram left over would be one more grown-up in
            // the case that expects nobody.
            for (TraumaDweller& dweller : present)
                m_scene->RemoveEntityNow(dweller.Get());
        }
    }
}

// Needs are tried in the order they were added, and a need counts when the kid's parameter level
// reaches 3. Hungry stands at 1 and is passed over. Fear stands at 4, but its first need offers
// just a Toy, which is not in stock. The next offers Toy or Candy, so one Candy goes (2 to 1), and
// the Soup of the last need stays at 2.
TEST_F(TraumaOutcomes, AKidIsHelpedWithTheFirstItemInStockOfItsFirstPressingNeed)
{
    DefineAll();
    // The lookup returns a const definition, hence the const_cast to fill it. The dynamic_cast
    // works because DefineAll gives this id its own class; with the plain one it would yield null.
    auto& help = *dynamic_cast<DravonTraumaEffectChildHelpData*>(const_cast<DravonTraumaEffectData*>(
        GetDravonEmotionalInfluenceConfig().FindTraumaEffect(TRAUMA_EFFECT_CHILD_HELP)));
    auto addNeed = [&help](const char* parameter, std::initializer_list<const char*> items)
    {
        // Grow gives the index of the new entry. The reference is used within this call alone,
        // since the next growth may move the entries.
        DravonTraumaEffectChildHelpDataParamEntry& need = help.m_params[help.m_params.Grow(1, true)];
        need.m_parameterName = NameString(parameter);
        need.m_minParameterLevel = 3;
        for (const char* item : items)
            need.m_itemsToConsume.Add(NameString(item));
    };
    addNeed("Hungry", {"Soup"});       // the kid is not that hungry
    addNeed("Fear", {"Toy"});          // no toy in stock
    addNeed("Fear", {"Toy", "Candy"}); // candy it is
    addNeed("Fear", {"Soup"});
    // Toy is defined but not stocked, so it is passed over for lack of stock and not as an unknown
    // item.
    for (const char* item : {"Soup", "Toy", "Candy"})
        AddItemDefinition(item);
    DravonInventoryContainer& stock = GetDravonGlobalState().GetGlobalInventory();
    stock.AddItems(NameString("Soup"), 2);
    stock.AddItems(NameString("Candy"), 2);

    TraumaDweller kid = Add("Pip", {"Kid"});
    TraumaDweller mira = Add("Mira");
    kid.body->m_protector = SafePointer<DravonGameEntity>(mira.Get());
    // The last argument is the level, which is what the needs compare. The value is 0 both times
    // and plays no part.
    kid.Get()->SetParameterValue(NameString("Hungry"), 0.0f, 1);
    kid.Get()->SetParameterValue(NameString("Fear"), 0.0f, 4);
    Trauma().ApplyTraumaEffect(kid.Get(), TRAUMA_EFFECT_CHILD_HELP);

    EXPECT_EQ(stock.GetItemCount(NameString("Candy")), 1);
    EXPECT_EQ(stock.GetItemCount(NameString("Soup")), 2);
    EXPECT_EQ(TraumaEntries(), (std::vector<TraumaEntryView>{{"Pip", "Trauma", "ChildHelp", "Mira", 2}}));
}

// Predicts each outcome from the seed: the upper 16 bits must exceed 32768 for a suicide. Seed
// 2654435761 gives 40503, so Ada dies; the next, wrapped to 1013904226, gives 15470, so she lives.
// The pregnant adult and the kid get the same seeds and have to survive all of them.
TEST_F(TraumaOutcomes, ABrokenAdultAloneTakesItsLifeOnHalfTheDrawsAndAPregnantOneNever)
{
    DefineAll();
    int suicides = 0;
    constexpr int kSeeds = 200;
    for (const char* tag : {"", "Pregnant", "Kid"})
    {
        SCOPED_TRACE(tag);
        for (int i = 0; i < kSeeds; ++i)
        {
            GetDravonDiary().Clear();
            // The empty string stands for the plain adult and must not be added as a tag.
            TraumaDweller ada = *tag != '\0' ? Add("Ada", {tag}) : Add("Ada");
            // The unsigned product wraps at 32 bits, which spreads the seeds over the whole range
            // and so over both sides of the threshold.
            const u32 seed = static_cast<u32>(i) * 2654435761u;
            SeedRandomLCG(seed);
            Trauma().ApplyGroupBreakdown();
            const bool drawnToDie = (seed >> 16) > 32768u;
            const bool mayDie = *tag == '\0';
            ASSERT_EQ(ada.Gone(), drawnToDie && mayDie) << seed;
            if (ada.Gone())
            {
                ++suicides;
                EXPECT_EQ(TraumaEntries(),
                          (std::vector<TraumaEntryView>{{"Ada", "Trauma", "Suicide", "", 4}}));
            }
            else
            {
                // Whoever survives the breakdown gets exactly one stamp.
                EXPECT_EQ(StampsFor("Ada", kForceCheerUp), 1);
                // The next Ada has to be alone again, or the breakdown would take the path for
                // several dwellers.
                m_scene->RemoveEntityNow(ada.Get());
            }
        }
    }
    // Only the 200 rounds of the plain adult can add to this count, so it has to lie between 80
    // and 120.
    EXPECT_GT(suicides, kSeeds * 2 / 5);
    EXPECT_LT(suicides, kSeeds * 3 / 5);
}

// Three shelters in turn, and who is present decides who goes. The first empties itself, the
// second is cleared by hand, and the third may leave its survivors to TearDown.
TEST_F(TraumaOutcomes, ABrokenShelterLosesOneDwellerAndCheersUpTheRest)
{
    DefineAll();
    // A kid with one grown-up: they leave together.
    {
        TraumaDweller ada = Add("Ada");
        TraumaDweller pip = Add("Pip", {"Kid"});
        // Pip has no protector set: the only grown-up goes along anyway, and her entry still reads
        // ProtectorLeft.
        Trauma().ApplyGroupBreakdown();
        EXPECT_TRUE(ada.Gone());
        EXPECT_TRUE(pip.Gone());
        EXPECT_EQ(TraumaEntries(),
                  (std::vector<TraumaEntryView>{{"Pip", "Trauma", "ChildLeft", "Ada", 2},
                                                {"Ada", "Trauma", "ProtectorLeft", "Pip", 2}}));
    }
    // A kid, its protector and another: the other leaves.
    {
        GetDravonDiary().Clear();
        TraumaDweller mira = Add("Mira");
        TraumaDweller pip = Add("Pip", {"Kid"});
        TraumaDweller otto = Add("Otto");
        // The protector link spares Mira, leaving Otto as the one who can go. Neither depression
        // nor interaction points are set here.
        pip.body->m_protector = SafePointer<DravonGameEntity>(mira.Get());
        Trauma().ApplyGroupBreakdown();
        EXPECT_TRUE(otto.Gone());
        EXPECT_EQ(StampsFor("Mira", kForceCheerUp), 1);
        EXPECT_EQ(StampsFor("Pip", kForceCheerUp), 1);
        EXPECT_EQ(StampsFor("Otto", kForceCheerUp), 0);
        m_scene->RemoveEntityNow(mira.Get());
        m_scene->RemoveEntityNow(pip.Get());
    }
    // No kid: the most depressed leaves, the last of equals.
    {
        GetDravonDiary().Clear();
        TraumaDweller ada = Add("Ada");
        TraumaDweller bo = Add("Bo");
        TraumaDweller cy = Add("Cy");
        // Ada and Bo tie at 90 with Cy at 85. The later of the two goes, the reverse of the tie
        // between grown-ups in a kid's crisis, where the first one stays chosen.
        ada.Get()->SetParameterValue(NameString("Depressed"), 90.0f);
        bo.Get()->SetParameterValue(NameString("Depressed"), 90.0f);
        cy.Get()->SetParameterValue(NameString("Depressed"), 85.0f);
        Trauma().ApplyGroupBreakdown();
        EXPECT_FALSE(ada.Gone());
        EXPECT_TRUE(bo.Gone());
        // The order matters: the leaving is written first, then one stamp for each of the two who
        // remain.
        EXPECT_EQ(EntryClasses(),
                  (std::vector<std::string>{"DravonDiaryEntryTraumaDwellerLeftShelter",
                                            "DravonDiaryEntryStamp", "DravonDiaryEntryStamp"}));
        EXPECT_EQ(StampsFor("Ada", kForceCheerUp), 1);
        EXPECT_EQ(StampsFor("Cy", kForceCheerUp), 1);
    }
}

// Without a definition the effect still runs in full: Bo dies. Group and effect stay blank in the
// entry because the definition supplies them, while the flags, 2 for nightmares and 4 for suicide,
// do not depend on it.
TEST_F(TraumaOutcomes, AnUndefinedEffectStrikesAllTheSameWithAWarning)
{
    TraumaDweller ada = Add("Ada");
    TraumaDweller bo = Add("Bo");
    // Has to exist before the effects are applied, or their warnings would not be captured.
    LogCapture log;
    Trauma().ApplyTraumaEffect(ada.Get(), TRAUMA_EFFECT_NIGHTMARES);
    Trauma().ApplyTraumaEffect(bo.Get(), TRAUMA_EFFECT_SUICIDE);
    EXPECT_TRUE(log.Contains("Trauma effect 14 (Nightmares) has no definition in \"Trauma Effects\""))
        << log.All();
    EXPECT_TRUE(log.Contains("Trauma effect 1 (Suicide) has no definition")) << log.All();
    EXPECT_FALSE(ada.Gone());
    EXPECT_TRUE(bo.Gone());
    EXPECT_EQ(TraumaEntries(), (std::vector<TraumaEntryView>{{"Ada", "", "", "", 2}, {"Bo", "", "", "", 4}}));
}

// Once the diary holds this quest event, applying an effect must do nothing at all. The loop
// includes the ids that kill or remove, so Ada still being there covers those as well.
TEST_F(TraumaOutcomes, NothingStrikesOnceTheThirdStorysBuildUpIsTriggered)
{
    DefineAll();
    TraumaDweller ada = Add("Ada");
    GetDravonDiary().LogQuestEvent(NameString("ZK_Story3_Backbone"),
                                   NameString("ZK_Story3_Backbone_TriggerBuildUp"), false, 0);
    // Counted after the quest event, so an entry of its own is part of the starting figure.
    const i32 entries = GetDravonDiary().GetEntries().Size();
    for (u32 id = 0; id < kTraumaEffectIdCount; ++id)
        Trauma().ApplyTraumaEffect(ada.Get(), id);
    EXPECT_FALSE(ada.Gone());
    EXPECT_EQ(GetDravonDiary().GetEntries().Size(), entries);
}

// Suicide away from the shelter has a call of its own. No effect is defined here, so group and
// effect are blank in the entry, which still carries the final flag 4.
TEST_F(TraumaOutcomes, AScavengerAwayTakingItsLifeLeavesTheScavengersList)
{
    TraumaDweller scout = Add("Scout", {}, 100.0f, true, false);
    TraumaDweller other = Add("Other", {}, 100.0f, true, false);
    SimpleGUID scoutGUID;
    SimpleGUID otherGUID;
    scoutGUID.FromString("00000000-0000-4000-8000-0000000005C0");
    otherGUID.FromString("00000000-0000-4000-8000-0000000007E0");
    // The list is asked by GUID, so the two need different ones, and they are set before the
    // scavengers are added.
    scout.Get()->SetGUID(scoutGUID);
    other.Get()->SetGUID(otherGUID);
    GetDravonScavengeReturnSystem().AddScavenger(scout.Get());
    GetDravonScavengeReturnSystem().AddScavenger(other.Get());
    Trauma().ApplyAwaySuicide(scout.Get());
    EXPECT_EQ(TraumaEntries(), (std::vector<TraumaEntryView>{{"Scout", "", "", "", 4}}));
    // Two were on the list; Scout's record goes and Other's stays.
    ASSERT_EQ(GetDravonScavengeReturnSystem().GetScavengerCount(), 1);
    // Reads the GUID from Scout's entity after his suicide, so this call must leave the entity in
    // the world, unlike a suicide in the scene.
    EXPECT_FALSE(GetDravonScavengeReturnSystem().IsScavenger(scout.Get()->GetGUID()));
    EXPECT_TRUE(GetDravonScavengeReturnSystem().IsScavenger(other.Get()->GetGUID()));
    // The away path has to lift any block on the diary too.
    EXPECT_FALSE(GetDravonDiary().IsBlocked());
}

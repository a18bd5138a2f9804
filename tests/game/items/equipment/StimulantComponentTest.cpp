/*
 * Sends handout events to characters and checks what each one leaves behind: items gone from the
 * global inventory, flags and counters on the component, tags, parameter levels, diary entries and
 * recorded parameter calls. A test usually goes through NewCharacter, Fill and Hand in that order,
 * then reads the results from the entity and from m_component. The inventory, diary, scene,
 * configuration and random seed are process-wide, so the fixture saves or clears them around each
 * test, and the table tests call StartCase between rows. A derived fixture adds a logged-in
 * profile and a recording store for the achievement, and a last fixture checks a dweller built
 * from the sample data.
 */
#include "ai/blackboard/AIBlackboard.h"
#include "core/random/RandomMWC.h"
#include "core/thread/BaseThread.h"
#include "core/thread/WorkerTable.h"
#include "filesystem/FileSystem.h"
#include "game/characters/DravonStimulantsInfo.h"
#include "game/config/DravonStimulantsConfig.h"
#include "game/config/ScratchCommonMount.h"
#include "game/flow/DravonAchievementList.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/RecordingStore.h"
#include "game/flow/profile/DravonGamerProfile.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEventPayloads.h"
#include "game/items/RecordingParameterComponent.h"
#include "game/items/equipment/DravonStimulantComponent.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "game/story/entries/DravonDiaryDwellerEntries.h"
#include "online/GamerProfile.h"
#include "support/LogCapture.h"
#include "support/SampleSceneFixture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// A character's stimulant component on a real item entity with a recording
// parameter component, handed coffee, cigarettes and drinks from the
// shelter's global inventory holding the sample's items; the diary, the
// stimulants configuration and the global random source are the game's own.
namespace stimulantcomponenttest
{
// Amounts for Fill, one field per item name. The tables use designated initialisers, which must
// follow the declaration order here, so moving a field can stop them compiling. A field left out
// stays 0 and adds nothing.
struct Stock
{
    i32 coffee = 0;
    i32 cigarettes = 0;
    i32 joints = 0;
    i32 qualityJoints = 0;
    i32 hooch = 0;
    i32 alcohol = 0;
};

// m_component and m_recorder refer to the character made last. A test with two characters has to
// finish its checks on the first one's component before it calls NewCharacter again.
class StimulantComponent : public ::testing::Test
{
protected:
    // The sample has to be written before the item configuration loads, and the seed and the three
    // tuning values are read before they are changed, because TearDown writes those saved copies
    // back.
    void SetUp() override
    {
        ASSERT_TRUE(m_common.IsMounted());
        m_common.WriteBuiltSample("ItemConfig.bin.xml");
        ASSERT_TRUE(GetDravonItemConfig().Load());
        GetDravonGlobalState().Clear();
        GetDravonDiary().Clear();
        DravonScene::StartNew();
        ReadRandomMWCSeed(m_seedZ, m_seedW);
        DravonStimulantsConfig& tuning = GetDravonStimulantsConfig();
        m_logAfter = tuning.m_logEventNotSmokingForDays;
        m_depressionModifier = tuning.m_depressionModifierAfterConsumption;
        m_depressionLimit = tuning.m_depressionModifierLimit;
        // The expected numbers in the tables rest on these three values: entries start at a count
        // of 2, a drink adds 15 to the depression, and the result is at least 25. Changing one
        // means recalculating the tables.
        tuning.m_logEventNotSmokingForDays = 2;
        tuning.m_depressionModifierAfterConsumption = 15.0f;
        tuning.m_depressionModifierLimit = 25.0f;
    }

    // The characters go first, while the scene, the inventory and the item configuration they were
    // made with are still in place. The seed and the tuning values go back last, so later tests in
    // the same process see what was there before.
    void TearDown() override
    {
        m_characters.clear();
        DravonScene::StartNew();
        GetDravonGlobalState().Clear();
        GetDravonDiary().Clear();
        GetDravonItemConfig().Reset();
        SeedRandomMWC(m_seedZ, m_seedW);
        DravonStimulantsConfig& tuning = GetDravonStimulantsConfig();
        tuning.m_logEventNotSmokingForDays = m_logAfter;
        tuning.m_depressionModifierAfterConsumption = m_depressionModifier;
        tuning.m_depressionModifierLimit = m_depressionLimit;
    }

    // A fresh case of a table: no characters, an empty stock and diary, a
    // new scene.
    void StartCase()
    {
        // m_component and m_recorder still hold the addresses of components from the cleared
        // characters, so a case must call NewCharacter before it uses either. The configs stay in
        // m_configs until the fixture itself is destroyed.
        m_characters.clear();
        GetDravonGlobalState().Clear();
        GetDravonDiary().Clear();
        DravonScene::StartNew();
    }

    // A character named `name` with the given habits; the fixture owns it.
    DravonItemEntity& NewCharacter(i32 coffees, i32 cigarettes, i32 booze, const char* name = "Marek")
    {
        // A habit above 0 is a daily need, 0 means none is wanted, and -1 switches that stimulant
        // off for the character. Tests pass -1 for the kinds they do not look at, so that only one
        // habit can influence the result.
        auto config = std::make_unique<DravonStimulantComponentConfig>();
        config->m_coffeesPerDay = coffees;
        config->m_cigarettesPerDay = cigarettes;
        config->m_boozeToBecomeDrunkard = booze;
        auto character = std::make_unique<DravonItemEntity>();
        character->SetName(name);
        // The recorder is the entity's parameter component and logs the calls it receives in
        // m_calls. The fixture keeps only a plain pointer to it, as it does for the stimulant
        // component below.
        m_recorder = new RecordingParameterComponent;
        character->AddComponent(m_recorder);
        m_component = static_cast<DravonStimulantComponent*>(config->CreateComponent(0));
        character->AddComponent(m_component);
        // Keeping the config here lets it outlive the component it created.
        m_configs.push_back(std::move(config));
        m_characters.push_back(std::move(character));
        return *m_characters.back();
    }

    // Adds to whatever is already in the global inventory and does not replace it, so a test may
    // call it again halfway through. Counts of 0 or less are skipped. It returns void because
    // ASSERT_GE needs that, and a failed assertion leaves Fill but not the test that called it.
    static void Fill(const Stock& stock)
    {
        DravonInventoryContainer& global = GetDravonGlobalState().GetGlobalInventory();
        const std::pair<const char*, i32> items[] = {
            {"Coffee", stock.coffee}, {"Cigarette", stock.cigarettes}, {"Joint", stock.joints},
            {"QualityJoint", stock.qualityJoints}, {"Hooch", stock.hooch}, {"Alcohol", stock.alcohol}};
        for (const auto& [name, count] : items)
        {
            if (count > 0)
                ASSERT_GE(global.AddItems(NameString(name), count), 0) << name;
        }
    }

    static i32 Count(const char* item)
    {
        return GetDravonGlobalState().GetGlobalInventory().GetItemCount(NameString(item));
    }
    // Which of the three kinds a handout takes is random, so tests compare this sum before and
    // after instead of the single counts.
    static i32 Smokes() { return Count("Cigarette") + Count("Joint") + Count("QualityJoint"); }

    // Sends the handout as a game event, the same way for all kinds. Coffee and cigarettes leave
    // the stock even with consumeItems at its default of false; only drinks depend on that flag.
    // The request lives on this function's stack and is gone once the call returns.
    static void Hand(DravonItemEntity& character, i32 kind, i32 count, bool applyRules = true,
                     bool consumeItems = false)
    {
        DravonConsumeStimulantRequest request;
        request.Kind = kind;
        request.Count = count;
        request.ApplyRules = applyRules;
        request.ConsumeItems = consumeItems;
        character.SendGameEvent(DRAVON_EVENT_CONSUME_STIMULANT, &request, true);
    }

    // Coffee and cigarette shortages share one entry class, so the class lookup alone would mix
    // them and m_stimulantID has to tell them apart. The lookup by class name is also what permits
    // the static_cast.
    static i32 ShortageEntries(u32 kind)
    {
        DynarraySafe<const DravonDiaryEntry*> entries;
        GetDravonDiary().GetEntriesOfClass(entries, DravonDiaryEntryStimulantShortage::kRTTIClassName);
        i32 count = 0;
        for (const DravonDiaryEntry* entry : entries)
            count += static_cast<const DravonDiaryEntryStimulantShortage*>(entry)->m_stimulantID == kind ? 1 : 0;
        return count;
    }

    static i32 Level(DravonItemEntity& character, const char* parameter)
    {
        return character.GetParameterLevel(parameter);
    }
    // Writes only the raw value and leaves m_level as it is. A test that needs a certain level at
    // the start sets m_level itself, as the drink test does for "Hangover".
    static void SetValue(DravonItemEntity& character, const char* name, float value)
    {
        character.GetParameters()[character.FindParameterIndex(NameString(name), true)].m_value = value;
    }

    ScratchCommonMount m_common;
    // Declared before m_characters so that it is destroyed after them, since members are destroyed
    // in reverse order.
    std::vector<std::unique_ptr<DravonStimulantComponentConfig>> m_configs;
    std::vector<std::unique_ptr<DravonItemEntity>> m_characters;
    DravonStimulantComponent* m_component = nullptr;
    RecordingParameterComponent* m_recorder = nullptr;
    // From here down are the copies of global values that SetUp takes and TearDown restores.
    u32 m_seedZ = 0;
    u32 m_seedW = 0;
    u32 m_logAfter = 0;
    float m_depressionModifier = 0.0f;
    float m_depressionLimit = 0.0f;
};

// ---- Coffee ----

TEST_F(StimulantComponent, CoffeeHandoutsTakeTheCoffeeAndMeetTheNeedOnlyWhenPiecesWereHandedOut)
{
    struct Case
    {
        const char* what;
        i32 perDay;
        i32 inStock;
        i32 requested;
        bool applyRules;
        i32 removed;
        bool fulfilled;
        bool shortage; // diary entry and "Sleepy" level 1
        bool canCoffee;
    };
    // The need fails only when the rules apply, perDay is above 0 and nothing was removed. Asking
    // for 3 with 1 in stock removes 1 and still meets the need, while asking for 0 with 3 in stock
    // removes nothing and gives one diary entry and "Sleepy" at level 1. "CanCoffee" needs the
    // rules, a daily need and at least one piece, so the two coffees for a character who wants
    // none bring no tag.
    const Case cases[] = {
        {"one for a drinker", 1, 3, 1, true, 1, true, false, true},
        {"more than in stock", 2, 1, 3, true, 1, true, false, true},
        {"none for a drinker", 1, 3, 0, true, 0, false, true, false},
        {"two for one who wants none", 0, 3, 2, true, 2, true, false, false},
        {"none for one who never drinks", -1, 0, 0, true, 0, true, false, false},
        // An empty stock hands nothing out: the need stays unmet.
        {"from an empty stock", 1, 0, 2, true, 0, false, true, false},
        {"without the rules", 1, 3, 2, false, 2, true, false, false},
        {"none without the rules", 1, 3, 0, false, 0, true, false, false},
        {"a negative count", 1, 3, -4, true, 0, false, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        StartCase();
        DravonItemEntity& character = NewCharacter(c.perDay, -1, -1);
        Fill({.coffee = c.inStock});
        Hand(character, STIMULANT_COFFEE, c.requested, c.applyRules);
        EXPECT_EQ(Count("Coffee"), c.inStock - c.removed);
        EXPECT_EQ(m_component->m_coffeeRequirementFulfilled, c.fulfilled);
        EXPECT_EQ(ShortageEntries(STIMULANT_COFFEE), c.shortage ? 1 : 0);
        EXPECT_EQ(Level(character, "Sleepy"), c.shortage ? 1 : 0);
        EXPECT_EQ(character.HasTag("CanCoffee"), c.canCoffee);
        // Coffee never touches the smoking side.
        EXPECT_TRUE(m_component->m_cigaretteRequirementFulfilled);
        // This character has -1 cigarettes a day and a fresh component, so both smoking fields
        // must still hold their starting values.
        EXPECT_EQ(m_component->m_notSmokingFor, 0u);
    }
}

// ---- Cigarettes ----

TEST_F(StimulantComponent, CigaretteHandoutsTakeUpToTheCountOverAllThreeKindsAndCountTheDaysWithout)
{
    struct Case
    {
        const char* what;
        i32 perDay;
        Stock stock;
        i32 requested;
        bool applyRules;
        u32 notSmokingBefore;
        i32 removed;
        bool fulfilled;
        i32 shortages;
        u32 notSmokingAfter;
        bool canSmoke;
    };
    // The count is compared with the diary's limit of 2 before it is raised. Starting at 1, a
    // handout of none writes nothing and leaves 2; starting at 2, it writes one entry and leaves
    // 3. The number removed is the smaller of the request and the sum of all kinds, so 6 asked
    // from 2 fine joints takes 2. "CanSmoke" needs the rules, a daily need and at least one piece.
    const Case cases[] = {
        {"three in stock, five asked", 2, {.cigarettes = 3}, 5, true, 0, 3, true, 0, 0, true},
        {"plenty of each kind", 2, {.cigarettes = 4, .joints = 4, .qualityJoints = 4}, 5, true, 0, 5, true, 0, 0,
         true},
        {"only fine joints", 1, {.qualityJoints = 2}, 6, true, 0, 2, true, 0, 0, true},
        {"a handout kept the count", 2, {.joints = 1}, 1, true, 4, 1, true, 0, 4, true},
        {"none, below the diary's count", 2, {.cigarettes = 5}, 0, true, 1, 0, false, 0, 2, false},
        {"none, at the diary's count", 2, {.cigarettes = 5}, 0, true, 2, 0, false, 1, 3, false},
        // An empty stock hands nothing out: as a handout of none.
        {"from an empty stock", 2, {}, 3, true, 0, 0, false, 0, 1, false},
        {"none for a non-smoker", 0, {}, 0, true, 0, 0, true, 0, 0, false},
        {"two for one who never smokes", -1, {.joints = 2}, 2, true, 0, 2, true, 0, 0, false},
        {"none without the rules", 2, {.cigarettes = 1}, 0, false, 0, 0, true, 0, 0, false},
        {"two without the rules", 2, {.cigarettes = 3}, 2, false, 0, 2, true, 0, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        StartCase();
        DravonItemEntity& character = NewCharacter(-1, c.perDay, -1);
        // A new component starts at 0, so the days already passed are written in directly before
        // the handout.
        m_component->m_notSmokingFor = c.notSmokingBefore;
        Fill(c.stock);
        const i32 before = Smokes();
        Hand(character, STIMULANT_CIGARETTE, c.requested, c.applyRules);
        EXPECT_EQ(before - Smokes(), c.removed);
        EXPECT_EQ(m_component->m_cigaretteRequirementFulfilled, c.fulfilled);
        EXPECT_EQ(ShortageEntries(STIMULANT_CIGARETTE), c.shortages);
        EXPECT_EQ(m_component->m_notSmokingFor, c.notSmokingAfter);
        EXPECT_EQ(character.HasTag("CanSmoke"), c.canSmoke);
        EXPECT_EQ(Level(character, "Sleepy"), 0) << "only coffee makes sleepy";
    }
}

TEST_F(StimulantComponent, TheKindAndTheBatchOfEachRemovalComeFromTwoDrawsOfTheGlobalRandomSource)
{
    DravonItemEntity& character = NewCharacter(-1, 2, -1);
    // With 20 of each kind and only 7 requested, no kind can run out. Each draw is then fully
    // served, and the simulation below needs no branch for an empty kind.
    Fill({.cigarettes = 20, .joints = 20, .qualityJoints = 20});
    const i32 requested = 7;
    // The same draws, made here from the same seed: kind 0 a joint, 1 a
    // cigarette, 2 a fine joint; a batch of at most what is still owed.
    SeedRandomMWC(12345u, 67890u);
    i32 expected[3] = {};
    for (i32 owed = requested; owed > 0;)
    {
        const u32 kind = RandomMWC() % 3u;
        // The kind must be drawn before the batch, as in the component, or both sequences shift.
        // The remainder is 0 to 6, so a batch is 1 to 7 before the cap. With 7 owed, a remainder
        // of 4 gives a batch of 5 and leaves 2; a remainder of 3 next would give 4 but is cut to
        // 2.
        const i32 batch = std::min(static_cast<i32>(RandomMWC() % static_cast<u32>(requested)) + 1, owed);
        expected[kind] += batch;
        owed -= batch;
    }
    u32 z = 0;
    u32 w = 0;
    // The generator's state after the simulated draws has to be read before the reseeding below
    // overwrites it. Comparing it with the state after the real handout shows that both made the
    // same number of draws, even if the item counts happened to agree.
    ReadRandomMWCSeed(z, w);
    SeedRandomMWC(12345u, 67890u);
    Hand(character, STIMULANT_CIGARETTE, requested);
    EXPECT_EQ(20 - Count("Joint"), expected[0]);
    EXPECT_EQ(20 - Count("Cigarette"), expected[1]);
    EXPECT_EQ(20 - Count("QualityJoint"), expected[2]);
    u32 afterZ = 0;
    u32 afterW = 0;
    ReadRandomMWCSeed(afterZ, afterW);
    EXPECT_EQ(afterZ, z);
    EXPECT_EQ(afterW, w) << "no draw more or less than the handout needs";
}

// A listener that empties the stock while the handout is under way: the
// count taken at the start promised more than there is, and the loop must
// still end.
void EmptyTheSmokes(DravonComponent&, i32)
{
    DravonInventoryContainer& global = GetDravonGlobalState().GetGlobalInventory();
    for (const char* name : {"Cigarette", "Joint", "QualityJoint"})
        global.RemoveItems(NameString(name), global.GetItemCount(NameString(name)), false);
}

TEST_F(StimulantComponent, TheRemovalLoopEndsWhenTheStockRunsOutUnderIt)
{
    DravonItemEntity& character = NewCharacter(-1, 2, -1);
    Fill({.cigarettes = 10, .joints = 10, .qualityJoints = 10});
    DravonComponent listener;
    // The stock holds 30 pieces, enough for the 25 asked, so the request is not cut at the start.
    // The listener then empties all three kinds once the inventory changes, and the pieces still
    // owed can no longer be found.
    GetDravonGlobalState().GetGlobalInventory().AddListener(&listener, &EmptyTheSmokes);
    Hand(character, STIMULANT_CIGARETTE, 25);
    EXPECT_EQ(Smokes(), 0);
    EXPECT_TRUE(m_component->m_cigaretteRequirementFulfilled) << "pieces were handed out";
    // Clearing here happens while the local listener still exists; TearDown would only run after
    // it is gone.
    GetDravonGlobalState().Clear();
}

TEST_F(StimulantComponent, NotSmokingForGrowsOverHandoutsOfNoneAndTheDiaryHearsOfItFromTheConfiguredCount)
{
    DravonItemEntity& character = NewCharacter(-1, 1, -1);
    // The configured count is 2: the third handout of none is the first the
    // diary hears of.
    const i32 expectedEntries[] = {0, 0, 1, 2, 3};
    for (u32 handout = 0; handout < 5; ++handout)
    {
        Hand(character, STIMULANT_CIGARETTE, 0);
        EXPECT_EQ(m_component->m_notSmokingFor, handout + 1);
        EXPECT_EQ(ShortageEntries(STIMULANT_CIGARETTE), expectedEntries[handout]) << "handout " << handout;
    }
    // One piece is enough for this character's need of 1 and uses up the stock, so the handout of
    // none further down starts from an empty inventory.
    Fill({.cigarettes = 1});
    Hand(character, STIMULANT_CIGARETTE, 1);
    EXPECT_TRUE(m_component->m_cigaretteRequirementFulfilled);
    EXPECT_EQ(m_component->m_notSmokingFor, 5u) << "a met need never lowers the count";

    // At the top the count stays where it is rather than wrapping to 0.
    m_component->m_notSmokingFor = 0xFFFFFFFFu;
    // A count that wrapped to 0 would also fall below the configured 2, and the diary would stop
    // hearing of the shortage.
    Hand(character, STIMULANT_CIGARETTE, 0);
    EXPECT_EQ(m_component->m_notSmokingFor, 0xFFFFFFFFu);
}

// ---- Booze ----

TEST_F(StimulantComponent, DrinksCountTowardsTheDrunkardAndStopOneAboveTheConfiguredCount)
{
    struct Case
    {
        i32 threshold;
        i32 drinks;
        i32 drunkBooze;
        bool drunkard;
    };
    // The counter stops at threshold + 1: with 3 and six drinks it runs 1, 2, 3, 4 and stays at 4.
    // The tag comes when a drink brings the count to the threshold, so a threshold of 0 is already
    // passed by the first drink, which stops at 1 without a tag. A threshold of -1 counts nothing,
    // yet the character still gets "Drunk" and m_drunkToday.
    const Case cases[] = {
        {3, 2, 2, false}, {3, 3, 3, true}, {3, 6, 4, true}, {1, 1, 1, true},
        {0, 2, 1, false}, // a drunkard of 0 is tagged at his first initialisation only
        {-1, 3, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("threshold " + std::to_string(c.threshold) + ", drinks " + std::to_string(c.drinks));
        StartCase();
        DravonItemEntity& character = NewCharacter(-1, -1, c.threshold);
        for (i32 drink = 0; drink < c.drinks; ++drink)
            Hand(character, STIMULANT_BOOZE, 1);
        EXPECT_EQ(m_component->m_drunkBooze, c.drunkBooze);
        EXPECT_EQ(character.HasTag("Drunkard"), c.drunkard);
        EXPECT_TRUE(character.HasTag("Drunk"));
        EXPECT_TRUE(m_component->m_drunkToday);
    }

    // A drunkard loaded from a saved game, whose tag a script took away:
    // his next drink tags him again and counts no further.
    DravonItemEntity& loaded = NewCharacter(-1, -1, 3, "Ilse");
    // 4 is the top value for a threshold of 3, so this drink cannot reach the threshold by
    // counting; the tag has to come back without the counter moving.
    m_component->m_drunkBooze = 4;
    Hand(loaded, STIMULANT_BOOZE, 1);
    EXPECT_TRUE(loaded.HasTag("Drunkard"));
    EXPECT_EQ(m_component->m_drunkBooze, 4);
}

TEST_F(StimulantComponent, ADrinkMakesDrunkRaisesDepressionWithinItsBoundsAndTakesHoochBeforeAlcohol)
{
    // The modifier is added first and the bounds are applied to the sum: 0 + 15 = 15 is lifted to
    // 25, 20 + 15 = 35 stays, and 95 + 15 = 110 is cut to 100. A value of 120 that starts above
    // the upper bound is brought down to 100 as well.
    struct Case
    {
        float depressedBefore;
        float depressedAfter;
    };
    // Modifier 15, at least 25, at most 100.
    const Case cases[] = {{0.0f, 25.0f}, {20.0f, 35.0f}, {50.0f, 65.0f}, {95.0f, 100.0f}, {120.0f, 100.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.depressedBefore);
        StartCase();
        DravonItemEntity& character = NewCharacter(-1, -1, 3);
        // The hangover is set beforehand so that the level of 0 checked below shows the drink
        // ending it.
        character.GetParameters()[character.FindParameterIndex(NameString("Hangover"), true)].m_level = 1;
        SetValue(character, "Depressed", c.depressedBefore);
        // Clearing just before the drink makes sure the last recorded call belongs to it and not
        // to the setup.
        m_recorder->m_calls.clear();
        Hand(character, STIMULANT_BOOZE, 1);
        EXPECT_FLOAT_EQ(character.GetParameterValue(NameString("Depressed")), c.depressedAfter);
        EXPECT_EQ(Level(character, "Drunk"), 1);
        EXPECT_EQ(Level(character, "Hangover"), 0);
        ASSERT_FALSE(m_recorder->m_calls.empty());
        EXPECT_EQ(m_recorder->m_calls.back(), "96:0") << "the drink ends with a dependency solve";
    }

    DravonItemEntity& character = NewCharacter(-1, -1, 3, "Ilse");
    Fill({.hooch = 1, .alcohol = 1});
    // The rules are off for all four drinks here, and each still counts. Only the last three ask
    // for items: the first of them takes the hooch, the second the alcohol, and the third finds
    // nothing. That makes four counted drinks, which is also the top value for a threshold of 3.
    Hand(character, STIMULANT_BOOZE, 1, false, false);
    EXPECT_EQ(Count("Hooch") + Count("Alcohol"), 2) << "without the consume flag nothing is taken";
    Hand(character, STIMULANT_BOOZE, 1, false, true);
    EXPECT_EQ(Count("Hooch"), 0);
    EXPECT_EQ(Count("Alcohol"), 1);
    Hand(character, STIMULANT_BOOZE, 1, false, true);
    EXPECT_EQ(Count("Alcohol"), 0);
    Hand(character, STIMULANT_BOOZE, 1, false, true);
    EXPECT_EQ(m_component->m_drunkBooze, 4) << "an empty stock still lets the drink count";
}

// ---- The day ----

TEST_F(StimulantComponent, TheNightEndsTheDrunkennessOfTheDayAndTheMorningTurnsItIntoAHangover)
{
    DravonItemEntity& character = NewCharacter(1, 1, 3);
    Fill({.coffee = 1, .cigarettes = 1});
    Hand(character, STIMULANT_COFFEE, 1);
    Hand(character, STIMULANT_CIGARETTE, 1);
    Hand(character, STIMULANT_BOOZE, 1);
    // The checks that these tags are gone in the morning would pass without meaning if they had
    // never been set, so the test stops here when one is missing.
    ASSERT_TRUE(character.HasTag("CanCoffee") && character.HasTag("CanSmoke") && character.HasTag("Drunk"));

    m_recorder->m_calls.clear();
    character.SendGameEvent(DRAVON_EVENT_ONENDDAYORNIGHT, nullptr, true);
    EXPECT_FALSE(m_component->m_drunkToday);
    EXPECT_EQ(Level(character, "Drunk"), 0);
    ASSERT_FALSE(m_recorder->m_calls.empty());
    EXPECT_EQ(m_recorder->m_calls.back(), "96:0");
    m_recorder->m_calls.clear();
    // The first event already reset m_drunkToday, so the second finds no drink to end and must not
    // reach the parameter component at all.
    character.SendGameEvent(DRAVON_EVENT_ONENDDAYORNIGHT, nullptr, true);
    EXPECT_TRUE(m_recorder->m_calls.empty()) << "a sober night changes nothing";

    // Still some drink in him at the day's beginning: a hangover.
    SetValue(character, "Drunk", 20.0f);
    // The morning goes by the value left in "Drunk", here 20, and not by m_drunkToday, which the
    // night has already cleared. The permissions for coffee and smoking end at the same time and
    // have to be earned again by the new day's handouts.
    character.SendGameEvent(DRAVON_EVENT_ONDAYBEGINTICKPARAMETERS, nullptr, true);
    EXPECT_FALSE(character.HasTag("CanCoffee"));
    EXPECT_FALSE(character.HasTag("CanSmoke"));
    EXPECT_FALSE(character.HasTag("Drunk"));
    EXPECT_EQ(Level(character, "Hangover"), 1);
    EXPECT_EQ(Level(character, "Drunk"), 0);

    // Sober in the morning: no hangover, still the solve.
    DravonItemEntity& sober = NewCharacter(1, 1, 3, "Ilse");
    // m_recorder now belongs to Ilse, so the list compared below holds only her calls. Comparing
    // the whole list also proves that the morning makes exactly one call.
    m_recorder->m_calls.clear();
    sober.SendGameEvent(DRAVON_EVENT_ONDAYBEGINTICKPARAMETERS, nullptr, true);
    EXPECT_EQ(Level(sober, "Hangover"), 0);
    EXPECT_EQ(m_recorder->m_calls, std::vector<std::string>{"96:0"});
}

// ---- Initialisation, queries and the AI ----

TEST_F(StimulantComponent, OnlyADrunkardOfZeroDrinksIsTaggedAtHisFirstInitialisation)
{
    // NewCharacter does not send the first initialisation, so it is sent by hand here. That is why
    // the threshold of 0 in the drink table above ends without the tag, while here it gets it.
    for (const i32 threshold : {0, 3, -1})
    {
        SCOPED_TRACE(threshold);
        DravonItemEntity& character = NewCharacter(-1, -1, threshold);
        character.SendGameEvent(DRAVON_EVENT_ONFIRSTINIT, nullptr, true);
        EXPECT_EQ(character.HasTag("Drunkard"), threshold == 0);
    }
}

TEST_F(StimulantComponent, TheInfoRecordAndTheAIBlackboardCarryTheHabits)
{
    DravonItemEntity& character = NewCharacter(2, 5, 7);
    m_component->m_coffeeRequirementFulfilled = false;
    DravonStimulantsInfo info;
    // Preset to the opposite of what the component holds, so that the true value checked below can
    // only come from the event writing the record.
    info.CigaretteRequirementFulfilled = false;
    character.SendGameEvent(DRAVON_EVENT_GET_STIMULANTS_INFO, &info, true);
    EXPECT_EQ(info.CoffeesPerDay, 2);
    EXPECT_EQ(info.CigarettesPerDay, 5);
    EXPECT_EQ(info.BoozeToBecomeDrunkard, 7);
    EXPECT_FALSE(info.CoffeeRequirementFulfilled);
    EXPECT_TRUE(info.CigaretteRequirementFulfilled);

    // "BoozePerDay" already holds a text: reported, the others written.
    character.GetAIBlackboard().GetObject<DravonStimulantsInfo>("BoozePerDay");
    LogCapture log;
    character.SendGameEvent(DRAVON_EVENT_ONSTARTAI, nullptr, true);
    EXPECT_EQ(character.GetAIBlackboard().GetInt("CoffesPerDay"), 2);
    EXPECT_EQ(character.GetAIBlackboard().GetInt("CigarettesPerDay"), 5);
    EXPECT_TRUE(log.Contains("AI blackboard type inconsistency for variable BoozePerDay")) << log.All();

    // Other kinds are ignored.
    Fill({.coffee = 1, .cigarettes = 1, .alcohol = 1});
    // The consume flag is on, so a kind wrongly treated as a drink would take the alcohol, and one
    // treated as coffee or a cigarette would take that piece. The sum of 3 catches each of these.
    for (const i32 kind : {0, 3, 8, -1})
        Hand(character, kind, 1, true, true);
    EXPECT_EQ(Count("Coffee") + Count("Cigarette") + Count("Alcohol"), 3);
    EXPECT_FALSE(character.HasTag("Drunk"));
}

// ---- The achievement, with the logged-in profile ----

class StimulantAchievement : public StimulantComponent
{
protected:
    // The order matters: the folder must exist before it is mounted, the worker runs before a
    // profile is added, and the profile is logged in and the store set before the achievement list
    // is built.
    void SetUp() override
    {
        StimulantComponent::SetUp();
        std::filesystem::create_directories(m_home.Path() + "/project");
        ASSERT_TRUE(FileSystem::Get().MountDirectory("project", (m_home.Path() + "/project").c_str()));
        ASSERT_TRUE(m_worker.Start());
        GamerProfile::SetSaveWorker(&m_worker);
        ASSERT_TRUE(GetDravonGameDelegate().AddProfile("Stimulated"));
        ASSERT_TRUE(GetDravonGameDelegate().LogIn("Stimulated", 0));
        GetDravonAchievementList().SetStoreService(&m_store);
        GetDravonAchievementList().BuildList();
    }
    // Undoes the setup mostly backwards: the list goes before its store, and the profiles are
    // closed while the worker still runs. The store and the worker are members of this fixture, so
    // the global pointers to them must be null before it is destroyed.
    void TearDown() override
    {
        GetDravonAchievementList().DestroyList();
        GetDravonAchievementList().SetStoreService(nullptr);
        GetDravonGameDelegate().CloseProfileList();
        m_worker.Stop();
        GamerProfile::SetSaveWorker(nullptr);
        StimulantComponent::TearDown();
    }

    // The scene only gets a pointer; the fixture keeps the entity in m_characters. Booze is -1, so
    // drinks play no part in the achievement tests.
    DravonItemEntity& NewDweller(i32 coffees, i32 cigarettes, const char* name)
    {
        DravonItemEntity& dweller = NewCharacter(coffees, cigarettes, -1, name);
        GetRunningDravonScene()->AddDweller(&dweller);
        return dweller;
    }
    static bool Unlocked() { return GetDravonAchievementList().IsUnlocked("STIMULANTS_FOR_ALL_DWELLERS"); }
    // Needs the login from SetUp, because the profile pointer is used without a check.
    static DravonAchievementProfileData& Progress()
    {
        return GetLoggedInDravonProfile()->GetAchievementProgress();
    }

    testsupport::TempHome m_home;
    BaseThread m_worker{kResourceManagerWorker};
    achievementtest::RecordingStore m_store;
};

TEST_F(StimulantAchievement, EveryDwellerWithANeedMetUnlocksItOnceAndNamesJoinTheListsOnce)
{
    // Marek needs both coffee and cigarettes, Ilse only coffee. The unlock therefore waits for
    // three names in total: two on the coffee list and one on the cigarette list.
    DravonItemEntity& marek = NewDweller(1, 1, "Marek");
    DravonItemEntity& ilse = NewDweller(2, 0, "Ilse");
    // Without a stimulant component a dweller does not count.
    auto plain = std::make_unique<DravonItemEntity>();
    GetRunningDravonScene()->AddDweller(plain.get());
    Fill({.coffee = 10, .cigarettes = 10});

    Hand(marek, STIMULANT_COFFEE, 1);
    Hand(marek, STIMULANT_COFFEE, 1);
    EXPECT_EQ(Progress().m_dwellersCoffeStimulants.Size(), 1) << "a name joins once";
    Hand(marek, STIMULANT_CIGARETTE, 1);
    EXPECT_FALSE(Unlocked()) << "Ilse still waits for her coffee";
    // Ilse wants 0 cigarettes a day, so her piece adds no name and the list keeps only Marek's.
    Hand(ilse, STIMULANT_CIGARETTE, 1);
    EXPECT_EQ(Progress().m_dwellersCigaretteStimulants.Size(), 1) << "Ilse does not smoke";
    EXPECT_FALSE(Unlocked());
    Hand(ilse, STIMULANT_COFFEE, 0);
    EXPECT_FALSE(Unlocked()) << "a handout of none meets nothing";
    // One coffee is enough although Ilse wants two a day: a name joins once something was handed
    // out, not when the daily number is reached.
    Hand(ilse, STIMULANT_COFFEE, 1);
    EXPECT_TRUE(Unlocked());
    ASSERT_EQ(Progress().m_dwellersCoffeStimulants.Size(), 2);
    EXPECT_STREQ(Progress().m_dwellersCoffeStimulants[0].c_str(), "Marek");
    EXPECT_STREQ(Progress().m_dwellersCoffeStimulants[1].c_str(), "Ilse");
    EXPECT_EQ(m_store.CountCalls("SetAchievement STIMULANTS_FOR_ALL_DWELLERS"), 1);
    Hand(ilse, STIMULANT_COFFEE, 1);
    EXPECT_EQ(m_store.CountCalls("SetAchievement STIMULANTS_FOR_ALL_DWELLERS"), 1) << "unlocked once";
}

TEST_F(StimulantAchievement, AShelterWhereNobodyNeedsAnythingEarnsNothing)
{
    // With 0 coffees and -1 cigarettes there is no need to meet, so a check that merely looked for
    // unmet needs would unlock at once. The coffee handed out below must not count either.
    DravonItemEntity& abstainer = NewDweller(0, -1, "Marek");
    Fill({.coffee = 2});
    Hand(abstainer, STIMULANT_COFFEE, 1);
    EXPECT_FALSE(Unlocked());
}

// ---- The Shelter's dwellers, from the project's sample data ----

class SampleDwellerHabits : public SampleSceneFixture
{
};

TEST_F(SampleDwellerHabits, ASampleDwellerWantsCoffeeAndCigarettesAndTellsHisTreeSo)
{
    // The entity is created from its sample definition, so the habits checked below come from that
    // data and not from a config built in the test. A failed creation stops at the assertion and
    // prints the captured log.
    DravonGameEntity* dweller = DravonGameEntity::From(
        Manager.CreateEntityInGame("Characters/DwellerEntity", nullptr, Matrix::ONE, 0));
    ASSERT_NE(dweller, nullptr) << m_log.All();
    m_scene->AddEntity(dweller);
    DravonStimulantsInfo info;
    dweller->SendGameEvent(DRAVON_EVENT_GET_STIMULANTS_INFO, &info, true);
    EXPECT_EQ(info.CoffeesPerDay, 1);
    EXPECT_EQ(info.CigarettesPerDay, 2);
    EXPECT_EQ(info.BoozeToBecomeDrunkard, 3);
    EXPECT_TRUE(info.CoffeeRequirementFulfilled);
    EXPECT_TRUE(info.CigaretteRequirementFulfilled);
    // The test sends no event to start the AI, so creating the dweller or adding it to the scene
    // must already have filled the blackboard.
    EXPECT_EQ(dweller->GetAIBlackboard().GetInt("CigarettesPerDay"), 2);
    EXPECT_EQ(dweller->GetAIBlackboard().GetInt("BoozePerDay"), 3);
    EXPECT_EQ(dweller->GetAIBlackboard().GetInt("CoffesPerDay"), 1);
    EXPECT_FALSE(dweller->HasTag("Drunkard"));
}
} // namespace stimulantcomponenttest

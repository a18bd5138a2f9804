// A trader's side of a deal: what each item is worth, the verdicts on an item
// and on a whole offer by grades, opening and closing a trade (the result on
// the blackboard, the script hooks, the diary entry), the client's price
// factor, and what the trader does on death. The trader's script class runs
// in the real script host; the lines come from a real string manager.
#include "../../ScratchStringManager.h"
#include "core/random/RandomMWC.h"
#include "game/config/DravonTradingConfig.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEventPayloads.h"
#include "game/items/trading/DravonNPCRequestComponent.h"
#include "game/items/trading/DravonTradingClientComponent.h"
#include "game/items/trading/DravonTradingComponent.h"
#include "game/items/trading/DravonTradingEventPayloads.h"
#include "game/script/GameScriptPackage.h"
#include "game/story/DravonDiary.h"
#include "game/story/entries/DravonDiaryCharacterEntries.h"
#include "localization/tree/GameStringGroup.h"
#include "script/LuaWrapper.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tradingdealstest
{
inline NameString N(const char* text)
{
    return NameString(text);
}

// The price rule written out once more, as a player would work it out:
// hundredths first, then the client's factor, then the condition.
double ExpectedValue(double factor, double price, double base, double client, double condition)
{
    // Adding 0.5 before the floor rounds half up. With 0.87 x 1.3 x 7 = 7.917 the floor gets 792.2
    // and gives 7.92; a client at 1.2 then pays 9.504, which is not rounded again.
    double value = std::floor(100.0 * factor * price * base + 0.5) * 0.01 * client;
    // A negative condition means that none applies, so the full price stands. From 0 to 1 the
    // share runs from 0.2 to 1, so even a piece at condition 0 keeps a fifth of its price.
    if (condition >= 0.0)
        value *= 0.8 * condition + 0.2;
    return value;
}

// "Pedlar": buys tins and medicine (medicine is important), refuses an offer
// whose balance is at most -10, takes one up to 0 fairly and above that
// gladly. Each speech key names one string, so a pick is that key.
void FillPedlarRecord(DravonTraderConfig& record)
{
    record.m_name = N("Pedlar");
    record.m_stringName = N("Trade/PedlarName");
    record.m_greetingsSpeech = N("Trade/Greeting");
    record.m_emptyTableSpeech = N("Trade/EmptyTable");
    record.m_noTraderOfferSpeech = N("Trade/Gift");
    record.m_noPlayerOfferSpeech = N("Trade/NoPlayerOffer");
    // The thresholds are upper bounds and must stay in rising order, since a verdict takes the
    // first one at or above the balance. A balance of -5 passes -10 and stops at 0, which is the
    // fair grade.
    const std::pair<i32, const char*> offerGrades[] = {{-10, "Trade/Refuse"}, {0, "Trade/Fair"}, {1000, "Trade/Glad"}};
    // The sign decides the deal: the offer tests expect -1 to refuse, and 0 and 1 to accept.
    const i32 gradeOf[] = {-1, 0, 1};
    for (i32 i = 0; i < 3; ++i)
    {
        DravonTradingGrade grade;
        grade.m_treshold = offerGrades[i].first;
        grade.m_grade = gradeOf[i];
        grade.m_speech = N(offerGrades[i].second);
        record.m_offerGrades.Add(grade);
    }
    // These grades judge the trader's own goods one at a time. They set no m_grade because an item
    // verdict is answered with a value and a speech, not with an acceptance.
    for (const auto& [treshold, speech] : {std::pair<i32, const char*>{5, "Trade/Cheap"}, {50, "Trade/Dear"}})
    {
        DravonTradingGrade grade;
        grade.m_treshold = treshold;
        grade.m_speech = N(speech);
        record.m_offeredItemGrades.Add(grade);
    }
    // A single grade is enough for the player's goods: a value up to 5 meets it, and a higher one
    // falls back to it as the last in the list.
    DravonTradingGrade junk;
    junk.m_treshold = 5;
    junk.m_speech = N("Trade/Junk");
    record.m_acceptedItemGrades.Add(junk);
}

// Records the result code the trader's script class hears, and its set-up.
constexpr const char* kTraderScript = "calls = {}\n"
                                      "function TestTrader:SetupTrader() calls[#calls + 1] = 'setup' end\n"
                                      "function TestTrader:EndTrading(code) calls[#calls + 1] = 'end ' .. code end\n";

// Each test starts with a "Pedlar" trader and a "Dweller", no trade open, and works mostly by
// sending events to the trader's entity and reading back the payload, the blackboard, the log or
// the script's calls. The item, trader and diary data, the random generator and the Lua state are
// global, so SetUp fills them and TearDown puts them back.
class TraderDeals : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The order matters: the script text adds functions to TestTrader, so that class must be
        // registered first, and both must be in place before MakeTrader builds a component that
        // calls them.
        ASSERT_TRUE(g_luaWrapper.Init());
        OpenGameScriptPackage(g_luaWrapper.GetState());
        g_luaWrapper.RegisterClass("TestTrader", "DravonComponent");
        ASSERT_TRUE(g_luaWrapper.ExecuteString(kTraderScript));
        // Kept so that TearDown can put the generator back; otherwise numbers drawn in these tests
        // would shift the sequence that later tests see.
        ReadRandomMWCSeed(m_seedZ, m_seedW);
        GetDravonDiary().Clear();

        ASSERT_TRUE(m_strings.IsMounted());
        // The record's keys have the form "Trade/Greeting", so each name added to this group must
        // match the part of a key after the slash.
        GameStringGroup* trade = m_strings.Manager().GetRootGroup()->AddGroup("Trade");
        for (const char* line : {"PedlarName", "Greeting", "EmptyTable", "Gift", "NoPlayerOffer", "Refuse", "Fair",
                                 "Glad", "Cheap", "Dear", "Junk"})
            trade->AddString(line);

        DynarraySafe<DravonItemElementConfig>& items = GetDravonItemConfig().GetEntries();
        items.Free();
        Define("Tins", 10.0f);
        Define("Bandage", 2.5f);
        Define("Medicine", 20.0f);
        // The one definition with hit points. They turn a piece's wear into a condition: a knife
        // with 50 of 100 left counts as 0.5.
        Define("Knife", 8.0f, 100.0f);

        GetDravonTradingConfig().Reset();
        // A second trader like the first, without any grades.
        DynarraySafe<DravonTraderConfig>& traders = GetDravonTradingConfig().m_entries;
        // Both entries must exist before they are filled by index. Entry 0 stays the Pedlar, and
        // tests that alter his record in place rely on that.
        traders.Grow(2, true);
        FillPedlarRecord(traders[0]);
        FillPedlarRecord(traders[1]);
        // The lookup goes by m_name, so this copy needs its own; it keeps the Pedlar's greeting
        // and other speeches.
        traders[1].m_name = N("Silent");
        traders[1].m_offerGrades.Free();
        traders[1].m_offeredItemGrades.Free();
        traders[1].m_acceptedItemGrades.Free();

        m_dweller = NewEntity("Dweller");
        // Comes last because building the component already looks up its trader record and calls
        // the script's set-up.
        m_trader = MakeTrader("Pedlar");
    }

    void TearDown() override
    {
        // Entities go before configs, so that no component outlives the config that created it.
        // Lua is closed at the end, after the components bound to its class are gone.
        m_entities.clear();
        m_configs.clear();
        GetDravonTradingConfig().Reset();
        GetDravonItemConfig().GetEntries().Free();
        GetDravonDiary().Clear();
        SeedRandomMWC(m_seedZ, m_seedW);
        g_luaWrapper.Close();
    }

    static void Define(const char* name, float value, float hp = -1.0f)
    {
        DravonItemElementConfig definition;
        definition.m_name = N(name);
        definition.m_value = value;
        definition.m_hp = hp;
        GetDravonItemConfig().GetEntries().Add(definition);
    }

    DravonItemEntity* NewEntity(const char* name)
    {
        // The fixture owns the entity. The returned pointer survives growth of the vector, since
        // only the unique_ptr moves, and is valid until m_entities is cleared.
        auto entity = std::make_unique<DravonItemEntity>();
        entity->SetName(name);
        m_entities.push_back(std::move(entity));
        return m_entities.back().get();
    }

    // A trader entity named after its record, whose component is returned.
    template <class Component = DravonTradingComponent, class Config = DravonTradingComponentConfig>
    Component* MakeTrader(const char* record)
    {
        auto config = std::make_unique<Config>();
        config->m_traderName = N(record);
        // Name and script class must be set before CreateComponent, which builds the component
        // from them.
        config->SetLuaClassName("TestTrader");
        // The cast is unchecked, so Component must be the type that Config creates; pass the two
        // template arguments as a matching pair.
        auto* component = static_cast<Component*>(config->CreateComponent(0));
        // From here on Open and the tests' events go to this newest trader. m_trader is not
        // touched, so the caller has to assign the returned component to keep the two in step.
        m_traderEntity = NewEntity(record);
        m_traderEntity->AddComponent(component);
        m_configs.push_back(std::move(config));
        return component;
    }

    // The dweller pays `multiplier` times a price.
    void GiveClientFactor(float multiplier)
    {
        // Acts on whichever entity m_dweller points at. Call it once per dweller and before Open:
        // the trader applies the factor only while that dweller is its client.
        auto config = std::make_unique<DravonTradingClientComponentConfig>();
        config->m_priceMultiplier = multiplier;
        m_dweller->AddComponent(config->CreateComponent(0));
        m_configs.push_back(std::move(config));
    }

    // The dweller starts trading (the trader's open event).
    void Open(i32 eventId = DRAVON_EVENT_TRADE)
    {
        // The request lives only for this call, while the dweller and the stock it points at
        // belong to the fixture and stay valid as long as the trade is open.
        DravonTradeRequest request;
        request.Partner = m_dweller;
        request.PartnerInventory = &m_playerStock;
        m_traderEntity->SendGameEvent(eventId, &request, true);
    }

    DravonTraderItemValue& Value(const char* name, float sell, float buy, float price, float base)
    {
        // An existing record is reused and its four numbers overwritten, so a test can price the
        // same item again without adding a second record.
        DravonTraderItemValue* value = m_trader->FindValue(N(name));
        if (value == nullptr)
            value = m_trader->AddValue(N(name), base);
        value->SellMultiplier = sell;
        value->BuyMultiplier = buy;
        value->PriceMultiplier = price;
        value->BaseValue = base;
        return *value;
    }

    // The trader buys tins at their Value and medicine as an important item;
    // sells bandages at 5 and tins at 10 a piece.
    void PriceTheStock()
    {
        // Medicine stands in both lists: the first gives it a worth when the player offers it, the
        // second changes the result code of a deal. Bandages are in neither, so the trader sells
        // them at 2 x 2.5 = 5 but counts the player's as 0.
        m_trader->GetAcceptedItemNames().Add(N("Tins"));
        m_trader->GetAcceptedItemNames().Add(N("Medicine"));
        m_trader->GetImportantItemNames().Add(N("Medicine"));
        Value("Bandage", 2.0f, 1.0f, 1.0f, 2.5f);
        Value("Tins", 1.0f, 1.0f, 1.0f, 10.0f);
        Value("Medicine", 1.0f, 1.0f, 1.0f, 20.0f);
    }

    std::string ScriptCalls()
    {
        // Asks Lua for one result, which stays on the stack until the Pop below. The text is
        // copied into a std::string before that, as Lua may free it once it is popped. After an
        // opened and accepted trade it reads "setup, end 1".
        if (!g_luaWrapper.ExecuteString("return table.concat(calls, ', ')", 1))
            return "(no calls)";
        std::string text = g_luaWrapper.ToString(-1);
        g_luaWrapper.Pop(1);
        return text;
    }

    ScratchStringManager m_strings;
    // Declared before m_entities so that the entities are destroyed first here too, in the same
    // order as in TearDown.
    std::vector<std::unique_ptr<DravonComponentConfig>> m_configs;
    std::vector<std::unique_ptr<DravonItemEntity>> m_entities;
    // The dweller's inventory as named in the request. It stays empty, because the tests pass what
    // is on the table as separate offers.
    DravonInventoryContainer m_playerStock;
    DravonItemEntity* m_dweller = nullptr;
    // The entity of the latest MakeTrader call, which is where events are sent.
    DravonItemEntity* m_traderEntity = nullptr;
    // The component the tests question directly; it should belong to m_traderEntity.
    DravonTradingComponent* m_trader = nullptr;
    u32 m_seedZ = 0;
    u32 m_seedW = 0;
};

// One side's offer: `count` fresh pieces of each name, one stack each.
DravonInventoryContainer Offer(std::initializer_list<std::pair<const char*, i32>> counts)
{
    // A count of zero is passed on as it is, which the closing test uses to put an empty stack of
    // medicine on the table.
    DravonInventoryContainer offer;
    for (const auto& [name, count] : counts)
        offer.AddItems(N(name), count);
    return offer;
}

TEST_F(TraderDeals, TheTradersPricesAreRoundedToHundredthsBeforeTheClientsFactorAndScaledByCondition)
{
    // The row with condition 0.25 runs through all the steps: 1.1 x 0.5 x 3.33 = 1.8315 becomes
    // 1.83, the client's 0.75 makes it 1.3725, and 0.8 x 0.25 + 0.2 = 0.4 leaves 0.549. In the
    // last row 0.999 rounds up to 1.
    const struct
    {
        float sell, price, base, client, condition;
    } cases[] = {
        // 3.125 rounds to 3.13, and a client at 0.9 pays 2.817, not rounded.
        {1.25f, 1.0f, 2.5f, 0.9f, -1.0f},
        {1.0f, 1.0f, 10.0f, 1.0f, 0.5f},
        {1.0f, 1.0f, 10.0f, 1.0f, -1.0f},
        {1.0f, 1.0f, 10.0f, 1.0f, 0.0f},
        {0.87f, 1.3f, 7.0f, 1.2f, 1.0f},
        {1.1f, 0.5f, 3.33f, 0.75f, 0.25f},
        {2.0f, 1.5f, 0.333f, 1.0f, -1.0f},
    };
    for (const auto& c : cases)
    {
        // Each case needs a new dweller, or the factors of earlier cases would still hang on the
        // old one. Clearing leaves m_dweller and m_trader dangling, so both are assigned again
        // before use.
        m_entities.clear();
        m_configs.clear();
        m_dweller = NewEntity("Dweller");
        m_trader = MakeTrader("Pedlar");
        GiveClientFactor(c.client);
        Open();
        Value("Bandage", c.sell, 1.0f, c.price, c.base);
        const double expected = ExpectedValue(c.sell, c.price, c.base, c.client, c.condition);
        EXPECT_NEAR(m_trader->EvaluateItemValue(N("Bandage"), c.condition, true), expected, 1e-5)
            << "sell " << c.sell << ", price " << c.price << ", base " << c.base << ", client " << c.client
            << ", condition " << c.condition;
    }
    // Checks the helper itself against a number worked by hand. Without the rounding the result
    // would be 2.8125, and rounding after the factor would give 2.82.
    EXPECT_NEAR(ExpectedValue(1.25, 1.0, 2.5, 0.9, -1.0), 2.817, 1e-9);
    // The trader holds no record of knives: it cannot sell one.
    EXPECT_EQ(m_trader->EvaluateItemValue(N("Knife"), -1.0f, true), 0.0f);
}

TEST_F(TraderDeals, ThePlayersItemsAreWorthSomethingOnlyWhenTheTraderBuysThemAndPayNoClientFactor)
{
    // A factor other than 1 makes a mix-up visible: if it reached the player's goods, a tin would
    // be worth 5 and not 10.
    GiveClientFactor(0.5f);
    Open();
    m_trader->GetAcceptedItemNames().Add(N("Tins"));
    m_trader->GetAcceptedItemNames().Add(N("Knife"));
    // Accepted by name but without a definition or a value record, so there is no price to start
    // from and the worth is 0.
    m_trader->GetAcceptedItemNames().Add(N("Unknown"));
    // The record's buying factor is the one that counts for the player's goods. At condition 0.75
    // the share is 0.8 x 0.75 + 0.2 = 0.8, so the knife comes to 8.032.
    Value("Knife", 1.0f, 1.255f, 1.0f, 8.0f);
    const struct
    {
        const char* item;
        float condition;
        double expected;
    } cases[] = {
        // No record: the definition's Value, untouched by the client.
        {"Tins", -1.0f, 10.0},
        {"Tins", 0.5f, 6.0},
        // A record: 1.255 x 8 = 10.04.
        {"Knife", -1.0f, 10.04},
        {"Knife", 0.75f, 10.04 * 0.8},
        // Not bought, or not defined.
        {"Bandage", -1.0f, 0.0},
        {"Unknown", -1.0f, 0.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(m_trader->EvaluateItemValue(N(c.item), c.condition, false), c.expected, 1e-5)
            << c.item << " at " << c.condition;

    // Changes the Pedlar's record while his trade is open, and the next valuation already follows
    // it. Bandages are still missing from the accepted names and have no value record, so the
    // definition's 2.5 is the answer.
    GetDravonTradingConfig().m_entries[0].m_acceptsAllItems = true;
    EXPECT_NEAR(m_trader->EvaluateItemValue(N("Bandage"), -1.0f, false), 2.5, 1e-6) << "a trader who takes all";
}

TEST_F(TraderDeals, AnOfferIsJudgedByItsBalanceAgainstTheGrades)
{
    Open();
    PriceTheStock();
    // Goods of the same name on both sides cancel out before anything is priced: two tins against
    // three leave the trader one tin and two bandages, 10 + 10 = 20. Whether an offer is a gift
    // depends on the trader's side being empty, not on its worth: with three tins against two the
    // trader's side also comes to 0, yet the grades decide and the balance of 10 is answered
    // gladly.
    const struct
    {
        std::initializer_list<std::pair<const char*, i32>> player, trader;
        double playerValue, traderValue;
        bool accept;
        const char* speech;
    } cases[] = {
        {{}, {}, 0.0, 0.0, false, "Trade/EmptyTable"},
        {{}, {{"Bandage", 1}}, 0.0, 5.0, false, "Trade/NoPlayerOffer"},
        // A gift is taken whatever the grades.
        {{{"Tins", 1}}, {}, 10.0, 0.0, true, "Trade/Gift"},
        // Three tins against the trader's two: one counts for the player.
        {{{"Tins", 3}}, {{"Tins", 2}}, 10.0, 0.0, true, "Trade/Glad"},
        {{{"Tins", 2}}, {{"Tins", 3}, {"Bandage", 2}}, 0.0, 20.0, false, "Trade/Refuse"},
        // Around each threshold: -20, -10 refused; -5, 0 fair; 5 glad.
        {{{"Tins", 1}}, {{"Bandage", 6}}, 10.0, 30.0, false, "Trade/Refuse"},
        {{{"Tins", 1}}, {{"Bandage", 4}}, 10.0, 20.0, false, "Trade/Refuse"},
        {{{"Tins", 1}}, {{"Bandage", 3}}, 10.0, 15.0, true, "Trade/Fair"},
        {{{"Tins", 1}}, {{"Bandage", 2}}, 10.0, 10.0, true, "Trade/Fair"},
        {{{"Tins", 1}}, {{"Bandage", 1}}, 10.0, 5.0, true, "Trade/Glad"},
        // Beyond the last threshold the last grade holds.
        {{{"Medicine", 60}}, {{"Bandage", 1}}, 1200.0, 5.0, true, "Trade/Glad"},
        // Unwanted goods weigh nothing.
        {{{"Bandage", 4}}, {{"Bandage", 1}}, 0.0, 0.0, true, "Trade/Fair"},
    };
    for (const auto& c : cases)
    {
        DravonInventoryContainer player = Offer(c.player);
        DravonInventoryContainer trader = Offer(c.trader);
        DravonTradeOfferEvaluation query;
        query.PlayerOffer = &player;
        query.TraderOffer = &trader;
        // Starts as the opposite of the expected answer, so the check passes only if the trader
        // really wrote a verdict.
        query.Accept = !c.accept;
        // A new capture for each offer, so that the count below covers this evaluation alone.
        LogCapture log;
        m_traderEntity->SendGameEvent(DRAVON_EVENT_EVALUATETRADE, &query, true);
        char line[160];
        std::snprintf(line, sizeof(line),
                      "Trade:: Evaluating trade offer, inventoryOfferValue = %.3f, traderOfferValue = %.3f",
                      c.playerValue, c.traderValue);
        EXPECT_EQ(log.Count(line), 1) << c.speech << "\n" << log.All();
        EXPECT_EQ(query.Accept, c.accept) << line;
        EXPECT_STREQ(query.Speech.c_str(), c.speech) << line;
    }
}

TEST_F(TraderDeals, AWornStackIsValuedAtItsWorstPieceAndIsNotNettedAgainstTheOtherSide)
{
    Open();
    m_trader->GetAcceptedItemNames().Add(N("Knife"));
    Value("Knife", 1.0f, 1.0f, 1.0f, 8.0f);
    DravonInventoryContainer player;
    // Built by hand because Offer makes fresh pieces only. The stack starts with no pieces, so the
    // two entries below are the whole of it; the worse one, 50 of 100, sets the condition to 0.5.
    DravonInventoryElement worn(GetDravonItemConfig().FindEntry(N("Knife")), 0);
    worn.AddEntry(DravonInventoryElementEntry(50.0f));
    worn.AddEntry(DravonInventoryElementEntry(100.0f));
    player.AddItemsFromElement(worn);
    // The trader's own knife is fresh: it nets the player's worn pair down
    // to one, while the worn pair does not net the trader's knife.
    DravonInventoryContainer trader = Offer({{"Knife", 1}});
    DravonTradeOfferEvaluation query;
    query.PlayerOffer = &player;
    query.TraderOffer = &trader;
    LogCapture log;
    // Called directly and not through the event; the log line shows the two sums before any grade
    // is applied.
    m_trader->EvaluateTrade(query);
    // 8 x (0.8 x 0.5 + 0.2) = 4.8 for one knife; the trader's knife 8.
    EXPECT_EQ(log.Count("inventoryOfferValue = 4.800, traderOfferValue = 8.000"), 1) << log.All();
}

TEST_F(TraderDeals, AnItemVerdictTakesTheFirstGradeAtOrAboveTheValueAndTheLastBeyondThem)
{
    GiveClientFactor(1.0f);
    Open();
    PriceTheStock();
    // Set above the highest threshold of 50, so that the trader's knife lies beyond the grades and
    // must fall back to the last one.
    Value("Knife", 1.0f, 1.0f, 1.0f, 80.0f);
    // TradersItem picks both the price rule and the grade list. The trader's bandage is worth
    // exactly 5 and still meets the first threshold, while his tin at 10 moves on to the next. The
    // player's tin at condition 0 is worth 10 x 0.2 = 2.
    const struct
    {
        const char* item;
        bool tradersItem;
        float condition;
        float value;
        const char* speech;
    } cases[] = {
        {"Bandage", true, -1.0f, 5.0f, "Trade/Cheap"},
        {"Tins", true, -1.0f, 10.0f, "Trade/Dear"},
        {"Knife", true, -1.0f, 80.0f, "Trade/Dear"},
        {"Tins", false, 0.0f, 2.0f, "Trade/Junk"},
        {"Medicine", false, -1.0f, 20.0f, "Trade/Junk"},
    };
    for (const auto& c : cases)
    {
        DravonTradeItemEvaluation query;
        query.ItemName = N(c.item);
        query.TradersItem = c.tradersItem;
        query.Condition = c.condition;
        LogCapture log;
        m_traderEntity->SendGameEvent(DRAVON_EVENT_EVALUATETRADEITEM, &query, true);
        EXPECT_FLOAT_EQ(query.Value, c.value) << c.item;
        EXPECT_STREQ(query.Speech.c_str(), c.speech) << c.item;
        char line[96];
        std::snprintf(line, sizeof(line), "Trade:: Evaluating item %s, value = %.3f", c.item,
                      static_cast<double>(c.value));
        EXPECT_EQ(log.Count(line), 1) << log.All();
    }
}

TEST_F(TraderDeals, WithoutGradesTheValueIsAnsweredButNoVerdictIsWritten)
{
    // Moves m_traderEntity to the new trader as well, so Open and the events below reach Silent;
    // the Pedlar from SetUp stays idle.
    m_trader = MakeTrader("Silent");
    Open();
    PriceTheStock();
    DravonTradeItemEvaluation item;
    item.ItemName = N("Tins");
    item.TradersItem = true;
    // A marker that no grade uses, so a verdict written by mistake would show.
    item.Speech = N("unchanged");
    m_traderEntity->SendGameEvent(DRAVON_EVENT_EVALUATETRADEITEM, &item, true);
    EXPECT_FLOAT_EQ(item.Value, 10.0f);
    EXPECT_STREQ(item.Speech.c_str(), "unchanged");

    DravonInventoryContainer player = Offer({{"Tins", 1}});
    DravonInventoryContainer trader;
    DravonTradeOfferEvaluation offer;
    offer.PlayerOffer = &player;
    offer.TraderOffer = &trader;
    offer.Speech = N("unchanged");
    LogCapture log;
    m_traderEntity->SendGameEvent(DRAVON_EVENT_EVALUATETRADE, &offer, true);
    // The offer is still evaluated and logged; only the answer is left out for want of grades.
    EXPECT_EQ(log.Count("Trade:: Evaluating trade offer"), 1);
    EXPECT_FALSE(offer.Accept) << "not even a gift is answered";
    EXPECT_STREQ(offer.Speech.c_str(), "unchanged");
}

TEST_F(TraderDeals, OutsideATradeTheVerdictsWriteNothingAndValuesTakeNoClientFactor)
{
    GiveClientFactor(0.5f);
    PriceTheStock();
    EXPECT_EQ(m_trader->GetClient(), nullptr);
    EXPECT_FLOAT_EQ(m_trader->GetClientPriceMultiplier(), 1.0f);
    // The dweller already has his factor of 0.5, but he is not the client yet, so the bandage
    // costs the full 2 x 2.5 = 5.
    EXPECT_FLOAT_EQ(m_trader->EvaluateItemValue(N("Bandage"), -1.0f, true), 5.0f);

    DravonTradeItemEvaluation item;
    item.ItemName = N("Bandage");
    item.TradersItem = true;
    // A price cannot be negative here, so finding -3 again proves that the query was not answered,
    // not even with 0.
    item.Value = -3.0f;
    DravonInventoryContainer player = Offer({{"Tins", 1}});
    DravonTradeOfferEvaluation offer;
    offer.PlayerOffer = &player;
    offer.Speech = N("unchanged");
    LogCapture log;
    m_traderEntity->SendGameEvent(DRAVON_EVENT_EVALUATETRADEITEM, &item, true);
    m_traderEntity->SendGameEvent(DRAVON_EVENT_EVALUATETRADE, &offer, true);
    EXPECT_FLOAT_EQ(item.Value, -3.0f);
    EXPECT_TRUE(item.Speech.IsEmpty());
    EXPECT_FALSE(offer.Accept);
    EXPECT_STREQ(offer.Speech.c_str(), "unchanged");
    // Not even the evaluation lines appear, so the events are turned away before anything is
    // worked out.
    EXPECT_EQ(log.Count("Trade::"), 0) << log.All();

    // In a trade the same dweller pays half.
    Open();
    EXPECT_FLOAT_EQ(m_trader->GetClientPriceMultiplier(), 0.5f);
    EXPECT_FLOAT_EQ(m_trader->EvaluateItemValue(N("Bandage"), -1.0f, true), 2.5f);
}

TEST_F(TraderDeals, TheClientAnswersItsFactorInTheFloatSlotOrThePayload)
{
    GiveClientFactor(0.8f);
    Dynarray<float> answers;
    float query = 1.0f;
    // With a list for the answers the factor goes there, and the call returns how many components
    // answered. Without the list, as in the second call, it overwrites the payload's 1.0.
    EXPECT_EQ(m_dweller->SendGameEventWithFloatResults(DRAVON_EVENT_GETTRADECLIENTDATA, &query, &answers, false),
              1u);
    ASSERT_EQ(answers.Size(), 1);
    EXPECT_FLOAT_EQ(answers[0], 0.8f);
    EXPECT_FLOAT_EQ(query, 1.0f) << "the slot, not the payload";
    m_dweller->SendGameEvent(DRAVON_EVENT_GETTRADECLIENTDATA, &query, false);
    EXPECT_FLOAT_EQ(query, 0.8f);

    // Without a config there is no multiplier to read, and the component falls back to 1.
    DravonTradingClientComponent bare(nullptr);
    EXPECT_FLOAT_EQ(bare.GetPriceMultiplier(), 1.0f);
    // A dweller without the component pays the full price.
    DravonItemEntity* other = NewEntity("Other");
    // Open sends whoever m_dweller points at, so this makes the newcomer the client in place of
    // the dweller with the 0.8 factor.
    m_dweller = other;
    Open();
    EXPECT_FLOAT_EQ(m_trader->GetClientPriceMultiplier(), 1.0f);
}

TEST_F(TraderDeals, OpeningSetsTheClientAndTheRunningStateAndAsksForThePanel)
{
    EXPECT_EQ(ScriptCalls(), "setup");
    // The call log is shared by the whole process, so it is emptied here to make the count of one
    // below mean this opening alone.
    ClearGameSystemCalls();
    Open();
    EXPECT_EQ(m_trader->GetClient(), m_dweller);
    AIBlackboard& blackboard = m_traderEntity->GetAIBlackboard();
    const DravonNPCRequestState* state = GetNPCRequestStateVariable(blackboard);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->inProgress, 1);
    EXPECT_EQ(state->finished, 0);
    EXPECT_TRUE(blackboard.GetBool(kBlackboardWasNPCRequest));
    const Dynarray<const char*>& calls = GetGameSystemCalls();
    ASSERT_EQ(calls.Size(), 1);
    EXPECT_STREQ(calls[0], "DravonGameDelegate::OpenUIPanel");
    // The variable itself is missing, which differs from a stored 0: that is the code of a refused
    // trade.
    EXPECT_EQ(blackboard.FindVariable(kBlackboardLastNPCRequestResult), nullptr) << "no result before a close";
}

TEST_F(TraderDeals, EachKindOfTraderOpensOnlyOnItsOwnEvent)
{
    const struct
    {
        bool request;
        i32 eventId;
        bool opens;
    } cases[] = {
        {false, DRAVON_EVENT_TRADE, true},
        {false, DRAVON_EVENT_NPCREQUEST, false},
        {true, DRAVON_EVENT_NPCREQUEST, true},
        {true, DRAVON_EVENT_TRADE, false},
    };
    for (const auto& c : cases)
    {
        // A new trader for each case, since a client left over from the case before would look
        // like an opening. The request component derives from the trading one, so both kinds fit
        // in m_trader.
        m_trader = c.request ? MakeTrader<DravonNPCRequestComponent, DravonNPCRequestComponentConfig>("Pedlar")
                             : MakeTrader("Pedlar");
        Open(c.eventId);
        EXPECT_EQ(m_trader->GetClient() != nullptr, c.opens) << "request " << c.request << ", event " << c.eventId;
    }
}

TEST_F(TraderDeals, ClosingWritesTheResultCodeEndsTheRequestAndTellsTheScript)
{
    // The script and the blackboard must agree on the code: 0 for a refused offer, 1 for an
    // accepted one, and 4 when an accepted offer holds at least one piece of an important item.
    const struct
    {
        bool accepted;
        std::initializer_list<std::pair<const char*, i32>> player;
        i32 code;
    } cases[] = {
        {false, {{"Medicine", 1}}, 0},
        {true, {{"Tins", 2}}, 1},
        {true, {{"Medicine", 1}, {"Tins", 1}}, 4},
        // A refused offer of the important item is still refused.
        {false, {{"Medicine", 2}}, 0},
        // An empty stack of the important item does not count.
        {true, {{"Medicine", 0}, {"Tins", 1}}, 1},
    };
    for (const auto& c : cases)
    {
        m_trader = MakeTrader("Pedlar");
        // Run after MakeTrader, whose set-up call has just been recorded; what remains to be heard
        // is the end of this trade.
        g_luaWrapper.ExecuteString("calls = {}");
        // The diary would otherwise still hold the fulfilled requests of earlier cases, and the
        // count below would grow from case to case.
        GetDravonDiary().Clear();
        Open();
        PriceTheStock();
        DravonInventoryContainer player = Offer(c.player);
        DravonInventoryContainer trader;
        DravonTradeEnd end;
        end.PlayerOffer = &player;
        end.TraderOffer = &trader;
        end.Accepted = c.accepted;
        m_traderEntity->SendGameEvent(DRAVON_EVENT_ENDTRADING, &end, true);

        AIBlackboard& blackboard = m_traderEntity->GetAIBlackboard();
        const i32* result = GetNPCRequestResultVariable(blackboard);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(*result, c.code);
        EXPECT_EQ(GetNPCRequestStateVariable(blackboard)->finished, 1);
        EXPECT_EQ(m_trader->GetClient(), nullptr);
        EXPECT_EQ(ScriptCalls(), "end " + std::to_string(c.code));
        // The diary records a request only when the offer was accepted, whatever the code; a
        // refusal leaves no entry.
        DynarraySafe<const DravonDiaryEntry*> fulfilled;
        GetDravonDiary().GetEntriesOfClass(fulfilled, DravonDiaryEntryRequestFulfilled::kRTTIClassName);
        EXPECT_EQ(fulfilled.Size(), c.accepted ? 1 : 0) << "code " << c.code;
    }
}

TEST_F(TraderDeals, ABlackboardVariableOfAnotherTypeIsLoggedAndLeftAlone)
{
    AIBlackboard& blackboard = m_traderEntity->GetAIBlackboard();
    // Integers are planted under names for which the trader uses other types. The first is met on
    // closing and the second on opening, so each message is expected once.
    blackboard.SetInt(kBlackboardLastNPCRequestResult, 7);
    blackboard.SetInt(kBlackboardWasNPCRequest, 3);
    LogCapture log;
    Open();
    DravonInventoryContainer player = Offer({{"Tins", 1}});
    DravonTradeEnd end;
    end.PlayerOffer = &player;
    end.Accepted = true;
    m_traderEntity->SendGameEvent(DRAVON_EVENT_ENDTRADING, &end, true);
    EXPECT_EQ(log.Count("AI blackboard type inconsistency for variable WasNPCRequest"), 1) << log.All();
    EXPECT_EQ(log.Count("AI blackboard type inconsistency for variable LastNPCRequestResult"), 1) << log.All();
    // An accepted deal would have stored 1, so the 7 shows that the mismatched variable was not
    // overwritten.
    EXPECT_EQ(blackboard.GetInt(kBlackboardLastNPCRequestResult), 7);
    // The rest of the close still happens.
    EXPECT_EQ(GetNPCRequestStateVariable(blackboard)->finished, 1);
    EXPECT_EQ(ScriptCalls(), "setup, end 1");
}

TEST_F(TraderDeals, TradeDataNamesTheTraderGreetsAndHandsOverTheStockAndWants)
{
    // No trade is opened here: the name, the greeting and the stock are answered without a client.
    PriceTheStock();
    DravonTradeDataQuery query;
    m_traderEntity->SendGameEvent(DRAVON_EVENT_GETTRADEDATA, &query, true);
    EXPECT_STREQ(query.TraderStringName.c_str(), "Trade/PedlarName");
    EXPECT_STREQ(query.Greeting.c_str(), "Trade/Greeting");
    // The address is compared, not the contents: the query gets the trader's own inventory and not
    // a copy, so later changes to the stock show through it.
    EXPECT_EQ(query.TradingInventory.Get(), &m_trader->GetTradingInventory());
    ASSERT_NE(query.AcceptedItemNames, nullptr);
    EXPECT_EQ(query.AcceptedItemNames->Size(), 2);
}

TEST_F(TraderDeals, ANameWithoutARecordIsLoggedAndTheTraderAnswersNothing)
{
    // Must exist before MakeTrader, because the missing record is reported while the component is
    // being built.
    LogCapture log;
    m_trader = MakeTrader("Nobody");
    EXPECT_EQ(log.Count("Trader with name: Nobody not found :<"), 1) << log.All();
    EXPECT_EQ(m_trader->GetTrader(), nullptr);
    EXPECT_EQ(m_trader->EvaluateItemValue(N("Tins"), -1.0f, true), 0.0f);
    Open();
    DravonTradeDataQuery data;
    DravonTradeItemEvaluation item;
    item.ItemName = N("Tins");
    // Shows that the query is left untouched; a trader with a record would write the value here.
    item.Value = -1.0f;
    DravonTradeOfferEvaluation offer;
    m_traderEntity->SendGameEvent(DRAVON_EVENT_GETTRADEDATA, &data, true);
    m_traderEntity->SendGameEvent(DRAVON_EVENT_EVALUATETRADEITEM, &item, true);
    m_traderEntity->SendGameEvent(DRAVON_EVENT_EVALUATETRADE, &offer, true);
    // The scene events normally rebuild and log the stock. Without a record they must do nothing,
    // which the missing "TRADER" lines below confirm.
    for (const i32 eventId : {DRAVON_EVENT_ONAFTERSCENEINIT, DRAVON_EVENT_ONAFTERFIRSTSCENEINIT,
                              DRAVON_EVENT_ONSPAWNEDONSCENE, DRAVON_EVENT_ONSPAWNEDONSCENEFROMSPAWNPOINT})
        m_traderEntity->SendGameEvent(eventId, nullptr, true);
    EXPECT_TRUE(data.TraderStringName.IsEmpty());
    EXPECT_EQ(data.TradingInventory.Get(), nullptr);
    EXPECT_FLOAT_EQ(item.Value, -1.0f);
    EXPECT_TRUE(offer.Speech.IsEmpty());
    // Neither the queries nor the scene events report the missing record again.
    EXPECT_EQ(log.Count("Trader with name"), 1) << "logged once";
    EXPECT_EQ(log.Count("TRADER"), 0);
}

TEST_F(TraderDeals, OnDeathATraderThatHoldsStockItselfLeavesItsGoodsLootable)
{
    // The tag decides: with it the three tins move into the entity's equipment, without it they
    // stay in the component's stock. The bandage that was in the equipment beforehand must survive
    // both ways.
    for (const bool tagged : {false, true})
    {
        m_trader = MakeTrader("Pedlar");
        if (tagged)
            m_traderEntity->AddTag(N(DravonTradingComponent::kTraderContainerTag));
        m_trader->GetItems().AddItems(N("Tins"), 3);
        m_traderEntity->GetEquipmentContainer().AddItems(N("Bandage"), 1);
        m_traderEntity->SendGameEvent(DRAVON_EVENT_DIE, nullptr, true);
        EXPECT_EQ(m_trader->GetItems().GetItemCount(N("Tins")), tagged ? 0 : 3);
        EXPECT_EQ(m_traderEntity->GetEquipmentContainer().GetItemCount(N("Tins")), tagged ? 3 : 0);
        EXPECT_EQ(m_traderEntity->GetEquipmentContainer().GetItemCount(N("Bandage")), 1);
    }
}
TEST_F(TraderDeals, AClosedTradeLeavesTheSoldGoodsAndKeepsTheBoughtOnesInTheTradersOwnStock)
{
    // The stock must be there before Open, which fills the trading inventory from it.
    m_trader->GetItems().AddItems(N("Bandage"), 2);
    Open();
    EXPECT_EQ(m_trader->GetTradingInventory().GetItemCount(N("Bandage")), 2) << "the panel shows the stock";
    DravonInventoryContainer player = Offer({{"Tins", 1}});
    DravonInventoryContainer trader = Offer({{"Bandage", 1}});
    DravonTradeEnd end;
    end.PlayerOffer = &player;
    end.TraderOffer = &trader;
    end.Accepted = true;
    m_traderEntity->SendGameEvent(DRAVON_EVENT_ENDTRADING, &end, true);
    // Of two bandages one was sold, and the tin taken in payment joins the same stock. The trading
    // inventory is emptied on closing, so later tests of the stock must look in GetItems.
    EXPECT_EQ(m_trader->GetItems().GetItemCount(N("Bandage")), 1);
    EXPECT_EQ(m_trader->GetItems().GetItemCount(N("Tins")), 1);
    EXPECT_TRUE(m_trader->GetTradingInventory().GetElements().IsEmpty());
    // The panel moves the player's side, not the trader.
    EXPECT_EQ(player.GetItemCount(N("Tins")), 1);
    EXPECT_EQ(*GetNPCRequestResultVariable(m_traderEntity->GetAIBlackboard()), 1);
}

TEST_F(TraderDeals, ASceneFirstVisitedRebuildsTheStockWithoutTradingBetweenVisits)
{
    // Ten a day would sell a tin for every day away; a first visit has none.
    GetDravonTradingConfig().m_entries[0].m_dailySellingValue = 10.0f;
    // -1 stands for no earlier visit, which holds because SetUp cleared the diary. It must not be
    // taken for a number of days in the daily trading.
    ASSERT_EQ(GetDravonDiary().GetDaysSinceLocationLastVisited(), -1);
    // Made after the record was changed, so that this trader is built with the daily selling value
    // in place.
    m_trader = MakeTrader("Pedlar");
    m_trader->GetItems().AddItems(N("Tins"), 5);
    LogCapture log;
    m_traderEntity->SendGameEvent(DRAVON_EVENT_ONAFTERSCENEINIT, nullptr, true);
    EXPECT_EQ(m_trader->GetItems().GetItemCount(N("Tins")), 5);
    EXPECT_EQ(m_trader->GetTradingInventory().GetItemCount(N("Tins")), 5);
    ASSERT_NE(m_trader->FindValue(N("Tins")), nullptr) << "prices are ready for the panel";
    EXPECT_TRUE(m_trader->ArePricesInitialised());
    // The stock, then the stock after each kind of trading between visits.
    std::vector<std::string> order;
    for (const LogCapture::Line& line : log.Snapshot())
    {
        // rfind with position 0 tests only the start of the line, so this keeps the headings and
        // drops the lines about single goods, which the test does not fix.
        if (line.text.rfind("TRADER", 0) == 0)
            order.push_back(line.text);
    }
    // Selling comes before buying, and both headings are logged even though no goods moved. The
    // accepted items and the values are listed only with the first stock.
    const std::vector<std::string> expected = {"TRADER OFFERED ITEMS",         "TRADER ACCEPTED ITEMS",
                                               "TRADER ITEM VALUES",           "TRADER:: After Side Selling:",
                                               "TRADER OFFERED ITEMS",         "TRADER:: After Side Buying:",
                                               "TRADER OFFERED ITEMS"};
    EXPECT_EQ(order, expected) << log.All();
}
} // namespace tradingdealstest

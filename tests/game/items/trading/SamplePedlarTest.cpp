// The sample pedlar's record as the data build converts it, with the sample
// items: how it judges whole offers by its grades (its own coffee against
// the player's, netted where both sides offer it), and the result every
// close leaves for the trees. The lines come from a real string manager.
#include "../../ScratchStringManager.h"
#include "../../config/ScratchCommonMount.h"
#include "game/config/DravonHeritageConfig.h"
#include "game/config/DravonTradingConfig.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEventPayloads.h"
#include "game/items/trading/DravonTradingComponent.h"
#include "game/items/trading/DravonTradingEventPayloads.h"
#include "game/story/DravonDiary.h"
#include "localization/tree/GameStringGroup.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>

namespace samplepedlartest
{
NameString N(const char* text)
{
    return NameString(text);
}

// `count` fresh pieces of each name, one stack each.
DravonInventoryContainer Offer(std::initializer_list<std::pair<const char*, i32>> counts)
{
    DravonInventoryContainer offer;
    for (const auto& [name, count] : counts)
        offer.AddItems(N(name), count);
    return offer;
}

class SamplePedlar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        {
            // The built sample is read, then its mount goes before the
            // string manager mounts its own folders.
            ScratchCommonMount common;
            ASSERT_TRUE(common.IsMounted());
            for (const char* source : {"HeritageConfig.bin.xml", "ItemConfig.bin.xml", "TradingConfig.bin.xml"})
                common.WriteBuiltSample(source);
            ASSERT_TRUE(GetDravonHeritageConfig().Load());
            ASSERT_TRUE(GetDravonItemConfig().Load());
            ASSERT_TRUE(GetDravonTradingConfig().Load());
        }
        m_strings = std::make_unique<ScratchStringManager>();
        ASSERT_TRUE(m_strings->IsMounted());
        GameStringGroup* pedlar = m_strings->Manager().GetRootGroup()->AddGroup("Trader")->AddGroup("Pedlar");
        for (const char* line : {"EmptyTable", "NoTraderOffer", "NoPlayerOffer", "Refuse", "Fair", "Generous"})
            pedlar->AddString(line);
        GetDravonDiary().Clear();

        m_config.m_traderName = N("Pedlar");
        m_trader = static_cast<DravonTradingComponent*>(m_config.CreateComponent(0));
        m_traderEntity.SetName("Pedlar");
        m_traderEntity.AddComponent(m_trader);
        m_dweller.SetName("Dweller");
        // The scene's preparation: the demand list and the prices.
        m_traderEntity.SendGameEvent(DRAVON_EVENT_ONAFTERSCENEINIT, nullptr, true);
    }
    void TearDown() override
    {
        m_strings.reset();
        GetDravonTradingConfig().Reset();
        DravonItemConfig& items = GetDravonItemConfig();
        items.Reset();
        items.m_minPowerLevelToRunForCrafting = DravonItemConfig().m_minPowerLevelToRunForCrafting;
        GetDravonHeritageConfig().Reset();
        GetDravonDiary().Clear();
    }

    void Open()
    {
        DravonTradeRequest request;
        request.Partner = &m_dweller;
        request.PartnerInventory = &m_playerStock;
        m_traderEntity.SendGameEvent(DRAVON_EVENT_TRADE, &request, true);
    }

    std::unique_ptr<ScratchStringManager> m_strings;
    DravonTradingComponentConfig m_config;
    DravonItemEntity m_traderEntity;
    DravonItemEntity m_dweller;
    DravonInventoryContainer m_playerStock;
    DravonTradingComponent* m_trader = nullptr;
};

// The pedlar pays 1.25 times the coffee's value of 3 (3.75) and, holding no
// coffee itself, asks its plain value (3) for its own; grades: a balance up
// to -10 refused, up to 0 fair, above it generous.
TEST_F(SamplePedlar, OffersAreJudgedByTheSampleGradesWithCoffeeOnBothSidesNetted)
{
    ASSERT_NE(GetDravonTradingConfig().FindTrader(N("Pedlar")), nullptr);
    Open();
    const struct
    {
        std::initializer_list<std::pair<const char*, i32>> player, trader;
        const char* values;
        bool accept;
        const char* speech;
    } cases[] = {
        {{}, {}, "0.000, traderOfferValue = 0.000", false, "Trader/Pedlar/EmptyTable"},
        {{}, {{"Coffee", 1}}, "0.000, traderOfferValue = 3.000", false, "Trader/Pedlar/NoPlayerOffer"},
        {{{"Coffee", 1}}, {}, "3.750, traderOfferValue = 0.000", true, "Trader/Pedlar/NoTraderOffer"},
        // Three tins of coffee against the pedlar's two: one counts, for the player.
        {{{"Coffee", 3}}, {{"Coffee", 2}}, "3.750, traderOfferValue = 0.000", true, "Trader/Pedlar/Generous"},
        // Around -10: -12 refused, -9 fair.
        {{{"Coffee", 1}}, {{"Coffee", 5}}, "0.000, traderOfferValue = 12.000", false, "Trader/Pedlar/Refuse"},
        {{{"Coffee", 2}}, {{"Coffee", 5}}, "0.000, traderOfferValue = 9.000", true, "Trader/Pedlar/Fair"},
        // Around 0: an even swap is fair.
        {{{"Coffee", 2}}, {{"Coffee", 2}}, "0.000, traderOfferValue = 0.000", true, "Trader/Pedlar/Fair"},
        // Up to 20 and beyond it: the last grade.
        {{{"Coffee", 6}}, {{"Coffee", 1}}, "18.750, traderOfferValue = 0.000", true, "Trader/Pedlar/Generous"},
        {{{"Coffee", 9}}, {{"Coffee", 1}}, "30.000, traderOfferValue = 0.000", true, "Trader/Pedlar/Generous"},
        // Jewellery is not among what it buys: worth nothing to it.
        {{{"Jewellery", 2}}, {{"Coffee", 4}}, "0.000, traderOfferValue = 12.000", false, "Trader/Pedlar/Refuse"},
    };
    for (const auto& c : cases)
    {
        DravonInventoryContainer player = Offer(c.player);
        DravonInventoryContainer trader = Offer(c.trader);
        DravonTradeOfferEvaluation query;
        query.PlayerOffer = &player;
        query.TraderOffer = &trader;
        query.Accept = !c.accept;
        LogCapture log;
        m_traderEntity.SendGameEvent(DRAVON_EVENT_EVALUATETRADE, &query, true);
        const std::string line = std::string("inventoryOfferValue = ") + c.values;
        EXPECT_EQ(log.Count(line), 1) << c.speech << "\n" << log.All();
        EXPECT_EQ(query.Accept, c.accept) << line;
        EXPECT_STREQ(query.Speech.c_str(), c.speech) << line;
    }
}

// Coffee is the pedlar's important item: a deal that brings it leaves 4,
// any other accepted deal 1, a refused one 0.
TEST_F(SamplePedlar, EveryCloseLeavesTheResultTheTreesRead)
{
    const struct
    {
        bool accepted;
        std::initializer_list<std::pair<const char*, i32>> player;
        i32 result;
    } cases[] = {
        {true, {{"Coffee", 1}}, 4},
        {true, {{"Jewellery", 1}}, 1},
        {false, {{"Coffee", 2}}, 0},
    };
    for (const auto& c : cases)
    {
        Open();
        DravonInventoryContainer player = Offer(c.player);
        DravonInventoryContainer trader;
        DravonTradeEnd end;
        end.PlayerOffer = &player;
        end.TraderOffer = &trader;
        end.Accepted = c.accepted;
        m_traderEntity.SendGameEvent(DRAVON_EVENT_ENDTRADING, &end, true);
        const i32* result = GetNPCRequestResultVariable(m_traderEntity.GetAIBlackboard());
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(*result, c.result) << "accepted " << c.accepted;
    }
    // The jewellery it was given stays with it, out of its offer.
    EXPECT_EQ(m_traderEntity.GetInventoryContainer().GetItemCount(N("Jewellery")), 1);
    EXPECT_EQ(m_trader->GetItems().GetItemCount(N("Jewellery")), 0);
}
} // namespace samplepedlartest

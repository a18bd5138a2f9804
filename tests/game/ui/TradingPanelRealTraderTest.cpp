// The trading panel opened by a real trader (DravonTradingComponent) on its
// own trade event: its valuation grays nothing it buys, its verdict follows
// every change, and the trade books both sides.
#include "TradingPanelFixture.h"
#include "game/config/DravonTradingConfig.h"
#include "game/items/DravonItemEventPayloads.h"

#include <gtest/gtest.h>

namespace tradingpanel
{
// Plays one whole trade against a DravonTradingComponent built from a trader record, not against
// the scripted trader alone. SetUp writes the record into the global trading config, creates the
// component from a config of the same name and adds it to the pedlar. The test then sends the
// trade event, moves pieces one at a time, reads the verdict after the moves and checks both real
// containers once the button is clicked. The config is shared state, so it is emptied before the
// record is added and again in TearDown.
class TradingPanelRealTrader : public TradingPanelTest
{
protected:
    void SetUp() override
    {
        TradingPanelTest::SetUp();
        Define("Wood", 10).m_value = 2.0f;
        // Buys anything; refuses a balance of -10 or worse.
        GetDravonTradingConfig().Reset();
        DynarraySafe<DravonTraderConfig>& traders = GetDravonTradingConfig().m_entries;
        DravonTraderConfig& record = traders[traders.Grow(1, true)];
        record.m_name = N("Tester");
        record.m_acceptsAllItems = true;
        // A single Wood is worth 2, so as a gift it leaves a balance of +2, above the -10 step,
        // and passes. With the Pistol at 30 on the other side the balance is 2 - 30 = -28, which
        // falls under the -10 step with its grade of -1 and is refused.
        for (const auto& [treshold, grade] : {std::pair<i32, i32>{-10, -1}, {1000, 0}})
        {
            DravonTradingGrade entry;
            entry.m_treshold = treshold;
            entry.m_grade = grade;
            record.m_offerGrades.Add(entry);
        }
        m_config.m_traderName = N("Tester");
        m_real = static_cast<DravonTradingComponent*>(m_config.CreateComponent(0));
        m_traderEntity->AddComponent(m_real);
        m_real->GetItems().AddItems(N("Pistol"), 1);
        m_real->AddValue(N("Pistol"), 30.0f);
    }
    void TearDown() override
    {
        TradingPanelTest::TearDown();
        GetDravonTradingConfig().Reset();
    }

    DravonTradingComponentConfig m_config;
    DravonTradingComponent* m_real = nullptr;
};

TEST_F(TradingPanelRealTrader, OpensOnTheTradeEventJudgesEachChangeAndBooksBothSides)
{
    Put(Backpack(), {{"Wood", 5}});
    DravonTradeRequest request;
    request.Partner = m_ada;
    request.PartnerInventory = &Backpack();
    // The scripted trader sits on the same entity, but its handler has no case for this event, so
    // the panel that opens is the work of m_real.
    m_traderEntity->SendGameEvent(DRAVON_EVENT_TRADE, &request, false);
    ASSERT_EQ(Screen().GetActivePanelName(), N("Trading"));
    Tick();
    EXPECT_EQ(Cells(Grid(DravonUIPanelTrading::kPlayerGrid)), std::vector<std::string>{"Wood:5"});
    EXPECT_EQ(Cells(Grid(DravonUIPanelTrading::kTraderGrid)), std::vector<std::string>{"Pistol:1"});
    EXPECT_FALSE(Trading().IsOfferAcceptable()) << "an empty table";

    MoveOne(DravonUIPanelTrading::kPlayerGrid, "Wood");
    EXPECT_TRUE(Trading().IsOfferAcceptable()) << "a gift";
    MoveOne(DravonUIPanelTrading::kTraderGrid, "Pistol");
    EXPECT_FALSE(Trading().IsOfferAcceptable()) << "2 for 30";
    EXPECT_FALSE(FindT("BUTTON_TRADE")->IsEnabledFlag());
    // Taking the Pistol back leaves the lone Wood, so the verdict must return to yes.
    MoveOne(DravonUIPanelTrading::kTraderOfferGrid, "Pistol");
    ASSERT_TRUE(Trading().IsOfferAcceptable());

    Click(FindT("BUTTON_TRADE"));
    EXPECT_EQ(Count(Backpack(), "Wood"), 4);
    EXPECT_EQ(Count(m_real->GetItems(), "Wood"), 1) << "the trader's side booked";
    EXPECT_EQ(m_real->GetClient(), nullptr) << "the trade is over";
}
} // namespace tradingpanel

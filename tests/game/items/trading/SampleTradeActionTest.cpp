// The sample's traders over the built data: the template
// "Characters/TraderEntity" with its script class, which gives every trader
// the action through which a dweller trades with it, and the pedlar's
// trading record. The action is offered only while the trade is open, and a
// dweller who runs it becomes the trader's client.
#include "../../SampleScriptHost.h"
#include "game/config/DravonTradingConfig.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/items/trading/DravonTradingComponent.h"
#include "game/shelter/DravonScene.h"
#include "support/BuiltDataFixture.h"
#include "support/ConsoleCapture.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"

#include <memory>

namespace sampletradeaction
{
class SampleTradeAction : public BuiltDataFixture
{
protected:
    void SetUp() override
    {
        BuildAndMount(testsupport::DataSourceDir());
        m_console = std::make_unique<testsupport::ConsoleCapture>(m_home.Path());
        ASSERT_TRUE(m_scripts.Start());
        ASSERT_TRUE(GetDravonItemConfig().Load());
        ASSERT_TRUE(GetDravonTradingConfig().Load());
        m_scene = &DravonScene::StartNew();
        m_dweller.SetName("Resident");
        // Only what the trader and its action log from here on.
        m_log.Clear();
    }
    void TearDown() override
    {
        Manager.Close();
        DravonScene::StartNew();
        m_scripts.Stop();
        m_console.reset();
        GetDravonTradingConfig().Reset();
        GetDravonItemConfig().Reset();
        BuiltDataFixture::TearDown();
    }

    // A trader of the sample template, brought into the running scene as a
    // visit brings one.
    DravonItemEntity* MakeTrader()
    {
        DravonItemEntity* trader = DravonItemEntity::From(
            Manager.CreateEntityInGame("Characters/TraderEntity", nullptr, Matrix::ONE, 0));
        EXPECT_NE(trader, nullptr) << m_log.All();
        if (trader == nullptr)
            return nullptr;
        trader->SetName("Pedlar");
        m_scene->AddEntity(trader);
        return trader;
    }

    static VCDravonItemAction* TradeActionOf(DravonItemEntity& trader)
    {
        for (VCDravonItemAction* action : trader.GetActions())
        {
            if (action != nullptr && action->GetLuaClass() == NameString("TradeAction"))
                return action;
        }
        return nullptr;
    }

    static DravonTradingComponent* TradingOf(DravonItemEntity& trader)
    {
        for (DravonComponent* component : trader.GetComponents())
        {
            if (auto* trading = dynamic_cast<DravonTradingComponent*>(component))
                return trading;
        }
        return nullptr;
    }

    DravonScene* m_scene = nullptr;
    DravonItemEntity m_dweller;
    std::unique_ptr<testsupport::ConsoleCapture> m_console;
    SampleScriptHost m_scripts;
    LogCapture m_log;
};

TEST_F(SampleTradeAction, ATraderOffersItsTradeOnceOpenAndTheDwellerWhoTakesItBecomesItsClient)
{
    DravonItemEntity* trader = MakeTrader();
    ASSERT_NE(trader, nullptr);
    VCDravonItemAction* action = TradeActionOf(*trader);
    ASSERT_NE(action, nullptr) << "the trader's script class gives it its trade action\n" << m_log.All();
    DravonTradingComponent* trading = TradingOf(*trader);
    ASSERT_NE(trading, nullptr);

    // The trader comes with its trade closed: its tree opens it later.
    ASSERT_TRUE(trader->HasTag("TradeDisabled"));
    EXPECT_FALSE(action->IsEnabled(&m_dweller));
    EXPECT_FALSE(action->Begin(&m_dweller));
    EXPECT_EQ(trading->GetClient(), nullptr);

    trader->RemoveTag(NameString("TradeDisabled"));
    EXPECT_TRUE(action->IsEnabled(&m_dweller));
    ASSERT_TRUE(action->Begin(&m_dweller)) << m_log.All();
    EXPECT_EQ(trading->GetClient(), &m_dweller) << m_log.All();
    const DravonNPCRequestState* state = GetNPCRequestStateVariable(trader->GetAIBlackboard());
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->inProgress, 1) << "the trade is under way for the trader's tree";
    EXPECT_FALSE(action->GetIsRunning()) << "the action ends once the trade is under way";
    EXPECT_FALSE(m_log.Contains("LUA: error")) << m_log.All();
    EXPECT_FALSE(m_log.Contains("non-existing item")) << "the record's goods are sample items\n"
                                                      << m_log.All();
}
} // namespace sampletradeaction

#pragma once
// The trading panel on a real panel screen over the data build's
// "UI/TradingUI", between the inventory fixture's character "Ada" and a
// trader whose trading component the test scripts: it answers from a value
// table and records every question the panel asks.
#include "InventoryPanelFixture.h"
#include "game/items/trading/DravonTradeValueDisplay.h"
#include "game/items/trading/DravonTradingComponent.h"
#include "game/items/trading/DravonTradingEventPayloads.h"
#include "game/ui/panels/DravonUIItemsPresenterHelper.h"
#include "game/ui/panels/DravonUIPanelTrading.h"
#include "game/ui/panels/DravonUIPanelTradingParams.h"

#include <map>
#include <string>
#include <vector>

namespace tradingpanel
{
using inventorypanel::N;

// A trader that values items from a table (the player's and its own alike)
// and takes any offer of the player's that is not empty.
class RecordingTrader : public DravonTradingComponent
{
public:
    // One verdict asked for: the pieces on each side then.
    struct Evaluation
    {
        i32 playerPieces = 0;
        i32 traderPieces = 0;
    };

    static constexpr const char* kGreeting = "Trade/Greeting";
    static constexpr const char* kFair = "Trade/Fair";

    RecordingTrader() : DravonTradingComponent(nullptr) {}

    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void*) override
    {
        switch (eventId)
        {
        case DRAVON_EVENT_GETTRADEDATA:
        {
            auto* data = static_cast<DravonTradeDataQuery*>(payload);
            data->Greeting = N(kGreeting);
            data->TradingInventory = &stock;
            break;
        }
        case DRAVON_EVENT_EVALUATETRADEITEM:
        {
            auto* query = static_cast<DravonTradeItemEvaluation*>(payload);
            const auto found = values.find(query->ItemName.c_str());
            query->Value = found != values.end() ? found->second : 0.0f;
            query->Speech = N(query->TradersItem ? "Trade/Mine" : "Trade/Yours");
            itemQuestions.push_back(query->ItemName.c_str());
            break;
        }
        case DRAVON_EVENT_EVALUATETRADE:
        {
            auto* query = static_cast<DravonTradeOfferEvaluation*>(payload);
            Evaluation seen;
            seen.playerPieces = query->PlayerOffer.Get() ? query->PlayerOffer.Get()->GetTotalItemCount() : -1;
            seen.traderPieces = query->TraderOffer.Get() ? query->TraderOffer.Get()->GetTotalItemCount() : -1;
            evaluations.push_back(seen);
            query->Accept = seen.playerPieces > 0;
            query->Speech = seen.playerPieces > 0 ? N(kFair) : NameString();
            break;
        }
        case DRAVON_EVENT_ENDTRADING:
        {
            const auto* end = static_cast<const DravonTradeEnd*>(payload);
            ends.push_back(end->Accepted);
            endPlayerPieces.push_back(end->PlayerOffer.Get() ? end->PlayerOffer.Get()->GetTotalItemCount()
                                                             : 0);
            break;
        }
        default:
            break;
        }
    }

    DravonInventoryContainer stock;
    std::map<std::string, float> values;
    std::vector<std::string> itemQuestions;
    std::vector<Evaluation> evaluations;
    std::vector<bool> ends;
    std::vector<i32> endPlayerPieces;
};

// A name the player gave: shown as it is, without the string tables.
class CustomNameCard : public DravonComponent
{
public:
    explicit CustomNameCard(const char16_t* name) : DravonComponent("CustomNameCard"), m_name(name)
    {
        SubscribeTo(DRAVON_EVENT_GETPERSONALINFO_SIMPLE);
    }
    void HandleGameEvent(DravonComponentHost&, i32, void* payload, void*) override
    {
        auto* info = static_cast<DravonPersonalInfo*>(payload);
        info->m_customName.Free();
        info->m_customName.Append(reinterpret_cast<const unichar*>(m_name.c_str()),
                                  static_cast<i32>(m_name.size()));
    }

private:
    std::u16string m_name;
};

class TradingPanelTest : public inventorypanel::InventoryPanelTest
{
protected:
    static constexpr u32 kLeftButton = 65536;

    void SetUp() override
    {
        InventoryPanelTest::SetUp();
        SetDravonTradeValueDisplay(false);
        m_traderEntity = new DravonItemEntity();
        m_traderEntity->SetName("Pedlar");
        m_traderEntity->SetParent(Manager.GetRootEntity());
        m_traderEntity->AddComponent(new CustomNameCard(u"Pedlar"));
        m_ada->AddComponent(new CustomNameCard(u"Ada"));
        m_trader = new RecordingTrader();
        m_traderEntity->AddComponent(m_trader);
        RegisterTrading();
        m_log.Clear();
    }
    void TearDown() override
    {
        SetDravonTradeValueDisplay(false);
        InventoryPanelTest::TearDown();
    }
    void RegisterTrading()
    {
        ASSERT_NE(Screen().RegisterPanel(CreateDravonUIPanel<DravonUIPanelTrading>(), "Trading",
                                         "UI/TradingUI", nullptr),
                  nullptr);
    }

    DravonUIPanelTrading& Trading() { return *Panel<DravonUIPanelTrading>("Trading"); }
    UIElement* FindT(const char* name) { return Element("Trading", name); }
    DravonInventoryContainer& Backpack() { return m_ada->GetEquipmentContainer(); }

    // Opens the panel for Ada trading from `container` (her backpack while
    // scavenging unless `inShelter`), then one frame.
    void OpenTrade(DravonInventoryContainer& container, bool inShelter)
    {
        DravonUIPanelTradingParams params;
        params.m_playerContainer = &container;
        params.m_trader = m_traderEntity;
        params.m_dweller = m_ada;
        params.m_notScavenging = inShelter;
        params.m_tradingComponent = m_trader;
        params.SilentOpen = 1;
        Screen().OpenPanel("Trading", &params);
        Tick();
    }
    DravonUIItemsPresenter& Grid(i32 index)
    {
        DravonUIItemsPresenter* grid = Trading().GetGrid(index);
        EXPECT_NE(grid, nullptr) << index;
        return *grid;
    }
    // Each cell of `grid` as "item:count", in display order.
    static std::vector<std::string> Cells(const DravonUIItemsPresenter& grid)
    {
        std::vector<std::string> cells;
        for (const auto& block : grid.GetGroups())
        {
            for (const auto& info : block->m_infos)
                cells.push_back(std::string(info->m_itemName.c_str()) + ":" + std::to_string(info->m_count));
        }
        return cells;
    }
    static UIElement* CellOf(const DravonUIItemsPresenter& grid, const char* item)
    {
        for (const auto& block : grid.GetGroups())
        {
            for (i32 j = 0; j < block->m_buttonCells.Size(); ++j)
            {
                const auto& info = block->m_infos[static_cast<size_t>(j)];
                if (info->m_itemName == N(item) && info->m_count > 0)
                    return block->m_buttonCells[j].Get();
            }
        }
        return nullptr;
    }
    // A click on a cell: the first selects it, the next moves one piece.
    void ClickCell(UIElement* cell)
    {
        ASSERT_NE(cell, nullptr);
        cell->ConsumeMouseDown(kLeftButton, 1);
        cell->ConsumeMouseUp(kLeftButton, 1);
        Tick();
    }
    // Selects the cell of `item` in `grid` unless it is the selected one
    // (a grid keeps its selected index over a refresh), then moves one
    // piece.
    void MoveOne(i32 grid, const char* item)
    {
        UIElement* cell = CellOf(Grid(grid), item);
        if (Grid(grid).GetSelectedCell() != cell)
            ClickCell(cell);
        ClickCell(CellOf(Grid(grid), item));
    }

    DravonItemEntity* m_traderEntity = nullptr;
    RecordingTrader* m_trader = nullptr;
};
} // namespace tradingpanel

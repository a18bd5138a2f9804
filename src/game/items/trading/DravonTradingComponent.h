#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentConfig.h"
#include "game/items/DravonInventoryContainer.h"
#include "game/items/trading/DravonTraderItemValue.h"
#include "game/items/trading/DravonTradingValues.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

class DravonGameEntity;
class DravonInventoryElement;
class DravonItemElementConfig;
class DravonItemEntity;
class DravonTraderConfig;
class DravonTraderItemOfferConfig;
class DravonTradingGrade;
struct DravonTradeDataQuery;
struct DravonTradeEnd;
struct DravonTradeItemEvaluation;
struct DravonTradeOfferEvaluation;
struct DravonTradeRequest;

// A trader entity's settings: the Name of its record in the trading
// configuration.
class DravonTradingComponentConfig : public RTTIReflected<DravonTradingComponentConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonTradingComponentConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonTradingComponentConfig>& builder);

    const char* GetClassName() const override { return kRTTIClassName; }
    // A DravonTradingComponent pointing at this configuration.
    DravonComponent* CreateComponent(i32 variant) override;

    NameString m_traderName;
};

// A trader: keeps a stock, values every item for buying and selling, ages
// the stock between visits, opens the trading panel for a dweller and books
// the exchange when the panel closes.
//
// The stock lies physically in the entities tagged "TraderContainer" (their
// equipment inventories; the trader itself counts with Items when it
// carries the tag) and in Items, the trader's own part, which is the one
// reflected, saved property. Everything else (the working copy the panel
// shows, the value table, the name lists, the container list) is rebuilt
// at every scene preparation and never saved.
//
// The container list holds raw pointers into other entities: every
// operation that uses it is preceded, within the same event, by
// CollectTraderContainers, so it never outlives the entities it names.
//
// Without a trader record (TraderName naming none, logged once when the
// component is made) the trader stocks, values and says nothing.
//
// Script class hooks: "SetupTrader" when the component is attached,
// "EndTrading" (the result code: 0 refused, 1 accepted, 4 accepted with an
// important item) when a trade closes. Main thread only.
class DravonTradingComponent : public RTTIReflected<DravonTradingComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonTradingComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonTradingComponent>& builder);

    // The tag of the entities whose inventories hold the stock.
    static constexpr const char* kTraderContainerTag = "TraderContainer";
    // The result codes of a closed trade, as "LastNPCRequestResult" and
    // "EndTrading" receive them.
    static constexpr i32 kResultRefused = 0;
    static constexpr i32 kResultAccepted = 1;
    static constexpr i32 kResultImportantAccepted = 4;

    // `config` may be null: no trader name, hence no record.
    explicit DravonTradingComponent(DravonTradingComponentConfig* config);

    // The base behaviour, then the script's "SetupTrader".
    void OnAddToHost(DravonComponentHost& host) override;
    // Events 49 to 52 (stock), 9 (death), the open event (183, or 184 for a
    // request), 186 to 188 (the panel's questions) and 185 (closing). A
    // null payload where one is needed is no answer.
    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload, void* result) override;

    // ---- Values and verdicts (DravonTradingComponent.cpp) ----

    // The value of one piece of `itemName` with condition `condition` (0 to
    // 1; below 0: none), as the trader sells it (`tradersItem`) or buys it.
    // Prices are rounded to hundredths before the client's factor (selling
    // only); a condition c scales by 0.8 c + 0.2. 0 without a record, for an
    // item the trader neither has a record of nor buys.
    float EvaluateItemValue(const NameString& itemName, float condition, bool tradersItem);
    // The client's price factor (DRAVON_EVENT_GETTRADECLIENTDATA), 1.0
    // without a client or when it answers nothing.
    float GetClientPriceMultiplier();
    // Event 187: the item's value and, with grades, the trader's line.
    void EvaluateTradeItem(DravonTradeItemEvaluation& query);
    // Event 188: the balance of the whole offer and, with OfferGrades, the
    // verdict and the line.
    void EvaluateTrade(DravonTradeOfferEvaluation& query);
    // Event 186.
    void GetTradeData(DravonTradeDataQuery& query);
    // Events 183/184: `request`'s partner becomes the client, the stock is
    // collected and the panel opens.
    void OpenTrade(const DravonTradeRequest& request);
    // Event 185: books an accepted exchange on the trader's side, writes the
    // result and tells the script.
    void EndTrade(const DravonTradeEnd& end);

    // ---- Stock (DravonTradingComponentStock.cpp) ----

    // Empties the container list, then lists, in entity-list order, every
    // item entity tagged "TraderContainer" (Items for the trader itself,
    // otherwise its equipment inventory) and marks it savable.
    void CollectTraderContainers();
    // The trading inventory := copies of every listed container's stacks,
    // then of Items.
    void RebuildTradingInventory();
    // The accepted and important names from the record's AcceptedItems, and
    // their BuyMultiplier.
    void RebuildDemandLists();
    // Sell factors of the stock's items; the first call is always forced.
    void RefreshSellPrices(bool force);
    // Every record's PriceMultiplier := the item's price factor today.
    void ApplyDayPrices();
    // A fresh trading inventory drawn from the record's OfferedItems.
    void Restock();
    // Moves the trading inventory's stacks into the containers (Items when
    // there are none).
    void DistributeStock();
    // Takes `sold` out of the containers, Items and the trading inventory.
    void RemoveSoldItems(const DravonInventoryElement& sold);
    // Puts `bought` into a container (or, when excluded from the offer, the
    // trader's own equipment inventory) and a copy into the trading
    // inventory.
    void AddBoughtItem(const DravonInventoryElement& bought);
    // What the trader sold over `days` days away (nothing for days <= 0).
    // The scene preparation logs "TRADER:: After Side Selling:" and the
    // offered items after it.
    void SideSelling(i32 days);
    // What the trader acquired over `days` days away (nothing for days <= 0).
    // The scene preparation logs "TRADER:: After Side Buying:" and the
    // offered items after it.
    void SideBuying(i32 days);
    // "TRADER OFFERED ITEMS", "TRADER ACCEPTED ITEMS" and "TRADER ITEM
    // VALUES" with their lines.
    void LogStock();
    void LogOfferedItems();
    void LogAcceptedItems();
    void LogItemValues();

    // ---- Records (DravonTradingComponent.cpp) ----

    // The value record of `name`, null when there is none.
    DravonTraderItemValue* FindValue(const NameString& name);
    // Appends a record for `name` (factors 1.0, BaseValue `baseValue`); null
    // when memory runs out.
    DravonTraderItemValue* AddValue(const NameString& name, float baseValue);
    // The first OfferedItems entry of `name`, null without one or without a
    // record.
    const DravonTraderItemOfferConfig* FindOffer(const NameString& name) const;
    // The item definition of `name`, null (unlogged) when there is none.
    static const DravonItemElementConfig* FindItemDefinition(const NameString& name);
    // Removes every stack of `container` (its owner and listeners as
    // RemoveItemsAt involves them).
    static void EmptyInventory(DravonInventoryContainer& container);

    // ---- State ----

    DravonInventoryContainer& GetItems() { return m_items; }
    DravonInventoryContainer& GetTradingInventory() { return m_tradingInventory; }
    const NameString& GetTraderName() const { return m_traderName; }
    const DynarraySafe<NameString>& GetAcceptedItemNames() const { return m_acceptedItemNames; }
    DynarraySafe<NameString>& GetAcceptedItemNames() { return m_acceptedItemNames; }
    const DynarraySafe<NameString>& GetImportantItemNames() const { return m_importantItemNames; }
    DynarraySafe<NameString>& GetImportantItemNames() { return m_importantItemNames; }
    DynarraySafe<DravonTraderItemValue>& GetValues() { return m_values; }
    Dynarray<DravonInventoryContainer*>& GetTraderContainers() { return m_traderContainers; }
    // The dweller currently trading; null outside a trade.
    DravonItemEntity* GetClient() const;
    DravonTraderConfig* GetTrader() const { return m_trader; }
    bool ArePricesInitialised() const { return m_pricesInitialised; }
    // The trader entity (the host), null while detached.
    DravonItemEntity* GetTraderEntity() const;

protected:
    // For the request component: `className` its own class name, `openEvent`
    // the event that opens its panel, `panelName` that panel.
    DravonTradingComponent(const char* className, DravonTradingComponentConfig* config, i32 openEvent,
                           const char* panelName);

private:
    // Events 49 to 52 and 9.
    void OnSceneInit();
    void OnNewStock();
    void OnSpawnedFromSpawnPoint();
    void OnDie();
    // A line of `speechKey` picked at random; empty when it names nothing.
    static NameString PickSpeech(const NameString& speechKey);
    // The grade for `value` in `grades`: the first whose threshold is at
    // least it, else the last; null for an empty list.
    static const DravonTradingGrade* ChooseGrade(const DynarraySafe<DravonTradingGrade>& grades, float value);
    // The sum over `offer`'s stacks of the value of one piece (at the stack's
    // condition) times its count less the other side's count of the name, never
    // below 0.
    double OfferValue(const DravonInventoryContainer& offer, const TradingValues::CountMap& otherSide,
                      bool tradersItems);
    // Calls the script class's `method` with an optional number.
    void CallTraderScript(const char* method, const i32* code);

    // Reflected: the trader's own part of the stock.
    DravonInventoryContainer m_items;

    NameString m_traderName;
    DravonInventoryContainer m_tradingInventory;
    DynarraySafe<NameString> m_acceptedItemNames;
    DynarraySafe<NameString> m_importantItemNames;
    DynarraySafe<DravonTraderItemValue> m_values;
    Dynarray<DravonInventoryContainer*> m_traderContainers;
    SafePointer<DravonItemEntity> m_client;
    DravonTraderConfig* m_trader = nullptr;
    bool m_pricesInitialised = false;

    i32 m_openEvent;
    const char* m_panelName;
};

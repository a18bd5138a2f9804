/*
 * Runs a trader from stocking to the settled trade, driven by game events. Scene and spawn events
 * prepare goods, demand lists and prices; the opening event stores the client and opens the panel;
 * the evaluation events price single items and whole offers for that client; the end event moves
 * the goods, clears the client and reports the outcome to the blackboard and the script. The
 * stored client marks a running trade, and the price records in m_values are shared by these
 * steps. Pricing needs the trader's configuration record, while opening, ending and dying work
 * without it.
 */
#include "game/items/trading/DravonTradingComponent.h"

#include "core/log/GameConsole.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/config/DravonTraderConfig.h"
#include "game/config/DravonTradingConfig.h"
#include "game/config/PickRandomGameString.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEventPayloads.h"
#include "game/items/equipment/DravonSavedStateFlag.h"
#include "game/items/trading/DravonTradingEventPayloads.h"
#include "game/story/DravonDiary.h"
#include "game/ui/panels/DravonUIPanelTradingParams.h"
#include "script/LuaWrapper.h"

#include <algorithm>
#include <cmath>

static const RTTIRegistration<DravonTradingComponentConfig> s_tradingConfigRegistration;
static const RTTIRegistration<DravonTradingComponent> s_tradingComponentRegistration;

void DravonTradingComponentConfig::RegisterRTTI(RTTIClassBuilder<DravonTradingComponentConfig>& builder)
{
    builder.Add("TraderName", &DravonTradingComponentConfig::m_traderName);
}

DravonComponent* DravonTradingComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return new DravonTradingComponent(this);
}

void DravonTradingComponent::RegisterRTTI(RTTIClassBuilder<DravonTradingComponent>& builder)
{
    // Of the trader's state only its own goods are registered for saving here; price records,
    // demand lists and the client are not, so the scene and spawn events have to prepare them
    // again.
    builder.Add("Items", &DravonTradingComponent::m_items, kPropertySavedInGame);
}

DravonTradingComponent::DravonTradingComponent(DravonTradingComponentConfig* config)
    : DravonTradingComponent(kRTTIClassName, config, DRAVON_EVENT_TRADE, "Trading")
{
}

// Shared by the plain trader and by derived kinds, which differ in class name, opening event and
// panel name.
DravonTradingComponent::DravonTradingComponent(const char* className, DravonTradingComponentConfig* config,
                                               i32 openEvent, const char* panelName)
    : RTTIReflected(className, config), m_openEvent(openEvent), m_panelName(panelName)
{
    SubscribeTo(DRAVON_EVENT_ONAFTERSCENEINIT);
    SubscribeTo(DRAVON_EVENT_ONAFTERFIRSTSCENEINIT);
    SubscribeTo(DRAVON_EVENT_ONSPAWNEDONSCENE);
    SubscribeTo(DRAVON_EVENT_ONSPAWNEDONSCENEFROMSPAWNPOINT);
    SubscribeTo(DRAVON_EVENT_DIE);
    SubscribeTo(openEvent);
    SubscribeTo(DRAVON_EVENT_ENDTRADING);
    SubscribeTo(DRAVON_EVENT_GETTRADEDATA);
    SubscribeTo(DRAVON_EVENT_EVALUATETRADEITEM);
    SubscribeTo(DRAVON_EVENT_EVALUATETRADE);
    if (config != nullptr)
    {
        m_traderName = config->m_traderName;
        // The lookup by name happens once, here. It may find nothing, which is why later code
        // tests m_trader for null.
        m_trader = GetDravonTradingConfig().FindTrader(m_traderName);
    }
}

void DravonTradingComponent::OnAddToHost(DravonComponentHost& host)
{
    DravonComponent::OnAddToHost(host);
    // The base call comes first, so the script's SetupTrader meets a component that has already
    // been added to its host.
    CallTraderScript("SetupTrader", nullptr);
}

void DravonTradingComponent::HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload, void* result)
{
    (void)host;
    (void)result;
    // The opening event is a member, not a constant, so it cannot be a case label and is compared
    // before the switch. Together with dying and ending a trade it is handled ahead of the record
    // test, so a trader whose name matched no record can still open and close its panel.
    if (eventId == m_openEvent)
    {
        if (payload != nullptr)
            OpenTrade(*static_cast<const DravonTradeRequest*>(payload));
        return;
    }
    switch (eventId)
    {
    case DRAVON_EVENT_DIE:
        OnDie();
        return;
    case DRAVON_EVENT_ENDTRADING:
        if (payload != nullptr)
            EndTrade(*static_cast<const DravonTradeEnd*>(payload));
        return;
    default:
        break;
    }
    // Everything else needs the trader's record.
    if (m_trader == nullptr)
        return;
    switch (eventId)
    {
    case DRAVON_EVENT_ONAFTERSCENEINIT:
        OnSceneInit();
        break;
    case DRAVON_EVENT_ONAFTERFIRSTSCENEINIT:
        OnNewStock();
        break;
    case DRAVON_EVENT_ONSPAWNEDONSCENE:
        OnNewStock();
        // A trader spawned into a running scene (a visitor at the door)
        // comes after the scene's preparation, which is where the others
        // learn what they buy: without this it would value nothing.
        RebuildTradingInventory();
        RebuildDemandLists();
        break;
    case DRAVON_EVENT_ONSPAWNEDONSCENEFROMSPAWNPOINT:
        OnSpawnedFromSpawnPoint();
        break;
    case DRAVON_EVENT_GETTRADEDATA:
        if (payload != nullptr)
            GetTradeData(*static_cast<DravonTradeDataQuery*>(payload));
        break;
    case DRAVON_EVENT_EVALUATETRADEITEM:
        if (payload != nullptr)
            EvaluateTradeItem(*static_cast<DravonTradeItemEvaluation*>(payload));
        break;
    case DRAVON_EVENT_EVALUATETRADE:
        if (payload != nullptr)
            EvaluateTrade(*static_cast<DravonTradeOfferEvaluation*>(payload));
        break;
    default:
        break;
    }
}

// Prices one piece for the current client. Example for the trader's goods: BaseValue 10,
// PriceMultiplier 1.1 and SellMultiplier 1.25 give 13.75; a client factor of 0.9 makes it 12.375,
// and a condition of 0.5 leaves 0.6 of that, 7.425. The player's goods use BuyMultiplier instead
// and take no client factor.
float DravonTradingComponent::EvaluateItemValue(const NameString& itemName, float condition, bool tradersItem)
{
    if (m_trader == nullptr)
        return 0.0f;
    const float clientMultiplier = GetClientPriceMultiplier();
    const DravonTraderItemValue* record = FindValue(itemName);
    double value = 0.0;
    if (tradersItem)
    {
        // The trader's goods have a price only through their record; without one they count as
        // worth nothing.
        if (record == nullptr)
            return 0.0f;
        // The price is rounded first; the client's factor applies to the
        // rounded price and is not rounded again.
        value = TradingValues::RoundToHundredths(static_cast<double>(record->SellMultiplier) *
                                                 record->PriceMultiplier * record->BaseValue) *
                clientMultiplier;
    }
    else
    {
        // An item the trader does not want is worth 0 whatever its definition says, unless the
        // trader accepts everything.
        if (!m_trader->m_acceptsAllItems && !TradingValues::Contains(m_acceptedItemNames, itemName))
            return 0.0f;
        // The definition's Value is the fallback for an item without a price record, and is then
        // not rounded. An unknown item is worth 0.
        const DravonItemElementConfig* definition = FindItemDefinition(itemName);
        value = definition != nullptr ? definition->m_value : 0.0;
        if (record != nullptr)
            value = TradingValues::RoundToHundredths(static_cast<double>(record->BuyMultiplier) *
                                                     record->PriceMultiplier * record->BaseValue);
    }
    // A worn item keeps at least a fifth of its value.
    if (condition >= 0.0f)
        value *= 0.8 * condition + 0.2;
    // A condition of 1 keeps the full value and 0 leaves 0.2 of it; a negative condition skips the
    // wear step altogether.
    return static_cast<float>(value);
}

float DravonTradingComponent::GetClientPriceMultiplier()
{
    DravonItemEntity* client = m_client.Get();
    if (client == nullptr)
        return 1.0f;
    float query = 1.0f;
    Dynarray<float> answers;
    const u32 answered = client->SendGameEventWithFloatResults(DRAVON_EVENT_GETTRADECLIENTDATA, &query, &answers,
                                                               false);
    // A client without a trading client component answers nothing.
    if (answered == 0 || answers.IsEmpty())
        return 1.0f;
    // If several listeners answered, the first one's factor counts and the others are ignored.
    return answers[0];
}

void DravonTradingComponent::EvaluateTradeItem(DravonTradeItemEvaluation& query)
{
    // Only a running trade has a client to price for; outside one the
    // question has no meaningful answer and the payload stays as sent.
    if (m_client.Get() == nullptr)
        return;
    query.Value = EvaluateItemValue(query.ItemName, query.Condition, query.TradersItem);
    GameConsole::PrintWarningMessage(2, "Trade:: Evaluating item %s, value = %.3f", query.ItemName.c_str(),
                                     static_cast<double>(query.Value));
    // HandleGameEvent has already turned away a trader without a record, so m_trader can be used
    // unchecked. Selling and buying have separate grade lists, hence separate remarks for the same
    // value.
    const DynarraySafe<DravonTradingGrade>& grades =
        query.TradersItem ? m_trader->m_offeredItemGrades : m_trader->m_acceptedItemGrades;
    const DravonTradingGrade* grade = ChooseGrade(grades, query.Value);
    // With an empty grade list there is no grade, and the speech stays as the sender set it.
    if (grade != nullptr)
        query.Speech = PickSpeech(grade->m_speech);
}

void DravonTradingComponent::EvaluateTrade(DravonTradeOfferEvaluation& query)
{
    if (m_client.Get() == nullptr)
        return;
    // Stands in for an offer that is missing, so that a null container is treated like an empty
    // side of the table.
    static const DravonInventoryContainer s_empty;
    const DravonInventoryContainer* playerOffer = query.PlayerOffer.Get();
    const DravonInventoryContainer* traderOffer = query.TraderOffer.Get();
    const DravonInventoryContainer& player = playerOffer != nullptr ? *playerOffer : s_empty;
    const DravonInventoryContainer& trader = traderOffer != nullptr ? *traderOffer : s_empty;

    TradingValues::CountMap playerCounts;
    TradingValues::CountMap traderCounts;
    // Both maps must be complete before either side is valued, because each side subtracts the
    // other's counts. If the player offers one stack of 5 and the trader 3 undamaged pieces of the
    // same item, the player's side counts 2 and the trader's 0.
    TradingValues::CountUndamaged(player, playerCounts);
    TradingValues::CountUndamaged(trader, traderCounts);
    // Items on both sides count only with the net difference.
    const double playerValue = OfferValue(player, traderCounts, false);
    const double traderValue = OfferValue(trader, playerCounts, true);
    GameConsole::PrintWarningMessage(2,
                                     "Trade:: Evaluating trade offer, inventoryOfferValue = %.3f, "
                                     "traderOfferValue = %.3f",
                                     playerValue, traderValue);

    // Without offer grades neither the speech nor the acceptance is touched; the query goes back
    // as it was sent.
    if (m_trader->m_offerGrades.IsEmpty())
        return;
    // The grade is chosen by the player's surplus: 50 offered against 60 asked gives -10. The list
    // is not empty here, so a grade is always found and may be used unchecked below.
    const DravonTradingGrade* grade =
        ChooseGrade(m_trader->m_offerGrades, static_cast<float>(playerValue - traderValue));
    // Whether a side offers something goes by the stacks on the table, not by the net values, so
    // equal goods on both sides are still an exchange and not a gift.
    const bool playerOffers = !player.GetElements().IsEmpty();
    const bool traderOffers = !trader.GetElements().IsEmpty();
    if (!playerOffers)
    {
        query.Speech = PickSpeech(traderOffers ? m_trader->m_noPlayerOfferSpeech : m_trader->m_emptyTableSpeech);
        query.Accept = false;
    }
    else if (!traderOffers)
    {
        // A gift is always accepted.
        query.Speech = PickSpeech(m_trader->m_noTraderOfferSpeech);
        query.Accept = true;
    }
    else
    {
        query.Speech = PickSpeech(grade->m_speech);
        // The sign of the chosen grade decides, not the difference in value itself; the
        // configuration can therefore let a trader accept a small loss.
        query.Accept = grade->m_grade >= 0;
    }
}

// Sums one side's stacks at the price of a single piece times the pieces left after netting
// against the other side.
double DravonTradingComponent::OfferValue(const DravonInventoryContainer& offer,
                                          const TradingValues::CountMap& otherSide, bool tradersItems)
{
    double total = 0.0;
    for (const DravonInventoryElement& stack : offer.GetElements())
    {
        i32 count = stack.GetCount();
        // The remainder is held at 0, so a larger amount on the other side never turns into a
        // negative value here; that surplus is counted when the other side is summed.
        const i32* other = TradingValues::FindCount(otherSide, stack.GetName());
        if (other != nullptr)
            count = std::max(count - *other, 0);
        if (count == 0)
            continue;
        total += static_cast<double>(EvaluateItemValue(stack.GetName(), TradingValues::ConditionOf(stack),
                                                       tradersItems)) *
                 count;
    }
    return total;
}

void DravonTradingComponent::GetTradeData(DravonTradeDataQuery& query)
{
    query.TraderStringName = m_trader->m_stringName;
    query.Greeting = PickSpeech(m_trader->m_greetingsSpeech);
    // The query receives the addresses of the component's own members, not copies. They are good
    // only while the component lives, and a later rebuild changes what their holder sees.
    query.TradingInventory = &m_tradingInventory;
    query.AcceptedItemNames = &m_acceptedItemNames;
}

void DravonTradingComponent::OpenTrade(const DravonTradeRequest& request)
{
    // From here until EndTrade clears it, the client marks a running trade; EvaluateTradeItem and
    // EvaluateTrade leave their queries alone while it is null.
    m_client = request.Partner;
    DravonItemEntity* trader = GetTraderEntity();
    if (trader != nullptr)
    {
        AIBlackboard& blackboard = trader->GetAIBlackboard();
        if (DravonNPCRequestState* state = GetNPCRequestStateVariable(blackboard))
            state->inProgress = 1;
        // Set for the plain trader too, since both kinds open through this method.
        blackboard.SetBool(kBlackboardWasNPCRequest, true);
    }
    // The goods and prices are brought up to date before the panel opens, because the panel is
    // given this component to work with.
    CollectTraderContainers();
    RebuildTradingInventory();
    RefreshSellPrices(false);

    DravonGameDelegate& delegate = GetDravonGameDelegate();
    // The parameters live in this stack frame, so the pointer passed to OpenUIPanel is valid only
    // during that call.
    DravonUIPanelTradingParams params;
    params.m_playerContainer = request.PartnerInventory;
    params.m_trader = trader;
    params.m_dweller = request.Partner;
    params.m_notScavenging = !delegate.IsScavenge();
    params.m_tradingComponent = this;
    delegate.OpenUIPanel(m_panelName, &params);
}

// Settles an accepted trade or just closes a refused one; in both cases the client is cleared and
// the outcome is reported.
void DravonTradingComponent::EndTrade(const DravonTradeEnd& end)
{
    DravonItemEntity* trader = GetTraderEntity();
    bool important = false;
    if (end.Accepted)
    {
        const DravonInventoryContainer* playerOffer = end.PlayerOffer.Get();
        const DravonInventoryContainer* traderOffer = end.TraderOffer.Get();
        if (playerOffer != nullptr)
        {
            // Only what the player gives can make the trade important, and a single non-empty
            // stack of a listed item is enough.
            for (const DravonInventoryElement& stack : playerOffer->GetElements())
            {
                if (stack.GetCount() > 0 && TradingValues::Contains(m_importantItemNames, stack.GetName()))
                    important = true;
            }
        }
        CollectTraderContainers();
        // The trader's side only: the panel moves the player's items.
        if (traderOffer != nullptr)
        {
            // Sold goods leave before bought ones arrive, so the removal cannot take pieces that
            // the player has only just handed over.
            for (const DravonInventoryElement& stack : traderOffer->GetElements())
                RemoveSoldItems(stack);
        }
        if (playerOffer != nullptr)
        {
            for (const DravonInventoryElement& stack : playerOffer->GetElements())
                AddBoughtItem(stack);
        }
        // After a refusal this step is skipped, and the inventory keeps its contents until the
        // next rebuild.
        EmptyInventory(m_tradingInventory);
        DravonItemEntity* client = m_client.Get();
        // The diary entry needs both parties; if either entity is gone, the goods have still
        // changed hands but nothing is logged.
        if (trader != nullptr && client != nullptr)
        {
            DravonPersonalInfo info;
            trader->SendGameEvent(DRAVON_EVENT_GETPERSONALINFO_SIMPLE, &info, false);
            // Marks the entry as a scavenging one while scavenging.
            GetDravonDiary().LogCharacterRequestFulfilled(client, info.m_name, 0);
        }
    }

    // Cleared only now, because the diary entry above still needs the client.
    m_client = nullptr;
    // A refusal outranks importance, which is worked out for accepted trades only.
    const i32 code = !end.Accepted ? kResultRefused : (important ? kResultImportantAccepted : kResultAccepted);
    if (trader != nullptr)
    {
        // The blackboard is written before the script runs, so the EndTrading hook can already
        // read the finished state and the result.
        AIBlackboard& blackboard = trader->GetAIBlackboard();
        if (DravonNPCRequestState* state = GetNPCRequestStateVariable(blackboard))
            state->finished = 1;
        if (i32* result = GetNPCRequestResultVariable(blackboard))
            *result = code;
    }
    CallTraderScript("EndTrading", &code);
}

// Returns the first match in a linear search, or null. The pointer leads into m_values, so do not
// keep it across AddValue, which may move the elements.
DravonTraderItemValue* DravonTradingComponent::FindValue(const NameString& name)
{
    for (DravonTraderItemValue& value : m_values)
    {
        if (value.Name == name)
            return &value;
    }
    return nullptr;
}

// Does not look for an existing record: call FindValue first, since a second record of the same
// name would stay hidden behind the first.
DravonTraderItemValue* DravonTradingComponent::AddValue(const NameString& name, float baseValue)
{
    DravonTraderItemValue value;
    value.Name = name;
    value.BaseValue = baseValue;
    const i32 index = m_values.Add(value);
    // A negative index means the record could not be added, which the caller sees as null.
    return index >= 0 ? &m_values[index] : nullptr;
}

const DravonTraderItemOfferConfig* DravonTradingComponent::FindOffer(const NameString& name) const
{
    if (m_trader == nullptr)
        return nullptr;
    for (const DravonTraderItemOfferConfig& offer : m_trader->m_offeredItems)
    {
        if (offer.m_name == name)
            return &offer;
    }
    return nullptr;
}

const DravonItemElementConfig* DravonTradingComponent::FindItemDefinition(const NameString& name)
{
    return GetDravonItemConfig().FindEntryQuietly(name);
}

void DravonTradingComponent::EmptyInventory(DravonInventoryContainer& container)
{
    // Taking the last stack leaves the other indices unchanged. The loop ends only because each
    // call drops its stack as well as the pieces.
    while (!container.GetElements().IsEmpty())
    {
        const i32 last = static_cast<i32>(container.GetElements().Size()) - 1;
        // Every piece goes, and the emptied stack with them.
        container.RemoveItemsAt(last, -1, false);
    }
}

DravonItemEntity* DravonTradingComponent::GetClient() const
{
    return m_client.Get();
}

DravonItemEntity* DravonTradingComponent::GetTraderEntity() const
{
    // Null without a host, or when the host is not an item entity; callers must test it.
    return dynamic_cast<DravonItemEntity*>(GetHost());
}

// The order matters: containers are collected before the inventory is rebuilt from the trader's
// goods, and the day's prices are applied before any trading between visits. The stock is logged
// after each of the two side steps, so their effects can be told apart.
void DravonTradingComponent::OnSceneInit()
{
    CollectTraderContainers();
    RebuildTradingInventory();
    RebuildDemandLists();
    RefreshSellPrices(true);
    ApplyDayPrices();
    LogStock();
    // -1 at the first visit: no trading between visits then.
    const i32 daysAway = GetDravonDiary().GetDaysSinceLocationLastVisited();
    SideSelling(daysAway);
    GameConsole::PrintWarningMessage(2, "TRADER:: After Side Selling:");
    LogOfferedItems();
    SideBuying(daysAway);
    GameConsole::PrintWarningMessage(2, "TRADER:: After Side Buying:");
    LogOfferedItems();
}

// New goods are made first and then shared out among the freshly collected containers.
void DravonTradingComponent::OnNewStock()
{
    Restock();
    CollectTraderContainers();
    DistributeStock();
    // Prices wait for the shelter: a scavenge prepares them at its scene.
    if (GetDravonGameDelegate().IsScavenge())
        return;
    RefreshSellPrices(true);
    ApplyDayPrices();
}

// Does the whole preparation in one go, without the test for scavenging that OnNewStock makes
// before pricing.
void DravonTradingComponent::OnSpawnedFromSpawnPoint()
{
    Restock();
    CollectTraderContainers();
    DistributeStock();
    RebuildTradingInventory();
    RebuildDemandLists();
    RefreshSellPrices(true);
    ApplyDayPrices();
    LogStock();
    // Nobody has died here: the call is reused to move the trader's own goods into its equipment
    // container straight away, if it carries the container tag.
    OnDie();
}

void DravonTradingComponent::OnDie()
{
    DravonItemEntity* trader = GetTraderEntity();
    // Without the tag, or with a host that is not an item entity, the goods stay in m_items.
    if (trader == nullptr || !trader->HasTag(kTraderContainerTag))
        return;
    // The trader's own goods become lootable.
    trader->GetEquipmentContainer().MoveItemsFrom(m_items, NameString(), 0);
}

NameString DravonTradingComponent::PickSpeech(const NameString& speechKey)
{
    return PickRandomGameString(speechKey.c_str());
}

// Expects the grades in rising order of threshold and takes the first one that reaches the value.
// With thresholds -10, 0 and 20, a value of -5 or exactly 0 gets the second grade, and 25, above
// them all, gets the last.
const DravonTradingGrade* DravonTradingComponent::ChooseGrade(const DynarraySafe<DravonTradingGrade>& grades,
                                                              float value)
{
    if (grades.IsEmpty())
        return nullptr;
    for (const DravonTradingGrade& grade : grades)
    {
        if (static_cast<double>(grade.m_treshold) >= static_cast<double>(value))
            return &grade;
    }
    return &grades[grades.Size() - 1];
}

void DravonTradingComponent::CallTraderScript(const char* method, const i32* code)
{
    // The hooks are optional: a trader without a script class, or a class
    // without the method, is simply not called.
    if (!g_luaWrapper.HasClassMethod(this, GetLuaClassName(), method))
        return;
    // Pushed only after the method is known to exist, so the early return leaves nothing behind on
    // the script stack.
    if (code != nullptr)
        g_luaWrapper.PushInt(*code);
    // The argument count must match what was pushed: one for EndTrading with its code, none for
    // SetupTrader.
    g_luaWrapper.CallClassMethod(code != nullptr ? 1 : 0, 0, this, GetLuaClassName(), method);
}

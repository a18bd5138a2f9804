// The trading panel's life: binding to its recipe, each opening's copies
// and grids, the per-tick judging of the offers and the pad, the portraits
// and the close.
#include "game/ui/panels/DravonUIPanelTrading.h"

#include "core/log/GameConsole.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonDelegateInput.h"
#include "game/flow/DravonGameCamera.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/trading/DravonTradeValueDisplay.h"
#include "game/items/trading/DravonTradingComponent.h"
#include "game/items/trading/DravonTradingEventPayloads.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/panels/DravonUIItemsPresenter.h"
#include "game/ui/panels/DravonUIPanelTradingParams.h"
#include "input/InputKeys.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/UIProperties.h"
#include "ui/elements/UIPicture.h"
#include "ui/elements/UIScrollPane.h"
#include "ui/elements/UITextBase.h"
#include "ui/recipes/UIElementRecipe.h"

namespace DravonUIPanelTradingLocal
{
// The gamepad actions (GamepadActionButtons) of the two buttons.
constexpr u32 kActionB = 1;
constexpr u32 kActionX = 24;
constexpr float kCameraMoveSeconds = 1.0f;
constexpr i32 kCameraMoveKind = 1;
constexpr float kFadeWaitSeconds = 0.8f;
constexpr float kFadeInSeconds = 0.2f;
constexpr const char* kEnabledPreset = "ENABLED";
constexpr const char* kDisabledPreset = "DISABLED";
constexpr const char* kRemovePreset = "REMOVE";
constexpr const char* kAddPreset = "ADD";
constexpr const char* kSelectedItemName = "SelectedItemName";
constexpr const char* kSelectedItemDescription = "SelectedItemDescription";

// Null is accepted, so callers can pass the result of a lookup straight in.
void ApplyPreset(UIElement* element, const char* preset)
{
    if (element != nullptr)
        element->ApplyRecipePreset(preset, true, 0.0f, 0, 0, false, false);
}

// The card of `entity` in the info element `info`: portrait and name.
void ShowCard(UIElement* info, DravonGameEntity* entity)
{
    // With either one missing the card keeps whatever it showed before; nothing is cleared.
    if (info == nullptr || entity == nullptr)
        return;
    DravonPersonalInfo personal;
    // The entity writes its answer into the local struct during the send, since the fields are
    // read right after it.
    entity->SendGameEvent(DRAVON_EVENT_GETPERSONALINFO_SIMPLE, &personal, false);
    if (UIElement* portrait = info->FindElementByName(DravonUIPanelTrading::kPortrait);
        portrait != nullptr && portrait->IsUIPicture())
    {
        // A trader without a portrait shows none rather than a blank card.
        auto* picture = static_cast<UIPicture*>(portrait);
        picture->SetVisible(!personal.m_portraitTextureName.IsEmpty());
        picture->SetTexture(personal.m_portraitTextureName.c_str());
        picture->SetTextureTileVec(personal.GetPortraitTextureTileData());
    }
    if (UIElement* name = info->FindElementByName(DravonUIPanelTrading::kName);
        name != nullptr && name->IsUITextBase())
    {
        Dynarray<unichar> text;
        personal.AppendDisplayName(text);
        // The text is handed over as a bare pointer without a length, so the array needs its own
        // terminator. It also gives an empty name one element, so that Data points at a valid
        // empty string.
        text.Add(0);
        static_cast<UITextBase*>(name)->SetTextUnicharPtr(text.Data);
    }
}
} // namespace DravonUIPanelTradingLocal

// The order is tied to the grid constants of the header: entry 3, "INVENTORY_OFFER", is the area
// of kPlayerOfferGrid, and entry 4, "TRADER", that of kTraderGrid. Moving a name moves a grid to
// another area.
const char* const DravonUIPanelTrading::kGridAreaNames[kGridCount] = {
    "INVENTORY", "HANDS_ITEMS", "WEARED_ITEMS", "INVENTORY_OFFER", "TRADER", "TRADER_OFFER"};

DravonUIPanelTrading::DravonUIPanelTrading()
{
    SetOpenSound(kOpenSound);
}

DravonUIPanelTrading::~DravonUIPanelTrading()
{
    ReleaseGrids();
}

UIElement* DravonUIPanelTrading::FindInRoot(const char* name) const
{
    UIElement* root = GetRootElement();
    return root != nullptr ? root->FindElementByName(name) : nullptr;
}

DravonUIItemsPresenter* DravonUIPanelTrading::GetGrid(i32 index) const
{
    // Null stands both for an index outside 0 to 5 and for a grid that was not made or is already
    // released, so callers must test the result.
    return index >= 0 && index < kGridCount ? m_grids[index].get() : nullptr;
}

DravonInventoryContainer* DravonUIPanelTrading::GetContainer(i32 index) const
{
    return index >= 0 && index < kGridCount ? m_containers[index].get() : nullptr;
}

// When the component or its host is gone the payload stays untouched. The callers in this file
// ignore the result and go on with the default values of their query.
bool DravonUIPanelTrading::SendToTrader(i32 eventId, void* payload)
{
    DravonTradingComponent* component = m_tradingComponent.Get();
    DravonComponentHost* host = component != nullptr ? component->GetHost() : nullptr;
    if (host == nullptr)
        return false;
    host->SendGameEventToComponent(*component, eventId, payload);
    return true;
}

// ---- Binding ----

void DravonUIPanelTrading::Bind(DravonUIScreenWithPanels* screen, UIElement* root)
{
    using namespace DravonUIPanelTradingLocal;
    DravonUIPanelController::Bind(screen, root);
    // The back key, the exit button and pad action B all end in Refuse.
    SetBackCallback(&DravonUIPanelTrading::OnBackKey);
    if (root == nullptr)
        return;
    RegisterNavigationButton(kActionB, root->FindButtonAndAddCallback(kExitButton, this,
                                                                      &DravonUIPanelTrading::OnExitButton,
                                                                      UIEVENT_ACTION, 0, false));
    m_tradeButton = root->FindButtonAndAddCallback(kTradeButton, this, &DravonUIPanelTrading::OnTradeButton,
                                                   UIEVENT_ACTION, 0, false);
    RegisterNavigationButton(kActionX, m_tradeButton.Get());
    if (!IsDravonTradeValueDisplayOn())
    {
        if (UIElement* value = root->FindElementByName(kValueElement))
            value->Release();
    }
    // A drag ends wherever the button comes up, and starts with the first
    // move far enough: both are heard at the top of the tree.
    if (UIElement* top = root->GetTopParent())
    {
        // The grid areas listen for the same mouse up (see Open), so this listener must not
        // consume it.
        top->AddEventCallback(this, &DravonUIPanelTrading::OnMouseUpAnywhere, UIEVENT_MOUSEUP, 0,
                              UIEVENTFLAG_ONALL | UIEVENTFLAG_NOCONSUME);
        top->AddEventCallback(this, &DravonUIPanelTrading::OnMouseMove, kUIEventPointerMove, 0,
                              UIEVENTFLAG_ONALL | UIEVENTFLAG_NOCONSUME);
    }
}

// ---- Opening ----

void DravonUIPanelTrading::Open(DravonUIPanelParams* params)
{
    using namespace DravonUIPanelTradingLocal;
    // 1.
    DravonUIPanelController::Open(params);
    // The grids of an earlier opening point at the containers that BuildContainers is about to
    // replace, so they have to go first.
    ReleaseGrids();
    // Null, or parameters of another type, give null here; each field below then falls back to
    // null or false, and the panel opens with empty grids.
    const auto* trading = dynamic_cast<const DravonUIPanelTradingParams*>(params);
    m_playerInventory = trading != nullptr ? trading->m_playerContainer : nullptr;
    m_trader = trading != nullptr ? trading->m_trader : nullptr;
    m_dweller = trading != nullptr ? trading->m_dweller : nullptr;
    m_inShelter = trading != nullptr && trading->m_notScavenging;
    m_tradingComponent = trading != nullptr ? trading->m_tradingComponent : nullptr;
    // Step 5 adds the panes of the new grids; without the clearing, those of earlier openings
    // would pile up.
    m_scrollTargets.Clear();
    m_offerAcceptable = false;
    m_selectedCell = nullptr;
    // From here on OnHidden reports a refusal to the trader, unless the flag has been cleared by
    // then.
    m_tradeOpen = true;
    // 2.
    SetupPortraits();
    // 3.
    BuildContainers();
    // 4.
    CreateGrid(kPlayerGrid, -1, true);
    // CreateGrid gives up on an index without a container, so these calls have to follow
    // BuildContainers.
    CreateGrid(kPlayerOfferGrid, -1, false);
    CreateGrid(kTraderGrid, -1, true);
    CreateGrid(kTraderOfferGrid, -1, false);
    // 5.
    const struct
    {
        i32 from;
        i32 to;
    } targets[] = {{kPlayerGrid, kPlayerOfferGrid},
                   {kTraderGrid, kTraderOfferGrid},
                   {kPlayerOfferGrid, kPlayerGrid},
                   {kTraderOfferGrid, kTraderGrid}};
    // Linked only after the four CreateGrid calls, because a link needs both ends. If the layout
    // of one grid is missing, its partner simply has no target.
    for (const auto& target : targets)
    {
        if (m_grids[target.from] != nullptr && m_grids[target.to] != nullptr)
            m_grids[target.from]->AddTransferTarget(m_grids[target.to].get());
    }
    for (const i32 index : {kPlayerGrid, kTraderGrid})
    {
        if (m_grids[index] != nullptr)
        {
            if (UIScrollPane* pane = m_grids[index]->GetScrollPane())
                AddScrollTarget(pane);
        }
    }
    // 6.
    if (m_grids[kPlayerOfferGrid] != nullptr)
        m_grids[kPlayerOfferGrid]->SelectFirst();
    // 7.
    for (i32 i = 0; i < kGridCount; ++i)
    {
        UIElement* area = FindInRoot(kGridAreaNames[i]);
        if (area == nullptr)
            continue;
        // Open runs many times on the same elements, unlike the callbacks set in Bind. Without the
        // removal a second opening would register the handler twice and one drop would be handled
        // twice. The user value carries the grid index to the handler.
        area->RemoveEventCallback(this, UIEVENT_MOUSEUP);
        area->AddEventCallback(this, &DravonUIPanelTrading::OnDropOnGrid, UIEVENT_MOUSEUP,
                               static_cast<u64>(i), UIEVENTFLAG_ONALL | UIEVENTFLAG_NOCONSUME);
    }
    // 8.
    m_dirty = true;
    // 9.
    DravonTradeDataQuery data;
    SendToTrader(DRAVON_EVENT_GETTRADEDATA, &data);
    // Kept beside the shown comment because EvaluateOffers returns to the greeting whenever the
    // trader has nothing to say about the offers.
    m_defaultOfferComment = data.Greeting;
    m_shownOfferComment = m_defaultOfferComment;
    UIProperties& properties = GetUIProperties();
    properties.SetTextLocalized(NameString(kOfferCommentProperty), m_shownOfferComment.c_str());
    properties.SetText(NameString(kItemCommentProperty), "");
    properties.SetText(NameString(kSelectedItemName), "");
    properties.SetText(NameString(kSelectedItemDescription), "");
    // Disabled only until the first Update: the dirty flag set in step 8 makes it judge the offers
    // and set the button anew.
    if (UIElement* trade = m_tradeButton.Get())
        trade->SetEnable(false);
    // Nothing is chosen yet: no icon.
    if (UIElement* itemInfo = FindInRoot(kItemInfo))
    {
        if (UIElement* icon = itemInfo->FindElementByName(kItemIcon))
            icon->SetVisible(false);
    }
    // 10.
    DravonGameEntity* dweller = m_dweller.Get();
    // When the camera's focus is already on the dweller there is no journey to hide, and the panel
    // shows at once.
    if (dweller != nullptr && GetDravonGameDelegate().GetFocusData().GetFocusedDweller() != dweller)
    {
        GetDravonGameCamera().MoveTo(dweller->GetGlobalPosition(), kCameraMoveSeconds, kCameraMoveKind);
        if (UIElement* root = GetRootElement())
        {
            // Starts fully transparent. The wait of 0.8 s and the fade of 0.2 s add up to the
            // camera's 1.0 s, so the panel is fully visible as the camera arrives.
            root->SetColor(1.0f, 1.0f, 1.0f, 0.0f);
            root->Wait(kFadeWaitSeconds);
            root->ChangeColor(kFadeInSeconds, 1.0f, 1.0f, 1.0f, 1.0f);
        }
    }
    // 11.
    ApplyPreset(FindInRoot(kExitButton), kEnabledPreset);
    ApplyPreset(m_tradeButton.Get(), kDisabledPreset);
}

void DravonUIPanelTrading::SetupPortraits()
{
    DravonUIPanelTradingLocal::ShowCard(FindInRoot(kCharacterInfo), m_dweller.Get());
    DravonUIPanelTradingLocal::ShowCard(FindInRoot(kTraderInfo), m_trader.Get());
}

// Expects the old grids to be released already, since they hold pointers to the containers dropped
// here. Indices 1 and 2 get no container, which also keeps CreateGrid from making a grid for them.
void DravonUIPanelTrading::BuildContainers()
{
    // 1.
    for (std::unique_ptr<DravonInventoryContainer>& container : m_containers)
        container.reset();
    for (const i32 index : {kPlayerGrid, kPlayerOfferGrid, kTraderGrid, kTraderOfferGrid})
        m_containers[index] = std::make_unique<DravonInventoryContainer>();
    // 2. What the trader values is copied whole, pieces in use as they are
    // where the item refuses to trade them, free to trade otherwise; what it
    // does not is an empty stack, a grayed cell.
    DravonInventoryContainer& copy = *m_containers[kPlayerGrid];
    if (const DravonInventoryContainer* player = m_playerInventory.Get())
    {
        for (const DravonInventoryElement& stack : player->GetElements())
        {
            DravonTradeItemEvaluation query;
            query.ItemName = stack.GetName();
            query.TradersItem = false;
            SendToTrader(DRAVON_EVENT_EVALUATETRADEITEM, &query);
            if (query.Value <= 0.0f)
            {
                // The name with a count of 0 keeps the item visible to the player while leaving no
                // piece to offer.
                copy.AddNewElement(stack.GetName(), 0);
                continue;
            }
            // Works on a copy, so the real inventory keeps its equipped flags. Take 5 pieces with
            // 2 equipped: the loop frees all 5, and if the item forbids trading worn pieces,
            // EquipOne runs twice, leaving 3 to trade. Without a definition all 5 stay free.
            DravonInventoryElement pieces = stack;
            for (DravonInventoryElementEntry& piece : pieces.GetEntries())
                piece.m_isEquipped = false;
            const DravonItemElementConfig* definition = stack.GetDefinition();
            if (definition != nullptr && definition->m_disableTradeWhenEquiped)
            {
                // Counted on the original stack, because the flags of the copy have just been
                // cleared.
                for (i32 i = stack.GetEquippedCount(); i > 0; --i)
                    pieces.EquipOne();
            }
            copy.GetElements().Add(pieces);
        }
    }
    // 3.
    DravonTradeDataQuery data;
    SendToTrader(DRAVON_EVENT_GETTRADEDATA, &data);
    // Without a trading inventory the trader's grid stays empty. Its stacks are copied as they
    // are, with no valuation and no change to their flags.
    if (const DravonInventoryContainer* stock = data.TradingInventory.Get())
    {
        for (const DravonInventoryElement& stack : stock->GetElements())
            m_containers[kTraderGrid]->GetElements().Add(stack);
    }
    // 4.
    m_containers[kPlayerOfferGrid]->m_slotCount = kOfferSlots;
    m_containers[kTraderOfferGrid]->m_slotCount = kOfferSlots;
}

void DravonUIPanelTrading::CreateGrid(i32 index, i32 cellLimit, bool wholeStacks)
{
    using namespace DravonUIPanelTradingLocal;
    if (index < 0 || index >= kGridCount)
        return;
    // Emptied before the checks below, so that an early return leaves null in the slot and not the
    // previous grid.
    m_grids[index].reset();
    DravonInventoryContainer* container = m_containers[index].get();
    if (container == nullptr)
        return;
    UIElement* area = FindInRoot(kGridAreaNames[index]);
    UIElement* layout = area != nullptr ? area->FindElementByName(kItemsLayout) : nullptr;
    if (layout == nullptr || !layout->IsUILayout())
    {
        GameConsole::PrintWarningMessage(kChannelGeneral,
                                         "DravonUIPanelTrading: no %s in %s, grid %d left out", kItemsLayout,
                                         kGridAreaNames[index], index);
        return;
    }
    const bool offer = index == kPlayerOfferGrid || index == kTraderOfferGrid;
    // The offers' blocks come from the layout's own recipe when it has one.
    UIElementRecipe* recipe = offer ? layout->GetRecipe() : nullptr;
    // Only an offer whose layout recipe contains the group element uses its own template; in all
    // other cases the presenter keeps its default one.
    const bool ownGroup =
        recipe != nullptr &&
        recipe->FindRecipeByName(NameString(DravonUIItemsPresenter::kGroupElement)) != nullptr;
    auto grid = std::make_unique<DravonUIItemsPresenter>(layout);
    if (ownGroup)
        grid->m_groupTemplate = layout;
    grid->SetListener(this);
    grid->Clear(false);
    grid->m_cellLimit = cellLimit;
    // Open passes true for the two stocks and false for the two offers. So grid 0 shows whole
    // stacks, hides worn pieces that cannot be traded, is grouped and gets the "ADD" look, while
    // grid 3 has none of the first three and gets "REMOVE".
    grid->m_wholeStacks = wholeStacks;
    grid->m_hideEquippedUntradeable = wholeStacks;
    grid->m_grouped = !offer;
    grid->SetContainer(container);
    grid->m_transferSound = offer ? NameString(kOfferTransferSound) : NameString();
    grid->m_cellPreset = NameString(offer ? kRemovePreset : kAddPreset);
    // Comes after the settings and the container, so that the first cells are already made from
    // them.
    grid->Refresh(false);
    grid->ClearTransferTargets();
    // Stored last: the other methods see either a finished grid or null.
    m_grids[index] = std::move(grid);
}

// The order follows who points at whom: the drag may refer to a grid, and a grid refers to its
// container, so the containers go last. Calling it again is harmless, which Open, Close, OnHidden
// and the destructor rely on.
void DravonUIPanelTrading::ReleaseGrids()
{
    m_drag.Forget();
    m_drag.ClearSource();
    for (std::unique_ptr<DravonUIItemsPresenter>& grid : m_grids)
        grid.reset();
    for (std::unique_ptr<DravonInventoryContainer>& container : m_containers)
        container.reset();
}

// ---- Every tick ----

void DravonUIPanelTrading::EvaluateOffers()
{
    // Passes the copies and not the real inventories, so judging an offer changes nothing the
    // player or the trader owns. Update calls this only while the dirty flag is set, which Close
    // and OnHidden clear when they release the copies.
    DravonTradeOfferEvaluation query;
    query.PlayerOffer = m_containers[kPlayerOfferGrid].get();
    query.TraderOffer = m_containers[kTraderOfferGrid].get();
    SendToTrader(DRAVON_EVENT_EVALUATETRADE, &query);
    m_shownOfferComment = query.Speech.IsEmpty() ? m_defaultOfferComment : query.Speech;
    GetUIProperties().SetTextLocalized(NameString(kOfferCommentProperty), m_shownOfferComment.c_str());
    m_offerAcceptable = query.Accept;
    if (UIElement* trade = m_tradeButton.Get())
    {
        // The enabled state and the look are separate settings and have to change together, or the
        // button would look usable while it is not.
        trade->SetEnable(m_offerAcceptable);
        DravonUIPanelTradingLocal::ApplyPreset(trade, m_offerAcceptable
                                                          ? DravonUIPanelTradingLocal::kEnabledPreset
                                                          : DravonUIPanelTradingLocal::kDisabledPreset);
    }
}

void DravonUIPanelTrading::Update()
{
    PollDragStart();
    // 1.
    if (m_dirty)
    {
        // However many changes came in since the last tick, one refresh of the grids and one
        // judging answer them all.
        for (std::unique_ptr<DravonUIItemsPresenter>& grid : m_grids)
        {
            if (grid != nullptr)
                grid->Refresh(true);
        }
        EvaluateOffers();
        m_dirty = false;
    }
    // 2.
    if (GetDravonGameDelegate().GetDelegateInput().TakePadButtonPress(kPadA, DravonDelegateInput::kAnyPad))
    {
        for (std::unique_ptr<DravonUIItemsPresenter>& grid : m_grids)
        {
            // Grids are asked in index order, so the player's stock comes before its offer and
            // both before the trader's grids.
            UIElement* cell = grid != nullptr ? grid->GetSelectedCell() : nullptr;
            if (cell == nullptr)
                continue;
            if (DravonUIScreenWithPanels* screen = GetPanelScreen())
                screen->SimulateClick(cell);
            // One press makes one click. The click may move the selection to another grid, and
            // going on would then click there as well.
            break;
        }
    }
    // 3.
    DravonUIPanelController::Update();
}

// ---- Leaving ----

void DravonUIPanelTrading::Close(void* pointer)
{
    // The dweller is held weakly and may be gone by now; the panel closes all the same.
    if (DravonGameEntity* dweller = m_dweller.Get())
        dweller->SendGameEvent(DRAVON_EVENT_STOPCURRENTACTION, nullptr, false);
    ReleaseGrids();
    // Cleared with the grids, so that a later Update does not judge offers whose containers no
    // longer exist. m_tradeOpen is left alone: if it is still set when the panel is hidden,
    // OnHidden sends the refusal.
    m_dirty = false;
    m_offerAcceptable = false;
    DravonUIPanelController::Close(pointer);
}

void DravonUIPanelTrading::OnHidden()
{
    DravonUIPanelController::OnHidden();
    // A trade whose end the trader has already heard of must not be reported a second time.
    if (!m_tradeOpen)
        return;
    DravonTradeEnd end;
    end.Accepted = false;
    // Cleared before the send: should the trader's answer hide the panel again, the test above
    // stops a second report.
    m_tradeOpen = false;
    SendToTrader(DRAVON_EVENT_ENDTRADING, &end);
    ReleaseGrids();
    m_dirty = false;
}

void DravonUIPanelTrading::OnExitButton(SafePointerRoot* target, UIEventInfo*)
{
    // The target is the panel that Bind registered. A null target or one of another type fails the
    // cast, and the click does nothing.
    if (auto* panel = dynamic_cast<DravonUIPanelTrading*>(target))
        panel->Refuse();
}

void DravonUIPanelTrading::OnTradeButton(SafePointerRoot* target, UIEventInfo*)
{
    // Goes through Trade, which tests the verdict on the offers itself and does not depend on the
    // button being disabled.
    if (auto* panel = dynamic_cast<DravonUIPanelTrading*>(target))
        panel->Trade();
}

void DravonUIPanelTrading::OnBackKey(DravonUIPanelController* panel, void*)
{
    // The back callback receives the panel as its base type, so the cast is needed to reach
    // Refuse.
    if (auto* trading = dynamic_cast<DravonUIPanelTrading*>(panel))
        trading->Refuse();
}

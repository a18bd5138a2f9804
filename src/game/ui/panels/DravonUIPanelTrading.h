#pragma once
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "game/ui/panels/DravonInterfaceUIInventoryParent.h"
#include "game/ui/panels/DravonUIItemDrag.h"
#include "game/ui/panels/DravonUIPanelController.h"
#include "platform/Types.h"

#include <memory>

class DravonGameEntity;
class DravonInventoryContainer;
class DravonTradingComponent;
class DravonUIItemsPresenter;
class DravonUIPanelParams;
struct UIEventInfo;

// The barter screen between one of the player's dwellers and a trader
// ("Trading" and "NPCRequest", "UI/TradingUI"). Four item grids show copies:
// what the player has (grid 0; what the trader does not value is a grayed
// cell, and worn pieces the item refuses to trade stay behind grayed), the
// player's offer (3), the trader's stock (4) and the trader's offer (5),
// each offer of 8 stacks at most. Items move between a stock and its offer
// only, by drag and drop or a second click; after every change the
// trader's trading component judges both offers, comments on them and
// allows or refuses the trade. Only Trade changes the real inventories.
//
// The trader, the dweller, the component and the player's container come
// from the opener (DravonUIPanelTradingParams) and are held weakly: a trade
// whose trader or container went away does nothing. Main thread only.
class DravonUIPanelTrading : public DravonUIPanelController, public DravonInterfaceUIInventoryParent
{
public:
    static constexpr const char* kOpenSound = "UI_TradeMenuAppears";
    static constexpr const char* kRefusedSound = "UI_TradeRefused";
    static constexpr const char* kOfferTransferSound = "UI_ButtonDrop";
    static constexpr const char* kNotEnoughSpaceKey = "UI/Trading/NotEnoughSpace";
    // The grids, by index; 1 and 2 are never made.
    static constexpr i32 kGridCount = 6;
    static const char* const kGridAreaNames[kGridCount];
    static constexpr i32 kPlayerGrid = 0;
    static constexpr i32 kPlayerOfferGrid = 3;
    static constexpr i32 kTraderGrid = 4;
    static constexpr i32 kTraderOfferGrid = 5;
    // The stacks an offer holds.
    static constexpr i32 kOfferSlots = 8;
    static constexpr const char* kItemsLayout = "ITEMS_LAYOUT";
    static constexpr const char* kExitButton = "BUTTON_EXIT";
    static constexpr const char* kTradeButton = "BUTTON_TRADE";
    static constexpr const char* kCharacterInfo = "CHARACTER_INFO";
    static constexpr const char* kTraderInfo = "TRADER_INFO";
    static constexpr const char* kPortrait = "CharacterPortrait";
    static constexpr const char* kName = "CharacterName";
    static constexpr const char* kItemInfo = "ITEM_INFO";
    static constexpr const char* kItemIcon = "ICON";
    static constexpr const char* kItemValue = "VALUE";
    static constexpr const char* kValueElement = "VALUE_ELEM";
    static constexpr const char* kOfferCommentProperty = "TradingScreen_TraderOfferComment";
    static constexpr const char* kItemCommentProperty = "TradingScreen_TraderItemComment";

    DravonUIPanelTrading();
    ~DravonUIPanelTrading() override;

    // ---- Panel ----

    void Update() override;
    // Left without Trade or Refuse (another panel took the screen, or the
    // screen closed it): the trader hears of a refusal, so that it does not
    // wait for a trade that is over.
    void OnHidden() override;
    void Bind(DravonUIScreenWithPanels* screen, UIElement* root) override;
    void Close(void* pointer) override;
    void Open(DravonUIPanelParams* params) override;

    // ---- Grid listener ----

    void OnSelectionChanged(DravonUIItemsPresenter* presenter) override;
    void OnSlotDrag(DravonUIItemsPresenter* presenter, const Vector& dragBeginPos) override;
    void OnItemUnequipped(DravonUIItemsPresenter*, const DravonItemElementConfig*) override {}
    void OnItemsChanged() override;
    void OnEquippedItemSelected(bool) override {}

    // ---- Own operations ----

    void SetupPortraits();
    // The copies: what the player has (valued or grayed), the trader's
    // stock, two empty offers.
    void BuildContainers();
    // Makes grid `index` on its area's "ITEMS_LAYOUT" for the index's
    // container; `cellLimit` -1 none.
    void CreateGrid(i32 index, i32 cellLimit, bool wholeStacks);
    // The drag forgotten, the grids and the copies destroyed.
    void ReleaseGrids();
    // The exchange: the player's offer leaves the real container and the
    // trader's arrives, then the panel closes. Nothing while the offers
    // have not been judged acceptable since their last change. Without room
    // for the trader's offer (outside the shelter) a message says so and
    // nothing changes.
    void Trade();
    // Ends the trade without exchange.
    void Refuse();
    // Whether a drag from grid `from` may drop on grid `to`: the player's
    // side among itself, the trader's stock and offer with each other.
    static bool IsMoveAllowed(i32 from, i32 to);
    void DropOnGrid(i32 index);

    // ---- State (read by tests) ----

    DravonUIItemsPresenter* GetGrid(i32 index) const;
    DravonInventoryContainer* GetContainer(i32 index) const;
    bool IsDirty() const { return m_dirty; }
    bool IsOfferAcceptable() const { return m_offerAcceptable; }
    const DravonUIItemDrag& GetDrag() const { return m_drag; }
    UIElement* GetSelectedCell() const { return m_selectedCell.Get(); }
    // The key of the trader's comment on the offers now shown.
    const NameString& GetShownOfferComment() const { return m_shownOfferComment; }

private:
    // Sends a trading event straight to the trader's component; false
    // without one.
    bool SendToTrader(i32 eventId, void* payload);
    // The trader's comment on the two offers, and whether it takes them.
    void EvaluateOffers();
    void CheckDragStart();
    void PollDragStart();
    void StartDrag();
    void EndDrag();
    UIElement* FindInRoot(const char* name) const;

    static void OnMouseUpAnywhere(SafePointerRoot* target, UIEventInfo* info);
    static void OnMouseMove(SafePointerRoot* target, UIEventInfo* info);
    static void OnDropOnGrid(SafePointerRoot* target, UIEventInfo* info);
    static void OnExitButton(SafePointerRoot* target, UIEventInfo* info);
    static void OnTradeButton(SafePointerRoot* target, UIEventInfo* info);
    static void OnBackKey(DravonUIPanelController* panel, void* pointer);

    bool m_dirty = false;
    bool m_inShelter = false;
    // The last verdict on the offers as they are now.
    bool m_offerAcceptable = false;
    // Between Open and the trader hearing how the trade ended.
    bool m_tradeOpen = false;
    SafePointer<UIElement> m_selectedCell;
    SafePointer<UIElement> m_tradeButton;
    SafePointer<DravonGameEntity> m_trader;
    SafePointer<DravonGameEntity> m_dweller;
    SafePointer<DravonTradingComponent> m_tradingComponent;
    SafePointer<DravonInventoryContainer> m_playerInventory;
    std::unique_ptr<DravonInventoryContainer> m_containers[kGridCount];
    std::unique_ptr<DravonUIItemsPresenter> m_grids[kGridCount];
    DravonUIItemDrag m_drag;
    NameString m_defaultOfferComment;
    NameString m_shownOfferComment;
};

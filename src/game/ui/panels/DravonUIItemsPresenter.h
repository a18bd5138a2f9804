#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "core/weak/SafePointerRoot.h"
#include "game/ui/panels/DravonUIItemsPresenterHelper.h"
#include "platform/Types.h"
#include "ui/UIEvent.h"

#include <memory>
#include <vector>

class DravonInterfaceUIInventoryParent;
class DravonInventoryContainer;
class DravonItemElementConfig;
class UIElement;
class UIScrollPane;

// An item grid: the contents of one inventory container as cells inside a
// panel's "ITEMS_LAYOUT", grouped under titled blocks by item group (or in
// one block), with icon, count, durability bar and equipment state per
// cell. It keeps a selected cell and writes the selection texts, equips
// items of the container's owner from the grid and moves items to its
// transfer targets on a second click. Drag and drop between grids is
// driven by the owning panel through the operations below.
//
// Cells are made from the sub-recipes of "UI/ItemsPresenter" (or of the
// group template when one is set): "SLOT_BUTTON", "SLOT_BUTTON_GRAYED",
// "SLOT_EMPTY" and "SLOT_OFF".
//
// The owning panel creates the presenter on its layout, sets the listener,
// the container, the flags and names below, and calls Refresh; it destroys
// the presenter before the container or the layout goes. The container is
// held weakly: every operation on a presenter whose container has gone does
// nothing. Main thread only.
class DravonUIItemsPresenter : public SafePointerRoot
{
public:
    static constexpr const char* kRecipeName = "UI/ItemsPresenter";
    static constexpr const char* kGroupElement = "GROUP";
    static constexpr const char* kTitleElement = "TITLE";
    static constexpr const char* kRowElement = "ITEMS_ROW";
    static constexpr const char* kSlotButton = "SLOT_BUTTON";
    static constexpr const char* kSlotButtonGrayed = "SLOT_BUTTON_GRAYED";
    static constexpr const char* kSlotEmpty = "SLOT_EMPTY";
    static constexpr const char* kSlotOff = "SLOT_OFF";
    static constexpr const char* kIconElement = "ICON";
    static constexpr const char* kCountElement = "COUNT";
    static constexpr const char* kEquipButton = "EQUIP_BUTTON";
    static constexpr const char* kHPBar = "HP_BAR";
    static constexpr const char* kHPBarFill = "BAR";
    static constexpr const char* kBodySlotName = "BODY_SLOT_NAME";
    static constexpr const char* kEquipablePreset = "EQUIPABLE";
    static constexpr const char* kEquippedPreset = "EQUIPPED";
    static constexpr const char* kUnequippedPreset = "UNEQUIPPED";
    static constexpr const char* kDragHighlightPreset = "DRAGHIGHLIGHT";
    static constexpr const char* kNoDragHighlightPreset = "NODRAGHIGHLIGHT";
    static constexpr const char* kSelectedItemNameProperty = "SelectedItemName";
    static constexpr const char* kSelectedItemDescriptionProperty = "SelectedItemDescription";
    static constexpr const char* kEquippedItemSlotProperty = "InventoryScreen_EquippedItemSlot";
    static constexpr const char* kGroupKeyPrefix = "Items/Groups";
    static constexpr const char* kEquipmentSlotKeyFormat = "UI/InventoryScreen/EquipmentSlots/%s";
    // The equipment slots, by an item definition's Slot value.
    static constexpr i32 kEquipmentSlotCount = 6;
    static const char* const kEquipmentSlotNames[kEquipmentSlotCount];
    // The most pieces a click or button transfer moves.
    static constexpr i32 kMaxTransferCount = 10;
    // The most free and disabled slot cells one block shows: a slot count
    // or cell limit read from a damaged save or data file must not have
    // millions of elements made.
    static constexpr i32 kMaxSlotCells = 1024;
    // The key code of the right mouse button in a mouse-up record.
    static constexpr u32 kRightMouseButton = 65537;
    // The flag every cell gets, and the one item cells get besides.
    static constexpr u32 kCellExtraFlag = 1;
    static constexpr u32 kItemCellFlag = 1024;

    // On `root` (the panel's "ITEMS_LAYOUT"): deletes the root's children,
    // sets the defaults (all four flags on, no limit, no preset, no sound)
    // and its own cell handlers.
    explicit DravonUIItemsPresenter(UIElement* root);
    // Clears the grid.
    ~DravonUIItemsPresenter() override;
    DravonUIItemsPresenter(const DravonUIItemsPresenter&) = delete;
    DravonUIItemsPresenter& operator=(const DravonUIItemsPresenter&) = delete;

    // ---- Contents ----

    // Rebuilds every block and cell from the container; keeps the scroll
    // position with `keepScroll`.
    void Refresh(bool keepScroll);
    // Deletes every block and cell.
    void Clear(bool keepScroll);

    // ---- Selection ----

    // Selects the cell at the selected index (clamped to the last cell),
    // unselecting the others silently, and moves the UI focus to it; -1
    // without blocks.
    void SelectCurrent();
    // Selects the first cell.
    void SelectFirst();
    UIElement* GetSelectedCell() const;
    DravonUIItemElementInfo* GetSelectedInfo() const;
    i32 GetSelectedIndex() const { return m_selectedIndex; }
    void SetSelectedIndex(i32 index) { m_selectedIndex = index; }
    // The index of `cell` over all blocks; -1 when it is none of them.
    i32 GetCellIndex(const UIElement* cell) const;
    // The item definition of `cell`'s info; null for a cell without one.
    const DravonItemElementConfig* GetCellItemDefinition(const UIElement* cell) const;
    // The scroll pane the root sits in, or null.
    UIScrollPane* GetScrollPane() const;
    // Writes "SelectedItemName", "SelectedItemDescription" and
    // "InventoryScreen_EquippedItemSlot", then tells the listener whether
    // the selection is equipped.
    void UpdateSelectionTexts();

    // ---- Capacity ----

    // Cells shown plus the container's free slots; -1 without container or
    // for an unlimited one.
    i32 GetTotalSlotCount() const;
    i32 GetTotalCells() const { return m_totalCells; }
    // How many pieces of `definition`'s item the container takes: 0
    // without container or for a heritage item refused.
    i32 GetFreeCapacityFor(const DravonItemElementConfig* definition) const;
    // Whether the container takes every stack of `source`.
    bool CanTakeAllFrom(const DravonInventoryContainer* source) const;

    // ---- Moving and equipping ----

    // Moves `count` pieces of the selected cell into `target`'s container,
    // unequipping the item first when it is the equipped one; skips
    // equipped pieces with `skipEquipped`.
    void MoveSelectedTo(DravonUIItemsPresenter* target, i32 count, bool skipEquipped);
    // One piece (or, with `wholeCell`, the cell's pieces), never more than
    // kMaxTransferCount, to the first transfer target with room.
    void TransferSelected(bool wholeCell, bool skipEquipped);
    void SetCellEquipped(UIElement* cell, bool equip);
    void ToggleCellEquipped(UIElement* cell);
    // Equips on the owner what the marks say and clears the other slots.
    void UpdateEquipmentMarks();

    // ---- Drag support ----

    // Every cell takes "DRAGHIGHLIGHT" (on) or "NODRAGHIGHLIGHT".
    void SetDropHighlight(bool on);
    // Dims the dragged cell (the cell last unselected, else the selected).
    void BeginDragHighlight();
    void EndDragHighlight();
    // A new cell for the selected info, not added anywhere (the caller owns
    // it); null without selection.
    UIElement* CreateSelectedCellCopy();

    // ---- Set-up ----

    // Added to every item cell after each refresh.
    void AddEventHandler(SafePointerRoot* object, UIEventFunction callback, u32 eventId);
    void AddTransferTarget(DravonUIItemsPresenter* presenter);
    void ClearTransferTargets();

    void SetListener(DravonInterfaceUIInventoryParent* listener) { m_listener = listener; }
    void SetContainer(DravonInventoryContainer* container);
    DravonInventoryContainer* GetContainer() const;
    UIElement* GetRoot() const { return m_root.Get(); }
    const std::vector<std::unique_ptr<DravonUIItemsPresenterHelper>>& GetGroups() const { return m_groups; }
    // The cell index marked equipped for `slot` (0..5), -1 none.
    i32 GetEquippedCellIndex(i32 slot) const;

    bool m_grouped = true;
    bool m_wholeStacks = true;
    bool m_dragEnabled = true;
    bool m_clickTransferEnabled = true;
    i32 m_cellLimit = -1;
    NameString m_cellPreset;
    // Played on a move; empty: the moved item's TakeSound.
    NameString m_transferSound;
    bool m_hideEquippedUntradeable = false;
    bool m_refuseHeritageItems = false;
    // Optional source of the "GROUP" block: an element whose recipe holds a
    // "GROUP" recipe (the panel's own); else the recipe template at
    // m_groupRecipe, or "UI/ItemsPresenter" when that is empty.
    SafePointer<UIElement> m_groupTemplate;
    NameString m_groupRecipe;

    // ---- Cells (used by the blocks) ----

    // A new cell for `info` in `block`, with its icon, count, equip button
    // and durability bar; a sub-recipe that yields no button gives a plain
    // element.
    UIElement* CreateCell(DravonUIItemsPresenterHelper& block, DravonUIItemElementInfo& info);

private:
    struct EventHandler
    {
        SafePointer<SafePointerRoot> m_object;
        UIEventFunction m_callback = nullptr;
        u32 m_eventId = 0;
    };

    static void OnCellSelected(SafePointerRoot* target, UIEventInfo* info);
    static void OnCellMouseDown(SafePointerRoot* target, UIEventInfo* info);
    static void OnCellUnselected(SafePointerRoot* target, UIEventInfo* info);
    static void OnCellMouseUp(SafePointerRoot* target, UIEventInfo* info);
    static void OnEquipButton(SafePointerRoot* target, UIEventInfo* info);

    // Makes a block (titled when `name` is not empty) and adds it to the
    // root.
    DravonUIItemsPresenterHelper* CreateGroup(const NameString& name);
    // The infos of the stack at `elementIndex`: a grayed cell for an empty
    // stack, one cell per damaged piece, then the rest in stacks of
    // StackSize or in one cell.
    void AddStackInfos(DravonUIItemsPresenterHelper& block, i32 elementIndex);
    // Adds every registered handler to every item cell.
    void AddEventHandlersToCells();
    // The info of the cell at global `index`, or null.
    DravonUIItemElementInfo* GetInfoAt(i32 index) const;
    // The equipment slot whose mark is the cell at `index`; -1 for none.
    i32 GetSlotMarkedAt(i32 index) const;
    // Sets a cell's selection without its callbacks hearing of it.
    static void SetSelectQuietly(UIElement* cell, bool select);
    // Marks, for each slot, the cell of what the container's owner wears
    // there (one holding the worn piece, else the item's first), then
    // shows the marks.
    void ReadEquipmentFromOwner();
    void RefreshScrollPane(bool keepScroll);
    // The block holding the cell at global `index`, and the cell's index
    // in it; null outside the cells.
    DravonUIItemsPresenterHelper* FindBlockOf(i32 index, i32& indexInBlock) const;

    DravonInterfaceUIInventoryParent* m_listener = nullptr;
    SafePointer<UIElement> m_root;
    SafePointer<DravonInventoryContainer> m_container;
    DynarraySafe<SafePointer<DravonUIItemsPresenter>> m_transferTargets;
    std::vector<std::unique_ptr<DravonUIItemsPresenterHelper>> m_groups;
    i32 m_selectedIndex = -1;
    i32 m_equippedCellIndex[kEquipmentSlotCount] = {-1, -1, -1, -1, -1, -1};
    SafePointer<UIElement> m_rememberedCell;
    SafePointer<UIElement> m_dragSourceCell;
    i32 m_totalCells = 0;
    DynarraySafe<EventHandler> m_eventHandlers;
};

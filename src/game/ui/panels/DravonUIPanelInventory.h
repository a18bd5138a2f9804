#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "game/items/DravonInventoryElement.h"
#include "game/ui/panels/DravonInterfaceUIInventoryParent.h"
#include "game/ui/panels/DravonUIItemDrag.h"
#include "game/ui/panels/DravonUIItemElementInfo.h"
#include "game/ui/panels/DravonUIPanelController.h"
#include "platform/Types.h"

#include <memory>
#include <vector>

class DravonGameEntity;
class DravonInventoryContainer;
class DravonItemEntity;
class DravonUIItemsPresenter;
class DravonUIPanelParams;
struct UIEventInfo;

// The item-exchange screen ("Inventory", "UI/Inventory"): item grids side
// by side, the main one (a dweller's backpack or the shelter's storage)
// and the searched one (a container being searched, or what is left
// behind), moved between by drag and drop, a second click, the buttons or
// the pad. Opened with a DravonUIPanelInventoryParams in one of three
// modes: 0 a dweller searching while scavenging, 1 the shelter's storage,
// 2 the end-of-day packing of the scavenger's bag.
//
// While it is open the items a winter takes away are kept out of the grids
// (the stash), each going back to the container it came from however the
// panel ends. On leaving it gives the dweller back what he carried in hand.
//
// The main container takes the character's backpack size (her template's
// slots and what her worn bags add, or a shelter move's slots) only when it
// is her own: the shelter's stores keep theirs. A bag taken off first makes
// room: what no longer fits leaves, from the last stack back, for the
// searched container or the ground, until the slots it took are free. A
// drag holds its grid and cell weakly: one whose grid was rebuilt or
// destroyed ends without a move.
//
// The containers and entities come from the opener and must outlive the
// panel's showing of them; the panel holds the entities weakly. Main
// thread only.
class DravonUIPanelInventory : public DravonUIPanelController, public DravonInterfaceUIInventoryParent
{
public:
    static constexpr const char* kOpenSoundScavenging = "UI_BackpackWindowPopUp";
    static constexpr const char* kOpenSoundShelter = "UI_OurThingsMenu";
    static constexpr const char* kCloseSound = "UI_InventoryExit";
    static constexpr const char* kTransferSound = "UI_ButtonDrop";
    static constexpr i32 kGridCount = 4;
    // The grid areas, by grid index.
    static const char* const kGridAreaNames[kGridCount];
    static constexpr i32 kMainGrid = 0;
    static constexpr i32 kSearchedGrid = 1;
    static constexpr i32 kCellLimit = 30;
    // The camera's glide to the character shown, and back to the selected
    // dweller on leaving (DravonGameCamera::MoveTo).
    static constexpr float kCameraMoveSeconds = 1.0f;
    static constexpr i32 kCameraMoveKind = 1;
    // The recipe's names the panel looks for.
    static constexpr const char* kLayoutElement = "INVENTORY";
    static constexpr const char* kItemsLayout = "ITEMS_LAYOUT";
    static constexpr const char* kItemsScrollPane = "ITEMS_SCROLLPANE";
    static constexpr const char* kExitButton = "BUTTON_EXIT";
    static constexpr const char* kStealButton = "STEAL_BUTTON";
    static constexpr const char* kStealButtonText = "TAKE_NAME";
    static constexpr const char* kUseButton = "BUTTON_USE";
    static constexpr const char* kDropOneButton = "BUTTON_DROP_ONE";
    static constexpr const char* kTakeButton = "BUTTON_TAKE";
    static constexpr const char* kTakeAllButton = "BUTTON_TAKE_ALL";
    static constexpr const char* kEquipButton = "BUTTON_EQUIP";
    static constexpr const char* kBackButton = "BUTTON_BACK";
    static constexpr const char* kGoScavengeButton = "BUTTON_GOSCAVENGE";
    static constexpr const char* kPrivateProperty = "PRIVATE_PROPERTY";
    static constexpr const char* kEquipmentSlotName = "EQUIPMENT_SLOT_NAME";
    static constexpr const char* kSlotsUsedProperty = "InventoryScreen_SlotsUsedAndTotal";
    // The layout presets of "INVENTORY", by mode and grids shown.
    static constexpr const char* kPresetDualCharacter = "DUAL_SCREEN_CHARACTER";
    static constexpr const char* kPresetSingleCharacter = "SINGLE_SCREEN_CHARACTER";
    static constexpr const char* kPresetDual = "DUAL_SCREEN";
    static constexpr const char* kPresetSingle = "SINGLE_SCREEN";
    static constexpr const char* kPresetEndDay = "END_DAY";
    static constexpr const char* kPresetSteal = "STEAL_ACTION";
    static constexpr const char* kPresetStealBlocked = "STEAL_ACTION_BLOCKED";
    // What a character searching someone's property gets when he took from
    // it.
    static constexpr const char* kItemsStolenTag = "ItemsStolen";
    static constexpr const char* kPrivateTag = "Private";
    static constexpr const char* kAmmoItem = "Ammo";

    DravonUIPanelInventory();
    ~DravonUIPanelInventory() override;

    // ---- Panel ----

    void Update() override;
    void OnHidden() override;
    void Bind(DravonUIScreenWithPanels* screen, UIElement* root) override;
    void Close(void* pointer) override;
    void Open(DravonUIPanelParams* params) override;
    void OnInputModeChanged(u32 mode) override;
    void PlayOpenSound() override;

    // ---- Grid listener ----

    void OnSelectionChanged(DravonUIItemsPresenter* presenter) override;
    void OnSlotDrag(DravonUIItemsPresenter* presenter, const Vector& dragBeginPos) override;
    void OnItemUnequipped(DravonUIItemsPresenter* presenter, const DravonItemElementConfig* definition) override;
    void OnItemsChanged() override;
    void OnEquippedItemSelected(bool equipped) override;

    // ---- Own operations ----

    // Gives the stash back, settles what was taken, restores the hand item
    // and destroys the grids.
    void Exit(UIEventInfo* eventInfo);
    // Makes grid `index` on its area's "ITEMS_LAYOUT" for `container` (none
    // for a null one).
    void InitItemsPresenter(i32 index, DravonInventoryContainer* container, i32 cellLimit, bool hideWinterItems,
                            bool wholeStacks);
    void SetupHeritageStealUI(i32 locationIndex);
    void Setup(DravonItemEntity* character, DravonItemEntity* searchedEntity, DravonInventoryContainer* container,
               DravonInventoryContainer* otherContainer, i32 mode, i32 heritageLocationIndex);
    void UpdateButtons();
    void UpdateInputHints();
    // The bag dropped items go into, made beside the character when
    // missing; null without character or when no bag can be made.
    DravonItemEntity* GetDropBag();
    void DropSelected();
    // Escape, pad B and the overlay's back button.
    void OnBack();

    // ---- State (read by tests and the night set-up) ----

    DravonUIItemsPresenter* GetGrid(i32 index) const;
    i32 GetMode() const { return m_mode; }
    bool IsDirty() const { return m_dirty; }
    const NameString& GetHeritageItemName() const { return m_heritageItemName; }
    i32 GetCarriedSlot() const { return m_carriedSlot; }
    i32 GetStashSize() const { return static_cast<i32>(m_stash.size()); }
    // The bag made for this opening's drops; null before the first.
    DravonItemEntity* GetExistingDropBag() const { return m_dropBag.Get(); }
    bool IsDragStarted() const { return m_drag.IsStarted(); }
    UIElement* GetDragGhost() const { return m_drag.GetGhost(); }

private:
    // One stack kept out of the grids while the panel is open, and the
    // container it goes back to.
    struct StashedElement
    {
        DravonInventoryElement m_element;
        SafePointer<DravonInventoryContainer> m_origin;
    };

    void DestroyGrids();
    // Lets the HUD's weapon menu move again, its button showing the
    // selected dweller's weapon.
    void ReleaseWeaponMenu();
    // Puts every stashed stack back where it came from.
    void ReturnStash();
    // Moves every piece of a winter-removed item out of `container` into
    // the stash.
    void StashWinterItems(DravonInventoryContainer& container);
    void ReleaseGhost();
    // Forgets the drag: the ghost, the info, the highlights.
    void EndDrag();
    // The drag's first step away from its start: the ghost and the drop
    // highlights.
    void StartDrag();
    // Starts a pending drag once the cursor is far enough from where the
    // press began: on every pointer move that reaches the screen, and
    // (PollDragStart) every tick while the button is held, as a move over
    // a cell stops at the cell. A pending drag whose button is up is
    // forgotten.
    void CheckDragStart();
    void PollDragStart();
    void DropOnGrid(i32 index);
    void ToggleHeritageSteal();
    // Puts a stolen heritage item back where it was taken from.
    void ReturnHeritageItem();
    void RestoreHandItem();
    // The slot count the main container gets: the pending shelter change's
    // or the character's backpack with what its equipped bags add.
    i32 BackpackSlotCount(const DravonInventoryContainer& container) const;
    void SetUpButtons();
    // Enables or disables `button` (none: nothing) with the look of its
    // state ("ENABLED", "DISABLED").
    static void SetButtonEnabled(UIElement* button, bool enabled);
    UIElement* FindInRoot(const char* name) const;
    // The element the layout and steal presets go to: "INVENTORY", the
    // panel's root.
    UIElement* LayoutElement() const;
    // `name` inside the grid area `area`.
    UIElement* FindInArea(const char* area, const char* name) const;

    static void OnMouseUpAnywhere(SafePointerRoot* target, UIEventInfo* info);
    static void OnMouseMove(SafePointerRoot* target, UIEventInfo* info);
    static void OnDropOnGrid(SafePointerRoot* target, UIEventInfo* info);
    static void OnExitButton(SafePointerRoot* target, UIEventInfo* info);
    static void OnStealButton(SafePointerRoot* target, UIEventInfo* info);
    static void OnUseButton(SafePointerRoot* target, UIEventInfo* info);
    static void OnDropOneButton(SafePointerRoot* target, UIEventInfo* info);
    static void OnTakeButton(SafePointerRoot* target, UIEventInfo* info);
    static void OnTakeAllButton(SafePointerRoot* target, UIEventInfo* info);
    static void OnEquipButton(SafePointerRoot* target, UIEventInfo* info);
    static void OnBackButton(SafePointerRoot* target, UIEventInfo* info);
    static void OnBackKey(DravonUIPanelController* panel, void* pointer);

    std::unique_ptr<DravonUIItemsPresenter> m_grids[kGridCount];
    SafePointer<UIElement> m_useButton;
    SafePointer<UIElement> m_dropOneButton;
    SafePointer<UIElement> m_takeButton;
    SafePointer<UIElement> m_takeAllButton;
    SafePointer<UIElement> m_equipButton;
    SafePointer<UIElement> m_stealButton;
    SafePointer<DravonItemEntity> m_character;
    SafePointer<DravonItemEntity> m_searchedEntity;
    SafePointer<DravonItemEntity> m_dropBag;
    SafePointer<UIElement> m_privateProperty;
    SafePointer<UIElement> m_stealButtonText;
    SafePointer<UIElement> m_exitButton;
    i32 m_mode = 1;
    bool m_dirty = false;
    i32 m_searchedElementsAtOpen = 0;
    bool m_shelterChange = false;
    DravonUIItemDrag m_drag;
    NameString m_heritageItemName;
    std::vector<StashedElement> m_stash;
    i32 m_carriedSlot = 0;
};

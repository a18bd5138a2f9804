#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "game/ui/panels/DravonUIPanelController.h"
#include "platform/Types.h"

class DravonGameEntity;
class DravonInventoryContainer;
class DravonItemElementCraftingRecipe;
struct UIEventInfo;

// One recipe the crafting panel lists, in the order of its cells.
struct DravonUICraftingListEntry
{
    // The item the recipe makes, and its definition's index in the item
    // configuration.
    NameString ItemName;
    i32 ItemIndex = -1;
    // How many the ingredients at hand allow, after the crafter's
    // multipliers (0xFFFFFFFF for a recipe without ingredients).
    u32 CraftableAmount = 0;
    const DravonItemElementCraftingRecipe* Recipe = nullptr;
    // The crafter has the recipe's CrafterOperator tag, or none is needed.
    bool OperatorPresent = false;
};

// The workshop screen of a build station ("Crafting", "UI/CraftingUI",
// root "ROOT"), opened by the station's crafting component with a
// DravonUIPanelCraftingParams: the dweller who will work (the crafter), the
// station, where the ingredients come from and the station's recipes.
//
// This is the panel's least form until its list, ingredients, counts and
// teaching exist: "CRAFTED_ITEM_LIST" (a scroll pane) holds in its "LAYOUT"
// one cell (the sub-recipe "RECIPE_CELL", a button with the item's name in
// "NAME") per recipe with an item definition, which selects it; the first
// cell is selected on open. A recipe lacking an ingredient marked
// RequiredToShow, or without ingredients unless CrafterAcceptNoIngredients,
// is left out; one the ingredients at hand do not allow shows "DISABLED"
// and cannot be ordered. "BUTTON_CRAFT" (or the pad's A) sends the
// station a DravonCraftRequest for one item of the selection
// (DRAVON_EVENT_CRAFT), or, with nothing to order, the cancel
// (DRAVON_EVENT_CANCELCRAFTING with the source container), then closes the
// panel. "BUTTON_EXIT", Escape and the pad's B leave: the cancel to the
// station, DRAVON_EVENT_STOPCURRENTACTION to the crafter, then the close.
//
// The station, crafter and container must outlive the panel's showing of
// them (they are held weakly where they can be; the container is the
// shelter's). Main thread only.
class DravonUIPanelCrafting : public DravonUIPanelController
{
public:
    static constexpr const char* kOpenSound = "UI_WorkshopMenu";
    static constexpr const char* kCloseSound = "UI_WorkshopExit";
    static constexpr const char* kCraftedItemListElement = "CRAFTED_ITEM_LIST";
    static constexpr const char* kLayoutElement = "LAYOUT";
    static constexpr const char* kCellRecipe = "RECIPE_CELL";
    static constexpr const char* kCellNameElement = "NAME";
    static constexpr const char* kCraftButtonName = "BUTTON_CRAFT";
    static constexpr const char* kExitButtonName = "BUTTON_EXIT";
    static constexpr const char* kEnabledPreset = "ENABLED";
    static constexpr const char* kDisabledPreset = "DISABLED";
    // The look of the selected cell; the others take kEnabledPreset.
    static constexpr const char* kSelectedPreset = "SELECTED";
    // Horizontal room between two cells, in recipe units.
    static constexpr float kCellSpacing = 12.0f;

    DravonUIPanelCrafting();
    ~DravonUIPanelCrafting() override;

    // Gamepad B leaves and A crafts (first press, consumed), then the base's.
    void Update() override;
    // The buttons and the list; the back callback becomes Leave.
    void Bind(DravonUIScreenWithPanels* screen, UIElement* root) override;
    // The station's recipes into the list (parameters of another kind open
    // an empty list); the craft button disabled until a cell is selected.
    void Open(DravonUIPanelParams* params) override;
    // Forgets the list and the pointers, then the base's close.
    void Close(void* pointer) override;

    // Empties the list and makes one cell per recipe with an item
    // definition, then selects the first cell. keepScroll is for the list's
    // scroll position once it scrolls.
    void BuildCraftableList(const Dynarray<const DravonItemElementCraftingRecipe*>* recipes, bool keepScroll);
    // Selects the entry `index` of the crafted list (-1 or out of range:
    // none): its cell's look and the craft button's state.
    void SelectEntry(i32 index);
    // The button actions.
    void Craft();
    void Leave();

    i32 GetSelectedIndex() const { return m_selectedIndex; }
    u32 GetQuantity() const { return m_quantity; }
    const DynarraySafe<DravonUICraftingListEntry>& GetCraftedList() const { return m_craftedList; }
    // The cell of entry `index`, or null.
    UIElement* GetCell(i32 index) const;
    UIElement* GetCraftButton() const { return m_craftButton.Get(); }
    UIElement* GetExitButton() const { return m_exitButton.Get(); }
    UIElement* GetCraftedItemList() const { return m_craftedItemList.Get(); }
    DravonGameEntity* GetBuildStation() const { return m_buildStation.Get(); }
    DravonGameEntity* GetCrafter() const { return m_crafter.Get(); }

private:
    static void OnCraftClicked(SafePointerRoot* target, UIEventInfo* info);
    static void OnExitClicked(SafePointerRoot* target, UIEventInfo* info);
    static void OnCellClicked(SafePointerRoot* target, UIEventInfo* info);
    static void OnBack(DravonUIPanelController* panel, void* pointer);
    void SetCraftEnabled(bool enabled);
    // Drops the list, its cells and the pointers of the last Open.
    void ForgetStation();

    i32 m_selectedIndex = -1;
    SafePointer<UIElement> m_craftButton;
    SafePointer<UIElement> m_exitButton;
    SafePointer<UIElement> m_craftedItemList;
    SafePointer<UIElement> m_layout;
    DravonInventoryContainer* m_sourceContainer = nullptr;
    DynarraySafe<DravonUICraftingListEntry> m_craftedList;
    // One per entry of the crafted list, in the same order.
    DynarraySafe<SafePointer<UIElement>> m_cells;
    SafePointer<DravonGameEntity> m_buildStation;
    SafePointer<DravonGameEntity> m_crafter;
    u32 m_quantity = 1;
};

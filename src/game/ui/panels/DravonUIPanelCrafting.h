#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "game/ui/panels/DravonUICraftingListEntry.h"
#include "game/ui/panels/DravonUIPanelController.h"
#include "platform/Types.h"

#include <memory>

class DravonEquipmentItemEntryCraftingIngredient;
class Entity;
class DravonGameEntity;
class DravonInventoryContainer;
class DravonItemElementConfig;
class DravonItemElementCraftingRecipe;
class DravonUIItemsPresenter;
struct UIEventInfo;

// The workshop screen of a build station ("Crafting", "UI/CraftingUI",
// root "ROOT"), opened by the station's crafting component with a
// DravonUIPanelCraftingParams: the dweller who will work (the crafter), the
// station, where the ingredients come from and the station's recipes.
//
// The list: an item grid (DravonUIItemsPresenter on "ITEMS_LAYOUT" inside
// the scroll pane "CRAFTED_ITEM_LIST") over a display container the panel
// owns, one cell per recipe the crafter may make here, greyed (count 0)
// when the stock, the shelter's room or the recipe's own limits allow none.
// The crafted list follows the grid's cell order. Selecting a cell shows
// its ingredients (text and "INGREDIENT" cells with need/have counts), the
// time, the operator class and how many the shelter has, and sets the
// quantity to one step (the recipe's result count after the crafter's
// multiplier); the count buttons step it by whole steps, also past the
// craftable amount when the step does not divide it: the station decides
// what it can make.
//
// Craft and Teach send the station a DravonCraftRequest
// (DRAVON_EVENT_CRAFT), or with nothing to order the cancel
// (DRAVON_EVENT_CANCELCRAFTING with the source container); Leave cancels
// and stops the crafter (DRAVON_EVENT_STOPCURRENTACTION); Move hands the
// station to the game input controller's placement mode. Each closes the
// panel. A change of input mode leaves.
//
// A recipe whose result count or an ingredient's count is not above 0
// cannot be divided into crafts: it is listed greyed, with a warning that
// names it.
//
// The station and the crafter are held weakly; the container must outlive
// the panel's showing of it (it is the shelter's). Main thread only.
class DravonUIPanelCrafting : public DravonUIPanelController
{
public:
    static constexpr const char* kOpenSound = "UI_WorkshopMenu";
    static constexpr const char* kCloseSound = "UI_WorkshopExit";
    static constexpr const char* kCraftedItemListElement = "CRAFTED_ITEM_LIST";
    static constexpr const char* kLayoutElement = "LAYOUT";
    static constexpr const char* kItemsLayoutElement = "ITEMS_LAYOUT";
    static constexpr const char* kSkillElement = "SKILL";
    static constexpr const char* kQuantityElement = "QUANTITY";
    static constexpr const char* kOneItemElement = "ONE_ITEM";
    static constexpr const char* kIngredientsParentElement = "INGREDIENTS_PARENT";
    static constexpr const char* kIngredientElement = "INGREDIENT";
    static constexpr const char* kIngredientsElement = "INGREDIENTS";
    static constexpr const char* kItemInfoElement = "ITEM_INFO";
    static constexpr const char* kIconElement = "ICON";
    static constexpr const char* kCountElement = "COUNT";
    static constexpr const char* kDescriptionElement = "DESCRIPTION";
    static constexpr const char* kPortraitElement = "CharacterPortrait";
    static constexpr const char* kCrafterNameElement = "CRAFTER_NAME";
    static constexpr const char* kCraftButtonName = "BUTTON_CRAFT";
    static constexpr const char* kExitButtonName = "BUTTON_EXIT";
    static constexpr const char* kTeachButtonName = "BUTTON_TEACH";
    static constexpr const char* kMoveButtonName = "BUTTON_MOVE";
    static constexpr const char* kIncreaseButtonName = "BUTTON_INCREASECOUNT";
    static constexpr const char* kDecreaseButtonName = "BUTTON_DECREASECOUNT";
    static constexpr const char* kEnabledPreset = "ENABLED";
    static constexpr const char* kDisabledPreset = "DISABLED";
    static constexpr const char* kLowPreset = "LOW";
    static constexpr const char* kOneItemPreset = "ONE_ITEM";
    static constexpr const char* kMoreItemsPreset = "MORE_ITEMS";
    // The UI properties the panel writes.
    static constexpr const char* kSelectedItemNameProperty = "SelectedItemName";
    static constexpr const char* kSelectedItemDescriptionProperty = "SelectedItemDescription";
    static constexpr const char* kIngredientsProperty = "CraftingScreen_SelectedItemIngredients";
    static constexpr const char* kTimeProperty = "CraftingScreen_SelectedItemTime";
    static constexpr const char* kCrafterClassProperty = "CraftingScreen_SelectedItemCrafterClass";
    static constexpr const char* kIngredientNameProperty = "CraftingScreen_SelectedIngredientName";
    static constexpr const char* kCountProperty = "CraftingScreen_SelectedItemCount";
    // Text keys.
    static constexpr const char* kHourKey = "UI/Crafting/Hour";
    static constexpr const char* kTimeUnknownKey = "UI/Crafting/TrapTimeUnknown";
    // The recipes a story leaves out.
    static constexpr const char* kExitDoorItem = "ShelterExitDoor";
    static constexpr const char* kPickaxeItem = "Pickaxe";
    static constexpr const char* kHoochGearTemplate = "ShelterItems/HoochGear";
    static constexpr const char* kHoochGearTwoTemplate = "ShelterItems/HoochGear2";
    static constexpr const char* kNewRadioTemplate = "ShelterItems/NewRadio";
    static constexpr const char* kStoryOneTimeline = "ZK_Story1";
    static constexpr const char* kKidTag = "Kid";
    // The amount that stands for "no limit".
    static constexpr u32 kUnlimited = 0xFFFFFFFF;
    static constexpr float kCameraSeconds = 1.0f;
    static constexpr i32 kCameraMoveKind = 1;
    static constexpr float kFadeWaitSeconds = 0.8f;
    static constexpr float kFadeInSeconds = 0.2f;

    DravonUIPanelCrafting();
    ~DravonUIPanelCrafting() override;

    // Gamepad B leaves, A crafts, the shoulders step the quantity (first
    // press, consumed), then the base's.
    void Update() override;
    // The buttons, the list, the ingredient cell's template (released from
    // the tree); the back callback becomes Leave.
    void Bind(DravonUIScreenWithPanels* screen, UIElement* root) override;
    // The station's recipes into the list (parameters of another kind open
    // an empty list); craft and teach disabled until a selection allows them.
    void Open(DravonUIPanelParams* params) override;
    // The grid and the display container go, then the base's close.
    void Close(void* pointer) override;
    // Leaves while the station lives.
    void OnInputModeChanged(u32 mode) override;

    // Rebuilds the display container, the grid and the crafted list from
    // `recipes` (null: an empty list), then selects the first cell.
    void BuildCraftableList(const Dynarray<const DravonItemElementCraftingRecipe*>* recipes, bool keepScroll);
    // Reorders the crafted list to the grid's cells.
    void SortListLikeGrid();
    // Selects the grid's cell `index` (-1 or out of range: none) and shows it.
    void SelectEntry(i32 index);
    // The selection's ingredients, time, class, quantity look and icon.
    void UpdateSelectedItemInfo();
    // The ingredient-name display: "CraftingScreen_SelectedIngredientName"
    // of the definition at `definitionIndex`.
    void ShowIngredientName(i32 definitionIndex);
    // "DESCRIPTION" with how many of the selection the shelter has.
    void UpdateDescription();
    void SetQuantity(u32 quantity);

    // The button actions.
    void Craft();
    void Teach();
    void Leave();
    void Move();
    void Increase();
    void Decrease();

    i32 GetSelectedIndex() const { return m_selectedIndex; }
    u32 GetQuantity() const { return m_quantity; }
    u32 GetMaximum() const { return m_maximum; }
    u32 GetStep() const { return m_step; }
    bool IsTeachAllowed() const { return m_teachAllowed; }
    const DynarraySafe<DravonUICraftingListEntry>& GetCraftedList() const { return m_craftedList; }
    // The grid's cell of list entry `index`, or null.
    UIElement* GetCell(i32 index) const;
    DravonUIItemsPresenter* GetGrid() const { return m_grid.get(); }
    DravonInventoryContainer* GetDisplayContainer() const { return m_displayContainer.get(); }
    UIElement* GetCraftButton() const { return m_craftButton.Get(); }
    UIElement* GetExitButton() const { return m_exitButton.Get(); }
    UIElement* GetTeachButton() const { return m_teachButton.Get(); }
    UIElement* GetMoveButton() const { return m_moveButton.Get(); }
    UIElement* GetIncreaseButton() const { return m_increaseButton.Get(); }
    UIElement* GetDecreaseButton() const { return m_decreaseButton.Get(); }
    UIElement* GetCraftedItemList() const { return m_craftedItemList.Get(); }
    UIElement* GetIngredientParent() const { return m_ingredientParent.Get(); }
    DravonGameEntity* GetBuildStation() const { return m_buildStation.Get(); }
    DravonGameEntity* GetCrafter() const { return m_crafter.Get(); }

    // Results per craft of `recipe` under a result multiplier: its result
    // count, scaled and raised to a whole piece when the multiplier is not
    // 1, from 0 (no yield, NaN, a count not above 0) to kUnlimited.
    static i64 ResultsPerCraftOf(const DravonItemElementCraftingRecipe& recipe, float resultMultiplier);
    // What the shelter holds of an ingredient: the placed pieces of its
    // furniture in the running scene (0 without a scene), else its count
    // in `source` (0 without one).
    static i64 CountAtHand(const DravonItemElementConfig& definition, const DravonInventoryContainer* source);
    // `entity`'s template full name ("Shelter/Workbench"); empty without one.
    static NameString TemplateFullNameOf(const Entity& entity);
    // The index of `definition` in the item configuration, -1 for none.
    static i32 IndexOfDefinition(const DravonItemElementConfig* definition);

private:
    static void OnCraftClicked(SafePointerRoot* target, UIEventInfo* info);
    static void OnTeachClicked(SafePointerRoot* target, UIEventInfo* info);
    static void OnExitClicked(SafePointerRoot* target, UIEventInfo* info);
    static void OnMoveClicked(SafePointerRoot* target, UIEventInfo* info);
    static void OnIncreaseClicked(SafePointerRoot* target, UIEventInfo* info);
    static void OnDecreaseClicked(SafePointerRoot* target, UIEventInfo* info);
    static void OnCellSelected(SafePointerRoot* target, UIEventInfo* info);
    static void OnCellUnselected(SafePointerRoot* target, UIEventInfo* info);
    static void OnIngredientClicked(SafePointerRoot* target, UIEventInfo* info);
    static void OnBack(DravonUIPanelController* panel, void* pointer);

    // The grid's selection became the panel's.
    void OnItemSelected();
    // Sends the order (teaching or not), or the cancel, then closes.
    void SendOrder(bool teach);
    // Back to the selected dweller when the crafter is another one.
    void MoveCameraBackToSelectedDweller() const;
    // One ingredient cell of the selection at `position`.
    void AddIngredientCell(const DravonEquipmentItemEntryCraftingIngredient& ingredient, i32 position,
                           float ingredientMultiplier, float resultsPerCraft);
    // The crafter's multipliers for `item` (DRAVON_EVENT_GETCOSTMULTFORCRAFTINGITEM;
    // 1 and 1 without a crafter).
    void AskMultipliers(const NameString& item, float& ingredientMultiplier, float& resultMultiplier) const;
    // The shoulder actions bound to the count buttons, or unbound.
    void BindCountActions(bool bound);
    static void SetButtonEnabled(UIElement* button, bool enabled);
    // The grid and the display container go; the selection with them.
    void DestroyList();

    i32 m_selectedIndex = -1;
    SafePointer<UIElement> m_skill;
    SafePointer<UIElement> m_quantityElement;
    SafePointer<UIElement> m_craftButton;
    SafePointer<UIElement> m_decreaseButton;
    SafePointer<UIElement> m_increaseButton;
    SafePointer<UIElement> m_teachButton;
    SafePointer<UIElement> m_craftedItemList;
    SafePointer<UIElement> m_exitButton;
    SafePointer<UIElement> m_moveButton;
    DravonInventoryContainer* m_sourceContainer = nullptr;
    std::unique_ptr<DravonInventoryContainer> m_displayContainer;
    DynarraySafe<DravonUICraftingListEntry> m_craftedList;
    SafePointer<DravonGameEntity> m_buildStation;
    SafePointer<DravonGameEntity> m_crafter;
    u32 m_quantity = 1;
    u32 m_maximum = 1;
    u32 m_step = 1;
    std::unique_ptr<DravonUIItemsPresenter> m_grid;
    i32 m_ingredientColumns = 1;
    i32 m_slotWidth = 0;
    i32 m_slotHeight = 0;
    // Holds the ingredient cells; its recipe's "INGREDIENT" makes them (the
    // element itself leaves the tree at Bind).
    SafePointer<UIElement> m_ingredientParent;
    bool m_teachAllowed = false;
};

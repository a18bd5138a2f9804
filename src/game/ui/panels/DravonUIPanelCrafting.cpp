#include "game/ui/panels/DravonUIPanelCrafting.h"

#include "game/config/DravonItemElementCraftingRecipe.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonDelegateInput.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/crafting/DravonCraftingBaseComponent.h"
#include "game/items/crafting/DravonCraftingRecords.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/panels/DravonUIPanelCraftingParams.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/UIFlags.h"
#include "ui/elements/UILayout.h"
#include "ui/elements/UITextBase.h"

#include <algorithm>
#include <cmath>

namespace DravonUIPanelCraftingLocal
{
constexpr u32 kPadA = 0x1000;
constexpr u32 kPadB = 0x2000;

// The index of the definition named `name`, -1 without one; quiet, as a
// recipe whose item has no definition is only left out of the list.
i32 FindDefinitionIndex(const NameString& name)
{
    const DynarraySafe<DravonItemElementConfig>& entries = GetDravonItemConfig().GetEntries();
    for (i32 i = 0; i < entries.Size(); ++i)
    {
        if (entries[i].m_name == name)
            return i;
    }
    return -1;
}

// How many of the recipe's item the ingredients at hand allow (kUnlimited
// without any), scaled by the crafter's multipliers; -1 when an ingredient
// marked RequiredToShow allows none, which hides the recipe. An ingredient
// that is placed furniture counts the pieces in the running scene, any
// other its pieces in `source`.
constexpr i64 kUnlimited = 0xFFFFFFFF;
i64 CraftableAmount(const DravonItemElementCraftingRecipe& recipe, const DravonInventoryContainer* source,
                    DravonGameEntity* crafter)
{
    DravonCraftingCostQuery cost;
    cost.ItemName = recipe.m_name;
    if (crafter != nullptr)
        crafter->SendGameEvent(DRAVON_EVENT_GETCOSTMULTFORCRAFTINGITEM, &cost, true);
    i64 results = recipe.m_craftingResultItemsCount > 0 ? recipe.m_craftingResultItemsCount : 1;
    if (cost.ResultMultiplier != 1.0f)
    {
        // A trade's multiplier may be anything: no yield (zero, negative or
        // not a number) makes nothing, a huge one stops at the unlimited
        // mark, so that the products below stay within an i64.
        const double scaled = std::ceil(static_cast<double>(results) * cost.ResultMultiplier);
        results = !(scaled > 0.0)                             ? 0
                  : scaled >= static_cast<double>(kUnlimited) ? kUnlimited
                                                              : static_cast<i64>(scaled);
    }
    const DravonScene* scene = GetRunningDravonScene();
    i64 amount = kUnlimited;
    for (const DravonEquipmentItemEntryCraftingIngredient& ingredient : recipe.m_ingredients)
    {
        const DravonItemElementConfig* definition = GetDravonItemConfig().FindEntryQuietly(ingredient.m_item);
        if (definition == nullptr)
            continue;
        i64 available = 0;
        if (!definition->m_shelterItemName.IsEmpty())
            available =
                scene != nullptr ? scene->CountItemsOfTemplate(definition->m_shelterItemName.c_str()) : 0;
        else if (source != nullptr)
            available = source->GetItemCount(ingredient.m_item);
        const i64 perCraft =
            DravonCraftingBaseComponent::ScaledIngredientCount(cost.CostMultiplier, ingredient.m_count);
        const i64 allowed = perCraft > 0 ? std::min(available / perCraft * results, kUnlimited) : kUnlimited;
        if (allowed == 0 && ingredient.m_requiredToShow)
            return -1;
        amount = std::min(amount, allowed);
    }
    return amount;
}

} // namespace DravonUIPanelCraftingLocal

DravonUIPanelCrafting::DravonUIPanelCrafting()
{
    SetOpenSound(kOpenSound);
    SetCloseSound(kCloseSound);
}

DravonUIPanelCrafting::~DravonUIPanelCrafting() = default;

void DravonUIPanelCrafting::Bind(DravonUIScreenWithPanels* screen, UIElement* root)
{
    DravonUIPanelController::Bind(screen, root);
    SetBackCallback(&DravonUIPanelCrafting::OnBack);
    if (root == nullptr)
        return;
    m_craftButton = root->FindButtonAndAddCallback(
        kCraftButtonName, this, &DravonUIPanelCrafting::OnCraftClicked, UIEVENT_CLICK, 0, true);
    m_exitButton = root->FindButtonAndAddCallback(
        kExitButtonName, this, &DravonUIPanelCrafting::OnExitClicked, UIEVENT_CLICK, 0, true);
    UIElement* list = root->FindElementByName(kCraftedItemListElement);
    if (list != nullptr && list->IsUIScrollPane())
    {
        m_craftedItemList = list;
        AddScrollTarget(list);
        m_layout = list->FindElementByName(kLayoutElement);
    }
}

void DravonUIPanelCrafting::Open(DravonUIPanelParams* params)
{
    DravonUIPanelController::Open(params);
    ForgetStation();
    const auto* crafting = dynamic_cast<const DravonUIPanelCraftingParams*>(params);
    if (crafting != nullptr)
    {
        m_sourceContainer = crafting->m_source;
        m_buildStation = crafting->m_crafter;
        m_crafter = crafting->m_operator;
    }
    if (UIElement* craft = m_craftButton.Get())
        craft->ApplyRecipePreset(kDisabledPreset, false, 0.0f, 0, 0, true, false);
    SetCraftEnabled(false);
    BuildCraftableList(crafting != nullptr ? crafting->m_recipes : nullptr, false);
    if (UIElement* exit = m_exitButton.Get())
        exit->ApplyRecipePreset(kEnabledPreset, false, 0.0f, 0, 0, true, false);
}

void DravonUIPanelCrafting::Close(void* pointer)
{
    ForgetStation();
    DravonUIPanelController::Close(pointer);
}

void DravonUIPanelCrafting::Update()
{
    // A button press ends the panel; the other one is left for next time.
    DravonDelegateInput& input = GetDravonGameDelegate().GetDelegateInput();
    if (input.TakePadButtonPress(DravonUIPanelCraftingLocal::kPadB, DravonDelegateInput::kAnyPad))
        Leave();
    else if (input.TakePadButtonPress(DravonUIPanelCraftingLocal::kPadA, DravonDelegateInput::kAnyPad))
        Craft();
    DravonUIPanelController::Update();
}

void DravonUIPanelCrafting::BuildCraftableList(
    const Dynarray<const DravonItemElementCraftingRecipe*>* recipes, bool keepScroll)
{
    (void)keepScroll;
    UIElement* layout = m_layout.Get();
    if (layout != nullptr)
        layout->DeleteChildren();
    m_craftedList.Clear();
    m_cells.Clear();
    m_selectedIndex = -1;
    if (recipes == nullptr)
        return;
    const DynarraySafe<DravonItemElementConfig>& definitions = GetDravonItemConfig().GetEntries();
    const DravonGameEntity* crafter = m_crafter.Get();
    float x = 0.0f;
    for (const DravonItemElementCraftingRecipe* recipe : *recipes)
    {
        const i32 index =
            recipe != nullptr ? DravonUIPanelCraftingLocal::FindDefinitionIndex(recipe->m_name) : -1;
        if (index < 0)
            continue;
        // A recipe without ingredients is offered only when it says so.
        if (recipe->m_ingredients.Size() == 0 && !recipe->m_crafterAcceptNoIngredients)
            continue;
        const i64 amount =
            DravonUIPanelCraftingLocal::CraftableAmount(*recipe, m_sourceContainer, m_crafter.Get());
        if (amount < 0)
            continue;
        const DravonItemElementConfig& definition = definitions[index];
        DravonUICraftingListEntry& entry = m_craftedList[m_craftedList.Grow(1, true)];
        entry.ItemName = definition.m_name;
        entry.ItemIndex = index;
        entry.CraftableAmount = static_cast<u32>(amount);
        entry.Recipe = recipe;
        entry.OperatorPresent = recipe->m_crafterOperator.IsEmpty() ||
                                (crafter != nullptr && crafter->HasTagName(recipe->m_crafterOperator));

        // The entry's cell: its button selects it; a missing layout or cell
        // recipe leaves the entry without one (it can still be ordered).
        UIElement* cell =
            layout != nullptr ? UIElement::CreateElementFromSubRecipe(layout, kCellRecipe) : nullptr;
        if (cell != nullptr && !cell->IsUIButton())
        {
            cell->Release();
            cell = nullptr;
        }
        m_cells[m_cells.Grow(1, true)] = cell;
        if (cell == nullptr)
            continue;
        const i32 entryIndex = m_craftedList.Size() - 1;
        cell->AddEventCallbackToSelf(this, &DravonUIPanelCrafting::OnCellClicked, UIEVENT_CLICK,
                                     static_cast<u64>(entryIndex), true);
        cell->RaiseFlag(UIFLAG_FOCUSABLEWITHGAMEPAD | UIFLAG_FOCUSABLEWITHMOUSE);
        Vector size;
        cell->LoadRecipeVectorProperty(size, "Size", nullptr);
        Vector position;
        cell->LoadRecipeVectorProperty(position, "Position", nullptr);
        cell->SetPosition(position.x + x, position.y);
        x += size.x + kCellSpacing;
        UIElement* name = cell->FindElementByName(kCellNameElement);
        if (name != nullptr && name->IsUITextBase())
        {
            auto* text = static_cast<UITextBase*>(name);
            if (definition.m_stringName.IsEmpty())
                text->SetText(definition.m_name.c_str());
            else
                text->SetLocalizedText(definition.m_stringName.c_str());
        }
        layout->AddChild(cell);
    }
    if (layout != nullptr && layout->IsUILayout())
        static_cast<UILayout*>(layout)->Relayout();
    SelectEntry(m_craftedList.Size() > 0 ? 0 : -1);
}

void DravonUIPanelCrafting::SelectEntry(i32 index)
{
    m_selectedIndex = index >= 0 && index < m_craftedList.Size() ? index : -1;
    m_quantity = 1;
    for (i32 i = 0; i < m_cells.Size(); ++i)
    {
        if (UIElement* cell = m_cells[i].Get())
            cell->ApplyRecipePreset(i == m_selectedIndex ? kSelectedPreset : kEnabledPreset, false, 0.0f, 0,
                                    0, true, false);
    }
    bool craftable = false;
    if (m_selectedIndex >= 0)
    {
        const DravonUICraftingListEntry& entry = m_craftedList[m_selectedIndex];
        craftable = entry.CraftableAmount != 0 && entry.OperatorPresent;
    }
    SetCraftEnabled(craftable);
}

void DravonUIPanelCrafting::SetCraftEnabled(bool enabled)
{
    UIElement* craft = m_craftButton.Get();
    if (craft == nullptr)
        return;
    craft->SetEnable(enabled);
    craft->ApplyRecipePreset(enabled ? kEnabledPreset : kDisabledPreset, false, 0.0f, 0, 0, true, false);
}

UIElement* DravonUIPanelCrafting::GetCell(i32 index) const
{
    return index >= 0 && index < m_cells.Size() ? m_cells[index].Get() : nullptr;
}

void DravonUIPanelCrafting::Craft()
{
    DravonGameEntity* station = m_buildStation.Get();
    DravonGameEntity* crafter = m_crafter.Get();
    const DravonUICraftingListEntry* entry = m_selectedIndex >= 0 ? &m_craftedList[m_selectedIndex] : nullptr;
    if (entry != nullptr && entry->CraftableAmount != 0 && entry->OperatorPresent && station != nullptr &&
        m_sourceContainer != nullptr && crafter != nullptr && m_quantity >= 1)
    {
        DravonCraftRequest request;
        request.Crafter = station;
        request.ItemIndex = entry->ItemIndex;
        request.Count = m_quantity;
        request.Source = m_sourceContainer;
        request.Recipe = entry->Recipe;
        request.Operator = crafter;
        request.Teaching = false;
        station->SendGameEvent(DRAVON_EVENT_CRAFT, &request, false);
    }
    else if (station != nullptr)
    {
        // Nothing to order: the station's run for this crafter ends, as on
        // leaving.
        station->SendGameEvent(DRAVON_EVENT_CANCELCRAFTING, m_sourceContainer, false);
    }
    Close(nullptr);
}

void DravonUIPanelCrafting::Leave()
{
    if (DravonGameEntity* station = m_buildStation.Get())
        station->SendGameEvent(DRAVON_EVENT_CANCELCRAFTING, m_sourceContainer, false);
    if (DravonGameEntity* crafter = m_crafter.Get())
        crafter->SendGameEvent(DRAVON_EVENT_STOPCURRENTACTION, nullptr, false);
    Close(nullptr);
}

void DravonUIPanelCrafting::ForgetStation()
{
    if (UIElement* layout = m_layout.Get())
        layout->DeleteChildren();
    m_craftedList.Clear();
    m_cells.Clear();
    m_selectedIndex = -1;
    m_quantity = 1;
    m_sourceContainer = nullptr;
    m_buildStation = nullptr;
    m_crafter = nullptr;
}

void DravonUIPanelCrafting::OnCraftClicked(SafePointerRoot* target, UIEventInfo* info)
{
    (void)info;
    if (auto* panel = dynamic_cast<DravonUIPanelCrafting*>(target))
        panel->Craft();
}

void DravonUIPanelCrafting::OnExitClicked(SafePointerRoot* target, UIEventInfo* info)
{
    (void)info;
    if (auto* panel = dynamic_cast<DravonUIPanelCrafting*>(target))
        panel->Leave();
}

void DravonUIPanelCrafting::OnCellClicked(SafePointerRoot* target, UIEventInfo* info)
{
    if (auto* panel = dynamic_cast<DravonUIPanelCrafting*>(target); panel != nullptr && info != nullptr)
        panel->SelectEntry(static_cast<i32>(info->userData));
}

void DravonUIPanelCrafting::OnBack(DravonUIPanelController* panel, void* pointer)
{
    (void)pointer;
    if (auto* crafting = dynamic_cast<DravonUIPanelCrafting*>(panel))
        crafting->Leave();
}

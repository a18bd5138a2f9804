// The crafting panel's selection: the chosen cell, the quantity in steps,
// teaching, and what the panel shows of the chosen recipe (name, icon,
// ingredients with their cells, time and operator class).
#include "game/config/DravonItemElementCraftingRecipe.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/VCDravonItemAction.h"
#include "game/items/crafting/DravonCraftingBaseComponent.h"
#include "game/items/crafting/DravonCraftingRecords.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/panels/DravonUIItemsPresenter.h"
#include "game/ui/panels/DravonUIPanelCrafting.h"
#include "localization/StringManager.h"
#include "text/StringReplacementContainer.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/UIProperties.h"
#include "ui/elements/UITextBase.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace DravonUIPanelCraftingSelection
{
const NameString& Property(const char* name)
{
    // The few names the panel writes, interned once each.
    static const NameString s_names[] = {
        NameString(DravonUIPanelCrafting::kSelectedItemNameProperty),
        NameString(DravonUIPanelCrafting::kSelectedItemDescriptionProperty),
        NameString(DravonUIPanelCrafting::kIngredientsProperty),
        NameString(DravonUIPanelCrafting::kTimeProperty),
        NameString(DravonUIPanelCrafting::kCrafterClassProperty),
        NameString(DravonUIPanelCrafting::kIngredientNameProperty),
        NameString(DravonUIPanelCrafting::kCountProperty),
    };
    // The returned reference points into static storage, so it stays valid after the call. A
    // property that is to be written through here needs its own row in the table; any other name
    // ends at the empty one below.
    for (const NameString& known : s_names)
    {
        if (known.Equals(name))
            return known;
    }
    static const NameString s_none;
    return s_none;
}

void AppendAscii(std::u16string& out, const char* text)
{
    // The step through unsigned char keeps a byte above 127 from being sign-extended: 0xE9 becomes
    // 0x00E9, not 0xFFE9. A null text appends nothing.
    for (const char* c = text; c != nullptr && *c != '\0'; ++c)
        out.push_back(static_cast<unichar>(static_cast<unsigned char>(*c)));
}

// The key's plain text, or the key itself when there is no text.
void AppendKey(std::u16string& out, const char* key)
{
    // A missing string manager and a null key both lead to the fallback, where AppendAscii copes
    // with the null.
    const unichar* text = g_stringManager != nullptr && key != nullptr
                              ? g_stringManager->GetString(key, LanguageID(), true, false)
                              : nullptr;
    if (text != nullptr && text[0] != 0)
        out.append(text);
    else
        AppendAscii(out, key);
}

// "%.1f " of `hours` then the hour word.
void AppendHours(std::u16string& out, double hours)
{
    char number[48];
    // The number carries its own trailing space, so 1.5 gives "1.5 " and the hour word follows
    // directly.
    std::snprintf(number, sizeof(number), "%.1f ", hours);
    AppendAscii(out, number);
    AppendKey(out, DravonUIPanelCrafting::kHourKey);
}

// Gives null both for a missing element and for one that is no text, so callers can pass a search
// result straight in and test once.
UITextBase* AsText(UIElement* element)
{
    return element != nullptr && element->IsUITextBase() ? static_cast<UITextBase*>(element) : nullptr;
}
} // namespace DravonUIPanelCraftingSelection

// Selects an entry by its index, or nothing with -1. With a grid the choice is handed to the grid
// and OnItemSelected reads it back from there; without one the index is stored directly. Calling
// OnItemSelected here refreshes the panel without relying on the grid's select event.
void DravonUIPanelCrafting::SelectEntry(i32 index)
{
    if (m_grid != nullptr)
    {
        m_grid->SetSelectedIndex(index >= 0 && index < m_grid->GetTotalCells() ? index : -1);
        m_grid->SelectCurrent();
    }
    else
        m_selectedIndex = index;
    OnItemSelected();
}

void DravonUIPanelCrafting::OnCellSelected(SafePointerRoot* target, UIEventInfo* info)
{
    auto* panel = dynamic_cast<DravonUIPanelCrafting*>(target);
    // The event is taken only when its element is the one stored as the callback's user data;
    // events of other elements are ignored.
    if (panel == nullptr || info == nullptr || info->element != reinterpret_cast<UIElement*>(info->userData))
        return;
    panel->OnItemSelected();
}

// Losing a selection changes nothing by itself; the panel keeps its state until OnItemSelected
// runs again.
void DravonUIPanelCrafting::OnCellUnselected(SafePointerRoot*, UIEventInfo*) {}

// Brings the panel in line with the current selection: the buttons, the range and step of the
// quantity, whether teaching is offered, and the texts. With a grid its selected cell decides, and
// m_selectedIndex is only a copy of that.
void DravonUIPanelCrafting::OnItemSelected()
{
    if (m_grid != nullptr)
        m_selectedIndex = m_grid->GetSelectedCell() != nullptr ? m_grid->GetSelectedIndex() : -1;
    // Cleared before the early return, so that Increase and Decrease do not switch the teach
    // button on the strength of an earlier selection.
    m_teachAllowed = false;
    if (m_selectedIndex < 0 || m_selectedIndex >= m_craftedList.Size())
    {
        // An index past the list's end resets the quantity to 1, while -1 leaves the quantity as
        // it is. The maximum is set first because SetQuantity compares with it.
        if (m_selectedIndex >= 0)
        {
            m_maximum = 1;
            SetQuantity(1);
        }
        SetButtonEnabled(m_craftButton.Get(), false);
        SetButtonEnabled(m_teachButton.Get(), false);
        UpdateSelectedItemInfo();
        return;
    }
    const DravonUICraftingListEntry& entry = m_craftedList[m_selectedIndex];
    // 1.
    const bool craftable = entry.CraftableAmount != 0 && entry.OperatorPresent;
    SetButtonEnabled(m_craftButton.Get(), craftable);
    // The cell of a recipe whose operator is not the crafter is disabled as soon as it is
    // selected, whatever its amount.
    if (!entry.OperatorPresent)
    {
        if (UIElement* cell = GetCell(m_selectedIndex))
            cell->SetEnable(false);
    }
    // 2.
    float ingredientMultiplier = 1.0f;
    float resultMultiplier = 1.0f;
    AskMultipliers(entry.ItemName, ingredientMultiplier, resultMultiplier);
    m_maximum = entry.CraftableAmount;
    // One step is what a single craft yields, so the quantity moves in whole crafts. Both
    // m_maximum and m_step have to be in place before SetQuantity, which sets the count buttons
    // from them.
    m_step =
        entry.Recipe != nullptr ? static_cast<u32>(ResultsPerCraftOf(*entry.Recipe, resultMultiplier)) : 1;
    SetQuantity(m_step);
    UpdateDescription();
    // 3.
    DravonGameEntity* crafter = m_crafter.Get();
    const DravonScene* scene = GetRunningDravonScene();
    DravonGameEntity* child = scene != nullptr ? scene->GetAliveChild() : nullptr;
    // Teaching needs a living child and a crafter who is not a child; a missing crafter passes
    // this test.
    if (child != nullptr && (crafter == nullptr || !crafter->HasTag(kKidTag)))
    {
        DravonTaughtToCraftQuery known;
        known.ItemName = entry.ItemName;
        // The question goes to the child who would learn, whereas BuildCraftableList asks the
        // crafter.
        child->SendGameEvent(DRAVON_EVENT_ISTAUGHTTOCRAFTCRAFTING, &known, true);
        const DravonItemElementConfig* definition = GetDravonItemConfig().FindEntryQuietly(entry.ItemName);
        // Teaching is offered only for something the child does not know yet, that may be taught,
        // and that could be crafted right now.
        m_teachAllowed =
            !known.Taught && craftable && definition != nullptr && definition->m_childCanBeTaught;
        SetButtonEnabled(m_teachButton.Get(), m_teachAllowed);
    }
    // 4.
    UpdateSelectedItemInfo();
}

// ---- Quantity ----

void DravonUIPanelCrafting::SetQuantity(u32 quantity)
{
    // Stores the quantity, shows it and sets both count buttons. With a step of 5 and a maximum of
    // 10, a quantity of 5 allows only increasing and a quantity of 10 only decreasing. The value
    // is not checked here; keeping it in range is up to the callers.
    m_quantity = quantity;
    char text[16];
    std::snprintf(text, sizeof(text), "%u", quantity);
    GetUIProperties().SetText(DravonUIPanelCraftingSelection::Property(kCountProperty), text);
    SetButtonEnabled(m_decreaseButton.Get(), m_step < m_quantity);
    SetButtonEnabled(m_increaseButton.Get(), m_quantity < m_maximum);
}

void DravonUIPanelCrafting::Increase()
{
    if (m_quantity >= m_maximum)
        return;
    // A whole step, also past the maximum; never past what a u32 counts.
    SetQuantity(m_step > kUnlimited - m_quantity ? kUnlimited : m_quantity + m_step);
    // The ingredient counts, their cells and the crafting time depend on the quantity, so they are
    // rebuilt once it has changed.
    UpdateSelectedItemInfo();
    // Teaching is tied to a single craft: the button goes off as soon as the quantity exceeds one
    // step, and Decrease turns it on again at exactly one step.
    if (m_teachAllowed && m_step < m_quantity)
        SetButtonEnabled(m_teachButton.Get(), false);
}

void DravonUIPanelCrafting::Decrease()
{
    // One step is the lowest quantity. This test also keeps the unsigned subtraction below from
    // wrapping: 10 goes to 5 with a step of 5, and the next call returns here.
    if (m_step >= m_quantity)
        return;
    SetQuantity(m_quantity - m_step);
    UpdateSelectedItemInfo();
    if (m_teachAllowed && m_quantity == m_step)
        SetButtonEnabled(m_teachButton.Get(), true);
}

// ---- What the selection shows ----

void DravonUIPanelCrafting::UpdateSelectedItemInfo()
{
    using namespace DravonUIPanelCraftingSelection;
    // Rewrites all that is shown of the selected recipe for the current m_quantity. It runs on
    // each selection and each change of the quantity, so it must not depend on what an earlier run
    // left behind.
    UIProperties& properties = GetUIProperties();
    // 1.
    if (UIElement* parent = m_ingredientParent.Get())
        parent->DeleteChildren();
    const DravonUICraftingListEntry* entry = m_selectedIndex >= 0 && m_selectedIndex < m_craftedList.Size()
                                                 ? &m_craftedList[m_selectedIndex]
                                                 : nullptr;
    const DravonItemElementCraftingRecipe* recipe = entry != nullptr ? entry->Recipe : nullptr;
    const DravonItemElementConfig* definition =
        entry != nullptr ? GetDravonItemConfig().FindEntryQuietly(entry->ItemName) : nullptr;
    // 2.
    if (recipe == nullptr || definition == nullptr)
    {
        for (const char* name :
             {kSelectedItemNameProperty, kIngredientsProperty, kTimeProperty, kCrafterClassProperty})
            properties.SetText(Property(name), "");
        properties.SetText(Property(kIngredientNameProperty), "");
        return;
    }
    // 3.
    float ingredientMultiplier = 1.0f;
    float resultMultiplier = 1.0f;
    // The multipliers are not stored with the entry, so they are asked for again at each refresh.
    AskMultipliers(entry->ItemName, ingredientMultiplier, resultMultiplier);
    if (definition->m_stringName.IsEmpty())
        properties.SetText(Property(kSelectedItemNameProperty), definition->m_name.c_str());
    else
        properties.SetTextLocalizedWithReplacements(Property(kSelectedItemNameProperty),
                                                    definition->m_stringName.c_str());
    if (definition->m_stringDescription.IsEmpty())
        properties.SetText(Property(kSelectedItemDescriptionProperty), definition->m_name.c_str());
    else
        properties.SetTextLocalized(Property(kSelectedItemDescriptionProperty),
                                    definition->m_stringDescription.c_str());
    UIElement* root = GetRootElement();
    UIElement* info = root != nullptr ? root->FindElementByName(kItemInfoElement) : nullptr;
    if (UIElement* icon = info != nullptr ? info->FindElementByName(kIconElement) : nullptr)
        VCDravonItemAction::ShowIconTile(*icon, definition->m_iconTextureName, definition->m_iconIndex);
    if (UIElement* ingredients = root != nullptr ? root->FindElementByName(kIngredientsElement) : nullptr)
        ingredients->SetVisible(recipe->m_ingredients.Size() > 0);

    // The ingredients, ", " between them, each with " x%u" of what the
    // quantity needs when that is more than one.
    const float resultsPerCraft = static_cast<float>(ResultsPerCraftOf(*recipe, resultMultiplier));
    std::u16string text;
    for (i32 i = 0; i < recipe->m_ingredients.Size(); ++i)
    {
        const DravonEquipmentItemEntryCraftingIngredient& ingredient = recipe->m_ingredients[i];
        const DravonItemElementConfig* part = GetDravonItemConfig().FindEntryQuietly(ingredient.m_item);
        if (part == nullptr)
            continue;
        // The separator depends on the text so far, not on the index, so a skipped first
        // ingredient leaves no comma at the front.
        if (!text.empty())
            AppendAscii(text, ", ");
        if (part->m_stringName.IsEmpty())
            AppendAscii(text, part->m_name.c_str());
        else
            AppendKey(text, part->m_stringName.c_str());
        const double perCraft =
            DravonCraftingBaseComponent::ScaledIngredientCount(ingredientMultiplier, ingredient.m_count);
        // A recipe that makes nothing per craft needs nothing counted.
        const double needed = resultsPerCraft > 0.0f
                                  ? std::floor(perCraft * static_cast<double>(m_quantity) / resultsPerCraft)
                                  : 0.0;
        // With 3 per craft, a quantity of 10 and 5 results per craft, 3 * 10 / 5 gives " x6". A
        // need of 1 or 0 is shown by the name alone.
        if (needed > 1.0)
        {
            char times[32];
            // The comparison comes before the cast, so that a need beyond the u32 range is shown
            // as kUnlimited.
            std::snprintf(times, sizeof(times), " x%u",
                          needed >= static_cast<double>(kUnlimited) ? kUnlimited : static_cast<u32>(needed));
            AppendAscii(text, times);
        }
        // The cell's place comes from the recipe's index, so a skipped ingredient leaves its slot
        // free.
        AddIngredientCell(ingredient, i, ingredientMultiplier, resultsPerCraft);
    }
    properties.SetTextUnicharPtr(Property(kIngredientsProperty), text.c_str());

    if (UIElement* skill = m_skill.Get())
        skill->SetVisible(false);
    // Recipes that make shelter furniture use the one-item preset, with the item's name put into
    // its text, and get no count actions.
    const bool shelterItem = !definition->m_shelterItemName.IsEmpty();
    if (UIElement* quantity = m_quantityElement.Get())
    {
        quantity->ApplyRecipePreset(shelterItem ? kOneItemPreset : kMoreItemsPreset, true, 0.0f, 0, 0, false,
                                    false);
        if (UITextBase* one = shelterItem ? AsText(quantity->FindElementByName(kOneItemElement)) : nullptr)
        {
            StringReplacementContainer replacements;
            if (definition->m_stringName.IsEmpty())
                replacements.Add("ItemName", definition->m_name.c_str());
            else
                replacements.AddLocalized("ItemName", definition->m_stringName.c_str());
            one->SetReplacementContainer(&replacements);
            one->ReapplyReplacements();
        }
    }
    if (shelterItem)
        BindCountActions(false);
    // When the limit per order equals one craft, such as a limit of 5 with a step of 5, there is
    // no quantity to choose. The buttons are then hidden and unbound; setting their visibility
    // both ways also brings them back for the next recipe.
    const bool hideCounts = recipe->m_craftingAtOnceLimit != 0 && recipe->m_craftingAtOnceLimit == m_step;
    for (UIElement* button : {m_decreaseButton.Get(), m_increaseButton.Get()})
    {
        if (button != nullptr)
            button->SetVisible(!hideCounts);
    }
    if (hideCounts)
        BindCountActions(false);
    else if (!shelterItem)
        BindCountActions(true);

    // There are three forms: a fixed text for a random time; the time multiplied by the quantity,
    // so 3 pieces of 0.5 hours show 1.5; and, with a waiting time, the plain crafting time
    // followed by the wait in brackets.
    std::u16string time;
    if (recipe->m_craftTimeRandom)
        AppendKey(time, kTimeUnknownKey);
    else if (!(recipe->m_craftWaitInHours > 0.0f))
        AppendHours(time, static_cast<double>(m_quantity) * recipe->m_craftTimeInHours);
    else
    {
        AppendHours(time, recipe->m_craftTimeInHours);
        char wait[48];
        std::snprintf(wait, sizeof(wait), " (+%.1f ", static_cast<double>(recipe->m_craftWaitInHours));
        AppendAscii(time, wait);
        AppendKey(time, kHourKey);
        AppendAscii(time, ")");
    }
    properties.SetTextUnicharPtr(Property(kTimeProperty), time.c_str());
    // Shows the operator's tag as it is stored, without translation; it is blank when the recipe
    // names no operator.
    properties.SetText(Property(kCrafterClassProperty), recipe->m_crafterOperator.c_str());
    // 4.
    properties.SetText(Property(kIngredientNameProperty), "");
}

// Adds one ingredient's cell to the parent: icon, place in the slot grid, needed and available
// counts, and the click that shows its name. UpdateSelectedItemInfo removes the old cells
// beforehand, so nothing is reused here.
void DravonUIPanelCrafting::AddIngredientCell(const DravonEquipmentItemEntryCraftingIngredient& ingredient,
                                              i32 position, float ingredientMultiplier, float resultsPerCraft)
{
    UIElement* parent = m_ingredientParent.Get();
    const DravonItemElementConfig* definition = GetDravonItemConfig().FindEntryQuietly(ingredient.m_item);
    if (parent == nullptr || definition == nullptr)
        return;
    // 1.
    UIElement* cell = UIElement::CreateElementFromSubRecipe(parent, kIngredientElement);
    if (cell == nullptr)
        return;
    if (UIElement* icon = cell->FindElementByName(kIconElement); icon != nullptr && icon->IsUIPicture())
        VCDravonItemAction::ShowIconTile(*icon, definition->m_iconTextureName, definition->m_iconIndex);
    // 2.
    const i64 need =
        DravonCraftingBaseComponent::ScaledIngredientCount(ingredientMultiplier, ingredient.m_count);
    const i64 results = static_cast<i64>(resultsPerCraft);
    // A quantity of 10 at 5 results per craft is 2 crafts. A recipe that yields nothing counts as
    // 0 crafts, which also avoids dividing by zero.
    const i64 crafts = results > 0 ? static_cast<i64>(m_quantity) / results : 0;
    const i64 have = CountAtHand(*definition, m_sourceContainer);
    const i64 needed = need * crafts;
    // With 3 needed per craft, 2 crafts and 4 at hand, 6 exceeds 4: the cell takes the low preset
    // and its text reads "6/4".
    if (needed > have)
        cell->ApplyRecipePreset(kLowPreset, false, 0.0f, 0, 0, false, false);
    // 3.
    const i32 columns = m_ingredientColumns > 0 ? m_ingredientColumns : 1;
    // The position is the middle of the slot, filled row by row. With slots of 40 by 50 and 3
    // columns, position 4 is column 1 of row 1, which gives x = 60 and y = 75. The column count is
    // at least 1, so the division is defined.
    const float x = static_cast<float>(m_slotWidth / 2 + m_slotWidth * (position % columns));
    const float y = static_cast<float>((position / columns) * m_slotHeight + m_slotHeight / 2);
    cell->SetPosition(x, y);
    parent->AddChild(cell);
    // 4.
    if (UITextBase* count = DravonUIPanelCraftingSelection::AsText(cell->FindElementByName(kCountElement)))
    {
        char text[48];
        // The buffer holds two i64 values at full length with the slash and the terminator.
        std::snprintf(text, sizeof(text), "%lld/%lld", static_cast<long long>(needed),
                      static_cast<long long>(have));
        count->SetText(text);
    }
    // 5.
    if (cell->IsUIButton())
    {
        // The click carries the definition's index instead of a pointer. Going through i64 keeps a
        // negative index intact: -1 widens to all bits set, and OnIngredientClicked turns it back
        // into -1.
        const i32 index = IndexOfDefinition(definition);
        cell->AddEventCallbackToSelf(this, &DravonUIPanelCrafting::OnIngredientClicked, UIEVENT_CLICK,
                                     static_cast<u64>(static_cast<i64>(index)), true);
    }
}

void DravonUIPanelCrafting::OnIngredientClicked(SafePointerRoot* target, UIEventInfo* info)
{
    auto* panel = dynamic_cast<DravonUIPanelCrafting*>(target);
    // Undoes the two casts made in AddIngredientCell; the pair must be changed together.
    if (panel != nullptr && info != nullptr)
        panel->ShowIngredientName(static_cast<i32>(static_cast<i64>(info->userData)));
}

void DravonUIPanelCrafting::ShowIngredientName(i32 definitionIndex)
{
    const DynarraySafe<DravonItemElementConfig>& entries = GetDravonItemConfig().GetEntries();
    const NameString& property = DravonUIPanelCraftingSelection::Property(kIngredientNameProperty);
    // An index outside the definitions and an ingredient without a localized name both blank the
    // text, so that the name of an ingredient clicked before does not stay on show.
    if (definitionIndex < 0 || definitionIndex >= entries.Size() ||
        entries[definitionIndex].m_stringName.IsEmpty())
        GetUIProperties().SetText(property, "");
    else
        GetUIProperties().SetTextLocalized(property, entries[definitionIndex].m_stringName.c_str());
}

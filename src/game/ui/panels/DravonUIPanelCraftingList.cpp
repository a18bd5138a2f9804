// The crafting panel's list: which of the station's recipes the crafter may
// make here, how many of each the stock and the shelter allow, the grid
// that shows them and the list's order after the grid's.
#include "core/log/GameConsole.h"
#include "game/config/DravonItemElementCraftingRecipe.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/crafting/DravonCraftingBaseComponent.h"
#include "game/items/crafting/DravonCraftingRecords.h"
#include "game/items/equipment/DravonBuildstationComponent.h"
#include "game/items/equipment/DravonShelterDefenceComponent.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/panels/DravonUIItemElementInfo.h"
#include "game/ui/panels/DravonUIItemsPresenter.h"
#include "game/ui/panels/DravonUIItemsPresenterHelper.h"
#include "game/ui/panels/DravonUIPanelCrafting.h"
#include "resources/templates/EntityTemplate.h"
#include "scene/EntityManager.h"
#include "text/StringReplacementContainer.h"
#include "ui/UIElement.h"
#include "ui/elements/UIScrollPane.h"
#include "ui/elements/UITextBase.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

namespace DravonUIPanelCraftingList
{
// The index of the definition named `name`, -1 without one; quiet, as a
// recipe whose item has no definition is only left out of the list.
i32 FindDefinitionIndex(const NameString& name)
{
    const DynarraySafe<DravonItemElementConfig>& entries = GetDravonItemConfig().GetEntries();
    for (i32 i = 0; i < entries.Size(); ++i)
    {
        // Names are compared one by one and the first match wins, so of two definitions with the
        // same name the later one is not reached.
        if (entries[i].m_name == name)
            return i;
    }
    return -1;
}

// 1 when the build station entity named `name` holds something (its
// construction began), else 0.
i64 BuildStationHolds(const NameString& name)
{
    // A dynamic_cast of null gives null, so a missing entity and one that is no DravonGameEntity
    // both end as holding nothing.
    auto* station = dynamic_cast<DravonGameEntity*>(GetEntityManager().FindEntityByName(name.c_str()));
    if (station == nullptr)
        return 0;
    // The first build station component found decides the answer; an entity without one counts as
    // 0.
    for (DravonComponent* component : station->GetComponents())
    {
        if (auto* build = dynamic_cast<DravonBuildstationComponent*>(component))
            return build->GetState() != DravonBuildstationComponent::kStateNotConstructed ? 1 : 0;
    }
    return 0;
}

// How many of `definition`'s item the shelter already has toward its
// MaxCountInShelter: the scene's placed items (finished or under
// construction) of its furniture, else 1 while its build station holds
// something.
i64 CountInShelter(const DravonItemElementConfig& definition)
{
    // The furniture name takes precedence: a definition with both names is counted by its placed
    // items, and its build station is not asked.
    if (!definition.m_shelterItemName.IsEmpty())
    {
        const DravonScene* scene = GetRunningDravonScene();
        if (scene == nullptr)
            return 0;
        i64 count = 0;
        for (const SafePointer<DravonItemEntity>& listed : scene->GetItemEntities())
        {
            const DravonItemEntity* item = listed.Get();
            if (item == nullptr)
                continue;
            const NameString name = DravonUIPanelCrafting::TemplateFullNameOf(*item);
            // One finished piece and one under construction count as 2. The incomplete name is
            // checked for being empty first, as an empty name could otherwise match an item whose
            // template name is empty too.
            if (name == definition.m_shelterItemName || (!definition.m_incompleteShelterItemName.IsEmpty() &&
                                                         name == definition.m_incompleteShelterItemName))
                ++count;
        }
        return count;
    }
    if (!definition.m_buildstationItemName.IsEmpty())
        return BuildStationHolds(definition.m_buildstationItemName);
    return 0;
}

// Tells from the global winter flag whether a recipe of this season is open now. A value outside
// the three known ones counts as closed, so BuildCraftableList leaves such a recipe out.
bool IsSeasonOpen(u32 season)
{
    const bool winter = GetDravonGlobalState().GetIsWinter();
    switch (season)
    {
    case DravonItemElementCraftingRecipe::kSeasonAlways:
        return true;
    case DravonItemElementCraftingRecipe::kSeasonWinter:
        return winter;
    case DravonItemElementCraftingRecipe::kSeasonSummer:
        return !winter;
    default:
        return false;
    }
}
} // namespace DravonUIPanelCraftingList

// Gives the pieces one craft yields: the recipe's count times the multiplier, rounded up, so 3
// pieces at 1.5 make 4.5 and then 5. The result is capped at kUnlimited, which lets OnItemSelected
// cast it to u32. It can be 0, so callers must check it before dividing by it.
i64 DravonUIPanelCrafting::ResultsPerCraftOf(const DravonItemElementCraftingRecipe& recipe,
                                             float resultMultiplier)
{
    if (recipe.m_craftingResultItemsCount <= 0)
        return 0;
    const i64 unlimited = kUnlimited;
    i64 results = recipe.m_craftingResultItemsCount;
    if (resultMultiplier != 1.0f)
    {
        const double scaled = std::ceil(static_cast<double>(results) * resultMultiplier);
        // The range is checked before the cast, because converting a double that does not fit an
        // i64 is undefined. The negated test also sends a NaN to 0.
        results = !(scaled > 0.0)                            ? 0
                  : scaled >= static_cast<double>(unlimited) ? unlimited
                                                             : static_cast<i64>(scaled);
    }
    return results;
}

// An item with a furniture name is counted by its pieces in the running scene, and `source` is
// then ignored. Other items are counted in `source`, where null means none. The list's amounts and
// the ingredient cells both go through here, so they agree on what is at hand.
i64 DravonUIPanelCrafting::CountAtHand(const DravonItemElementConfig& definition,
                                       const DravonInventoryContainer* source)
{
    if (!definition.m_shelterItemName.IsEmpty())
    {
        const DravonScene* scene = GetRunningDravonScene();
        return scene != nullptr ? scene->CountItemsOfTemplate(definition.m_shelterItemName.c_str()) : 0;
    }
    return source != nullptr ? source->GetItemCount(definition.m_name) : 0;
}

// Sends the crafter a query record by pointer and reads back what is in it afterwards. Both
// outputs are overwritten in any case: without a crafter they get the record's own initial values,
// not what the caller had put there.
void DravonUIPanelCrafting::AskMultipliers(const NameString& item, float& ingredientMultiplier,
                                           float& resultMultiplier) const
{
    DravonCraftingCostQuery cost;
    cost.ItemName = item;
    if (DravonGameEntity* crafter = m_crafter.Get())
        crafter->SendGameEvent(DRAVON_EVENT_GETCOSTMULTFORCRAFTINGITEM, &cost, true);
    ingredientMultiplier = cost.CostMultiplier;
    resultMultiplier = cost.ResultMultiplier;
}

// Rebuilds the list from nothing: each recipe runs through the filters, gets an amount, and is
// added both to m_craftedList and to m_displayContainer, which feeds the grid. The list is then
// put in the grid's order and its first entry selected. A null `recipes` gives an empty list.
void DravonUIPanelCrafting::BuildCraftableList(
    const Dynarray<const DravonItemElementCraftingRecipe*>* recipes, bool keepScroll)
{
    using namespace DravonUIPanelCraftingList;
    const i64 unlimited = kUnlimited;
    // 1.
    UIElement* list = m_craftedItemList.Get();
    if (UIElement* layout = list != nullptr ? list->FindElementByName(kLayoutElement) : nullptr)
        layout->DeleteChildren();
    // The grid holds a plain pointer to the display container, so it has to go before the
    // container is replaced below.
    m_grid.reset();
    m_craftedList.Clear();
    m_selectedIndex = -1;
    m_displayContainer = std::make_unique<DravonInventoryContainer>();

    // 2.
    DravonGameEntity* crafter = m_crafter.Get();
    const DravonScene* scene = GetRunningDravonScene();
    const bool childAlive = scene != nullptr && scene->IsAnyChildAlive();
    const bool kid = crafter != nullptr && crafter->HasTag(kKidTag);
    const bool storyTwo = GetDravonGameDelegate().GetTimelineName().Equals(DravonScene::kStoryTwoTimeline);
    const DynarraySafe<DravonItemElementConfig>& definitions = GetDravonItemConfig().GetEntries();
    const i32 recipeCount = recipes != nullptr ? recipes->Size() : 0;
    for (i32 r = 0; r < recipeCount; ++r)
    {
        const DravonItemElementCraftingRecipe* recipe = (*recipes)[r];
        // A null recipe and one whose item has no definition both end as -1 and are skipped.
        const i32 index = recipe != nullptr ? FindDefinitionIndex(recipe->m_name) : -1;
        if (index < 0)
            continue;
        const DravonItemElementConfig& definition = definitions[index];
        // a.
        float costMultiplier = 1.0f;
        float resultMultiplier = 1.0f;
        // Asked anew for each recipe, since the query names the item and the answer may differ
        // from one to the next.
        AskMultipliers(recipe->m_name, costMultiplier, resultMultiplier);
        // b.
        if (storyTwo ? definition.m_name.Equals(kExitDoorItem) : definition.m_name.Equals(kPickaxeItem))
            continue;
        // c.
        bool operatorPresent = true;
        if (!recipe->m_crafterOperator.IsEmpty())
        {
            // When the crafter lacks the operator tag but another dweller of the scene has it, the
            // recipe stays listed with operatorPresent false, and OnItemSelected then keeps the
            // craft button off. When nobody has the tag, the recipe is left out.
            operatorPresent = crafter != nullptr && crafter->HasTagName(recipe->m_crafterOperator);
            if (!operatorPresent &&
                (scene == nullptr || scene->GetDwellerByTag(recipe->m_crafterOperator) == nullptr))
                continue;
        }
        // d.
        if (kid)
        {
            if (!recipe->m_onlyForChildren)
            {
                // A child gets a recipe that is not for children only if the item can be taught
                // and the child has learned it. `crafter` cannot be null here, as `kid` is true
                // only with a crafter.
                DravonTaughtToCraftQuery taught;
                taught.ItemName = recipe->m_name;
                crafter->SendGameEvent(DRAVON_EVENT_ISTAUGHTTOCRAFTCRAFTING, &taught, true);
                if (!definition.m_childCanBeTaught || !taught.Taught)
                    continue;
            }
        }
        else if (recipe->m_onlyForChildren)
            continue;
        // e.
        if (!IsSeasonOpen(recipe->m_recipeValiditySeason))
            continue;
        if (recipe->m_onlyWhenChildInShelter && !childAlive)
            continue;
        // f.
        if (recipe->m_ingredients.Size() == 0 && !recipe->m_crafterAcceptNoIngredients)
            continue;
        // g. A count not above 0 cannot be divided into crafts: such a
        // recipe is listed, but nothing can be made of it.
        const i64 results = ResultsPerCraftOf(*recipe, resultMultiplier);
        // From here `amount` starts at unlimited and can only shrink: by the ingredients, a broken
        // recipe, the defence slots, the shelter's room and at last the limit per order.
        bool broken = !(recipe->m_craftingResultItemsCount > 0);
        i64 amount = unlimited;
        bool hidden = false;
        for (const DravonEquipmentItemEntryCraftingIngredient& ingredient : recipe->m_ingredients)
        {
            const DravonItemElementConfig* ingredientDefinition =
                GetDravonItemConfig().FindEntryQuietly(ingredient.m_item);
            // An ingredient without a definition neither limits the amount nor marks the recipe as
            // broken.
            if (ingredientDefinition == nullptr)
                continue;
            if (!(ingredient.m_count > 0.0f))
                broken = true;
            const i64 available = CountAtHand(*ingredientDefinition, m_sourceContainer);
            const i64 perCraft =
                DravonCraftingBaseComponent::ScaledIngredientCount(costMultiplier, ingredient.m_count);
            // Whole crafts are counted before multiplying: with 7 at hand, 3 per craft and 2
            // results, 7 / 3 gives 2 crafts and so 4 pieces, the seventh unit being left over. A
            // cost scaled down to 0 sets no limit and avoids a division by zero.
            const i64 allowed =
                perCraft > 0 ? std::min(available / perCraft * results, unlimited) : unlimited;
            // Falling short of an ingredient marked m_requiredToShow takes the recipe out of the
            // list; for other ingredients it only brings the amount to 0.
            if (allowed == 0 && ingredient.m_requiredToShow)
                hidden = true;
            // The scarcest ingredient decides: allowances of 4 and 10 give 4. A recipe without
            // ingredients stays at unlimited.
            amount = std::min(amount, allowed);
        }
        if (hidden)
            continue;
        if (broken)
        {
            GameConsole::PrintWarningMessage(
                0,
                "DravonUIPanelCrafting: the recipe of %s makes %d pieces or needs an "
                "ingredient count of 0 or less; it cannot be made",
                definition.m_name.c_str(), recipe->m_craftingResultItemsCount);
            amount = 0;
        }
        // h.
        if (definition.m_deploymentMode == DravonItemElementConfig::kDeployShelterDefence)
        {
            bool noUsableSlot = false;
            // Two kinds of zero are told apart: with noUsableSlot set the recipe is left out,
            // without it the recipe is listed but cannot be made. A positive slot count does not
            // cap the amount.
            const i32 slots =
                DravonShelterDefenceComponent::CountReachableSlots(definition, crafter, noUsableSlot);
            if (slots == 0 && noUsableSlot)
                continue;
            if (slots == 0)
                amount = 0;
        }
        // i.
        if (definition.m_maxCountInShelter >= 0)
        {
            // A negative maximum means no limit. With a maximum of 3 and 2 in the shelter there is
            // room for 1; with 4 already there the difference of -1 is raised to 0.
            const i64 room = std::max<i64>(0, definition.m_maxCountInShelter - CountInShelter(definition));
            amount = std::min(amount, room);
        }
        // j.
        DravonUICraftingListEntry& entry = m_craftedList[m_craftedList.Grow(1, true)];
        entry.ItemName = definition.m_name;
        entry.ItemIndex = index;
        // A limit of 0 means none. With a limit of 5, an amount of 12 becomes 5 and an amount of 3
        // stays 3. The cast fits, as `amount` lies between 0 and kUnlimited by now.
        entry.CraftableAmount = recipe->m_craftingAtOnceLimit != 0 && amount >= recipe->m_craftingAtOnceLimit
                                    ? recipe->m_craftingAtOnceLimit
                                    : static_cast<u32>(amount);
        // The entry keeps the caller's pointer, not a copy, and the selection code reads the
        // recipe through it later.
        entry.Recipe = recipe;
        entry.OperatorPresent = operatorPresent;
        // The grid is told only whether the item can be made, not how many. SortListLikeGrid
        // relies on this when it compares a cell's count with the entry's amount, so both must
        // treat 0 alike.
        const i32 pieces = entry.CraftableAmount != 0 ? 1 : 0;
        if (recipeCount > 1)
            m_displayContainer->AddNewElement(definition.m_name, pieces);
        else
            m_displayContainer->AddItems(definition.m_name, pieces);
    }

    // 3.
    UIElement* itemsLayout = list != nullptr ? list->FindElementByName(kItemsLayoutElement) : nullptr;
    // When the crafted item list is missing or has no such layout, the whole panel is searched for
    // it.
    if (itemsLayout == nullptr && GetRootElement() != nullptr)
        itemsLayout = GetRootElement()->FindElementByName(kItemsLayoutElement);
    // Without a usable layout there is no grid; the list then keeps the recipes' order and
    // SelectEntry sets the index by itself.
    if (itemsLayout != nullptr && itemsLayout->IsUILayout())
    {
        m_grid = std::make_unique<DravonUIItemsPresenter>(itemsLayout);
        m_grid->SetContainer(m_displayContainer.get());
        m_grid->AddEventHandler(this, &DravonUIPanelCrafting::OnCellSelected, UIEVENT_ONSELECT);
        m_grid->AddEventHandler(this, &DravonUIPanelCrafting::OnCellUnselected, UIEVENT_ONUNSELECT);
        m_grid->Refresh(keepScroll);
    }
    // 4.
    SortListLikeGrid();
    // 5.
    if (list != nullptr && list->IsUIScrollPane())
        static_cast<UIScrollPane*>(list)->UpdateTotalSize();
    // Selecting has to come after the sort, because the same index is used for the grid's cell and
    // for the entry in m_craftedList.
    SelectEntry(m_craftedList.Size() > 0 ? 0 : -1);
}

// The grid arranges its cells in groups of its own, while the panel uses one index for cells and
// entries. This walks the cells in order and moves the matching entry of each from `remaining` to
// `sorted`, so that both sequences line up again.
void DravonUIPanelCrafting::SortListLikeGrid()
{
    if (m_grid == nullptr)
        return;
    DynarraySafe<DravonUICraftingListEntry> remaining;
    for (const DravonUICraftingListEntry& entry : m_craftedList)
        remaining.Add(entry);
    DynarraySafe<DravonUICraftingListEntry> sorted;
    for (const std::unique_ptr<DravonUIItemsPresenterHelper>& block : m_grid->GetGroups())
    {
        for (const std::unique_ptr<DravonUIItemElementInfo>& info : block->m_infos)
        {
            // The name alone is not enough when two recipes make the same item. With entries A
            // (amount 0) and A (amount 3), a cell of A with count 1 takes the second and a cell
            // with count 0 the first.
            const bool craftable = info->m_count > 0;
            for (i32 i = 0; i < remaining.Size(); ++i)
            {
                if (remaining[i].ItemName == info->m_itemName &&
                    (remaining[i].CraftableAmount != 0) == craftable)
                {
                    // The entry is copied before it is removed, and the search stops there, so one
                    // cell uses up one entry. Equal candidates are taken in the recipes' order.
                    sorted.Add(remaining[i]);
                    remaining.RemoveAt(i);
                    break;
                }
            }
        }
    }
    // Entries without a cell (none in a sound grid) keep their order at the
    // end, so that nothing listed is lost.
    for (const DravonUICraftingListEntry& entry : remaining)
        sorted.Add(entry);
    m_craftedList = std::move(sorted);
}

// Finds the button for an index that runs through all groups, counting by m_infos as
// SortListLikeGrid does. With groups of 4 and 3, index 5 passes the first group and becomes
// position 1 in the second.
UIElement* DravonUIPanelCrafting::GetCell(i32 index) const
{
    if (m_grid == nullptr || index < 0)
        return nullptr;
    i32 offset = 0;
    for (const std::unique_ptr<DravonUIItemsPresenterHelper>& block : m_grid->GetGroups())
    {
        const i32 count = static_cast<i32>(block->m_infos.size());
        if (index < offset + count)
        {
            const i32 inBlock = index - offset;
            // A group may have fewer buttons than infos, so the position is checked again and the
            // result can be null.
            return inBlock < block->m_buttonCells.Size() ? block->m_buttonCells[inBlock].Get() : nullptr;
        }
        offset += count;
    }
    return nullptr;
}

// ---- How many the shelter has ----

namespace DravonUIPanelCraftingList
{
// The scene's listed items whose template full name holds `part` and not
// `excluded` (null: nothing excluded).
i64 CountShelterItemsNamed(const char* part, const char* excluded)
{
    const DravonScene* scene = GetRunningDravonScene();
    // An empty `part` is turned away because strstr finds an empty string in every text, which
    // would count the whole scene.
    if (scene == nullptr || part == nullptr || part[0] == '\0')
        return 0;
    i64 count = 0;
    for (const SafePointer<DravonItemEntity>& listed : scene->GetItemEntities())
    {
        const DravonItemEntity* item = listed.Get();
        if (item == nullptr)
            continue;
        const NameString name = DravonUIPanelCrafting::TemplateFullNameOf(*item);
        const char* text = name.c_str();
        // This is a search within the name, unlike the exact comparison in CountInShelter, so
        // variants whose names contain `part` count as well.
        if (text == nullptr || std::strstr(text, part) == nullptr)
            continue;
        if (excluded != nullptr && std::strstr(text, excluded) != nullptr)
            continue;
        ++count;
    }
    return count;
}
} // namespace DravonUIPanelCraftingList

// Puts the number the player already has into the description's "Count" replacement. Without a
// valid selection or definition the number is 0, and without a text element nothing happens.
void DravonUIPanelCrafting::UpdateDescription()
{
    using namespace DravonUIPanelCraftingList;
    UIElement* root = GetRootElement();
    UIElement* element = root != nullptr ? root->FindElementByName(kDescriptionElement) : nullptr;
    if (element == nullptr || !element->IsUITextBase())
        return;
    const DravonUICraftingListEntry* entry = m_selectedIndex >= 0 && m_selectedIndex < m_craftedList.Size()
                                                 ? &m_craftedList[m_selectedIndex]
                                                 : nullptr;
    const DravonItemElementConfig* definition =
        entry != nullptr ? GetDravonItemConfig().FindEntryQuietly(entry->ItemName) : nullptr;
    i64 count = 0;
    if (definition != nullptr)
    {
        const char* shelterItem = definition->m_shelterItemName.c_str();
        // The order of the branches matters: items not deployed in the shelter are counted in the
        // global inventory, the hooch gear needs its exclusion before the general name search, and
        // an empty furniture name must go to the build station.
        if (definition->m_deploymentMode < DravonItemElementConfig::kDeployShelter)
            count = GetDravonGlobalState().GetGlobalInventory().GetItemCount(definition->m_name);
        else if (definition->m_shelterItemName.Equals(kHoochGearTemplate))
            count = CountShelterItemsNamed(kHoochGearTemplate, kHoochGearTwoTemplate);
        else if (definition->m_shelterItemName.IsEmpty())
            count = BuildStationHolds(definition->m_buildstationItemName);
        else
            count = CountShelterItemsNamed(shelterItem, nullptr);
        // The defence spots stand in the shelter whether built or not: the
        // open ones are not counted.
        if (definition->m_deploymentMode == DravonItemElementConfig::kDeployShelterDefence)
            count = std::max<i64>(0, count - DravonShelterDefenceComponent::CountOpenSlots(*definition));
        // This comes last because it replaces whatever was counted above: in that timeline the new
        // radio is shown as 1.
        if (definition->m_shelterItemName.Equals(kNewRadioTemplate) &&
            GetDravonGameDelegate().GetTimelineName().Equals(kStoryOneTimeline))
            count = 1;
    }
    // Room for the leading space, the 20 characters an i64 can take with its sign, and the
    // terminator.
    char text[24];
    std::snprintf(text, sizeof(text), " %lld", static_cast<long long>(count));
    StringReplacementContainer replacements;
    replacements.Add("Count", text);
    auto* description = static_cast<UITextBase*>(element);
    description->SetReplacementContainer(&replacements);
    description->ReapplyReplacements();
}

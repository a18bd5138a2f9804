// One cell of the grid: its sub-recipe, icon tile, count, equip button and
// durability bar.
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/VCDravonItemAction.h"
#include "game/ui/panels/DravonUIItemsPresenter.h"
#include "ui/UIElement.h"
#include "ui/elements/UITextBase.h"

#include <cstdio>

namespace DravonUIItemsPresenterCellsLocal
{
void SetCellText(UIElement* element, const char* text)
{
    if (element != nullptr && element->IsUITextBase())
        static_cast<UITextBase*>(element)->SetText(text);
}
} // namespace DravonUIItemsPresenterCellsLocal

UIElement* DravonUIItemsPresenter::CreateCell(DravonUIItemsPresenterHelper& block,
                                              DravonUIItemElementInfo& info)
{
    using namespace DravonUIItemsPresenterCellsLocal;
    UIElement* cell = UIElement::CreateElementFromSubRecipe(
        block.m_block.Get(), info.m_count <= 0 ? kSlotButtonGrayed : kSlotButton);
    if (cell == nullptr)
        return nullptr;
    // Presses on a cell are its own, never the start of a scroll.
    cell->RaiseExtraFlag(kCellExtraFlag, false);
    if (!cell->IsUIButton())
        return cell;
    const DravonItemElementConfig* definition = GetDravonItemConfig().FindEntryQuietly(info.m_itemName);

    UIElement* icon = cell->FindElementByName(kIconElement);
    if (icon != nullptr && definition != nullptr)
        VCDravonItemAction::ShowIconTile(*icon, definition->m_iconTextureName, definition->m_iconIndex);

    char count[16] = "";
    if (info.m_count >= 2)
        std::snprintf(count, sizeof(count), "%d", info.m_count);
    SetCellText(cell->FindElementByName(kCountElement), count);

    cell->SetUserValue(reinterpret_cast<u64>(&info));
    cell->RaiseFlag(kItemCellFlag);

    if (block.m_equipButtonsEnabled && definition != nullptr &&
        definition->m_slot != DravonItemElementConfig::kSlotNone)
    {
        cell->ApplyRecipePreset(kEquipablePreset, true, 0.0f, 0, 0, true, false);
        if (UIElement* equip = cell->FindElementByName(kEquipButton))
        {
            // The button's presses are its own: the cell under it must not
            // take them for presses on itself.
            equip->RaiseExtraFlag(UIElement::kExtraFlagNoBubbling, false);
            equip->SetUserValue(reinterpret_cast<u64>(cell));
            equip->AddEventCallback(this, &DravonUIItemsPresenter::OnEquipButton, UIEVENT_ACTION,
                                    reinterpret_cast<u64>(cell));
        }
    }

    if (UIElement* bar = cell->FindElementByName(kHPBar))
    {
        const bool worn = info.m_durability >= 0.0f && info.m_durability < 1.0f;
        bar->SetVisible(worn);
        UIElement* fill = worn ? bar->FindElementByName(kHPBarFill) : nullptr;
        if (fill != nullptr)
        {
            Vector size;
            fill->LoadRecipeVectorProperty(size, "Size", nullptr);
            size.x *= info.m_durability;
            fill->SetSize(size);
        }
    }
    return cell;
}

void DravonUIItemsPresenter::OnEquipButton(SafePointerRoot* target, UIEventInfo* info)
{
    auto* self = static_cast<DravonUIItemsPresenter*>(target);
    auto* cell = reinterpret_cast<UIElement*>(info->userData);
    // A copy of a cell (the drag ghost) is none of the grid's cells.
    if (self->GetCellIndex(cell) < 0 || info->element == nullptr)
        return;
    self->SetCellEquipped(cell, info->element->IsSelectedFlag());
}

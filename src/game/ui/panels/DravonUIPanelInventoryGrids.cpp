// The inventory panel's grids: making one on its area's layout, and the
// winter stash, the items a winter takes away, kept out of the grids while
// the panel is open and given back to the container each came from.
#include "core/log/GameConsole.h"
#include "game/config/DravonWinterConfig.h"
#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemConfig.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/ui/panels/DravonUIItemsPresenter.h"
#include "game/ui/panels/DravonUIPanelInventory.h"
#include "game/ui/panels/DravonUIPanelParams.h"
#include "ui/UIElement.h"
#include "ui/elements/UIScrollPane.h"

namespace DravonUIPanelInventoryGrids
{
// The panel owns one presenter per area in m_grids, and an empty place there means that the area
// shows nothing. Making a grid replaces the old one, binds the container, moves winter items into
// m_stash and only then fills the cells. The stash belongs to the panel and not to a grid, so
// destroying grids leaves it untouched. ReturnStash has to run before the panel is left, or the
// stashed pieces would be missing from their containers.
constexpr const char* kRemovePreset = "REMOVE";
constexpr const char* kAddPreset = "ADD";
} // namespace DravonUIPanelInventoryGrids

// An index out of range gives the same null as an empty place, so an index taken from event data
// can be passed in unchecked.
DravonUIItemsPresenter* DravonUIPanelInventory::GetGrid(i32 index) const
{
    return index >= 0 && index < kGridCount ? m_grids[index].get() : nullptr;
}

// Presenter pointers obtained earlier are invalid after this call; Exit ends the drag first.
void DravonUIPanelInventory::DestroyGrids()
{
    for (std::unique_ptr<DravonUIItemsPresenter>& grid : m_grids)
        grid.reset();
}

// Besides stashing, hideWinterItems decides how the main grid behaves: without it the grid allows
// neither dragging nor click transfer. The old grid is dropped before the container and layout are
// checked, so a failure there leaves the place empty instead of showing outdated cells.
void DravonUIPanelInventory::InitItemsPresenter(i32 index, DravonInventoryContainer* container, i32 cellLimit,
                                                bool hideWinterItems, bool wholeStacks)
{
    using namespace DravonUIPanelInventoryGrids;
    GameConsole::PrintMessage(0, kChannelGeneral, "DravonUIPanelInventory::InitItemsPresenter");
    if (index < 0 || index >= kGridCount)
        return;
    // 1.
    m_grids[index].reset();
    if (container == nullptr)
        return;
    // 2.
    UIElement* layout = FindInArea(kGridAreaNames[index], kItemsLayout);
    if (layout == nullptr || !layout->IsUILayout())
        return;
    // Held locally until it is fully set up. A listener call during the setup therefore finds no
    // grid at this index rather than a half-built one.
    auto grid = std::make_unique<DravonUIItemsPresenter>(layout);
    grid->SetListener(this);
    grid->Clear(false);
    // While packing, heritage items are handled by the steal button, so the grid is told to refuse
    // them.
    grid->m_refuseHeritageItems = m_mode == DravonUIPanelInventoryParams::kModePacking;
    grid->SetContainer(container);
    // 3.
    if (hideWinterItems && GetDravonGlobalState().GetIsWinter())
        StashWinterItems(*container);
    // 4.
    grid->m_cellLimit = cellLimit;
    grid->m_wholeStacks = wholeStacks;
    // The searched grid is grouped in every case, the others only when winter items are not
    // hidden.
    grid->m_grouped = index == kSearchedGrid || !hideWinterItems;
    grid->m_transferSound = index == kSearchedGrid ? NameString() : NameString(kTransferSound);
    // 5.
    if (index == kMainGrid)
    {
        if (!hideWinterItems)
        {
            grid->m_cellPreset = NameString();
            grid->m_dragEnabled = false;
            grid->m_clickTransferEnabled = false;
        }
        else
        {
            grid->m_cellPreset = NameString(kRemovePreset);
        }
    }
    else if (index == kSearchedGrid)
    {
        grid->m_cellPreset = NameString(kAddPreset);
    }
    // 6.
    grid->Refresh(false);
    grid->ClearTransferTargets();
    if (UIScrollPane* pane = grid->GetScrollPane())
        AddScrollTarget(pane);
    m_grids[index] = std::move(grid);
}

// Runs before the grid's first Refresh, so that the cells never show the stashed items. Without a
// configured tag, or with no item that carries it, the container stays as it is.
void DravonUIPanelInventory::StashWinterItems(DravonInventoryContainer& container)
{
    const NameString& tag = GetDravonWinterConfig().m_removeItemsMatchingTagAfterWinter;
    if (tag.IsEmpty())
        return;
    DynarraySafe<NameString> tags;
    tags.Add(tag);
    DynarraySafe<NameString> names;
    GetDravonItemConfig().GetEntryNamesWithTags(tags, names);
    if (names.IsEmpty())
        return;
    // From the last stack back, so that a stack that goes leaves the ones
    // still to visit where they are.
    DynarraySafe<DravonInventoryElement>& stacks = container.GetElements();
    for (i32 i = stacks.Size() - 1; i >= 0; --i)
    {
        // Removing a stack may change the list further, so the index is tested before the name is
        // read.
        if (i >= stacks.Size() || names.Find(stacks[i].GetName()) < 0)
            continue;
        StashedElement stashed;
        // The element is copied before RemoveItemsAt below, which may take the list's own entry
        // away.
        stashed.m_element = stacks[i];
        stashed.m_origin = &container;
        // An empty stack is still removed from the container but not remembered, since there would
        // be nothing to give back.
        if (stashed.m_element.GetCount() > 0)
            m_stash.push_back(stashed);
        container.RemoveItemsAt(i, -1, false);
    }
}

// Calling it twice gives nothing back twice: OnBack calls it and then Exit does, and the second
// call finds m_stash empty.
void DravonUIPanelInventory::ReturnStash()
{
    // Taken over first: giving back notifies the containers' listeners,
    // which may close or reopen the panel.
    std::vector<StashedElement> stash;
    stash.swap(m_stash);
    for (const StashedElement& stashed : stash)
    {
        // The origin is a handle that is asked again for each stack. If it yields nothing, the
        // pieces are not put anywhere else and only the warning tells of them.
        if (DravonInventoryContainer* origin = stashed.m_origin.Get())
            origin->AddItemsFromElement(stashed.m_element);
        else
            GameConsole::PrintWarningMessage(kChannelGeneral,
                                             "DravonUIPanelInventory: the container of %d %s kept out for "
                                             "the winter is gone",
                                             stashed.m_element.GetCount(),
                                             stashed.m_element.GetName().c_str());
    }
}

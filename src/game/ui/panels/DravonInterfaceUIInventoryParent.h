#pragma once
#include "core/math/Vector.h"

class DravonItemElementConfig;
class DravonUIItemsPresenter;

// The owner of item grids (DravonUIItemsPresenter): a panel that shows one
// or more grids and takes this as its second base. A grid tells its owner
// what the player did on it; the owner decides what follows (refreshing,
// moving items between grids, enabling its buttons). Main thread only.
class DravonInterfaceUIInventoryParent
{
public:
    virtual ~DravonInterfaceUIInventoryParent() = default;

    // 0: the selected cell of `presenter` changed by a click.
    virtual void OnSelectionChanged(DravonUIItemsPresenter* presenter) = 0;
    // 1: kept empty by every owner.
    virtual void OnReserved() {}
    // 2: a mouse button went down on an item cell of `presenter`, whose
    // drag is enabled; `dragBeginPos` is the cursor position then.
    virtual void OnSlotDrag(DravonUIItemsPresenter* presenter, const Vector& dragBeginPos) = 0;
    // 3: the grid unequipped `definition`'s item (its equip button, or a
    // move of the equipped piece).
    virtual void OnItemUnequipped(DravonUIItemsPresenter* presenter, const DravonItemElementConfig* definition) = 0;
    // 4: the grid's contents or equipment changed.
    virtual void OnItemsChanged() = 0;
    // 5: after each update of the selection texts: whether the selected
    // cell is an equipped item.
    virtual void OnEquippedItemSelected(bool equipped) = 0;
};

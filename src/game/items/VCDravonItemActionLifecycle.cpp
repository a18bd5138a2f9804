// The item action's life: creation's hooks, Begin, Complete, Interrupt and
// the per-update hook.
#include "game/items/VCDravonItemAction.h"

void VCDravonItemAction::Initialise() {}
bool VCDravonItemAction::Begin(DravonGameEntity*)
{
    return false;
}
void VCDravonItemAction::Complete(i32, i32) {}
void VCDravonItemAction::Interrupt() {}
void VCDravonItemAction::Update() {}
void VCDravonItemAction::RefreshOwnerContextMenu() {}
void VCDravonItemAction::SendFinishRecord(i32) {}

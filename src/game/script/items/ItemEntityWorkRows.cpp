#include "game/entities/DravonGameEntity.h"
#include "game/items/DravonItemEntity.h"
#include "game/script/items/ItemEntityScriptRows.h"
#include "script/binding/LuaBinder.h"

namespace ItemEntityWorkRows
{
// A worker is any entity to scripts; one that is no game entity does not
// work the device.
void BeginWorkRow(DravonItemEntity& self, Entity* worker)
{
    self.BeginWork(DravonGameEntity::From(worker));
}

void EndWorkRow(DravonItemEntity& self, Entity* worker, bool interrupted)
{
    self.EndWork(DravonGameEntity::From(worker), interrupted);
}

// Someone works the device: its list of workers is not empty.
bool DuringWorkRow(DravonItemEntity& self)
{
    return !self.GetWorkers().IsEmpty();
}

void SetAccessibleFromLeftRow(DravonItemEntity& self, bool on)
{
    self.SetAccessibleFromLeft(on);
}

void SetAccessibleFromRightRow(DravonItemEntity& self, bool on)
{
    self.SetAccessibleFromRight(on);
}

bool HasDelayedStateNoteRow(DravonItemEntity& self, const char* state)
{
    return self.HasDelayedStateNote(NameString(state));
}

void AddRecoveryInfoRow(DravonItemEntity& self, const char* state, const char* source, bool shortForm)
{
    self.AddRecoveryInfo(NameString(state), NameString(source), shortForm);
}

void RemoveRecoveryInfoRow(DravonItemEntity& self, const char* state, const char* source)
{
    self.RemoveRecoveryInfo(NameString(state), NameString(source));
}
} // namespace ItemEntityWorkRows

void RegisterItemEntityWorkRows(LuaClassBinding<DravonItemEntity>& item)
{
    using namespace ItemEntityWorkRows;
    item.Method<&BeginWorkRow>("BeginWork");
    item.Method<&EndWorkRow>("EndWork");
    item.Method<&DuringWorkRow>("DuringWork");
    item.Method<&SetAccessibleFromLeftRow>("SetAccessibleFromLeft");
    item.Method<&SetAccessibleFromRightRow>("SetAccessibleFromRight");
    item.Method<&HasDelayedStateNoteRow>("HasDelayedStateNote");
    item.Method<&AddRecoveryInfoRow>("AddRecoveryInfo");
    item.Method<&RemoveRecoveryInfoRow>("RemoveRecoveryInfo");
}

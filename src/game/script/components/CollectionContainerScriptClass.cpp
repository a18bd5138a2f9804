/*
 * Gives scripts the heritage collection container: queries for its mode, state and contents, and
 * calls that finish packing, finish or cancel burning, and open a confirmation dialog. Each row
 * converts between Lua's plain values and the component's types, then leaves the work to the
 * component. The registrar puts the constants and the rows on one class binding.
 */
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEntity.h"
#include "game/script/GameScriptConstants.h"
#include "game/script/GameScriptNameResult.h"
#include "game/script/components/ComponentScriptClasses.h"
#include "game/story/heritage/DravonCollectionContainerComponent.h"
#include "game/story/heritage/DravonCollectionContainerComponentConfig.h"
#include "script/binding/LuaBinder.h"

namespace CollectionContainerScriptClass
{
i32 GetContainerModeRow(DravonCollectionContainerComponent& self)
{
    // Lua receives the enum's number, so renumbering the C++ enum changes what scripts see.
    return static_cast<i32>(self.GetContainerMode());
}

i32 GetContainerStateRow(DravonCollectionContainerComponent& self)
{
    return static_cast<i32>(self.GetContainerState());
}

u32 GetHeritageCountRow(DravonCollectionContainerComponent& self)
{
    return self.GetHeritageCount();
}

u32 GetHeritageCountInPackingStateRow(DravonCollectionContainerComponent& self)
{
    return self.GetHeritageCountInPackingState();
}

// Nil outside the list (the owner logs it) and for an empty id.
ScriptNameText GetHeritageRow(DravonCollectionContainerComponent& self, i32 index)
{
    // The index is signed, so a negative number from a script stays negative and falls outside the
    // list instead of wrapping to a large one.
    const NameString* id = self.GetHeritage(index);
    // A missing entry is replaced by an empty name, so the null pointer is never dereferenced and
    // both cases reach Lua the same way.
    return ScriptNameText{id != nullptr ? *id : NameString()};
}

void PackingCompleteRow(DravonCollectionContainerComponent& self, Entity* carrier)
{
    // The carrier is narrowed to a game entity here, unlike the place in FinishBurning, which
    // stays a plain Entity.
    self.PackingComplete(DravonGameEntity::From(carrier));
}

void UnpackingCompleteRow(DravonCollectionContainerComponent& self, Entity* carrier)
{
    self.UnpackingComplete(DravonGameEntity::From(carrier));
}

// The place is only read for its position: nil, or anything that is no
// entity, burns at the container's own host.
void FinishBurningRow(DravonCollectionContainerComponent& self, const char* fuelItem, float x, float y,
                      Entity* place)
{
    self.FinishBurning(NameString(fuelItem), x, y, place);
}

void CancelBurningRow(DravonCollectionContainerComponent& self)
{
    self.CancelBurning();
}

void ShowConfirmationDialogWithEventRow(DravonCollectionContainerComponent& self, const char* text,
                                        const char* groupId, const char* eventId)
{
    // All three arguments have the same type, so the compiler would not notice a swap; keep the
    // order text, group id, event id in step with the component and the scripts.
    self.ShowConfirmationDialogWithEvent(NameString(text), NameString(groupId), NameString(eventId));
}
} // namespace CollectionContainerScriptClass

void RegisterCollectionContainerClass(LuaModuleScope& module)
{
    using namespace CollectionContainerScriptClass;
    // Naming DravonComponent as the script base gives containers the GetMyHost row that is bound
    // on that class.
    LuaClassBinding<DravonCollectionContainerComponent> container(
        module, DravonCollectionContainerComponent::kRTTIClassName, DravonComponent::kRTTIClassName, nullptr);
    // The family value selects which constants go on this class.
    RegisterGameScriptConstants(container, GameScriptConstantFamily::CollectionContainer);
    container.Method<&GetContainerModeRow>("GetContainerMode");
    container.Method<&GetContainerStateRow>("GetContainerState");
    container.Method<&GetHeritageCountRow>("GetHeritageCount");
    container.Method<&GetHeritageCountInPackingStateRow>("GetHeritageCountInPackingState");
    container.Method<&GetHeritageRow>("GetHeritage");
    container.Method<&PackingCompleteRow>("PackingComplete");
    container.Method<&UnpackingCompleteRow>("UnpackingComplete");
    container.Method<&FinishBurningRow>("FinishBurning");
    container.Method<&CancelBurningRow>("CancelBurning");
    container.Method<&ShowConfirmationDialogWithEventRow>("ShowConfirmationDialogWithEvent");
}

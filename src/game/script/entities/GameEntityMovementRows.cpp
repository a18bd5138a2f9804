#include "core/math/Vector.h"
#include "game/entities/DravonGameEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/script/entities/GameEntityScriptRows.h"

namespace GameEntityMovementRows
{
bool IsEntityOnPathRow(DravonGameEntity& self, Entity* other)
{
    return self.IsEntityOnPath(DravonGameEntity::From(other));
}

// A new Vector the script owns (its collector frees it): the answered
// destination, the zero vector when no movement answers.
Vector GetMovementDestinationRow(DravonGameEntity& self)
{
    return self.GetMovementDestination();
}

// A move order to the point; nothing without a Vector.
void GoToRow(DravonGameEntity& self, const Vector* target)
{
    if (target != nullptr)
        self.GoTo(*target);
}

// Nothing without an action.
void GoToActionRow(DravonGameEntity& self, VCDravonItemAction* action)
{
    self.GoToAction(action);
}

// Nothing without a Vector.
void TurnTowardPointRow(DravonGameEntity& self, const Vector* point, bool alwaysTurn)
{
    if (point != nullptr)
        self.TurnTowardPoint(*point, alwaysTurn);
}
} // namespace GameEntityMovementRows

void RegisterGameEntityMovementRows(LuaClassBinding<DravonGameEntity>& entity)
{
    using namespace GameEntityMovementRows;
    using E = DravonGameEntity;
    // Any of the movement listeners' answers to event 42.
    entity.Method<&E::IsRunning>("IsRunning");
    entity.Method<&E::IsDuringMovement>("IsDuringMovement");
    entity.Method<&E::IsRepositioning>("IsRepositioning");
    entity.Method<&E::GetOutOfLevel>("GetOutOfLevel");
    // The door modes with bit 0x08, 0x10 or 0x20 close the door.
    entity.Method<&E::ShouldCloseDoor>("ShouldCloseDoor");
    entity.Method<&IsEntityOnPathRow>("IsEntityOnPath");
    entity.Method<&GetMovementDestinationRow>("GetMovementDestination");
    entity.Method<&GoToRow>("GoTo");
    entity.Method<&GoToActionRow>("GoToAction");
    // The movement state 32 only.
    entity.Method<&E::IsWaitingForExitAnimation>("IsWaitingForExitAnimation");
    entity.Method<&E::StopMovementWithGrace>("StopMovementWithGrace");
    entity.Method<&TurnTowardPointRow>("TurnTowardPoint");
}

#include "game/bt/GameTaskClasses.h"

#include "game/bt/DravonTaskRegistration.h"
#include "game/bt/tasks/DangerModuleTasks.h"
#include "game/bt/tasks/MovementGates.h"
#include "game/bt/tasks/DravonTimerTasks.h"

void LinkGameTaskClasses()
{
    // A real reference into each family's file brings its registrations in.
    static const RTTIClass* const s_classes[] = {
        // Movement-state gates and waits.
        RegisterDravonTaskClass<BTTaskDravonEntityIsDuringMovementDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEntityIsDuringSpecialMovementDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEntityWaitWhileMovemement>(),
        RegisterDravonTaskClass<BTTaskDravonEntityWaitWhileGamepadMovemement>(),
        RegisterDravonTaskClass<BTTaskDravonEntityCheckGamepadMoveAttemptDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEntityIsTargetOnMyMovementPathDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEntityCheckIfTargetIsOnSameFloorDecorator>(),
        // Danger modules on the path.
        RegisterDravonTaskClass<BTTaskDravonEntityIsDangerModuleOnMyPathDecorator>(),
        // Stoppers and timers.
        RegisterDravonTaskClass<BTTaskDravonResetStopper>(),
        RegisterDravonTaskClass<BTTaskDravonCheckStopperDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonCooldownDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEnsureMaxExecutionTimeDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonExecuteOnlyOnceDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonWait>(),
        RegisterDravonTaskClass<BTTaskDravonWaitForActionCompletion>(),
    };
    (void)s_classes;
}

#include "game/bt/GameTaskClasses.h"

#include "game/bt/DravonTaskRegistration.h"
#include "game/bt/tasks/DravonTimerTasks.h"
#include "game/bt/tasks/GoToTasks.h"

void LinkGameTaskClasses()
{
    // A real reference into each family's file brings its registrations in.
    static const RTTIClass* const s_classes[] = {
        RegisterDravonTaskClass<BTTaskDravonResetStopper>(),
        RegisterDravonTaskClass<BTTaskDravonCheckStopperDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonCooldownDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonEnsureMaxExecutionTimeDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonExecuteOnlyOnceDecorator>(),
        RegisterDravonTaskClass<BTTaskDravonWait>(),
        RegisterDravonTaskClass<BTTaskDravonWaitForActionCompletion>(),
        RegisterDravonTaskClass<BTTaskDravonEntityGoTo>(),
        RegisterDravonTaskClass<BTTaskDravonEntityChaseTarget>(),
    };
    (void)s_classes;
}

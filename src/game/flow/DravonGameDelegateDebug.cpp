// The delegate's input and debugging aids.
#include "game/flow/DravonGameDelegate.h"

#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonGameStateBase.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonParameterEvents.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/input/DravonInputController.h"

namespace
{
// The needs HealAll clears. Only their values: the levels stay as they
// are, for the dependency solve to settle.
constexpr const char* kDebugHealedNeeds[] = {"Wounded", "Hungry", "Sick", "Tired", "Exhausted", "Depressed"};
} // namespace

void DravonGameDelegate::VibrateGamepad(float left, float right, float third, float seconds)
{
    if (DravonInputController* controller = GetInputController())
        controller->Vibrate(left, right, third, seconds);
}

// Works on the running scene's dwellers alone; with no scene it does nothing.
void DravonGameDelegate::HealAll()
{
    DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        return;
    for (i32 i = 0; i < scene->GetDwellerCount(); ++i)
    {
        DravonItemEntity* dweller = DravonItemEntity::From(scene->GetDweller(i));
        // A dweller that isn't an item entity is passed over, and the loop goes on with the next.
        if (dweller == nullptr)
            continue;
        for (const char* need : kDebugHealedNeeds)
            dweller->SetParameterValue(NameString(need), 0.0f, kDravonNoParameterLevel);
        // The event takes its value by pointer, so the 1.0 needs a variable that outlives the
        // call.
        float fullHealth = 1.0f;
        dweller->SendGameEvent(DRAVON_EVENT_SETHPPERCENTAGE, &fullHealth, true);
        dweller->SendGameEvent(DRAVON_EVENT_UPDATEMORALE, nullptr, true);
        // Comes last in the loop, so that it works from the zeroed needs and not from a
        // half-cleared set.
        dweller->SolveParameterDependency(false);
    }
}

// The running scene's AI blackboard as scripts see it: text variables by
// name.
#include "game/flow/DravonGameDelegate.h"

#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/shelter/DravonScene.h"

// Falls back to an empty string when no scene is running or the lookup finds no text variable, so
// a caller can't tell either case from a variable whose text is empty.
const char* DravonGameDelegate::GetAIBlackboardValue(const char* name)
{
    DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        return "";
    const DravonBlackboardText* text = GetTextVariable(scene->GetBlackboard(), name);
    return text != nullptr ? text->Get() : "";
}

void DravonGameDelegate::SetAIBlackboardValue(const char* name, const char* value)
{
    DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        return;
    // A name without a text variable drops the write silently.
    if (DravonBlackboardText* text = GetTextVariable(scene->GetBlackboard(), name))
        text->Set(value);
}

/*
 * Keeps one array of class records for the sequence actions and enters their names in the
 * sequence-action factory. The array is filled on first use from a list of types, so the getter
 * and the link step work on the same records in the same order. Linking goes from record to class
 * name to factory entry and adds a name only where the lookup finds none.
 */
#include "game/story/sequences/GameSequenceActions.h"

#include "game/story/sequences/SequenceActionCameraMoves.h"
#include "game/story/sequences/SequenceActionCinematicTools.h"
#include "game/story/sequences/SequenceActionDwellers.h"
#include "game/story/sequences/SequenceActionScene.h"
#include "game/story/sequences/SequenceActionScreen.h"
#include "game/story/sequences/SequenceActionSounds.h"
#include "reflection/RTTIClass.h"
#include "sequences/SequenceActionFactory.h"

namespace GameSequenceActionsParts
{
// The comma fold runs left to right, so the array follows the template arguments: BuildInOrder<A,
// B>() adds A's record, then B's.
template <class... Actions> Dynarray<const RTTIClass*> BuildInOrder()
{
    Dynarray<const RTTIClass*> records;
    (records.Add(GetRTTIClassOf<Actions>()), ...);
    return records;
}

// The function-local static is built once, at the first call from either public function, and the
// returned reference stays good afterwards. A new action needs its type added here as well as its
// header included above.
const Dynarray<const RTTIClass*>& Records()
{
    // Alphabetical, as the editor lists them.
    static const Dynarray<const RTTIClass*> s_records = BuildInOrder<
        SequenceActionActivateFSE, SequenceActionBlackoutGameScreen, SequenceActionCinematicApplyPreset,
        SequenceActionCinematicChangeText, SequenceActionCinematicHideTools,
        SequenceActionCinematicMoveCamera, SequenceActionCinematicSetTextBox,
        SequenceActionCinematicShowTools, SequenceActionDwellerGoto, SequenceActionDwellerSpeak,
        SequenceActionEntitySpeak, SequenceActionFadeScreen, SequenceActionInstantCinematicApplyPreset,
        SequenceActionMoveCamera, SequenceActionPauseOrResumeDwellersAI, SequenceActionPlayMusic,
        SequenceActionPlaySingleSound, SequenceActionSfxStart, SequenceActionShowOrHideDwellers,
        SequenceActionShowOrHideInGameUI, SequenceActionShowOrHideLayer, SequenceActionStartDwellerAnimation,
        SequenceActionStartMeshAnimation, SequenceActionStartMusic, SequenceActionStopAllSequenceSounds,
        SequenceActionStopMusic, SequenceActionTest>();
    return s_records;
}
} // namespace GameSequenceActionsParts

const Dynarray<const RTTIClass*>& GetGameSequenceActionClasses()
{
    return GameSequenceActionsParts::Records();
}

void LinkGameSequenceActions()
{
    SequenceActionFactory& factory = GetSequenceActionFactory();
    for (const RTTIClass* record : GameSequenceActionsParts::Records())
    {
        if (record == nullptr)
            continue;
        const char* name = record->GetClassName();
        // With every name already present, a second call registers nothing.
        if (factory.FindEntry(name) == nullptr)
            factory.RegisterClass(name);
    }
}

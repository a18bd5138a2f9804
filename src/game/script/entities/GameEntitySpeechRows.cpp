/*
 * Adapts script arguments to the entity's speech and simple-animation calls: texts become a
 * NameString and entities pass through DravonGameEntity::From before the matching DravonGameEntity
 * method runs. The wrappers keep no state, and two of the queries are bound straight to the member
 * function.
 */
#include "core/names/NameString.h"
#include "game/entities/DravonGameEntity.h"
#include "game/script/entities/GameEntityScriptRows.h"

namespace GameEntitySpeechRows
{
// The entity says the text of `textKey` (to `listener`, nil for nobody).
void SpeakRow(DravonGameEntity& self, const char* textKey, Entity* listener)
{
    self.Speak(NameString(textKey), DravonGameEntity::From(listener));
}

// Nothing without a partner.
void StartCheerConversationRow(DravonGameEntity& self, Entity* partner)
{
    // A null partner is still handed on, as this row has no check of its own;
    // StartCheerConversation has to accept it.
    self.StartCheerConversation(DravonGameEntity::From(partner));
}

bool IsDialogueFinishedRow(DravonGameEntity& self, i32 dialogueId)
{
    return self.IsDialogueFinished(dialogueId);
}

// False when no animation component takes the request.
bool PlaySimpleAnimationRow(DravonGameEntity& self, const char* animationName, bool loop, bool secondFlag)
{
    return self.PlaySimpleAnimation(NameString(animationName), loop, secondFlag);
}
} // namespace GameEntitySpeechRows

void RegisterGameEntitySpeechRows(LuaClassBinding<DravonGameEntity>& entity)
{
    using namespace GameEntitySpeechRows;
    using E = DravonGameEntity;
    entity.Method<&SpeakRow>("Speak");
    entity.Method<&StartCheerConversationRow>("StartCheerConversation");
    entity.Method<&E::IsDuringConversation>("IsDuringConversation");
    entity.Method<&IsDialogueFinishedRow>("IsDialogueFinished");
    // No defaults are declared for `loop` and `secondFlag`, unlike the `recurse` flag of
    // SendGameEvent.
    entity.Method<&PlaySimpleAnimationRow>("PlaySimpleAnimation");
    entity.Method<&E::IsPlayingSimpleAnimation>("IsPlayingSimpleAnimation");
}

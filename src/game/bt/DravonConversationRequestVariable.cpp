/*
 * Fetches the conversation record by variable name, leaving lookup and type check to the
 * blackboard's `GetObject`.
 */
#include "game/bt/DravonConversationRequestVariable.h"

DravonConversationAcceptRequest* GetConversationRequest(AIBlackboard& blackboard, const char* name)
{
    return blackboard.GetObject<DravonConversationAcceptRequest>(name);
}

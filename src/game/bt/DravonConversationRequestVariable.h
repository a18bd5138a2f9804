#pragma once
#include "ai/blackboard/AIBlackboard.h"
#include "game/characters/DravonConversationRequests.h"

// "ConversationRequest" of a character's AI blackboard: who invited the
// character to a conversation (DravonConversationAcceptRequest's initiator),
// whether it is being accepted (turnToPartner's byte), the animation it
// plays meanwhile and whether that loops. The speech component stores the
// inviting entity when the invitation arrives and clears it when the
// conversation is joined or finished; the accepting behaviour-tree task
// fills the rest and hands the record on as the acceptance's payload.
inline constexpr const char* kBlackboardConversationRequest = "ConversationRequest";

// The conversation request under `name`, created empty on first use. Null,
// with "AI blackboard type inconsistency for variable %s" logged, when the
// variable holds anything else; the variable is then left as it was.
DravonConversationAcceptRequest* GetConversationRequest(AIBlackboard& blackboard,
                                                        const char* name = kBlackboardConversationRequest);

#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"

class DravonGameEntity;

// The payloads of the conversation events. Senders own them and keep them
// alive during the dispatch; the speech component copies what it keeps.

// One further participant of a conversation an entity begins: the role it
// speaks under and the entity.
struct DravonConversationInvitee
{
    NameString role;
    DravonGameEntity* entity = nullptr;
};

// DRAVON_EVENT_BEGINCONVERSATION: the receiving entity begins a
// conversation with the listed participants.
struct DravonBeginConversationRequest
{
    NameString ownRole;
    DynarraySafe<DravonConversationInvitee> otherParticipants;
    // The dialogue's name in the dialogue library.
    NameString dialogueName;
    // Seconds to wait for the others' answers; below 1 s it waits for ever.
    float answerTimeout = 0.0f;
    bool turnToPartner = false;
    // Played by the initiator while the dialogue runs (empty: none).
    NameString conversationAnimation;
    bool looped = false;
    // Tags that choose among the dialogue's variants, after the
    // initiator's own dialogue tags.
    DynarraySafe<NameString> conversationTags;
};

// DRAVON_EVENT_REQUESTCONVERSATION: `initiator` invites the receiver.
struct DravonConversationInvitation
{
    SafePointer<DravonGameEntity> initiator;
    // Sent empty.
    NameString name;
};

// DRAVON_EVENT_ACCEPTCONVERSATION: the receiving entity joins the
// conversation `initiator` began. The same record is the receiver's AI
// blackboard variable "ConversationRequest" (GetConversationRequest), which
// the accepting task fills and hands on.
struct DravonConversationAcceptRequest
{
    SafePointer<DravonGameEntity> initiator;
    bool turnToPartner = false;
    // Played by the accepting entity while it takes part (empty: none).
    NameString conversationAnimation;
    bool looped = false;
};

// DRAVON_EVENT_RESPONSETOCONVERSATION: an invited entity's answer to the
// initiator.
struct DravonConversationResponse
{
    bool accepted = false;
    DravonGameEntity* respondingEntity = nullptr;
};

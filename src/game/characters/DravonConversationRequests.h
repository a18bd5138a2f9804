#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"

class DravonGameEntity;

// One further participant of a conversation an entity begins: the role it
// speaks under and the entity.
struct DravonConversationParticipant
{
    NameString role;
    DravonGameEntity* entity = nullptr;
};

// The payload of DRAVON_EVENT_BEGINCONVERSATION: the conversation the
// receiving entity begins with the listed participants. The sender owns it
// and keeps it alive during the dispatch.
struct DravonBeginConversationRequest
{
    NameString ownRole;
    DynarraySafe<DravonConversationParticipant> otherParticipants;
    NameString dialogueName;
    // Seconds to wait for the others' answers.
    float answerTimeout = 0.0f;
    bool turnToPartner = false;
    NameString conversationAnimation;
    bool looped = false;
    // Text keys the dialogue lines are chosen by.
    DynarraySafe<NameString> conversationTags;
};

// The payload of DRAVON_EVENT_ACCEPTCONVERSATION: the receiving entity
// joins the conversation `initiator` began.
struct DravonConversationAcceptRequest
{
    SafePointer<DravonGameEntity> initiator;
    bool turnToPartner = false;
    NameString conversationAnimation;
    bool looped = false;
};

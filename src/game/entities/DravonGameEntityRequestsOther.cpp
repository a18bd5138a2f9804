/*
 * Gathers further requests to the entity: orders such as joining the shelter or entering close
 * combat, and questions about its name, sleep, conversation and sound. They travel as game events,
 * and listeners write their answers into a local that the method reads after the send. Where a
 * method sets a starting value itself, that value is the answer when no listener writes.
 */
#include "game/entities/DravonGameEntity.h"

#include "game/characters/DravonCloseCombatStateInfo.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/characters/DravonStimulantsInfo.h"
#include "game/entities/DravonComponentIdQuery.h"
#include "game/items/DravonItemEventPayloads.h"
#include "game/movement/DravonBlockEntityRequest.h"
#include "text/DefaultReplacementContainer.h"
#include "text/StringReplacementContainer.h"

namespace
{
// The dweller state DRAVON_EVENT_GET_DWELLER_STATE_INFO answers for a
// character that sleeps in a bed.
constexpr i32 kDwellerStateSleepInBed = 1;
} // namespace

void DravonGameEntity::JoinShelter()
{
    SendGameEvent(DRAVON_EVENT_JOINSHELTER, nullptr, true);
}

void DravonGameEntity::GetOutOfLevel()
{
    SendGameEvent(DRAVON_EVENT_GETOUTOFLEVEL, nullptr, true);
}

void DravonGameEntity::NotifyInteraction()
{
    SendGameEvent(DRAVON_EVENT_NOTIFYINTERACTION, nullptr, true);
}

void DravonGameEntity::Push()
{
    i32 push = 1;
    SendGameEvent(DRAVON_EVENT_PUSHAFTERCLOSECOMBAT, &push, true);
}

void DravonGameEntity::SetCloseCombat(bool on)
{
    // Leaving needs no payload; entering passes the entity's position at this moment as the spot.
    if (!on)
    {
        SendGameEvent(DRAVON_EVENT_LEAVECLOSECOMBATSTATE, nullptr, true);
        return;
    }
    DravonCloseCombatStateInfo info;
    info.Spot = GetGlobalPosition();
    SendGameEvent(DRAVON_EVENT_ENTERCLOSECOMBATSTATE, &info, true);
}

void DravonGameEntity::Block(u8 value)
{
    DravonBlockEntityRequest request;
    request.Block = value;
    SendGameEvent(DRAVON_EVENT_BLOCKENTITY, &request, true);
}

i32 DravonGameEntity::GetComponentId(const NameString& className)
{
    DravonComponentIdQuery query;
    query.ClassName = className;
    SendGameEvent(DRAVON_EVENT_GETCOMPONENTID, &query, true);
    return query.ComponentId;
}

NameString DravonGameEntity::GetDwellerName()
{
    DravonPersonalInfo info;
    SendGameEvent(DRAVON_EVENT_GETPERSONALINFO_SIMPLE, &info, true);
    return info.m_name;
}

void DravonGameEntity::SetCharacterNameReplacement(const char* replacementName)
{
    // Without a name there is nothing to store the display name under, so the entity is not even
    // asked.
    if (replacementName == nullptr || replacementName[0] == '\0')
        return;
    DravonPersonalInfo info;
    SendGameEvent(DRAVON_EVENT_GETPERSONALINFO_SIMPLE, &info, true);
    Dynarray<unichar> displayName;
    info.AppendDisplayName(displayName);
    GetDefaultReplacementContainer().AddUnicharPtr(replacementName, displayName.Data);
}

bool DravonGameEntity::IsSleepInBed()
{
    // -1 differs from kDwellerStateSleepInBed, which is 1, so an entity whose listeners report no
    // dweller state counts as not sleeping.
    i32 state = -1;
    SendGameEvent(DRAVON_EVENT_GET_DWELLER_STATE_INFO, &state, true);
    return state == kDwellerStateSleepInBed;
}

bool DravonGameEntity::IsDuringConversation()
{
    bool during = false;
    SendGameEvent(DRAVON_EVENT_ISDURINGCONVERSATION, &during, true);
    return during;
}

bool DravonGameEntity::IsDialogueFinished(i32 dialogueId)
{
    bool finished = false;
    DravonActionEventData data;
    data.Value = &finished;
    // ComponentId carries the dialogue's id here, in the same payload type the item action events
    // use.
    data.ComponentId = dialogueId;
    SendGameEvent(DRAVON_EVENT_ISDIALOGUE_FINISHED, &data, true);
    return finished;
}

// The stimulant component writes its whole record, so the whole record is
// sent; its second count answers the question.
bool DravonGameEntity::IsDrinker()
{
    DravonStimulantsInfo info;
    SendGameEvent(DRAVON_EVENT_GET_STIMULANTS_INFO, &info, true);
    return info.CigarettesPerDay >= 0;
}

Vector DravonGameEntity::GetSoundPosition()
{
    // Starts from the entity's own position, so a listener has to write only when the sound
    // belongs somewhere else.
    Vector position = GetGlobalPosition();
    SendGameEvent(DRAVON_EVENT_GETSOUNDPOSITION, &position, true);
    return position;
}

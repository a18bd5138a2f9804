#pragma once
#include "script/binding/LuaBinder.h"

class DravonGameEntity;

// The rows of the script class "DravonGameEntity", one group per file of
// this folder. RegisterGameEntityClass opens the class (its base
// "CompoundEntity", its variables) and hands each group the open class.
// Every row takes the entity as its object (colon form); item, room and
// enemy entities answer them too. Entity arguments go through
// DravonGameEntity::From, so nil, a non-game entity or any other value is
// "no entity" and the operation gets null. Names handed to the entity's
// operations are interned for the call; nil and absent texts are the empty
// name. Most rows raise one host event on the entity's own host (with its
// child hosts) and answer what its components left in the payload, the
// default when nobody answers.
//
// Tags and animation tags.
void RegisterGameEntityTagRows(LuaClassBinding<DravonGameEntity>& entity);
// Life and death, savable and dead flags, names, identity queries, joining
// the shelter, suffering and focus.
void RegisterGameEntityLifeRows(LuaClassBinding<DravonGameEntity>& entity);
// Speech, conversations, dialogues and simple animations.
void RegisterGameEntitySpeechRows(LuaClassBinding<DravonGameEntity>& entity);
// Movement queries and move orders.
void RegisterGameEntityMovementRows(LuaClassBinding<DravonGameEntity>& entity);
// Item actions the entity runs or carries.
void RegisterGameEntityActionRows(LuaClassBinding<DravonGameEntity>& entity);
// The behaviour trees and the AI blackboard.
void RegisterGameEntityAIRows(LuaClassBinding<DravonGameEntity>& entity);
// "SendGameEvent": the host events scripts raise themselves.
void RegisterGameEntityEventRows(LuaClassBinding<DravonGameEntity>& entity);

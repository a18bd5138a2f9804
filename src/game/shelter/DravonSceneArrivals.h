#pragma once
#include "core/containers/Dynarray.h"
#include "reflection/SimpleGUID.h"

class DravonGameEntity;
class DravonGameStateEntityState;
class Entity;

// How the campaign brings the entities it keeps back into a started scene:
// the scavenger at a location's entrance, dwellers carried to a new shelter
// or to an entrance, parked entities of a layer switched on again.
//
// Main thread only.

// The location entity characters arrive at ("Entrance"), or null with the
// scavenging system's error line.
Entity* FindScavengingEntrance();

// The id of the layer named `name` among the root layer group's own layers;
// 0 (none) when the scene has no layer system or no such layer.
u8 FindRootLayerId(const char* name);

// A new in-game entity of `templateGUID` that has read `stateData` (the
// binary form in mode 1; nothing read when empty) and carries `guid`; null
// when the template is unknown (the entity manager logs it).
Entity* CreateEntityFromSavedForm(const SimpleGUID& templateGUID, const Dynarray<char>& stateData,
                                  const SimpleGUID& guid);

// A character of `templateGUID` under `guid` that has read `state` when
// there is one (it may be null: a character the campaign kept nothing of);
// null when the template is unknown or makes no game entity.
DravonGameEntity* CreateKeptCharacter(const SimpleGUID& guid, const SimpleGUID& templateGUID,
                                      const DravonGameStateEntityState* state);

// The last steps for a created character: the root layer group's "Default"
// layer (when the scene has one; otherwise its saved layer stays), the
// running scene's lists, then the component states of `state` (may be null).
void JoinKeptCharacter(DravonGameEntity& character, const DravonGameStateEntityState* state);

// Both of the above with the character put at `at`'s global location
// matrix. Null when it cannot be created.
DravonGameEntity* BringKeptCharacterTo(const Entity& at, const SimpleGUID& guid, const SimpleGUID& templateGUID,
                                       const DravonGameStateEntityState* state);

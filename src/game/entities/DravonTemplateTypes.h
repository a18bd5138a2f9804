#pragma once
#include "platform/Types.h"

// The game's template kinds, entered in the engine's template type table
// with their parent kinds, so that game code tells entity classes apart by
// testing the template type with IsTemplateTypeDerivedFrom. The ids are
// stored in template files: never renumber one.
enum DravonTemplateTypeId : u32
{
    DRAVON_TEMPLATE_GAMEENTITY = 769,          // parent: compound
    DRAVON_TEMPLATE_ROOMENTITY = 770,          // parent: item entity
    DRAVON_TEMPLATE_ITEMENTITY = 771,          // parent: game entity
    DRAVON_TEMPLATE_FLAG = 772,                // parent: flag
    DRAVON_TEMPLATE_ENEMYENTITY = 773,         // parent: item entity
    DRAVON_TEMPLATE_TRIGGER = 774,             // parent: trigger
    DRAVON_TEMPLATE_SCAVENGABLEITEM = 775,     // parent: compound
    DRAVON_TEMPLATE_CAMERALIMITER = 776,       // parent: plain entity
    DRAVON_TEMPLATE_AMBIENTTRIGGER = 777,      // parent: trigger
    DRAVON_TEMPLATE_AMBIENTTAGTRIGGER = 778,   // parent: trigger
};

// Does nothing: a call brings the kinds' registration into a program (see
// GameEntityKinds.h).
void LinkDravonTemplateTypes();

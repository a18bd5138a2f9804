/*
 * Enters the game's template kinds, each with its parent kind and class name, in the engine's type
 * table during static initialisation. Kind tests can then follow the parent ids: an enemy (773) is
 * also an item (771), a game entity (769) and a compound.
 */
#include "game/entities/DravonTemplateTypes.h"

#include "reflection/TemplateTypeTable.h"

namespace
{
struct GameTemplateType
{
    u32 TypeId;
    u32 ParentTypeId;
    const char* ClassName;
};

// A kind whose class is not registered creates no template, but its place
// in the kind hierarchy already answers.
const GameTemplateType kGameTemplateTypes[] = {
    {DRAVON_TEMPLATE_GAMEENTITY, ENTITY_COMPOUND, "DravonGameEntityTemplate"},
    {DRAVON_TEMPLATE_ROOMENTITY, DRAVON_TEMPLATE_ITEMENTITY, "DravonRoomEntityTemplate"},
    {DRAVON_TEMPLATE_ITEMENTITY, DRAVON_TEMPLATE_GAMEENTITY, "DravonItemEntityTemplate"},
    {DRAVON_TEMPLATE_FLAG, ENTITY_FLAG, "DravonFlagTemplate"},
    {DRAVON_TEMPLATE_ENEMYENTITY, DRAVON_TEMPLATE_ITEMENTITY, "DravonEnemyEntityTemplate"},
    {DRAVON_TEMPLATE_TRIGGER, ENTITY_TRIGGER, "DravonTriggerTemplate"},
    {DRAVON_TEMPLATE_SCAVENGABLEITEM, ENTITY_COMPOUND, "DravonScavengableItemTemplate"},
    {DRAVON_TEMPLATE_CAMERALIMITER, ENTITY_NULL, "DravonCameraLimiterTemplate"},
    {DRAVON_TEMPLATE_AMBIENTTRIGGER, ENTITY_TRIGGER, "DravonAmbientTriggerTemplate"},
    {DRAVON_TEMPLATE_AMBIENTTAGTRIGGER, ENTITY_TRIGGER, "DravonAmbientTagTriggerTemplate"},
};

struct GameTemplateTypesRegistration
{
    GameTemplateTypesRegistration()
    {
        // Rows are entered in table order, and the room row names the item kind as its parent
        // before that kind's own row is entered.
        for (const GameTemplateType& type : kGameTemplateTypes)
            RegisterTemplateType(type.TypeId, type.ParentTypeId, type.ClassName);
    }
};

// Its constructor does the registration, so static initialisers that run earlier do not find these
// kinds yet.
const GameTemplateTypesRegistration s_gameTemplateTypes;
} // namespace

void LinkDravonTemplateTypes() {}

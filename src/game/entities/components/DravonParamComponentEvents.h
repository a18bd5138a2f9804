#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"

// The payload records of the parameter events that only the parameter
// component reads; those the item entity itself raises are in
// game/items/DravonParameterEvents.h. DRAVON_EVENT_GET_PARAM_STEP (212)
// carries a DravonParameterLevelQuery as DRAVON_EVENT_GET_MAX_LEVEL does;
// DRAVON_EVENT_SOLVEPARAMETERDEPENDENCY (96) and
// DRAVON_EVENT_BLOCKDEATHFROMPARAMS (263) carry one bool;
// DRAVON_EVENT_CHECKDEATHFROMPARAMS (264) and DRAVON_EVENT_ONAFTERINIT (47)
// carry nothing; DRAVON_EVENT_REWRITESHELTERPARAMS (128) carries the entity
// itself as its payload (a DravonGameEntity, may be null), which the
// component hands to the script as it is.

// DRAVON_EVENT_REDUCEPARAMLEVEL (146): lower the parameter's level by
// Amount without letting the character die of it.
struct DravonParameterLevelReduction
{
    NameString Name;
    i32 Amount = 0;
};

#pragma once
#include "core/names/NameString.h"

class DravonGameEntity;

// DRAVON_EVENT_ADDCHILDINTERACTIONPOINTS, sent to a kid: `Adult` took part
// in the interaction `InteractionName` (an interaction of the emotional
// influence configuration); the kid's child component adds its points to
// that adult's score and may make the adult its protector. Nothing answers
// for a grown-up; a null adult scores nothing.
struct DravonChildInteractionRecord
{
    DravonGameEntity* Adult = nullptr;
    NameString InteractionName;
};

#pragma once
#include "platform/Types.h"

// The answer to DRAVON_EVENT_GET_STIMULANTS_INFO: a character's stimulant
// habits as its stimulant component knows them. A character without one
// leaves these defaults: -1 counts, requirements not fulfilled.
struct DravonStimulantsInfo
{
    i32 CoffeesPerDay = -1;
    i32 CigarettesPerDay = -1;
    i32 BoozeToBecomeDrunkard = -1;
    bool CoffeeRequirementFulfilled = false;
    bool CigaretteRequirementFulfilled = false;
};

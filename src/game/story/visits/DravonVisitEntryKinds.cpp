/*
 * Refers to the visit classes from one function, so that units otherwise tied to the program only
 * by their static registration objects are linked in.
 */
#include "game/story/visits/DravonVisitEntryKinds.h"

#include "game/story/visits/DravonDemandCharacterVisitEntries.h"
#include "game/story/visits/DravonEndWarVisitEntry.h"
#include "game/story/visits/DravonItemsVisitEntries.h"
#include "game/story/visits/DravonJoiningDwellerVisitEntries.h"
#include "game/story/visits/DravonVisitEntry.h"
#include "game/story/visits/DravonVisitTypeInfo.h"

// The results are dropped because only the references matter. A further kind of visit entry needs
// its own call here; otherwise a linker taking units from a static library may leave it out.
void EnsureDravonVisitEntryKindsRegistered()
{
    // Each call refers to the class's own registration code, which pulls its
    // unit into the link.
    GetRTTIClassOf<DravonVisitTypeInfo>();
    GetRTTIClassOf<DravonVisitTypeDwellerJoinInfo>();
    GetRTTIClassOf<DravonVisitEntry>();
    GetRTTIClassOf<DravonDemandCharacterVisitEntry>();
    GetRTTIClassOf<DravonWoundsVisitEntry>();
    GetRTTIClassOf<DravonSniperVisitEntry>();
    GetRTTIClassOf<DravonJoiningDwellerVisitEntry>();
    GetRTTIClassOf<DravonForceJoinDwellerVisitEntry>();
    GetRTTIClassOf<DravonGiveItemsVisitEntry>();
    GetRTTIClassOf<DravonDemandItemsVisitEntry>();
    GetRTTIClassOf<DravonEndWarVisitEntry>();
}

#include "game/movement/DravonCellDescriptor.h"

// Placeholder bodies until the cells are built.
void DravonCellDescriptor::DestroyFromScript() {}
void DravonCellDescriptor::OnTriggerEnter(Entity*) {}
void DravonCellDescriptor::OnTriggerExit(Entity*) {}
void DravonCellDescriptor::OnTriggerCleared() {}

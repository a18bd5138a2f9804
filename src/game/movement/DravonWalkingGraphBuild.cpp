#include "game/movement/Dravon.h"

// Placeholder bodies until the walking graph is built.
void Dravon::RecalculateWalkingGraph(const DynarraySafe<SafePointer<DravonRoomEntity>>& rooms) { BuildGrid(rooms); }
void Dravon::ResetGraphStorage() {}
void Dravon::BuildWalkingGraph(DravonRoomEntity&) {}
i32 Dravon::FindOrCreateNode(float, float, float) { return -1; }
